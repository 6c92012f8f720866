#include "simulation/ElementClasses.h"

Element_MERC::Element_MERC()
{
	Identifier = "DEFAULT_PT_MERC";
	Name = "MERC";
	Colour = 0x8C8285;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Mercury. Volume changes with temperature, Conductive.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.8f, 0.0f, 0.3f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 60, 295.15f, 251);

	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTABSORB | PROP_LIFE_DEC | PROP_GAMMAPASS;

	VapourTemperature = 630.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	BoilingHeat = 75.0f;
	GammaAbsorption = 120.0f;
}
