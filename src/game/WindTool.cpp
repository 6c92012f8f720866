/*
 * Adds velocity to the air cells under the brush, in proportion to the stroke's movement. Point,
 * box and flood do nothing, as they carry no movement.
 */
#include "game/WindTool.h"
#include "game/Brush.h"
#include "simulation/Simulation.h"

void WindTool::ApplyAt(Simulation *, Brush *, ui::XY)
{
}

void WindTool::ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging)
{
	if (!brush)
		return;
	// A line-mode line pushes five times less than the same movement dragged.
	const float v = (dragging ? 0.01f : 0.002f) * strength;
	const float dx = float(to.x - from.x) * v;
	const float dy = float(to.y - from.y) * v;
	// The brush is laid at the start of the line only. At strength 1, a drag 10 pixels to the
	// right adds 0.1 per brush pixel.
	ForEachBrushPixel(*brush, from.x, from.y, [&](int x, int y) {
		sim->velocityX[y / CELL][x / CELL] += dx;
		sim->velocityY[y / CELL][x / CELL] += dy;
	});
}

void WindTool::ApplyInBox(Simulation *, Brush *, ui::XY, ui::XY)
{
}

void WindTool::ApplyFlood(Simulation *, Brush *, ui::XY)
{
}
