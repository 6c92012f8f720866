#include "game/PropertyTool.h"
#include <algorithm>
#include <cstddef>
#include <cstring>
#include "game/Brush.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"

PropertyTool::PropertyTool() :
	Tool(0, "PROP", "Property Drawing Tool. Use to alter the properties of elements in the field.", 254, 169, 0,
		"DEFAULT_UI_PROPERTY")
{
}

bool PropertyTool::Writes() const
{
	return chosenKind == FieldDescriptor::ElementNumber || chosenKind == FieldDescriptor::Integer ||
		chosenKind == FieldDescriptor::UInteger || chosenKind == FieldDescriptor::Float;
}

void PropertyTool::WriteProperty(Simulation *sim, ui::XY point)
{
	if (!Writes() || !InField(point.x, point.y))
		return;
	const unsigned entry = sim->pmap[point.y][point.x] ? sim->pmap[point.y][point.x] : sim->photons[point.y][point.x];
	if (!entry)
		return;
	const int i = ID(entry);
	// A new type goes through the engine's type change, so the special elements'
	// records (stick figures, fighters, SOAP links, the ETRD count) follow it. A
	// particle of that type already is left alone: a stick figure changed into itself
	// would be removed as a second one.
	if (chosenOffset == offsetof(ParticleRecord, type))
	{
		if (sim->parts[i].type != int(chosenValue))
			sim->ChangeType(i, point.x, point.y, int(chosenValue));
		return;
	}
	std::memcpy(reinterpret_cast<unsigned char *>(&sim->parts[i]) + chosenOffset, &chosenValue, 4);
}

void PropertyTool::ApplyAt(Simulation *sim, Brush *brush, ui::XY point)
{
	if (!brush)
		return;
	ForEachBrushPixel(*brush, point.x, point.y, [&](int x, int y) { WriteProperty(sim, ui::XY(x, y)); });
}

void PropertyTool::ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool)
{
	if (!brush)
		return;
	// A one-pixel brush leaves no diagonal gaps.
	const bool fourConnected = brush->radiusX + brush->radiusY == 0;
	WalkLine(from.x, from.y, to.x, to.y, fourConnected, [&](int x, int y) { ApplyAt(sim, brush, ui::XY(x, y)); });
}

void PropertyTool::ApplyInBox(Simulation *sim, Brush *, ui::XY corner1, ui::XY corner2)
{
	const int x0 = std::max(0, std::min(corner1.x, corner2.x)), x1 = std::min(XRES - 1, std::max(corner1.x, corner2.x));
	const int y0 = std::max(0, std::min(corner1.y, corner2.y)), y1 = std::min(YRES - 1, std::max(corner1.y, corner2.y));
	for (int y = y0; y <= y1; ++y)
		for (int x = x0; x <= x1; ++x)
			WriteProperty(sim, ui::XY(x, y));
}

void PropertyTool::ApplyFlood(Simulation *sim, Brush *, ui::XY point)
{
	if (Writes())
		sim->FloodSetProperty(point.x, point.y, chosenOffset, int(chosenValue), chosenKind);
}
