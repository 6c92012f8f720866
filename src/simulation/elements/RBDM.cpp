#include "simulation/ElementClasses.h"

Element_RBDM::Element_RBDM()
{
	Identifier = "DEFAULT_PT_RBDM";
	Name = "RBDM";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Rubidium. Explosive, especially on contact with water. Low melting point.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(1000, 1, 50, 1, 100, 295.15f, 240);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighTemperature = 312.0f;
	HighTemperatureTransition = PT_LRBD;

	GammaAbsorption = 20.0f;
}
