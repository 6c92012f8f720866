/*
 * Sets titanium up purely as data: the constructor assigns no update or graphics function, so its
 * behaviour follows from these fields alone.
 */
#include "simulation/ElementClasses.h"

Element_TTAN::Element_TTAN()
{
	Identifier = "DEFAULT_PT_TTAN";
	Name = "TTAN";
	Colour = 0x909090;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Titanium. Higher melting temperature than most other metals, blocks all air pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 50, 25, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	// The three thresholds rise in order, 1941 to lava, 3560.15 to gas and 9999 to plasma, so
	// heating passes through melting before boiling.
	HighTemperature = 1941.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3560.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.0f;
	BoilingHeat = 421.0f;
	StructuralStrength = 30.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 50.0f;
}
