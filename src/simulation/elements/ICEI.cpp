#include "simulation/ElementClasses.h"

Element_ICEI::Element_ICEI()
{
	Identifier = "DEFAULT_PT_ICEI";
	Name = "ICE";
	Colour = 0xA0C0FF;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Crushes under pressure. Cools down air.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0003f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 4, 245.15f, 46);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 0.8f;
	HighPressureTransition = PT_SNOW;
	HighTemperature = 252.05f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 2.0f;
	AmbientHeatShare = 0.5f;
	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.985f;
}
