#pragma once
// Holds the place of a tool whose own behaviour is not built yet: it sits in its menu
// with its identity, and using it says plainly in the game screen's log that it is not
// available. The held segments of a freehand stroke add no further lines.
#include "game/Tool.h"

class GameModel;

class UnavailableTool : public Tool
{
public:
	UnavailableTool(GameModel *model, String notice, ByteString name, String description, int red, int green,
		int blue, ByteString identifier);

	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;

private:
	GameModel *model;
	String notice;

	void Report();
};
