#include "simulation/ElementClasses.h"
#include <algorithm>
#include "simulation/Simulation.h"
#include "simulation/private/Accelerators.h"

Element_GRVT::Element_GRVT()
{
	Identifier = "DEFAULT_PT_GRVT";
	Name = "GRVT";
	Colour = 0x00EE76;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Gravitons. Create Newtonian Gravity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, -1, 295.15f, 61);

	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	Element::Update = &Element_GRVT::Update;
	Element::Graphics = &Element_GRVT::Graphics;
}

int Element_GRVT::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	self.tmp = std::clamp(self.tmp, -100, 100);
	const unsigned r = pmap[y][x];
	ApplyAcceleratorContact(sim, i, x, y, TYP(r), parts[ID(r)]);
	// A converter may have emptied the slot: its fields then belong to the free list.
	if (!self.type)
		return 1;
	// The mass follows tmp, read again: a converter may have made a new particle here.
	sim->mass[y / CELL][x / CELL] = float(self.tmp) * 0.2f;
	return 0;
}

int Element_GRVT::Graphics(GRAPHICS_FUNC_ARGS)
{
	*fireA = 5;
	*fireR = 0;
	*fireG = 250;
	*fireB = 170;
	*pixelMode |= FIRE_BLEND;
	return 1;
}
