#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

Element_SOLID::Element_SOLID()
{
	Identifier = "DEFAULT_PT_SOLID";
	Name = "SLD";
	Colour = 0xA0C0FF;
	MenuVisible = 0;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Solid state.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 0, 245.15f, 10);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	StructuralStrength = 2.0f;
	Breakable = true;

	Element::Update = &Element_SOLID::Update;
}

int Element_SOLID::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int carried = self.ctype;
	// Any real element melts it, the empty one too (its melting point is 0 K).
	if (!IsElementNumber(carried) || !sim->elements[carried].Enabled)
		return 0;
	const Element &element = sim->elements[carried];
	if (self.temp > element.MeltingPoint)
	{
		// Written straight into the type: the maps follow at the next rebuild.
		self.type = PT_LIQUID;
		self.temp -= element.MeltingHeat;
	}
	return 0;
}
