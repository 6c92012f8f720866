#include "simulation/ElementClasses.h"

Element_QRTZ::Element_QRTZ()
{
	Identifier = "DEFAULT_PT_QRTZ";
	Name = "QRTZ";
	Colour = 0xAADDDD;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 3);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 5000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	GammaAbsorption = 40.0f;

	// Drawn in its plain colour until its own graphics function is written.
	Element::Graphics = nullptr;
}
