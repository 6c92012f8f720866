#include "simulation/ElementClasses.h"

Element_SALT::Element_SALT()
{
	Identifier = "DEFAULT_PT_SALT";
	Name = "SALT";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Salt, dissolves in water.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 5, 1, 30, 295.15f, 110);

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighTemperature = 1173.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 1600.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 20.0f;
}
