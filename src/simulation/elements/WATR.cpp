#include "simulation/ElementClasses.h"

Element_WATR::Element_WATR()
{
	Identifier = "DEFAULT_PT_WATR";
	Name = "WATR";
	Colour = 0x2030D0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Water. Conducts electricity, freezes, and extinguishes fires.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.5f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 6, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 4.2f;
	AmbientHeatShare = 0.238095f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.988f;
}
