#include <algorithm>
#include <cstdlib>
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

Element_GEL::Element_GEL()
{
	Identifier = "DEFAULT_PT_GEL";
	Name = "GEL";
	Colour = 0xFF9900;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Gel. A liquid with variable viscosity and heat conductivity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 35, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	GammaAbsorption = 20.0f;

	Element::Update = &Element_GEL::Update;
	Element::Graphics = &Element_GEL::Graphics;
}

namespace
{
constexpr int GEL_FULL = 100;

// Soaks up one unit of water from neighbour q at (nx, ny) of type t, by the chance its
// kind gives out of denominator; what the water leaves behind stays.
void Absorb(Simulation *sim, int q, int nx, int ny, int t, unsigned denominator, int &water)
{
	RandomGenerator &random = SharedRandom();
	switch (t)
	{
	case PT_WATR:
	case PT_DSTW:
	case PT_FRZW:
		if (random.Trial(500, denominator))
		{
			water++;
			sim->RemoveParticle(q);
		}
		break;
	case PT_SLTW:
		if (random.Trial(50, denominator))
		{
			water++;
			if (random.Trial(3, 4))
				sim->RemoveParticle(q);
			else
				sim->ChangeType(q, nx, ny, PT_SALT);
		}
		break;
	case PT_CBNW:
		if (random.Trial(100, denominator))
		{
			water++;
			sim->ChangeType(q, nx, ny, PT_CO2);
		}
		break;
	case PT_PSTE:
		if (random.Trial(20, denominator))
		{
			water++;
			sim->CreateParticle(q, nx, ny, PT_CLST, -1);
		}
		break;
	}
}

// Evens out water with a sponge (its life) or another gel (its tmp), one unit a frame;
// compared wide, as a script may have set either amount to anything.
void ShareWater(ParticleRecord &other, int t, int &water)
{
	if (t == PT_SPNG)
	{
		if (other.life > 0 && std::min(other.life, GEL_FULL - 1) >= water)
		{
			other.life--;
			water++;
		}
		else if ((long long)other.life + 1 < water)
		{
			other.life++;
			water--;
		}
	}
	else if (t == PT_GEL && (long long)other.tmp + 1 < water)
	{
		other.tmp++;
		water--;
	}
}
}

int Element_GEL::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	self.tmp = std::clamp(self.tmp, 0, GEL_FULL);
	// The wetter the gel, the harder it soaks up more.
	const unsigned denominator = unsigned(500 + 10 * self.tmp);
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		const int q = ID(r);
		if (self.tmp < GEL_FULL)
			Absorb(sim, q, x + rx, y + ry, t, denominator, self.tmp);
		ParticleRecord &other = parts[q];
		ShareWater(other, t, self.tmp);

		// Dry gel pulls on what lies around it, more weakly the wetter it is; granular
		// and liquid neighbours only from close by.
		const float dx = self.x - other.x;
		const float dy = self.y - other.y;
		const float d2 = dx * dx + dy * dy;
		if (d2 <= 1.5f)
			return true;
		const Element &element = sim->elements[t];
		if (t != PT_GEL && element.Falldown && (std::abs(rx) > 1 || std::abs(ry) > 1))
			return true;
		const int strength = 5 - 5 * (self.tmp / GEL_FULL);
		float pull = float(strength * (double((d2 - 0.5f) / (2.0f * d2 - 0.5f)) - 0.5));
		if (element.Properties & TYPE_LIQUID)
			pull *= 0.1f;
		self.vx += dx * pull;
		self.vy += dy * pull;
		if (t == PT_GOO || (element.Properties & TYPE_PART))
		{
			other.vx -= dx * pull;
			other.vy -= dy * pull;
		}
		return true;
	});
	return 0;
}

int Element_GEL::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Orange when dry, blue when full; held first, as a script may set any amount.
	const int water = ShadeOffset(cpart->tmp, 0, 1);
	*colR = 255 + (-223 * water) / 120;
	*colG = 186 + (-138 * water) / 120;
	*colB = (208 * water) / 120;
	*pixelMode |= PMODE_BLUR;
	return 0;
}
