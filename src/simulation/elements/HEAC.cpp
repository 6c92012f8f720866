#include "simulation/ElementClasses.h"
#include <array>
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"
#include "simulation/private/PowerState.h"

Element_HEAC::Element_HEAC()
{
	Identifier = "DEFAULT_PT_HEAC";
	Name = "HEAC";
	Colour = 0xCB6351;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Rapid heat conductor.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 0, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_GAMMAPASS;

	// A threshold without a target: the lava and fire rules read it as HEAC's melting point.
	HighTemperature = 1887.15f;
	HighTemperatureTransition = NO_TRANSITION;

	GammaAbsorption = 50.0f;

	Element::Update = &Element_HEAC::Update;
}

namespace
{
constexpr int HEAC_REACH = 4;

// What HEAC evens out: anything that conducts heat, but an HSWC only while it is on.
bool ConductsHeat(const Simulation *sim, unsigned r)
{
	if (!r)
		return false;
	if (TYP(r) == PT_HSWC && sim->parts[ID(r)].life != POWER_ON)
		return false;
	return sim->elements[TYP(r)].HeatConduct != 0;
}

bool StopsHeat(const Simulation *sim, unsigned r)
{
	return r && !ConductsHeat(sim, r);
}

// The pixels the line test crosses from a HEAC to each of its nine probe points, as
// offsets: the walk depends only on the difference of its ends, so it is walked once,
// from (0, 0), rather than for every HEAC in every frame.
struct ProbeLine
{
	int dx, dy;
	int count;
	int cells[2 * HEAC_REACH + 1][2];
};

const std::array<ProbeLine, 9> &ProbeLines()
{
	static const std::array<ProbeLine, 9> lines = [] {
		std::array<ProbeLine, 9> made{};
		int k = 0;
		for (int dx = -HEAC_REACH; dx <= HEAC_REACH; dx += HEAC_REACH)
		{
			for (int dy = -HEAC_REACH; dy <= HEAC_REACH; dy += HEAC_REACH)
			{
				ProbeLine &line = made[k++];
				line.dx = dx;
				line.dy = dy;
				WalkLine(0, 0, dx, dy, true, [&](int cx, int cy) {
					line.cells[line.count][0] = cx;
					line.cells[line.count][1] = cy;
					++line.count;
				});
			}
		}
		return made;
	}();
	return lines;
}

// Each of the nine points HEAC_REACH apart around (x, y), in the order of the probes,
// that lies in the field with nothing stopping heat on the way; visit(px, py) for each.
template<class Visit>
void ForEachPointInReach(Simulation *sim, int x, int y, Visit &&visit)
{
	for (const ProbeLine &line : ProbeLines())
	{
		const int px = x + line.dx;
		const int py = y + line.dy;
		if (!InField(px, py))
			continue;
		bool blocked = false;
		for (int c = 0; c < line.count && !blocked; ++c)
			blocked = StopsHeat(sim, sim->pmap[y + line.cells[c][1]][x + line.cells[c][0]]);
		if (!blocked)
			visit(px, py);
	}
}
}

bool Element_HEAC::InsulatorOnLine(Simulation *sim, int x1, int y1, int x2, int y2)
{
	bool blocked = false;
	// Four-connected: heat cannot slip through a diagonal gap between two insulators.
	WalkLine(x1, y1, x2, y2, true, [&](int px, int py) {
		blocked = blocked || StopsHeat(sim, sim->pmap[py][px]);
	});
	return blocked;
}

int Element_HEAC::Update(UPDATE_FUNC_ARGS)
{
	// Both maps at each of the nine points; only temperatures change between the passes,
	// so what the first one found is what the second one sets.
	int reached[18];
	int count = 0;
	float sum = 0.0f;
	ForEachPointInReach(sim, x, y, [&](int px, int py) {
		for (const unsigned r : { pmap[py][px], sim->photons[py][px] })
		{
			if (ConductsHeat(sim, r))
			{
				sum += parts[ID(r)].temp;
				reached[count++] = ID(r);
			}
		}
	});
	if (!count)
		return 0;
	const float mean = sum / float(count);
	parts[i].temp = mean;
	for (int k = 0; k < count; ++k)
		parts[reached[k]].temp = mean;
	return 0;
}
