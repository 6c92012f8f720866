/*
 * Turns the tool's gestures into wall edits on the simulation, with typeID as the wall to place.
 * Points and lines go through the brush, while boxes and floods ignore it. One case differs: an
 * undragged fan line that begins on a fan gives that fan's cells an air velocity and leaves the
 * walls as they were.
 */
#include "game/WallTool.h"
#include <utility>
#include "game/Brush.h"
#include "simulation/Simulation.h"

namespace
{
// Marks the fan being turned while its direction is set; no wall has this number.
constexpr int markedFan = 255;

void SetFanDirection(Simulation &sim, ui::XY from, ui::XY to, float strength)
{
	const float vx = float(to.x - from.x) * 0.005f * strength;
	const float vy = float(to.y - from.y) * 0.005f * strength;
	// The temporary number lets the loop below tell the flooded cells from other fans, which keep
	// their own velocity.
	sim.FloodFillWalls(from.x, from.y, markedFan, WL_FAN);
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
			if (sim.walls[cy][cx] == markedFan)
			{
				sim.fanVx[cy][cx] = vx;
				sim.fanVy[cy][cx] = vy;
				sim.walls[cy][cx] = WL_FAN;
			}
}

bool StartsOnAFan(const Simulation &sim, ui::XY from)
{
	const int cx = from.x / CELL, cy = from.y / CELL;
	// The range tests come first so that walls is not read outside the grid.
	return cx >= 0 && cx < XCELLS && cy >= 0 && cy < YCELLS && sim.walls[cy][cx] == WL_FAN;
}
}

WallTool::WallTool(int typeID, ByteString name, String description, int red, int green, int blue,
	ByteString identifier, ToolIconMaker iconMaker) :
	Tool(typeID, std::move(name), std::move(description), red, green, blue, std::move(identifier), iconMaker)
{
	cellAligned = true;
}

void WallTool::ApplyAt(Simulation *sim, Brush *brush, ui::XY point)
{
	sim->PaintWalls(point.x, point.y, 1, 1, typeID, brush);
}

void WallTool::ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging)
{
	if (!dragging && typeID == WL_FAN && StartsOnAFan(*sim, from))
	{
		SetFanDirection(*sim, from, to, strength);
		return;
	}
	sim->PaintWallLine(from.x, from.y, to.x, to.y, 1, 1, typeID, brush);
}

void WallTool::ApplyInBox(Simulation *sim, Brush *, ui::XY corner1, ui::XY corner2)
{
	sim->FillWallBox(corner1.x, corner1.y, corner2.x, corner2.y, typeID);
}

void WallTool::ApplyFlood(Simulation *sim, Brush *, ui::XY point)
{
	if (typeID == WL_STRM)
		return;
	sim->FloodFillWalls(point.x, point.y, typeID, -1);
}
