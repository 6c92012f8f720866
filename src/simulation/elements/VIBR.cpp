#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cmath>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/IdleConductorSpark.h"
#include "simulation/private/ShadeOffset.h"

Element_VIBR::Element_VIBR()
{
	Identifier = "DEFAULT_PT_VIBR";
	Name = "VIBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Vibranium. Stores energy and releases it in violent explosions.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.85f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 273.15f, 251);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	GammaAbsorption = 500.0f;

	// Drawn in its plain colour until its own graphics function is written.
	Element::Update = &Element_VIBR::Update;
	Element::Graphics = &Element_VIBR::Graphics;
}

namespace
{
constexpr int CHARGE_LIMIT = 1000;
constexpr int COUNTDOWN = 750;

constexpr bool IsVibranium(int t)
{
	return t == PT_VIBR || t == PT_BVBR;
}

// Heat, pressure above or below the quiet range, all become charge.
void Charge(ParticleRecord &p, float &pressure)
{
	if (p.temp > 274.65f)
	{
		const int gained = SaturateToInt(0.000180018f * p.temp + 1.0f);
		p.tmp = SaturatingAdd(p.tmp, gained);
		p.temp -= 3.0f * float(gained);
	}
	else if (p.temp < 271.65f)
	{
		p.tmp = SaturatingAdd(p.tmp, -1);
		p.temp += 3.0f;
	}
	if (pressure > 2.5f)
	{
		p.tmp = SaturatingAdd(p.tmp, 7);
		pressure -= 1.0f;
	}
	else if (pressure < -2.5f)
	{
		p.tmp = SaturatingAdd(p.tmp, -2);
		pressure += 1.0f;
	}
	if (p.tmp > CHARGE_LIMIT)
		p.life = COUNTDOWN;
}

// The end of the countdown: electrons, a photon and broken electrodes fly, and the
// vibranium is left as exotic matter.
void Explode(Simulation *sim, int i, int x, int y, float &pressure)
{
	RandomGenerator &random = SharedRandom();
	const int s = random.NextInt31();
	const int elec = sim->CreateParticle(-3, x + ((s >> 4) & 3) - 1, y + ((s >> 6) & 3) - 1, PT_ELEC, -1);
	const int phot = sim->CreateParticle(-3, x + ((s >> 8) & 3) - 1, y + ((s >> 10) & 3) - 1, PT_PHOT, -1);
	const int u = random.NextInt31();
	const int brec = sim->CreateParticle(-1, x + ((s >> 12) & 3) - 2, y + u % 3 - 1, PT_BREC, -1);
	for (const int made : { elec, phot, brec })
		if (made >= 0)
			sim->parts[made].temp = 7000.0f;
	if (sim->CreateParticle(i, x, y, PT_EXOT, -1) >= 0)
	{
		sim->parts[i].temp = 9000.0f;
		sim->parts[i].tmp2 = (u >> 2) % 1000;
	}
	pressure += 50.0f;
}

// A triggered particle sparks conductors and heats what is around it as its countdown
// runs; true when it exploded.
bool RunCountdown(Simulation *sim, int i, int x, int y, float &pressure)
{
	ParticleRecord &p = sim->parts[i];
	int r = SharedRandom().NextInt31();
	if (p.life < 300)
	{
		const unsigned e = sim->pmap[y + (r >> 2) % 3 - 1][x + r % 3 - 1];
		const int t = TYP(e);
		if (e && t != PT_BREC && IsIdleConductor(*sim, sim->parts[ID(e)], t))
			SparkIdleConductor(*sim, ID(e), x + r % 3 - 1, y + (r >> 2) % 3 - 1);
		r >>= 4;
	}
	if (p.life < 500)
	{
		const unsigned e = sim->pmap[y + (r >> 3) % 7 - 3][x + r % 7 - 3];
		const int t = TYP(e);
		ParticleRecord &n = sim->parts[ID(e)];
		if (e && !IsVibranium(t) && sim->elements[t].HeatConduct && (t != PT_HSWC || n.life == 10))
		{
			n.temp += float(3.0 * p.tmp);
			p.tmp = 0;
		}
	}
	if (p.life != 1)
		return false;
	if (p.tmp2)
	{
		// Cold flame defused it: back to rest instead.
		p.temp = 273.15f;
		p.tmp = 0;
		p.tmp2 = 0;
		return false;
	}
	Explode(sim, i, x, y, pressure);
	return true;
}

// Anti-air breaks vibranium into its powder.
bool MeetsAntiAir(Simulation *sim, int i, int x, int y, int t, float &pressure)
{
	if (sim->parts[i].type == PT_BVBR || t != PT_ANAR)
		return false;
	if (sim->ChangeType(i, x, y, PT_BVBR))
		return true;
	pressure -= 1.0f;
	return false;
}

// Half the difference to one less charged vibranium within three pixels, at most once.
void ShareCharge(Simulation *sim, ParticleRecord &p, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	int r = 0;
	for (int k = 0; k < 9; ++k)
	{
		if (!(k % 2))
			r = random.NextInt31();
		const int dx = r % 7 - 3, dy = (r >> 3) % 7 - 3;
		r >>= 6;
		if (!dx && !dy)
			continue;
		const unsigned e = sim->pmap[y + dy][x + dx];
		if (!e || !IsVibranium(TYP(e)))
			continue;
		ParticleRecord &n = sim->parts[ID(e)];
		if (n.tmp >= p.tmp)
			continue;
		const int half = int(((long long)p.tmp - n.tmp) / 2);
		n.tmp += half;
		p.tmp -= half;
		return;
	}
}
}

int Element_VIBR::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &p = parts[i];
	float &pressure = CellPressure(sim, x, y);
	if (!p.life)
		Charge(p, pressure);
	else if (RunCountdown(sim, i, x, y, pressure))
		return 1;

	RandomGenerator &random = SharedRandom();
	int result = 0;
	ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned e) {
		const int t = TYP(e);
		ParticleRecord &n = parts[ID(e)];
		if (p.life && IsVibranium(t))
		{
			// A triggered particle charges its idle neighbours; a defused one may defuse them.
			if (!n.life)
				n.tmp = SaturatingAdd(n.tmp, 45);
			else if (p.tmp2 && p.life > 75 && random.Trial(1, 2))
			{
				n.tmp2 = 1;
				p.tmp = 0;
			}
		}
		else if (p.life && t == PT_CFLM)
		{
			p.tmp = 0;
			p.tmp2 = 1;
			return true;
		}
		else if (!p.life && t == PT_EXOT)
		{
			if (!random.Trial(1, 25))
				return true;
			sim->ChangeType(i, x, y, PT_EXOT);
			result = 1;
			return false;
		}
		if (MeetsAntiAir(sim, i, x, y, t, pressure))
		{
			result = 1;
			return false;
		}
		return true;
	});
	if (result)
		return result;
	ShareCharge(sim, p, x, y);
	p.tmp = std::max(p.tmp, 0);
	return 0;
}

int Element_VIBR::Graphics(GRAPHICS_FUNC_ARGS)
{
	const int g = cpart->tmp / 10;
	if (g > 99 || cpart->life)
	{
		// Flashing ever faster as the countdown runs; a life set far out gives NaN there,
		// which shows as dark.
		const float phase = float(750LL - cpart->life) * 0.006666667f;
		const int v = ShadeOffset(std::fabs(std::sin(std::exp(double(phase)))) * 200.0);
		*colR = v;
		*colG = cpart->tmp2 ? v : 255;
		*colB = cpart->tmp2 ? 255 : v;
		*fireA = 90;
		*fireR = *colR;
		*fireG = *colG;
		*fireB = *colB;
		*pixelMode = FIRE_BLEND;
		return 0;
	}
	*colR += int(ClampFloat(float(2 * g), 0.0f, 255.0f));
	*colG += int(ClampFloat(float(2 * g), 0.0f, 175.0f));
	*colB += int(ClampFloat(float(2 * g), 0.0f, 255.0f));
	*fireA = int(ClampFloat(0.6f * float(g), 0.0f, 60.0f));
	*fireR = *colR / 2;
	*fireG = *colG / 2;
	*fireB = *colB / 2;
	*pixelMode |= FIRE_BLEND;
	return 0;
}
