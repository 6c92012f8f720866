#include "simulation/ElementClasses.h"

Element_HEAC::Element_HEAC()
{
	Identifier = "DEFAULT_PT_HEAC";
	Name = "HEAC";
	Colour = 0xCB6351;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Rapid heat conductor.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 0, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_GAMMAPASS;

	// A threshold without a target: the lava and fire rules read it as HEAC's melting point.
	HighTemperature = 1887.15f;
	HighTemperatureTransition = NO_TRANSITION;

	GammaAbsorption = 50.0f;
}
