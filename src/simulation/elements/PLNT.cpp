#include "simulation/ElementClasses.h"

Element_PLNT::Element_PLNT()
{
	Identifier = "DEFAULT_PT_PLNT";
	Name = "PLNT";
	Colour = 0x0CAC00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Plant, drinks water and grows.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 10, 100, 295.15f, 65);
	PhotonReflectWavelengths = 0x0007C000;

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 10.0f;
	NeutronSlowdown = 0.995f;

	Graphics = nullptr;
}
