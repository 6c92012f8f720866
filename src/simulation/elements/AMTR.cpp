#include "simulation/ElementClasses.h"

Element_AMTR::Element_AMTR()
{
	Identifier = "DEFAULT_PT_AMTR";
	Name = "AMTR";
	Colour = 0x808080;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Anti-Matter, destroys a majority of particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.5f, 1.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 70);

	Properties = TYPE_GAS;

	GammaAbsorption = 50.0f;

	Graphics = nullptr;
}
