#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/DeuteriumBurst.h"

Element_PROT::Element_PROT()
{
	Identifier = "DEFAULT_PT_PROT";
	Name = "PROT";
	Colour = 0x990000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Protons. Positively charged, remove sparks.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.02f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, -1, 295.15f, 61);

	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	Element::Update = &Element_PROT::Update;
	Element::Graphics = &Element_PROT::Graphics;
}

namespace
{
// A proton shifts a wireless link's channel by its own warmth: far down or up when very
// cold or hot, a step when merely cool or warm.
float WirelessShift(float temp)
{
	if (temp < 173.15f)
		return -1000.0f;
	if (temp < 273.15f)
		return -100.0f;
	if (temp > 473.15f)
		return 1000.0f;
	if (temp > 373.15f)
		return 100.0f;
	return 0.0f;
}

// What a proton that took in fusion energy becomes, by that energy: the first row whose
// floor it passes.
struct FusionProduct
{
	int above;
	int element;
};
constexpr FusionProduct fusionProducts[] = {
	{ 500000, PT_SING },
	{ 700, PT_PLUT },
	{ 420, PT_URAN },
	{ 310, PT_POLO },
	{ 250, PT_PLSM },
	{ 100, PT_O2 },
	{ 50, PT_CO2 },
};

int FusionProductOf(int energy)
{
	for (const FusionProduct &row : fusionProducts)
		if (energy > row.above)
			return row.element;
	return PT_NBLE;
}

// Two protons meet head-on when their directions differ by half a turn, within about
// 0.015 radians.
bool HeadOn(const ParticleRecord &p, const ParticleRecord &q)
{
	float a = std::atan2(-p.vy, p.vx) - std::atan2(-q.vy, q.vx);
	if (a < 0.0f)
		a += 6.28319f;
	return a > 3.12659f && a < 3.15659f;
}

// What proton i does to particle n of type t at (nx, ny); false when n is gone afterwards.
bool Touch(Simulation *sim, int i, int x, int y, int n, int t, int nx, int ny)
{
	ParticleRecord &self = sim->parts[i];
	ParticleRecord &other = sim->parts[n];
	RandomGenerator &random = SharedRandom();
	switch (t)
	{
	case PT_SPRK:
		if (sim->ChangeType(n, nx, ny, other.ctype))
			return false;
		other.life = SaturatingAdd(other.life, 44);
		other.ctype = 0;
		return true;
	case PT_LCRY:
		if (other.life > 5 && random.Trial(1, 10))
		{
			sim->ChangeType(i, x, y, PT_PHOT);
			self.life = int(unsigned(self.life) << 1);
			self.ctype = 0x3FFFFFFF;
		}
		return true;
	case PT_DEUT:
		if (random.Trial(other.life / 100 + 1, 1000))
		{
			// In double: a life set huge by hand must not overflow before the clamp.
			const float burstTemp = float(std::clamp(double(other.life) * 500.0 + double(other.temp), 0.0, 99999.0));
			Element_PROT::DeuteriumBurst(sim, other.life, nx, ny, PT_PROT, burstTemp);
			sim->RemoveParticle(n);
			return false;
		}
		return true;
	case PT_WIFI:
		other.temp = ClampTemperature(other.temp + WirelessShift(self.temp));
		return true;
	case PT_EXOT:
		other.ctype = PT_PROT;
		return true;
	default:
		break;
	}
	const Element &element = sim->elements[t];
	if (self.temp > 773.15f && (element.Flammable || element.Explosive || t == PT_BANG))
	{
		// It burns where the proton is, not where it was.
		if (sim->CreateParticle(n, x, y, PT_FIRE, -1) >= 0)
		{
			other.temp += std::clamp(5.0f * float(element.Flammable), 0.0f, MAX_TEMPERATURE);
			CellPressure(sim, x, y) += 1.0f;
		}
	}
	else if ((element.Properties & PROP_CONDUCTS) && other.life <= 4)
		other.life += 40;
	return true;
}
}

int Element_PROT::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// The last pixel of the scan, (x + 1, y + 1), is the one the proton shares its heat
	// with: what was there, unless the scan removed it.
	int last = -1;
	int lastType = 0;
	for (int dy = -1; dy <= 1; ++dy)
	{
		for (int dx = -1; dx <= 1; ++dx)
		{
			const unsigned r = pmap[y + dy][x + dx];
			last = -1;
			if (!r)
				continue;
			if (Touch(sim, i, x, y, ID(r), TYP(r), x + dx, y + dy))
			{
				last = ID(r);
				lastType = TYP(r);
			}
			// Only a type change that found no photon to become could take the proton.
			if (!self.type)
				return 1;
		}
	}
	if (last >= 0 && lastType != PT_WIFI)
	{
		ParticleRecord &warmed = parts[last];
		warmed.temp = ClampTemperature(warmed.temp + (self.temp - warmed.temp) * 0.25f);
	}

	if (!self.tmp)
	{
		const unsigned r = sim->photons[y][x];
		const int q = ID(r);
		if (TYP(r) != PT_PROT || q == i)
			return 0;
		ParticleRecord &other = parts[q];
		const float energy = self.vx * self.vx + self.vy * self.vy + other.vx * other.vx + other.vy * other.vy;
		if (!HeadOn(self, other) || !(energy > 10.0f))
			return 0;
		// Speeds raised without end by accelerators must not carry the sum past int.
		other.tmp = SaturatingAdd(other.tmp, SaturateToInt(energy));
		sim->RemoveParticle(i);
		return 1;
	}

	RandomGenerator &random = SharedRandom();
	const int ry = random.InRange(-1, 1);
	const int rx = random.InRange(-1, 1);
	const int made = sim->CreateParticle(-1, x + rx, y + ry, FusionProductOf(self.tmp), -1);
	if (made >= 0)
		parts[made].temp = float(std::clamp(double(self.tmp) * 100.0, 0.0, double(MAX_TEMPERATURE)));
	sim->RemoveParticle(i);
	return 1;
}

float Element_PROT::DeuteriumBurst(Simulation *sim, int life, int x, int y, int type, float temp)
{
	const float taken = float(ReleaseDeuteriumBurst(sim, life, x, y, type, temp)) * BURST_PRESSURE_PER_PARTICLE;
	CellPressure(sim, x, y) -= taken;
	return taken;
}

int Element_PROT::Graphics(GRAPHICS_FUNC_ARGS)
{
	*fireA = 7;
	*fireR = 250;
	*fireG = 170;
	*fireB = 170;
	*pixelMode |= FIRE_BLEND;
	return 1;
}
