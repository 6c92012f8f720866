#include "simulation/ElementClasses.h"

Element_PSTS::Element_PSTS()
{
	Identifier = "DEFAULT_PT_PSTS";
	Name = "PSTS";
	Colour = 0x776677;
	MenuVisible = 0;
	MenuSection = SC_CRACKER;
	Enabled = 1;
	Description = "Solid form of PSTE.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 100, 293.15f, 29);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	LowPressure = 0.5f;
	LowPressureTransition = PT_PSTE;

	GammaAbsorption = 20.0f;
}
