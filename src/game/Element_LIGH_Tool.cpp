#include "game/Element_LIGH_Tool.h"
#include "game/Brush.h"
#include "simulation/Simulation.h"

void Element_LIGH_Tool::ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY, bool dragging)
{
	// A held stroke makes bolts at the pointer; a line-mode line makes none.
	if (!dragging || !brush)
		return;
	sim->PaintParticlesRadius(from.x, from.y, brush->radiusX, brush->radiusY, PT_LIGH, CurrentFlags);
}

void Element_LIGH_Tool::ApplyInBox(Simulation *, Brush *, ui::XY, ui::XY)
{
}

void Element_LIGH_Tool::ApplyFlood(Simulation *, Brush *, ui::XY)
{
}
