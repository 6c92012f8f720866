#include "simulation/ElementClasses.h"

Element_VINE::Element_VINE()
{
	Identifier = "DEFAULT_PT_VINE";
	Name = "VINE";
	Colour = 0x079A00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Vine, can grow along WOOD.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 10, 100, 295.15f, 65);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;
}
