#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_AMTR::Element_AMTR()
{
	Identifier = "DEFAULT_PT_AMTR";
	Name = "AMTR";
	Colour = 0x808080;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Anti-Matter, destroys a majority of particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.5f, 1.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 70);

	Properties = TYPE_GAS;

	GammaAbsorption = 50.0f;

	Element::Update = &Element_AMTR::Update;
	Element::Graphics = &Element_AMTR::Graphics;
}

namespace
{
constexpr int GAMMA_PER_ANNIHILATION = 64;

// What antimatter passes by: itself, the indestructible, the holes, the portals and the
// radiation.
bool SparedByAntimatter(int t)
{
	switch (t)
	{
	case PT_AMTR:
	case PT_PCLN:
	case PT_CLNE:
	case PT_DMND:
	case PT_PHOT:
	case PT_BHOL:
	case PT_VOID:
	case PT_NBHL:
	case PT_PRTI:
	case PT_PRTO:
	case PT_GAMMA:
		return true;
	default:
		return false;
	}
}
}

int Element_AMTR::Update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (SparedByAntimatter(TYP(r)))
			return true;
		for (int k = 0; k < GAMMA_PER_ANNIHILATION; ++k)
		{
			const int ray = sim->CreateParticle(-3, x + rx, y + ry, PT_GAMMA, -1);
			if (ray >= 0)
				parts[ray].temp = MAX_TEMPERATURE;
		}
		sim->RemoveParticle(ID(r));
		// Whatever holds this slot now goes too: after the first burst that may be one of
		// its rays.
		sim->RemoveParticle(i);
		return true;
	});
	return 0;
}

int Element_AMTR::Graphics(GRAPHICS_FUNC_ARGS)
{
	return 1;
}
