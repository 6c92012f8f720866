#include "simulation/ElementClasses.h"

Element_ACID::Element_ACID()
{
	Identifier = "DEFAULT_PT_ACID";
	Name = "ACID";
	Colour = 0xED55FF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Dissolves almost everything.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(40, 0, 0, 0, 10, 295.15f, 34);
	PhotonReflectWavelengths = 0x1FE001FE;

	Properties = TYPE_LIQUID | PROP_DEADLY;

	GammaAbsorption = 15.0f;

	Graphics = nullptr;
}
