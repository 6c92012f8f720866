#include "simulation/ElementClasses.h"

Element_RFRG::Element_RFRG()
{
	Identifier = "DEFAULT_PT_RFRG";
	Name = "RFRG";
	Colour = 0x72D2D4;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Refrigerant. Heats up and liquefies under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.2f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 1.3f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 1, 295.15f, 3);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_DEADLY;

	HighPressure = 2.0f;
	HighPressureTransition = PT_RFGL;

	GammaAbsorption = 20.0f;
}
