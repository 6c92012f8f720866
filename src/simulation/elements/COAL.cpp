#include "simulation/ElementClasses.h"

Element_COAL::Element_COAL()
{
	Identifier = "DEFAULT_PT_COAL";
	Name = "COAL";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Coal, Burns very slowly. Gets red when hot.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 100, 295.15f, 200);
	PhotonReflectWavelengths = 0x00000000;

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	VapourTemperature = 4600.0f;
	// Any target but NO_TRANSITION switches vaporising on; the result is always GASEOUS.
	VapourTransition = PT_LAVA;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 30.0f;
	NeutronSlowdown = 0.99f;

	Element::Graphics = nullptr;
}
