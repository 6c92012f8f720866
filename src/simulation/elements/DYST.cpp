#include "simulation/ElementClasses.h"

Element_DYST::Element_DYST()
{
	Identifier = "DEFAULT_PT_DYST";
	Name = "DYST";
	Colour = 0xBBB0A0;
	MenuVisible = 0;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Dead Yeast.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 30, 80, 295.15f, 70);

	Properties = TYPE_PART;

	HighTemperature = 473.0f;
	HighTemperatureTransition = PT_DUST;

	GammaAbsorption = 100.0f;
}
