#pragma once
// Overlay 8, which draws nothing: "f" steps the paused simulation's update loop particle
// by particle (Alt: to the next live particle; Shift: up to the particle under the
// pointer; no modifier: the rest of the stepped frame, or one whole frame when none is
// in progress). Each step says in the log what it updated.
#include "game/DebugInfo.h"

class GameModel;
class Simulation;

class ParticleDebug : public DebugInfo
{
public:
	static constexpr int Bit = 8;
	ParticleDebug(Simulation *sim, GameModel *model);
	void DrawOverlay() override;
	bool HandleKey(int key, int scan, bool shift, bool ctrl, bool alt, ui::XY mouse) override;

	// mode 0: up to and including the next live particle; 1: up to and including the
	// particle at field pixel (x, y).
	void Step(int mode, int x, int y);

private:
	Simulation *sim;
	GameModel *model;
};
