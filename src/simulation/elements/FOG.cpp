#include "simulation/ElementClasses.h"

Element_FOG::Element_FOG()
{
	Identifier = "DEFAULT_PT_FOG";
	Name = "FOG";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Fog, created when an electric current is passed through RIME.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.8f, 0.0f, 0.4f, 0.7f, -0.1f, 0.0f, 0.99f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 1, 243.15f, 100);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighTemperature = 373.15f;
	HighTemperatureTransition = PT_WTRV;

	GammaAbsorption = 10.0f;
}
