#pragma once
// Single lightning bolts at the pointer, never filled areas: the simulation places one
// rate-limited bolt for LIGH. Line, box and flood modes make no lightning.
#include "game/ElementTool.h"

class Element_LIGH_Tool : public ElementTool
{
public:
	using ElementTool::ElementTool;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;
};
