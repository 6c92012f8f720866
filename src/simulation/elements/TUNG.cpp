#include "simulation/ElementClasses.h"

Element_TUNG::Element_TUNG()
{
	Identifier = "DEFAULT_PT_TUNG";
	Name = "TUNG";
	Colour = 0x505050;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Tungsten. Brittle metal with a very high melting point.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	// Its own code reads this as the melting point; the engine never applies it.
	HighTemperature = 3695.0f;

	VapourTemperature = 5828.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 18.4f;
	BoilingHeat = 480.0f;
	GammaAbsorption = 200.0f;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
