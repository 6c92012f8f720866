#include "simulation/ElementClasses.h"

Element_BGLA::Element_BGLA()
{
	Identifier = "DEFAULT_PT_BGLA";
	Name = "BGLA";
	Colour = 0x606060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Broken Glass, heavy particles formed when glass breaks under pressure. Meltable. Bagels.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 5, 0, 90, 295.15f, 150);

	Properties = TYPE_PART | PROP_NEUTPASS | PROP_HOT_GLOW;

	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	PlasmaHeat = 5000.0f;
	GammaAbsorption = 30.0f;
}
