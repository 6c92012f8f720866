#include "simulation/ElementClasses.h"

Element_RIME::Element_RIME()
{
	Identifier = "DEFAULT_PT_RIME";
	Name = "RIME";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Solid, created when steam cools rapidly and goes through sublimation.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 100, 243.15f, 100);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_DSTW;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 2.0f;
	AmbientHeatShare = 0.5f;
	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.99f;
}
