#include "simulation/ElementClasses.h"

Element_GLAS::Element_GLAS()
{
	Identifier = "DEFAULT_PT_GLAS";
	Name = "GLAS";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Glass. Meltable. Shatters under pressure, and refracts photons.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 150);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_SPARKSETTLE;

	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	GammaAbsorption = 30.0f;
}
