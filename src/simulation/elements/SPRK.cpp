#include "simulation/ElementClasses.h"

Element_SPRK::Element_SPRK()
{
	Identifier = "DEFAULT_PT_SPRK";
	Name = "SPRK";
	Colour = 0xFFFF80;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Electricity. The basis of all electronics in VLM, travels along wires and other conductive elements.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.001f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);
	PhotonReflectWavelengths = 0x00000000;

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_LIFE_DEC;

	GammaAbsorption = 50.0f;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
