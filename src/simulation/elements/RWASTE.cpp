#include "simulation/ElementClasses.h"
#include "simulation/private/RadioactiveSupply.h"

Element_RWASTE::Element_RWASTE()
{
	Identifier = "DEFAULT_PT_RWASTE";
	Name = "RWST";
	Colour = 0x606010;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Radioactive waste.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.2f, 0.04f, 0.94f, 0.95f, -0.1f, 0.5f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 80, 325.15f, 251);
	PhotonReflectWavelengths = 0x003FC000;

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_RADIOACTIVE;

	HighTemperature = 1500.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 4404.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 2.8f;
	BoilingHeat = 344.0f;
	StructuralStrength = 10.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 200.0f;
	UpdateAsCtype = true;

	Element::Update = &Element_RWASTE::Update;
}

int Element_RWASTE::Update(UPDATE_FUNC_ARGS)
{
	// A full supply emits in about 2.6 % of frames, fewer as it runs down.
	constexpr RadioactiveSupply waste{ PT_RWASTE, 0, 1, 10.0f, 0 };
	SpendRadioactiveSupply(sim, i, x, y, waste);
	return 0;
}
