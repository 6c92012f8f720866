/*
 * Sets up a solid conductor purely through its constants; it installs no update or graphics
 * function of its own.
 */
#include "simulation/ElementClasses.h"

Element_METL::Element_METL()
{
	Identifier = "DEFAULT_PT_METL";
	Name = "METL";
	Colour = 0x404060;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "The basic conductor. Meltable.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 40, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	// Temperatures are in kelvin and the thresholds rise in order: lava at 1273, gas at 3000,
	// plasma at 9999. Keep that order when changing one.
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 28.9f;
	BoilingHeat = 634.3f;
	StructuralStrength = 20.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 100.0f;
}
