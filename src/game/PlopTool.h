#pragma once
// The stick figures and fighters: exactly one particle, at the release of a points-mode
// stroke. Pressing, dragging, lines, boxes and floods do nothing.
#include "game/ElementTool.h"

class PlopTool : public ElementTool
{
public:
	using ElementTool::ElementTool;
	void ApplyClick(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;
};
