#include "simulation/ElementClasses.h"
#include <algorithm>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_PLNT::Element_PLNT()
{
	Identifier = "DEFAULT_PT_PLNT";
	Name = "PLNT";
	Colour = 0x0CAC00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Plant, drinks water and grows.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 10, 100, 295.15f, 65);
	PhotonReflectWavelengths = 0x0007C000;

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 10.0f;
	NeutronSlowdown = 0.995f;

	Element::Update = &Element_PLNT::Update;
	Element::Graphics = &Element_PLNT::Graphics;
}

namespace
{
// Plant grown from vines (tmp 1) grows vines of its own on wood; drawn plant does not.
constexpr int GROWS_VINES = 1;
// The breath out comes when the breathing timer, counted down by the engine, reaches this.
constexpr int BREATHES_OUT_AT = 2;
// Above this it starts to scorch, and remembers its hottest.
constexpr float SCORCHES_ABOVE = 350.0f;
}

int Element_PLNT::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	bool removed = false;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int n = ID(r);
		const int nx = x + rx;
		const int ny = y + ry;
		switch (TYP(r))
		{
		case PT_WATR:
			if (random.Trial(1, 50) && sim->CreateParticle(n, nx, ny, PT_PLNT, -1) >= 0)
				parts[n].life = 0;
			break;
		case PT_LAVA:
			if (random.Trial(1, 50))
			{
				// Removed when fire is disabled: the slot is on the free list then.
				if (sim->ChangeType(i, x, y, PT_FIRE))
				{
					removed = true;
					return false;
				}
				self.life = 4;
			}
			break;
		case PT_WOOD:
		{
			const int draw = random.NextInt31();
			if (!surroundSpace || (draw & 3) || self.tmp != GROWS_VINES)
				break;
			const int ox = ((draw >> 3) % 3) - 1;
			const int oy = ((draw >> 5) % 3) - 1;
			if ((ox || oy) && !pmap[ny + oy][nx + ox])
			{
				const int vine = sim->CreateParticle(-1, nx + ox, ny + oy, PT_VINE, -1);
				if (vine >= 0)
					parts[vine].temp = self.temp;
			}
			break;
		}
		case PT_SMKE:
		case PT_CO2:
			if (random.Trial(1, 50))
			{
				sim->RemoveParticle(n);
				self.life = random.InRange(60, 119);
			}
			break;
		default:
			break;
		}
		return true;
	});
	if (removed)
		return 1;

	if (self.life == BREATHES_OUT_AT)
	{
		ScanNeighbourPixels(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
			if (!r)
				sim->CreateParticle(-1, x + rx, y + ry, PT_O2, -1);
			return true;
		});
		self.life = 0;
	}
	if (self.temp > SCORCHES_ABOVE && self.temp > float(self.tmp2))
		self.tmp2 = SaturateToInt(self.temp);
	return 0;
}

int Element_PLNT::Graphics(GRAPHICS_FUNC_ARGS)
{
	// The hottest it has been scorches it; cold turns it bluish.
	const float c = std::max(cpart->temp, float(cpart->tmp2));
	if (c > 300.0f)
	{
		const float d = c - 300.0f;
		*colR += int(ClampFloat(0.2f * d, 0.0f, 58.0f));
		*colG -= int(ClampFloat(0.5f * d, 0.0f, 102.0f));
		*colB += int(ClampFloat(0.2f * d, 0.0f, 70.0f));
	}
	if (c < 273.0f)
	{
		const float e = 273.0f - c;
		*colG += int(ClampFloat(0.25f * e, 0.0f, 255.0f));
		*colB += int(ClampFloat(e * 2.0f / 3.0f, 0.0f, 255.0f));
	}
	return 0;
}
