/*
 * A fixed solid that breaks into clay dust when the air pressure around it drops far enough, and
 * otherwise stays as it is. Its drawing shifts the base colour by an offset taken from tmp2.
 */
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

Element_CRMC::Element_CRMC()
{
	Identifier = "DEFAULT_PT_CRMC";
	Name = "CRMC";
	Colour = 0xD6D1D4;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Ceramic. Gets stronger under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 5, 100, 295.15f, 35);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 2887.15f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	VapourTemperature = 5000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	GammaAbsorption = 40.0f;

	Element::Update = &Element_CRMC::Update;
	Element::Graphics = &Element_CRMC::Graphics;
}

// Pressure is held per cell of CELL by CELL pixels, hence the division of both coordinates. The
// test is strict: -30 holds and -30.5 shatters. Passing i replaces the ceramic at its own index
// and position.
int Element_CRMC::Update(UPDATE_FUNC_ARGS)
{
	// Strong under-pressure shatters it into clay dust.
	if (sim->pressure[y / CELL][x / CELL] < -30.0f)
		sim->CreateParticle(i, x, y, PT_CLST, -1);
	return 0;
}

int Element_CRMC::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *, int *, int *colR, int *colG,
	int *colB, int *, int *, int *, int *)
{
	AddToChannels(ShadeOffset(cpart->tmp2, 2, 8), colR, colG, colB);
	return 0;
}
