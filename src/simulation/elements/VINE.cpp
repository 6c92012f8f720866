#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_VINE::Element_VINE()
{
	Identifier = "DEFAULT_PT_VINE";
	Name = "VINE";
	Colour = 0x079A00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Vine, can grow along WOOD.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 10, 100, 295.15f, 65);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;

	Element::Update = &Element_VINE::Update;
}

namespace
{
constexpr float SCORCHES_ABOVE = 350.0f;
}

int Element_VINE::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int draw = SharedRandom().NextInt31();
	const int dx = draw % 3 - 1;
	const int dy = (draw >> 2) % 3 - 1;
	if (dx || dy)
	{
		// Either it stops growing, or it grows a new tip into a free pixel and leaves
		// plant behind. A change to plant removes it when plant is disabled.
		if ((draw >> 4) % 15 == 0)
		{
			if (sim->ChangeType(i, x, y, PT_PLNT))
				return 1;
		}
		else if (!pmap[y + dy][x + dx])
		{
			const int tip = sim->CreateParticle(-1, x + dx, y + dy, PT_VINE, -1);
			if (tip < 0)
				return 0;
			parts[tip].temp = self.temp;
			if (sim->ChangeType(i, x, y, PT_PLNT))
				return 1;
		}
	}
	// The plant it has become keeps this for its scorched colour.
	if (self.temp > SCORCHES_ABOVE && self.temp > float(self.tmp2))
		self.tmp2 = SaturateToInt(self.temp);
	return 0;
}
