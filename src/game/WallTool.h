#pragma once
// Wall cells; typeID is the wall number. A line-mode FAN line that starts on a fan sets
// the direction of that whole fan instead of drawing walls.
#include "game/Tool.h"

class WallTool : public Tool
{
public:
	WallTool(int typeID, ByteString name, String description, int red, int green, int blue, ByteString identifier,
		ToolIconMaker iconMaker = nullptr);
	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;
};
