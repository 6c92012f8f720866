#include "simulation/ElementClasses.h"

Element_DUST::Element_DUST()
{
	Identifier = "DEFAULT_PT_DUST";
	Name = "DUST";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Very light dust. Flammable.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(10, 0, 0, 30, 85, 295.15f, 70);
	PhotonReflectWavelengths = 0x3FFFFFC0;

	Properties = TYPE_PART | PROP_NEUTPASS;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 30.0f;

	Graphics = nullptr;
}
