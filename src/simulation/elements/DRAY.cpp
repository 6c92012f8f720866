#include "simulation/ElementClasses.h"

Element_DRAY::Element_DRAY()
{
	Identifier = "DEFAULT_PT_DRAY";
	Name = "DRAY";
	Colour = 0xFFAA22;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Duplicator ray. Replicates a line of particles in front of it.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	Graphics = nullptr;
}
