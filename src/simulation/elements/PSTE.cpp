#include "simulation/ElementClasses.h"

Element_PSTE::Element_PSTE()
{
	Identifier = "DEFAULT_PT_PSTE";
	Name = "PSTE";
	Colour = 0xAA99AA;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Colloid, Hardens under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 31, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighPressure = 0.5f;
	HighPressureTransition = PT_PSTS;
	HighTemperature = 747.0f;
	HighTemperatureTransition = PT_BRCK;

	GammaAbsorption = 20.0f;
}
