#include "simulation/ElementClasses.h"

Element_PQRT::Element_PQRT()
{
	Identifier = "DEFAULT_PT_PQRT";
	Name = "PQRT";
	Colour = 0x88BBBB;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Powdered quartz, broken form of QRTZ.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.27f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 90, 295.15f, 3);

	Properties = TYPE_PART | PROP_NEUTPASS | PROP_HOT_GLOW;

	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 5000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	GammaAbsorption = 40.0f;

	// Powdered, it still takes up salt and grows back into quartz.
	Element::Update = &Element_QRTZ::Update;
	Element::Graphics = &Element_QRTZ::Graphics;
}
