/*
 * Turns strokes into the simulation's decoration calls, passing on the current colour and typeID.
 * Points and lines also hand over the brush, while boxes and floods ignore it. A flood first reads
 * the drawn colour under its start point and gives the simulation both that colour to match and
 * the colour to fill with.
 */
#include "game/DecorationTool.h"
#include <utility>
#include "game/Brush.h"
#include "graphics/Raster.h"
#include "simulation/ElementGraphics.h"
#include "simulation/Simulation.h"

namespace
{
// The drawn colour of a field pixel, red in bits 16 to 23; null while nothing is drawn.
const unsigned *DrawnPixel(Renderer *renderer, ui::XY point)
{
	const RendererHooks *hooks = HooksOf(renderer);
	const unsigned *frame = hooks ? hooks->lastFrame : nullptr;
	if (!frame || !InField(point.x, point.y))
		return nullptr;
	// Rows of the frame are WINDOWW pixels apart, not the field's width, so point (10, 2) lies at
	// 2 * WINDOWW + 10.
	return frame + point.y * WINDOWW + point.x;
}
}

DecorationTool::DecorationTool(Renderer *renderer, int mode, ByteString name, String description, int red, int green,
	int blue, ByteString identifier) :
	Tool(mode, std::move(name), std::move(description), red, green, blue, std::move(identifier)), renderer(renderer)
{
}

void DecorationTool::ApplyAt(Simulation *sim, Brush *brush, ui::XY point)
{
	sim->DecorateWithBrush(point.x, point.y, colour.Red, colour.Green, colour.Blue, colour.Alpha, typeID, brush);
}

void DecorationTool::ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool)
{
	sim->DecorateLine(from.x, from.y, to.x, to.y, colour.Red, colour.Green, colour.Blue, colour.Alpha, typeID, brush);
}

void DecorationTool::ApplyInBox(Simulation *sim, Brush *, ui::XY corner1, ui::XY corner2)
{
	sim->DecorateBox(corner1.x, corner1.y, corner2.x, corner2.y, colour.Red, colour.Green, colour.Blue, colour.Alpha,
		typeID);
}

void DecorationTool::ApplyFlood(Simulation *sim, Brush *, ui::XY point)
{
	// Without a drawn frame, or with a start outside the field, there is no colour to match and
	// the flood does nothing.
	const unsigned *drawn = DrawnPixel(renderer, point);
	if (!drawn)
		return;
	const int matchRed = (*drawn >> 16) & 0xFF, matchGreen = (*drawn >> 8) & 0xFF, matchBlue = *drawn & 0xFF;
	// Clearing floods zeros in, whatever colour the model holds.
	const ui::Colour fill = typeID == DECO_CLEAR ? ui::Colour(0, 0, 0, 0) : colour;
	sim->FloodFillDecoration(renderer, point.x, point.y, fill.Red, fill.Green, fill.Blue, fill.Alpha, matchRed,
		matchGreen, matchBlue);
}
