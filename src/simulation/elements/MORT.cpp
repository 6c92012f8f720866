#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

Element_MORT::Element_MORT()
{
	Identifier = "DEFAULT_PT_MORT";
	Name = "MORT";
	Colour = 0xE0E0E0;
	MenuVisible = 1;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "Steam Train.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.002f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, -1, 299.15f, 60);

	Properties = TYPE_GAS;

	Element::Update = &Element_MORT::Update;
}

int Element_MORT::Update(UPDATE_FUNC_ARGS)
{
	// A puff only where the pixel above will take it.
	sim->CreateParticle(-1, x, y - 1, PT_SMKE, -1);
	return 0;
}
