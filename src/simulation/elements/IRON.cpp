#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_IRON::Element_IRON()
{
	Identifier = "DEFAULT_PT_IRON";
	Name = "IRON";
	Colour = 0x707070;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Rusts with salt, can be used for electrolysis of WATR.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 50, 45, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3100.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 28.9f;
	BoilingHeat = 634.3f;
	StructuralStrength = 15.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 100.0f;

	Element::Update = &Element_IRON::Update;
}

namespace
{
// Whether the neighbour of type t rusts the iron this frame; each draws its own chance,
// liquid oxygen needs none.
bool Rusts(RandomGenerator &random, int t)
{
	switch (t)
	{
	case PT_WATR:
		return random.Trial(1, 1200);
	case PT_SALT:
		return random.Trial(1, 47);
	case PT_SLTW:
		return random.Trial(1, 67);
	case PT_O2:
		return random.Trial(1, 250);
	case PT_LO2:
		return true;
	default:
		return false;
	}
}
}

int Element_IRON::Update(UPDATE_FUNC_ARGS)
{
	// Iron that has just carried a spark does not corrode.
	if (parts[i].life)
		return 0;
	RandomGenerator &random = SharedRandom();
	const bool rusted = !ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		return !Rusts(random, TYP(r));
	});
	if (!rusted)
		return 0;
	if (sim->ChangeType(i, x, y, PT_BMTL))
		return 1;
	parts[i].tmp = random.InRange(20, 29);
	return 0;
}
