/*
 * Passes strokes on to the simulation with the tool's typeID and current strength, as the default
 * for tools that do not override them. Points and lines also pass the brush; a box has no use for
 * it. Clicks and floods do nothing unless a derived class gives them a meaning.
 */
#include "game/Tool.h"
#include <utility>
#include "game/Brush.h"
#include "core/PixelImage.h"
#include "simulation/Simulation.h"

Tool::Tool(int typeID, ByteString name, String description, int red, int green, int blue, ByteString identifier,
	ToolIconMaker iconMaker) :
	iconMaker(iconMaker),
	typeID(typeID), name(std::move(name)), description(std::move(description)), identifier(std::move(identifier)),
	colRed(red), colGreen(green), colBlue(blue)
{
}

void Tool::ApplyClick(Simulation *, Brush *, ui::XY)
{
}

void Tool::ApplyAt(Simulation *sim, Brush *brush, ui::XY point)
{
	sim->ApplyToolWithBrush(point.x, point.y, typeID, brush, strength);
}

void Tool::ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool)
{
	sim->ApplyToolLine(from.x, from.y, to.x, to.y, typeID, strength, brush);
}

void Tool::ApplyInBox(Simulation *sim, Brush *, ui::XY corner1, ui::XY corner2)
{
	sim->ApplyToolBox(corner1.x, corner1.y, corner2.x, corner2.y, typeID, strength);
}

void Tool::ApplyFlood(Simulation *, Brush *, ui::XY)
{
}

// The maker returns a raw pointer, which is wrapped at once so that the caller owns the picture.
std::unique_ptr<PixelImage> Tool::MakeIcon(int width, int height) const
{
	return std::unique_ptr<PixelImage>(iconMaker ? iconMaker(typeID, width, height) : nullptr);
}
