#pragma once
// "SMPL": a press puts the element under the pointer (the photon's before the particle
// beneath it; for a Life cell, the tool of its Life rule) into the left button's slot,
// through the model, whichever button held the sampler. While the decoration menu is
// open it takes the colour drawn under the pointer as the decoration colour instead.
// Only the press acts: dragging, lines, boxes and fills sample nothing.
#include "game/Tool.h"

class GameModel;

class SampleTool : public Tool
{
public:
	explicit SampleTool(GameModel *model);

	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;

	// The button's picture: the grey frame, a pipette and its blue tip.
	static PixelImage *Icon(int typeID, int width, int height);

private:
	GameModel *gameModel;
};

// A width x height picture, black inside a grey one-pixel frame: the sample and sign
// buttons' ground.
PixelImage *NewFramedIcon(int width, int height);
