#include <array>
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/WaterFamily.h"

Element_WATR::Element_WATR()
{
	Identifier = "DEFAULT_PT_WATR";
	Name = "WATR";
	Colour = 0x2030D0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Water. Conducts electricity, freezes, and extinguishes fires.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.5f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 6, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 4.2f;
	AmbientHeatShare = 0.238095f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.988f;

	Element::Update = &Element_WATR::Update;
}

namespace
{
// The neighbours water reacts with, as a table: every water particle asks it of all
// eight neighbours.
constexpr std::array<bool, PT_NUM> reactiveTypes = [] {
	std::array<bool, PT_NUM> table{};
	for (int t : { PT_SALT, PT_RBDM, PT_LRBD, PT_FIRE, PT_SLTW, PT_DSTW })
		table[t] = true;
	return table;
}();

bool Reactive(unsigned r)
{
	return reactiveTypes[TYP(r)];
}

// Most water touches only water, air and inert matter: then the scan would do nothing.
bool TouchesReactive(const PositionMap *pmap, int x, int y)
{
	return Reactive(pmap[y - 1][x - 1]) | Reactive(pmap[y][x - 1]) | Reactive(pmap[y + 1][x - 1]) |
		Reactive(pmap[y - 1][x]) | Reactive(pmap[y + 1][x]) | Reactive(pmap[y - 1][x + 1]) | Reactive(pmap[y][x + 1]) |
		Reactive(pmap[y + 1][x + 1]);
}

// The chemistry with the neighbours; true when the water itself was removed. Out of
// line: it is rare, and the common update stays small.
[[gnu::noinline]] bool React(Simulation *sim, int i, int x, int y, ParticleRecord *parts, PositionMap *pmap)
{
	ParticleRecord &p = parts[i];
	RandomGenerator &random = SharedRandom();
	return !ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		ParticleRecord &n = parts[ID(r)];
		switch (TYP(r))
		{
		case PT_SALT:
			if (random.Trial(1, 100))
				DissolveSaltGrain(sim, p, ID(r), x + rx, y + ry);
			break;
		case PT_RBDM:
		case PT_LRBD:
			if (RubidiumIgnites(sim, p, 285.15f, 100) && !BurstIntoFireOfWater(sim, i, x, y))
				return false;
			break;
		case PT_FIRE:
			if (!IsFireOfWater(n) && QuenchFire(sim, i, ID(r), 30))
				return false;
			break;
		case PT_SLTW:
		case PT_DSTW:
			if (random.Trial(1, 100))
				MixSalinity(p, n);
			break;
		}
		return true;
	});
}

// Salty water becomes SLTW, nearly pure water DSTW.
int FollowSalinity(ParticleRecord &p)
{
	if (p.tmp > SALT_WATER_ABOVE)
		p.type = PT_SLTW;
	else if (p.tmp <= DISTILLED_AT_MOST)
		p.type = PT_DSTW;
	return 0;
}

// Out of line, so that the common update calls nothing and saves no registers.
[[gnu::noinline]] int UpdateReacting(Simulation *sim, int i, int x, int y, ParticleRecord *parts, PositionMap *pmap)
{
	if (React(sim, i, x, y, parts, pmap))
		return 1;
	return FollowSalinity(parts[i]);
}
}

int Element_WATR::Update(UPDATE_FUNC_ARGS)
{
	if (TouchesReactive(pmap, x, y))
		return UpdateReacting(sim, i, x, y, parts, pmap);
	return FollowSalinity(parts[i]);
}
