#include "simulation/ElementClasses.h"

Element_BCOL::Element_BCOL()
{
	Identifier = "DEFAULT_PT_BCOL";
	Name = "BCOL";
	Colour = 0x333333;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Broken Coal. Heavy particles, burns slowly.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 2, 90, 295.15f, 150);
	PhotonReflectWavelengths = 0x00000000;

	Properties = TYPE_PART | PROP_NEUTPASS;

	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 30.0f;
	NeutronSlowdown = 0.99f;

	// Broken coal burns and glows as coal does.
	Element::Update = &Element_COAL::Update;
	Element::Graphics = &Element_COAL::Graphics;
}
