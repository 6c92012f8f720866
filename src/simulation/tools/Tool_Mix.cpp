#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_Mix::Tool_Mix()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_MIX", "MIX", 0xFFD090, "Mixes particles.");
}

int Tool_Mix::Apply(Simulation *sim, ParticleRecord *, int x, int y, int, int, float strength)
{
	// The swap distance divides by the span: below 0.01 (span 0), negative or NaN there
	// is no span to draw from, so such a strength mixes nothing.
	if (!(strength >= 0.01f))
		return 0;
	const unsigned here = sim->pmap[y][x];
	if (!here)
		return 0;
	if (GlobalRandom().NextUInt() % 100)
		return 0;
	const int movable = TYPE_PART | TYPE_LIQUID | TYPE_GAS;
	const int hereProperties = sim->elements[TYP(here)].Properties;
	if (!(hereProperties & movable))
		return 0;

	// Capped so that an enormous strength cannot overflow the int; such a span reaches
	// outside the field anyway.
	const float spanF = std::fmin(std::sqrt(strength) * 10.0f, 1.0e9f);
	const int span = int(spanF);
	if (span < 1)
		return 0;
	const int nx = x + int(GlobalRandom().NextUInt() % unsigned(span)) - span / 2;
	const int ny = y + int(GlobalRandom().NextUInt() % unsigned(span)) - span / 2;
	if (!InField(nx, ny))
		return 0;
	const unsigned there = sim->pmap[ny][nx];
	if (!there)
		return 0;
	const int states = TYPE_PART | TYPE_LIQUID | TYPE_SOLID | TYPE_GAS | TYPE_ENERGY;
	if ((hereProperties & states) != (sim->elements[TYP(there)].Properties & states))
		return 0;

	sim->pmap[y][x] = there;
	sim->pmap[ny][nx] = here;
	ParticleRecord &from = sim->parts[ID(here)];
	ParticleRecord &to = sim->parts[ID(there)];
	from.x = float(nx);
	from.y = float(ny);
	to.x = float(x);
	to.y = float(y);
	return 1;
}
