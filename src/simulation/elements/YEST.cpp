#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_YEST::Element_YEST()
{
	Identifier = "DEFAULT_PT_YEST";
	Name = "YEST";
	Colour = 0xEEE0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Yeast, grows when warm (~37C).";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(15, 0, 0, 30, 80, 295.15f, 70);

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_DYST;

	GammaAbsorption = 150.0f;

	Element::Update = &Element_YEST::Update;
}

namespace
{
// It grows only between these, exclusive.
constexpr float GROWS_ABOVE = 303.0f;
constexpr float GROWS_BELOW = 317.0f;
}

int Element_YEST::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	bool removed = false;
	// Dead yeast kills it, each one with its own chance; never in legacy heat.
	ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		if (TYP(r) == PT_DYST && random.Trial(1, 6) && !sim->legacyMode && sim->ChangeType(i, x, y, PT_DYST))
		{
			// Removed when dead yeast is disabled: the slot is on the free list then.
			removed = true;
			return false;
		}
		return true;
	});
	if (removed)
		return 1;
	// Whatever it has become, warmth makes it grow into a free pixel beside it.
	if (self.temp > GROWS_ABOVE && self.temp < GROWS_BELOW)
	{
		const int dy = random.InRange(-1, 1);
		const int dx = random.InRange(-1, 1);
		sim->CreateParticle(-1, x + dx, y + dy, PT_YEST, -1);
	}
	return 0;
}
