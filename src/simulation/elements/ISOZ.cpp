#include "simulation/ElementClasses.h"
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

Element_ISOZ::Element_ISOZ()
{
	Identifier = "DEFAULT_PT_ISOZ";
	Name = "ISOZ";
	Colour = 0xAA30D0;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Isotope-Z. Radioactive liquid, decays into photons when touching PHOT or under negative pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 24, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_GAMMAPASS;

	LowTemperature = 160.0f;
	LowTemperatureTransition = PT_ISZS;

	Element::Update = &Element_ISOZ::Update;
}

int Element_ISOZ::Update(UPDATE_FUNC_ARGS)
{
	RandomGenerator &random = SharedRandom();
	if (!random.Trial(1, 200))
		return 0;
	// A numerator of zero or below never succeeds: only negative pressure makes it decay.
	if (!random.Trial(int(-4.0f * sim->pressure[y / CELL][x / CELL]), 1000))
		return 0;
	sim->CreateParticle(i, x, y, PT_PHOT, -1);
	const float speed = float(random.InRange(128, 355)) * 0.007874016f;
	const float angle = float(random.InRange(0, 359)) * 0.017453279f;
	parts[i].vx = std::cos(angle) * speed;
	parts[i].vy = std::sin(angle) * speed;
	return 0;
}
