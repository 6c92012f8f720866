#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/WaterFamily.h"

Element_DSTW::Element_DSTW()
{
	Identifier = "DEFAULT_PT_DSTW";
	Name = "DSTW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Distilled water, does not conduct electricity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.5f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 5, 293.15f, 10);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 4.2f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.985f;

	Element::Update = &Element_DSTW::Update;
}

int Element_DSTW::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	const bool removed = !ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		ParticleRecord &n = parts[ID(r)];
		switch (TYP(r))
		{
		case PT_WATR:
			if (random.Trial(1, 100))
				MixSalinity(self, n);
			break;
		case PT_SLTW:
			if (random.Trial(1, 50))
				MixSalinity(self, n);
			break;
		case PT_SALT:
			if (random.Trial(1, 50))
				DissolveSaltGrain(sim, self, ID(r), x + rx, y + ry);
			break;
		case PT_FIRE:
			return !QuenchFire(sim, i, ID(r), 30);
		case PT_RBDM:
		case PT_LRBD:
			if (RubidiumIgnites(sim, self, 12.0f, 100) && !sim->ChangeType(i, x, y, PT_FIRE))
				self.life = 4;
			break;
		}
		return true;
	});
	if (removed)
		return 1;
	// Impure water is plain water; the map keeps the old type until its next rebuild.
	// As for WATR's salinity, this holds whatever the particle became in the scan.
	if (self.tmp > DISTILLED_AT_MOST)
		self.type = PT_WATR;
	return 0;
}
