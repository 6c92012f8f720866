#include "simulation/ElementClasses.h"

Element_CNCT::Element_CNCT()
{
	Identifier = "DEFAULT_PT_CNCT";
	Name = "CNCT";
	Colour = 0xC0C0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Concrete, stronger than stone.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 2, 2, 55, 295.15f, 100);

	Properties = TYPE_PART | PROP_NEUTPASS | PROP_HOT_GLOW;

	HighTemperature = 1123.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	GammaAbsorption = 30.0f;
}
