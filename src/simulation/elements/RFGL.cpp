#include "simulation/ElementClasses.h"

Element_RFGL::Element_RFGL()
{
	Identifier = "DEFAULT_PT_RFGL";
	Name = "RFGL";
	Colour = 0x84C2CF;
	MenuVisible = 0;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Liquid refrigerant.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 10, 295.15f, 3);

	Properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_DEADLY;

	LowPressure = 2.0f;
	LowPressureTransition = PT_RFRG;

	GammaAbsorption = 20.0f;

	Element::Update = &Element_RFRG::Update; // the gas's own rule
}
