/*
 * Sets up uranium and hands its whole per-frame work to SpendRadioactiveSupply, passing a fixed
 * description of the supply; Update adds no logic of its own.
 */
#include "simulation/ElementClasses.h"
#include "simulation/private/RadioactiveSupply.h"

Element_URAN::Element_URAN()
{
	Identifier = "DEFAULT_PT_URAN";
	Name = "URAN";
	Colour = 0x707020;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Uranium. Heavy, fissile particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.2f, 0.04f, 0.94f, 0.95f, -0.1f, 0.5f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 85, 325.15f, 251);
	PhotonReflectWavelengths = 0x003FC000;

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_RADIOACTIVE;

	// A new particle starts at 325.15, so it has to gain 1080 degrees to reach this point.
	HighTemperature = 1405.15f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 4404.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 8.5f;
	BoilingHeat = 477.0f;
	StructuralStrength = 10.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 200.0f;
	UpdateAsCtype = true;

	Element::Update = &Element_URAN::Update;
}

int Element_URAN::Update(UPDATE_FUNC_ARGS)
{
	// A fresh supply emits 1 in 4,000 frames.
	constexpr RadioactiveSupply uranium{ PT_URAN, 529288, -1, 5.0f, 0x80000 };
	// The supply is a compile-time constant shared by all uranium; only the index and position
	// passed here tell one particle from another.
	SpendRadioactiveSupply(sim, i, x, y, uranium);
	return 0;
}
