#include "simulation/ElementClasses.h"

Element_CLST::Element_CLST()
{
	Identifier = "DEFAULT_PT_CLST";
	Name = "CLST";
	Colour = 0xE4A4A4;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Clay dust. Produces paste when mixed with water.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.94f, 0.95f, 0.0f, 0.2f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 2, 2, 55, 295.15f, 70);

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighTemperature = 1256.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 30.0f;

	Graphics = nullptr;
}
