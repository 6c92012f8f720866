/*
 * Sets up salt water and lets it react with the particles touching it. One scan sends each
 * neighbour type to its own reaction, several behind a random trial, so contact works gradually.
 * The salt content in tmp is tested only after the scan, so a particle thinned out in this pass
 * turns to plain water in the same update.
 */
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/WaterFamily.h"

Element_SLTW::Element_SLTW()
{
	Identifier = "DEFAULT_PT_SLTW";
	Name = "SLTW";
	Colour = 0x4050F0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Saltwater, conducts electricity, difficult to freeze.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.5f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 7, 295.15f, 75);

	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	LowTemperature = 252.05f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 383.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 4.2f;
	AmbientHeatShare = 0.238095f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.99f;

	Element::Update = &Element_SLTW::Update;
}

int Element_SLTW::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	const bool kept = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		ParticleRecord &n = parts[ID(r)];
		switch (TYP(r))
		{
		case PT_WATR:
			// Per neighbour and update the odds are 1% here, 2% for distilled water and 0.1% for a
			// salt grain.
			if (random.Trial(1, 100))
				MixSalinity(self, n);
			break;
		case PT_DSTW:
			if (random.Trial(1, 50))
				MixSalinity(self, n);
			break;
		case PT_SALT:
			if (random.Trial(1, 1000))
				DissolveSaltGrain(sim, self, ID(r), x + rx, y + ry);
			break;
		case PT_FIRE:
			if (!IsFireOfWater(n) && QuenchFire(sim, i, ID(r), 30))
				return false;
			break;
		case PT_PLNT:
			if (random.Trial(1, 40))
				sim->RemoveParticle(ID(r));
			break;
		case PT_RBDM:
		case PT_LRBD:
			// The burst is tried only once the rubidium has ignited; false ends the scan, as this
			// particle can no longer be used.
			if (RubidiumIgnites(sim, self, 285.15f, 100) && !BurstIntoFireOfWater(sim, i, x, y))
				return false;
			break;
		}
		return true;
	});
	// Leaves before the tmp test, which would otherwise write a type into a lost particle.
	if (!kept)
		return 1;
	// Diluted, it is plain water; the type is written straight, the maps follow at the
	// next rebuild.
	if (self.tmp <= SALT_WATER_ABOVE)
		self.type = PT_WATR;
	return 0;
}
