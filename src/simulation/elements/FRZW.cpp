#include "simulation/ElementClasses.h"

Element_FRZW::Element_FRZW()
{
	Identifier = "DEFAULT_PT_FRZW";
	Name = "FRZW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "Freeze water. Hybrid liquid formed when Freeze powder melts.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 30, 120.0f, 29);

	Properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_LIFE_DEC;

	LowTemperature = 53.0f;
	LowTemperatureTransition = PT_ICEI;

	GammaAbsorption = 20.0f;
}
