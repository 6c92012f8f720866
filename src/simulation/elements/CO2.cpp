/*
 * A heavy gas that may carry water, marked by CARRIES_WATER in ctype, which carbonated water sets
 * when it gives off gas. The update visits the adjoining pixels, empty ones included, and can drip
 * that water out, quench fire or dissolve into water. It returns 1 when the gas particle is gone.
 */
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/WaterFamily.h"

Element_CO2::Element_CO2()
{
	Identifier = "DEFAULT_PT_CO2";
	Name = "CO2";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.1f, 1.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 295.15f, 88);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	LowTemperature = 194.65f;
	LowTemperatureTransition = PT_DRIC;

	PlasmaTemperature = 9999.0f;
	BoilingHeat = 135.0f;
	GammaAbsorption = 10.0f;

	Element::Update = &Element_CO2::Update;
}

int Element_CO2::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	int result = 0;
	ScanNeighbourPixels(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		switch (TYP(r))
		{
		case PT_NONE:
			// The mark is cleared only once the water has really been created, so a failed
			// creation keeps it for a later try.
			if (self.ctype == CARRIES_WATER && random.Trial(1, 2000) &&
				sim->CreateParticle(-1, x + rx, y + ry, PT_WATR, -1) >= 0)
				self.ctype = 0;
			return true;
		case PT_FIRE:
			if (QuenchFire(sim, i, ID(r), 30))
			{
				result = 1;
				return false;
			}
			return true;
		case PT_WATR:
		case PT_DSTW:
			if (!random.Trial(1, 50))
				return true;
			// The gas dissolves into the water, leaving the water it carried.
			sim->ChangeType(ID(r), x + rx, y + ry, PT_CBNW);
			// A gas carrying water becomes that water in place, so its index stays in use and the
			// result stays 0. Without it the particle is removed and the result is 1.
			if (self.ctype == CARRIES_WATER)
				sim->CreateParticle(i, x, y, PT_WATR, -1);
			else
			{
				sim->RemoveParticle(i);
				result = 1;
			}
			// The gas is used up on either path, so the scan must stop before it reacts again.
			return false;
		}
		return true;
	});
	return result;
}
