#include "simulation/ElementClasses.h"

Element_NTCT::Element_NTCT()
{
	Identifier = "DEFAULT_PT_NTCT";
	Name = "NTCT";
	Colour = 0x505040;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Semi-conductor. Only conducts electricity when hot. (More than 100C)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.3f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 40, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 28.9f;
	BoilingHeat = 634.3f;
	StructuralStrength = 10.0f;
	BlocksAir = true;
	Breakable = true;
	GammaAbsorption = 75.0f;

	Element::Update = &Element_NTCT::Update;
}

int Element_NTCT::Update(UPDATE_FUNC_ARGS)
{
	// Reads nothing but its own particle, so it serves the sparks NTCT and PTCT carry.
	ParticleRecord &p = parts[i];
	if (p.temp > 295.0f)
		p.temp -= 2.5f;
	return 0;
}
