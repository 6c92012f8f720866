#include "simulation/ElementClasses.h"

Element_NITR::Element_NITR()
{
	Identifier = "DEFAULT_PT_NITR";
	Name = "NITR";
	Colour = 0x20E010;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Nitroglycerin. Pressure sensitive explosive. Mix with CLST to make TNT.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.5f, 0.02f, 0.92f, 0.97f, 0.0f, 0.2f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(1000, 2, 0, 3, 23, 295.15f, 50);
	PhotonReflectWavelengths = 0x0007C000;

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 15.0f;
}
