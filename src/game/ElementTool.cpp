/*
 * Forwards strokes to the simulation with typeID and CurrentFlags; points and lines pass the brush
 * on, whereas boxes and floods leave it out, and a line is painted the same whether or not it is
 * being dragged.
 */
#include "game/ElementTool.h"
#include "game/Brush.h"
#include "simulation/Simulation.h"

void ElementTool::ApplyAt(Simulation *sim, Brush *brush, ui::XY point)
{
	sim->PaintParticles(point.x, point.y, typeID, brush, CurrentFlags);
}

void ElementTool::ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool)
{
	sim->PaintParticleLine(from.x, from.y, to.x, to.y, typeID, brush, CurrentFlags);
}

void ElementTool::ApplyInBox(Simulation *sim, Brush *, ui::XY corner1, ui::XY corner2)
{
	sim->FillParticleBox(corner1.x, corner1.y, corner2.x, corner2.y, typeID, CurrentFlags);
}

void ElementTool::ApplyFlood(Simulation *sim, Brush *, ui::XY point)
{
	sim->FloodFillParticles(point.x, point.y, typeID, RegionUnderPoint, CurrentFlags);
}
