#include "simulation/ElementClasses.h"

Element_LSNS::Element_LSNS()
{
	Identifier = "DEFAULT_PT_LSNS";
	Name = "LSNS";
	Colour = 0x336699;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;
	Description = "Life sensor, creates a spark when there's a nearby particle with a life higher than its temperature.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 277.15f, 0);

	Properties = TYPE_SOLID;
}
