/*
 * Applies tools to single pixels, brush shapes, lines and boxes, and reads out what lies at one
 * point. The tool strokes all end in ApplyAtPixel, which finds the pixel's target and calls the
 * tool; they differ in the origin they pass along. Sampling changes nothing in the simulation.
 */
#include <cstddef>
#include "simulation/Simulation.h"
#include "simulation/Strokes.h"

namespace
{
// Callers pass only numbers of the list; anything else finds no tool.
SimTool *ToolAt(Simulation &sim, int toolIndex)
{
	if (toolIndex < 0 || std::size_t(toolIndex) >= sim.tools.size())
		return nullptr;
	return sim.tools[std::size_t(toolIndex)].get();
}

int ApplyAtPixel(Simulation &sim, SimTool *tool, int x, int y, int fromX, int fromY, float strength)
{
	// An unknown tool number arrives here as null and makes the whole stroke do nothing.
	if (!tool)
		return 0;
	return tool->Apply(&sim, StrokeTarget(sim, x, y), x, y, fromX, fromY, strength);
}
}

int Simulation::ApplyToolAt(int x, int y, int toolIndex, int fromX, int fromY, float strength)
{
	if (!InField(x, y))
		return 0;
	return ApplyAtPixel(*this, ToolAt(*this, toolIndex), x, y, fromX, fromY, strength);
}

int Simulation::ApplyToolWithBrush(int x, int y, int toolIndex, BrushShape *brush, float strength)
{
	if (!brush)
		return 0;
	SimTool *tool = ToolAt(*this, toolIndex);
	// Every pixel gets the brush centre as its origin; the tool's results are dropped, so the
	// return value is 0 either way.
	ForEachBrushPixel(*brush, x, y, [&](int px, int py) { ApplyAtPixel(*this, tool, px, py, x, y, strength); });
	return 0;
}

void Simulation::ApplyToolLine(int x1, int y1, int x2, int y2, int toolIndex, float strength, BrushShape *brush)
{
	if (!brush)
		return;
	// Each stamp's own centre becomes the origin, not the start of the line.
	StampAlongLine(x1, y1, x2, y2, *brush,
		[&](int x, int y) { ApplyToolWithBrush(x, y, toolIndex, brush, strength); });
}

void Simulation::ApplyToolBox(int x1, int y1, int x2, int y2, int toolIndex, float strength)
{
	SimTool *tool = ToolAt(*this, toolIndex);
	// All pixels share the box's midpoint as origin, rounded to whole pixels: 10 and 21 give 15.
	const int fromX = int((long long)x1 + x2) / 2;
	const int fromY = int((long long)y1 + y2) / 2;
	ForEachBoxPixel(x1, y1, x2, y2, [&](int x, int y) { ApplyAtPixel(*this, tool, x, y, fromX, fromY, strength); });
}

PointSample Simulation::TakeSample(int x, int y)
{
	PointSample sample;
	sample.x = x;
	sample.y = y;
	sample.inside = InField(x, y);
	if (sample.inside)
	{
		// Photons first: they are what the user sees on top.
		unsigned r = photons[y][x];
		if (!r)
			r = pmap[y][x];
		// A zero word means an empty pixel, which leaves the sample's particle fields untouched.
		if (r)
		{
			sample.particle = parts[ID(r)];
			sample.particleIndex = ID(r);
		}
		const int cx = x / CELL;
		const int cy = y / CELL;
		sample.wall = walls[cy][cx];
		sample.pressure = pressure[cy][cx];
		sample.ambientHeat = ambientHeatMap[cy][cx];
		sample.airVelocityX = velocityX[cy][cx];
		sample.airVelocityY = velocityY[cy][cx];
		if (gravityGrid->enabled)
		{
			sample.gravityMagnitude = magnitude[cy][cx];
			sample.gravityX = forceX[cy][cx];
			sample.gravityY = forceY[cy][cx];
		}
	}
	// Filled in even for a point outside the field.
	sample.particleCount = liveCount;
	return sample;
}
