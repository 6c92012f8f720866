#pragma once
// TESC particles whose discharge size comes from the brush. Points and lines get it from
// the simulation's brush painting; boxes and floods carry it in the variant.
#include "game/ElementTool.h"

class Element_TESC_Tool : public ElementTool
{
public:
	using ElementTool::ElementTool;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;

private:
	int WithBrushPower(const Brush *brush) const;
};
