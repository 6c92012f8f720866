#include "simulation/ElementClasses.h"

Element_SLTW::Element_SLTW()
{
	Identifier = "DEFAULT_PT_SLTW";
	Name = "SLTW";
	Colour = 0x4050F0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Saltwater, conducts electricity, difficult to freeze.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.5f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 7, 295.15f, 75);

	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	LowTemperature = 252.05f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 383.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 4.2f;
	AmbientHeatShare = 0.238095f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.99f;
}
