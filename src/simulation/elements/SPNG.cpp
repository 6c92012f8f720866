#include "simulation/ElementClasses.h"

Element_SPNG::Element_SPNG()
{
	Identifier = "DEFAULT_PT_SPNG";
	Name = "SPNG";
	Colour = 0xFFBE30;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Sponge, absorbs water. Is not a moving solid.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 30, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 2730.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.985f;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
