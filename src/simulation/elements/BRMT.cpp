#include "simulation/ElementClasses.h"

Element_BRMT::Element_BRMT()
{
	Identifier = "DEFAULT_PT_BRMT";
	Name = "BRMT";
	Colour = 0x705060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Broken metal. Created when iron rusts or when metals break from pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 2, 2, 90, 295.15f, 211);

	Properties = TYPE_PART | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighTemperature = 1273.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	VapourTemperature = 2743.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 75.0f;
}
