/*
 * Packs a power computed from the brush radii above the element number, since the box and flood
 * calls take no brush.
 */
#include "game/Element_TESC_Tool.h"
#include <algorithm>
#include <cstdint>
#include "game/Brush.h"
#include "simulation/Simulation.h"

int Element_TESC_Tool::WithBrushPower(const Brush *brush) const
{
	// Radii 4 and 4 give 4 * 8 + 7 = 39, stored as 39 << 9 = 19968 beside typeID in the low nine
	// bits.
	const std::int64_t power = brush ? 4 * (std::int64_t(brush->radiusX) + brush->radiusY) + 7 : 7;
	// The simulation keeps at most 300; a script's huge radius must not overflow the shift.
	const std::int64_t variant = std::min<std::int64_t>(power, INT32_MAX >> 9);
	return typeID | int(variant << 9);
}

void Element_TESC_Tool::ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2)
{
	sim->FillParticleBox(corner1.x, corner1.y, corner2.x, corner2.y, WithBrushPower(brush), CurrentFlags);
}

void Element_TESC_Tool::ApplyFlood(Simulation *sim, Brush *brush, ui::XY point)
{
	sim->FloodFillParticles(point.x, point.y, WithBrushPower(brush), RegionUnderPoint, CurrentFlags);
}
