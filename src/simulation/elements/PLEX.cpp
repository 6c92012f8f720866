#include "simulation/ElementClasses.h"

Element_PLEX::Element_PLEX()
{
	Identifier = "DEFAULT_PT_PLEX";
	Name = "C-4";
	Colour = 0xD080E0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Solid pressure sensitive explosive.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(1000, 2, 50, 1, 100, 295.15f, 88);
	PhotonReflectWavelengths = 0x1F00003E;

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_GAMMAPASS;

	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
}
