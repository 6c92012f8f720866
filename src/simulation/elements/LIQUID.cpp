#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

Element_LIQUID::Element_LIQUID()
{
	Identifier = "DEFAULT_PT_LIQUID";
	Name = "LQD";
	Colour = 0x80A0CF;
	MenuVisible = 0;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "liquid state.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 3, 293.15f, 23);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	GammaAbsorption = 15.0f;

	Element::Update = &Element_LIQUID::Update;
}

int Element_LIQUID::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int carried = self.ctype;
	// The carried element comes from a field a script may set: only a real one with a
	// melting point freezes it.
	if (!IsElementNumber(carried) || !sim->elements[carried].Enabled || !(sim->elements[carried].MeltingPoint > 0.0f))
		return 0;
	const Element &element = sim->elements[carried];
	if (self.temp <= element.MeltingPoint)
	{
		// Written straight into the type: the maps follow at the next rebuild.
		self.type = PT_SOLID;
		self.temp += element.MeltingHeat;
	}
	return 0;
}
