#include "simulation/ElementClasses.h"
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

// Each point of the 3 x 3 grid of points HEAC_REACH apart around (x, y) that lies in the
// field with nothing stopping heat on the way; visit(px, py) for each.
template<class Visit>
void ForEachPointInReach(Simulation *sim, int x, int y, Visit &&visit)
{
	for (int dx = -HEAC_REACH; dx <= HEAC_REACH; dx += HEAC_REACH)
	{
		for (int dy = -HEAC_REACH; dy <= HEAC_REACH; dy += HEAC_REACH)
		{
			const int px = x + dx;
			const int py = y + dy;
			if (InField(px, py) && !Element_HEAC::InsulatorOnLine(sim, x, y, px, py))
				visit(px, py);
		}
	}
}
}

bool Element_HEAC::InsulatorOnLine(Simulation *sim, int x1, int y1, int x2, int y2)
{
	bool blocked = false;
	// Four-connected: heat cannot slip through a diagonal gap between two insulators.
	WalkLine(x1, y1, x2, y2, true, [&](int px, int py) {
		if (blocked)
			return;
		const unsigned r = sim->pmap[py][px];
		blocked = r && !ConductsHeat(sim, r);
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
