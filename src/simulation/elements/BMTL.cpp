#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_BMTL::Element_BMTL()
{
	Identifier = "DEFAULT_PT_BMTL";
	Name = "BMTL";
	Colour = 0x505070;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Breakable metal. Common conductive building material, can melt and break under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 42, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 1.0f;
	HighPressureTransition = SPECIAL_TRANSITION;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 2743.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 28.9f;
	BoilingHeat = 634.3f;
	PlasmaHeat = 5000.0f;
	StructuralStrength = 20.0f;
	BlocksAir = true;
	Breakable = false;
	GammaAbsorption = 100.0f;

	Element::Update = &Element_BMTL::Update;
}

namespace
{
// Brittleness spreads into these.
bool TurnsBrittle(int t)
{
	return t == PT_METL || t == PT_IRON;
}

// tmp above this hands brittleness on with a count of its own; at or below it the
// spreading ends and both crumble soon.
constexpr int STILL_SPREADING = 7;
constexpr int ABOUT_TO_CRUMBLE = 1;
}

int Element_BMTL::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	if (self.tmp > ABOUT_TO_CRUMBLE)
	{
		self.tmp--;
		ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
			if (!TurnsBrittle(TYP(r)) || !random.Trial(1, 100))
				return true;
			const int n = ID(r);
			if (sim->ChangeType(n, x + rx, y + ry, PT_BMTL))
				return true;
			if (self.tmp > STILL_SPREADING)
			{
				parts[n].tmp = self.tmp - random.InRange(0, 4);
			}
			else
			{
				self.tmp = ABOUT_TO_CRUMBLE;
				parts[n].tmp = ABOUT_TO_CRUMBLE;
			}
			return true;
		});
	}
	else if (self.tmp == ABOUT_TO_CRUMBLE && random.Trial(1, 1000))
	{
		self.tmp = 0;
		sim->ChangeType(i, x, y, PT_BRMT);
	}
	return 0;
}
