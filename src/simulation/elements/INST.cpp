#include "simulation/ElementClasses.h"

Element_INST::Element_INST()
{
	Identifier = "DEFAULT_PT_INST";
	Name = "INST";
	Colour = 0x404039;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Instantly conducts, PSCN to charge, NSCN to take.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;
}
