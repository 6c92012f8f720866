#include "simulation/ElementClasses.h"

Element_NEUT::Element_NEUT()
{
	Identifier = "DEFAULT_PT_NEUT";
	Name = "NEUT";
	Colour = 0x20E0FF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Neutrons. Interact with matter in odd ways.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.015f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, -1, 299.15f, 60);

	Properties = TYPE_ENERGY;

	Graphics = nullptr;
}
