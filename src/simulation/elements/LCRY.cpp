#include "simulation/ElementClasses.h"

Element_LCRY::Element_LCRY()
{
	Identifier = "DEFAULT_PT_LCRY";
	Name = "LCRY";
	Colour = 0x505050;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID;

	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_BGLA;

	PlasmaTemperature = 9999.0f;

	Graphics = nullptr;
}
