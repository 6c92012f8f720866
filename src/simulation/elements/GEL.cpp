#include "simulation/ElementClasses.h"

Element_GEL::Element_GEL()
{
	Identifier = "DEFAULT_PT_GEL";
	Name = "GEL";
	Colour = 0xFF9900;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Gel. A liquid with variable viscosity and heat conductivity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 35, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	GammaAbsorption = 20.0f;

	Graphics = nullptr;
}
