#pragma once
// "WIND": pushes the air along a stroke, once per brush pixel, so a cell the brush
// covers fully is pushed sixteen times.
#include "game/Tool.h"

class WindTool : public Tool
{
public:
	using Tool::Tool;
	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;
};
