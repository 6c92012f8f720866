#include "simulation/ElementClasses.h"

Element_PLSM::Element_PLSM()
{
	Identifier = "DEFAULT_PT_PLSM";
	Name = "PLSM";
	Colour = 0xBB99FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Plasma, extremely hot.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.9f, 0.04f, 0.97f, 0.2f, 0.0f, 0.0f, 0.6f, 0.001f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 10273.15f, 5);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	GammaAbsorption = 10.0f;

	Update = &Element_FIRE::Update; // burns like fire
	Graphics = nullptr;
}
