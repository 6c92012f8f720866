#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

Element_NWHL::Element_NWHL()
{
	Identifier = "DEFAULT_PT_NWHL";
	Name = "WHOL";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "White hole, pushes away other particles with gravity. (Requires Newtonian gravity)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 186);

	Properties = TYPE_SOLID;

	Element::Update = &Element_NWHL::Update;
}

int Element_NWHL::Update(UPDATE_FUNC_ARGS)
{
	// The black hole's mass taken away: the field pushes outward.
	sim->mass[y / CELL][x / CELL] -= Element_NBHL::GravityMass(parts[i].tmp);
	return 0;
}
