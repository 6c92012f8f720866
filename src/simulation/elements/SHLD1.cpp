#include "simulation/ElementClasses.h"

Element_SHLD1::Element_SHLD1()
{
	Identifier = "DEFAULT_PT_SHLD1";
	Name = "SHLD";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Shield, spark it to grow.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 7.0f;
	HighPressureTransition = PT_NONE;

	GammaAbsorption = 25.0f;
}
