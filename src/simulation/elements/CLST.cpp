/*
 * A falling powder that looks at its neighbours up to two pixels away and reacts by type: water
 * can turn it into paste, nitroglycerine sets both off, and other grains pull on it. The update
 * only adds to the grain's own velocity, so clumps form because each grain runs the same pull in
 * turn. Drawing shifts the base colour by an offset taken from tmp.
 */
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

Element_CLST::Element_CLST()
{
	Identifier = "DEFAULT_PT_CLST";
	Name = "CLST";
	Colour = 0xE4A4A4;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Clay dust. Produces paste when mixed with water.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.94f, 0.95f, 0.0f, 0.2f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 2, 2, 55, 295.15f, 70);

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighTemperature = 1256.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 30.0f;

	Element::Update = &Element_CLST::Update;
	Element::Graphics = &Element_CLST::Graphics;
}

namespace
{
// How strongly a grain is drawn to another grain per pixel of offset: cold clay clumps most.
float ClumpPull(float temp)
{
	// The limits are strict and tested from cold to warm, so exactly 295 K falls through to 0.01.
	if (temp < 195.0f)
		return 0.05f;
	if (temp < 295.0f)
		return 0.015f;
	if (temp < 350.0f)
		return 0.01f;
	return 0.005f;
}
}

int Element_CLST::Update(UPDATE_FUNC_ARGS)
{
	RandomGenerator &random = SharedRandom();
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		ParticleRecord &self = parts[i];
		switch (TYP(r))
		{
		case PT_WATR:
			if (random.Trial(1, 1500))
			{
				// Passing i rebuilds the grain in place as paste; the water is then removed, so
				// two particles become one.
				sim->CreateParticle(i, x, y, PT_PSTE, -1);
				sim->RemoveParticle(ID(r));
			}
			break;
		case PT_NITR:
			sim->CreateParticle(i, x, y, PT_BANG, -1);
			sim->CreateParticle(ID(r), x + rx, y + ry, PT_BANG, -1);
			break;
		case PT_CLST:
		{
			const float pull = ClumpPull(self.temp);
			// The pull is multiplied by the offset, so farther grains draw harder and opposite
			// ones cancel. At 290 K a grain at (2, -1) adds 0.03 to vx and -0.015 to vy.
			self.vx += float(rx) * pull;
			self.vy += float(ry) * pull;
			break;
		}
		}
		return true;
	});
	return 0;
}

int Element_CLST::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *, int *, int *colR, int *colG,
	int *colB, int *, int *, int *, int *)
{
	AddToChannels(ShadeOffset(cpart->tmp, 5, 16), colR, colG, colB);
	return 0;
}
