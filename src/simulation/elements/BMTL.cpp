#include "simulation/ElementClasses.h"

Element_BMTL::Element_BMTL()
{
	Identifier = "DEFAULT_PT_BMTL";
	Name = "BMTL";
	Colour = 0x505070;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Breakable metal. Common conductive building material, can melt and break under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 42, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 1.0f;
	HighPressureTransition = SPECIAL_TRANSITION;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 2743.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 28.9f;
	BoilingHeat = 634.3f;
	PlasmaHeat = 5000.0f;
	StructuralStrength = 20.0f;
	BlocksAir = true;
	Breakable = false;
	GammaAbsorption = 100.0f;
}
