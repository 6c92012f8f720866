#include "simulation/ElementClasses.h"

Element_NBLE::Element_NBLE()
{
	Identifier = "DEFAULT_PT_NBLE";
	Name = "NBLE";
	Colour = 0xEB4917;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Noble Gas. Diffuses and conductive. Ionizes into plasma when introduced to electricity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.001f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 1, 297.15f, 251);
	PhotonReflectWavelengths = 0x3FFF8000;

	Properties = TYPE_GAS | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	PlasmaTemperature = 20000.0f;
	MeltingPoint = 0.95f;
	BoilingPoint = 4.222f;
	MeltingHeat = 0.5f;
	BoilingHeat = 2.1f;
	GammaAbsorption = 5.0f;
}
