#include "simulation/ElementClasses.h"

Element_INWR::Element_INWR()
{
	Identifier = "DEFAULT_PT_INWR";
	Name = "INWR";
	Colour = 0x544141;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Insulated Wire. Doesn't conduct to metal or semiconductors.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
}
