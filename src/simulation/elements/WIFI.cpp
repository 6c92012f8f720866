#include "simulation/ElementClasses.h"

Element_WIFI::Element_WIFI()
{
	Identifier = "DEFAULT_PT_WIFI";
	Name = "WIFI";
	Colour = 0x40A060;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Wireless transmitter, transfers spark to any other wifi on the same temperature channel.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 2, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighPressure = 15.0f;
	HighPressureTransition = PT_BRMT;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
