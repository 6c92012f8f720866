#include "simulation/ElementClasses.h"
#include "core/MathHelpers.h"
#include "simulation/Simulation.h"

Element_NBHL::Element_NBHL()
{
	Identifier = "DEFAULT_PT_NBHL";
	Name = "BHOL";
	Colour = 0x202020;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Black hole, sucks in particles using gravity. (Requires Newtonian gravity)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 186);

	Properties = TYPE_SOLID;

	Element::Update = &Element_NBHL::Update;
}

float Element_NBHL::GravityMass(int strength)
{
	// A hand-drawn hole has strength 0; one made from a pile has the pile's size.
	if (!strength)
		return 0.1f;
	return ClampFloat(float(strength) * 0.001f, 0.1f, 51.2f);
}

int Element_NBHL::Update(UPDATE_FUNC_ARGS)
{
	// The engine clears the mass map before each pass, so this lasts one frame.
	sim->mass[y / CELL][x / CELL] += GravityMass(parts[i].tmp);
	return 0;
}
