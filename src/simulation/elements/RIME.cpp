#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_RIME::Element_RIME()
{
	Identifier = "DEFAULT_PT_RIME";
	Name = "RIME";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Solid, created when steam cools rapidly and goes through sublimation.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 100, 243.15f, 100);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_DSTW;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 2.0f;
	AmbientHeatShare = 0.5f;
	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.99f;

	Element::Update = &Element_RIME::Update;
}

int Element_RIME::Update(UPDATE_FUNC_ARGS)
{
	// A spark or charged fog turns frost into fog; each later one met sets the charge
	// again.
	ParticleRecord &self = parts[i];
	bool removed = false;
	ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		const ParticleRecord &n = parts[ID(r)];
		const bool spark = TYP(r) == PT_SPRK;
		if (!spark && !(TYP(r) == PT_FOG && n.life > 0))
			return true;
		const int charge = n.life;
		// Removed when fog is disabled: the slot is on the free list then.
		if (sim->ChangeType(i, x, y, PT_FOG))
		{
			removed = true;
			return false;
		}
		self.life = spark ? SharedRandom().InRange(60, 119) : charge;
		return true;
	});
	return removed ? 1 : 0;
}
