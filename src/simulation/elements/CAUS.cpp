#include "simulation/ElementClasses.h"

Element_CAUS::Element_CAUS()
{
	Identifier = "DEFAULT_PT_CAUS";
	Name = "CAUS";
	Colour = 0x80FFA0;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Caustic Gas, acts like ACID.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 1.5f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 295.15f, 70);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_DEADLY;

	GammaAbsorption = 10.0f;
}
