#include "simulation/ElementClasses.h"

Element_PIPE::Element_PIPE()
{
	Identifier = "DEFAULT_PT_PIPE";
	Name = "PIPE";
	Colour = 0x444444;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the PIPE generates and is usable.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 273.15f, 0);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 10.0f;
	HighPressureTransition = PT_BRMT;

	GammaAbsorption = 50.0f;

	// The record's field, hidden here by the class's own Graphics function.
	Element::Graphics = nullptr;
}
