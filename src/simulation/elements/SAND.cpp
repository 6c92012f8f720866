#include "simulation/ElementClasses.h"

Element_SAND::Element_SAND()
{
	Identifier = "DEFAULT_PT_SAND";
	Name = "SAND";
	Colour = 0xFFD090;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Sand, Heavy particles. Melts into glass.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 5, 1, 90, 295.15f, 150);

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 40.0f;
}
