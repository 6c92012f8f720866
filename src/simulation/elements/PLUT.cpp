#include "simulation/ElementClasses.h"
#include "simulation/private/RadioactiveSupply.h"

Element_PLUT::Element_PLUT()
{
	Identifier = "DEFAULT_PT_PLUT";
	Name = "PLUT";
	Colour = 0x407020;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Plutonium. Heavy, fissile particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.2f, 0.04f, 0.94f, 0.95f, -0.1f, 0.5f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 90, 299.15f, 251);
	PhotonReflectWavelengths = 0x001FCE00;

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_RADIOACTIVE;

	HighTemperature = 912.55f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3500.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 2.8f;
	BoilingHeat = 344.0f;
	StructuralStrength = 10.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 220.0f;
	UpdateAsCtype = true;

	Element::Update = &Element_PLUT::Update;
}

int Element_PLUT::Update(UPDATE_FUNC_ARGS)
{
	// A fresh budget emits 1 in 1,000 frames. Its waste keeps a plutonium-sized budget.
	constexpr RadioactiveSupply plutonium{ PT_PLUT, 1068576, -1, 10.0f, 0x100000 };
	SpendRadioactiveSupply(sim, i, x, y, plutonium);
	return 0;
}
