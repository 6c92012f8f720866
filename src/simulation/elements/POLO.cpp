#include "simulation/ElementClasses.h"

Element_POLO::Element_POLO()
{
	Identifier = "DEFAULT_PT_POLO";
	Name = "POLO";
	Colour = 0x506030;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Polonium, highly radioactive. Decays into NEUT and heats up.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.01f, 0.99f, 0.95f, 0.0f, 0.4f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 0, 90, 388.15f, 251);
	PhotonReflectWavelengths = 0x000FF200;

	Properties = TYPE_PART | PROP_NEUTPASS | PROP_DEADLY | PROP_RADIOACTIVE | PROP_LIFE_DEC;

	HighTemperature = 526.95f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 1200.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 120.0f;

	Graphics = nullptr;
}
