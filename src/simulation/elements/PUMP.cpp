#include "simulation/ElementClasses.h"

Element_PUMP::Element_PUMP()
{
	Identifier = "DEFAULT_PT_PUMP";
	Name = "PUMP";
	Colour = 0x0A0A3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Pressure pump. Changes pressure to its temp when activated. (use HEAT/COOL).";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 10, 100, 273.15f, 0);

	Properties = TYPE_SOLID;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
