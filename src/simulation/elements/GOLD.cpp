#include "simulation/ElementClasses.h"

Element_GOLD::Element_GOLD()
{
	Identifier = "DEFAULT_PT_GOLD";
	Name = "GOLD";
	Colour = 0xDCAD2C;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Corrosion resistant metal, will reverse corrosion of iron.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.2f, 0.04f, 0.94f, 0.95f, -0.1f, 0.5f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 0, 87, 295.15f, 251);
	PhotonReflectWavelengths = 0x3C038100;

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighTemperature = 1337.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 6.3f;
	BoilingHeat = 172.0f;
	StructuralStrength = 5.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 200.0f;

	Graphics = nullptr;
}
