/*
 * Sets up snow and lets salt or salt water beside it melt it. Each update cools the particle
 * first, then scans the adjacent pixels, where each salty neighbour gets its own small chance to
 * turn both into salt water.
 */
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FrozenWaterCooling.h"

Element_SNOW::Element_SNOW()
{
	Identifier = "DEFAULT_PT_SNOW";
	Name = "SNOW";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Light particles. Created when ICE breaks under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.01f, 0.96f, 0.9f, -0.1f, 0.05f, 0.01f, -5e-05f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 4, 265.15f, 46);
	PhotonReflectWavelengths = 0x03FFFFFF;

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighTemperature = 252.05f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 2.0f;
	AmbientHeatShare = 0.5f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.985f;

	Element::Update = &Element_SNOW::Update;
}

int Element_SNOW::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	CoolIfFrozenWater(self);
	RandomGenerator &random = SharedRandom();
	// Salt melts snow into salt water, and the salt with it.
	const bool kept = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		// The trial is drawn only for a salty neighbour, so other contacts use up no random
		// numbers.
		if ((t == PT_SALT || t == PT_SLTW) && random.Trial(1, 333))
		{
			// The snow goes first: if it is removed, the scan stops and the neighbour stays as it
			// was. Otherwise the scan goes on, and further salt may still convert.
			if (sim->ChangeType(i, x, y, PT_SLTW))
				return false;
			sim->ChangeType(ID(r), x + rx, y + ry, PT_SLTW);
		}
		return true;
	});
	return kept ? 0 : 1;
}
