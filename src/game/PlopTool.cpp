#include "game/PlopTool.h"
#include "simulation/Simulation.h"

namespace
{
// Creation as the brush creates: an occupied pixel takes only what the brush rules allow.
constexpr int drawingCreation = -2;
}

void PlopTool::ApplyClick(Simulation *sim, Brush *, ui::XY point)
{
	sim->CreateParticle(drawingCreation, point.x, point.y, typeID & 511, typeID >> 9);
}

void PlopTool::ApplyAt(Simulation *, Brush *, ui::XY)
{
}

void PlopTool::ApplyAlongLine(Simulation *, Brush *, ui::XY, ui::XY, bool)
{
}

void PlopTool::ApplyInBox(Simulation *, Brush *, ui::XY, ui::XY)
{
}

void PlopTool::ApplyFlood(Simulation *, Brush *, ui::XY)
{
}
