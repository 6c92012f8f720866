#include "simulation/ElementClasses.h"

Element_GLOW::Element_GLOW()
{
	Identifier = "DEFAULT_PT_GLOW";
	Name = "GLOW";
	Colour = 0x445464;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Glow, Glows under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.3f, 0.02f, 0.98f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 2, 40, 315.15f, 44);

	Properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_LIFE_DEC;

	GammaAbsorption = 30.0f;

	Graphics = nullptr;
}
