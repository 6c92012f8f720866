#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"
#include "simulation/private/Accelerators.h"

Element_GAMMA::Element_GAMMA()
{
	Identifier = "DEFAULT_PT_GAMMA";
	Name = "GAMA";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Gamma rays, high penetration power.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, -1, 273.15f, 0);

	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	Element::Update = &Element_GAMMA::Update;
	Element::Graphics = &Element_GAMMA::Graphics;
}

namespace
{
// The melted, vaporised and generic states absorb as the element they carry.
bool CarriesMaterial(int t)
{
	switch (t)
	{
	case PT_LAVA:
	case PT_BRMT:
	case PT_PLSM:
	case PT_GASEOUS:
	case PT_LIQUID:
	case PT_SOLID:
		return true;
	default:
		return false;
	}
}
}

int Element_GAMMA::Update(UPDATE_FUNC_ARGS)
{
	// The ordinary map shows what the ray passes through; an empty pixel names slot 0,
	// which then matters only through its type 0.
	const unsigned r = pmap[y][x];
	const int t = TYP(r);
	ParticleRecord &under = parts[ID(r)];
	const int carried = under.ctype;
	const int absorber = CarriesMaterial(t) && carried >= 0 && carried < PT_NUM && sim->elements[carried].Enabled ?
		carried :
		t;
	const int absorption = int(sim->elements[absorber].GammaAbsorption);
	if (absorption > 0 && SharedRandom().Trial(absorption, 400))
	{
		under.temp += parts[i].temp;
		sim->RemoveParticle(i);
		return 0;
	}
	ApplyAcceleratorContact(sim, i, x, y, t, under);
	return 0;
}

int Element_GAMMA::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode = PMODE_ADD;
	*colA = 128;
	*colR = 255;
	*colG = 255;
	*colB = 255;
	return 1;
}
