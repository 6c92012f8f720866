#include "simulation/ElementClasses.h"
#include <algorithm>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

Element_EMP::Element_EMP()
{
	Identifier = "DEFAULT_PT_EMP";
	Name = "EMP";
	Colour = 0x66AAFF;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Electromagnetic pulse. Breaks activated electronics.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 3, 100, 295.15f, 121);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	Element::Graphics = &Element_EMP::Graphics;
}

namespace
{
// The chances of one discharge: each event has its own chance per pulse, and the n pulses
// of a frame act together.
struct PulseChances
{
	float breaksFlashing;
	float metlWeakens;
	float bmtlBreaks;
	float weakenedBreaksOn;
	float wifiRetunes;
	float wifiBreaks;
	float swchBreaks;
	float arayBreaks;
	float dlayRetimes;

	explicit PulseChances(int n) :
		breaksFlashing(ProbabilityAtLeastOnce(n, 1.0f / 48)),
		metlWeakens(ProbabilityAtLeastOnce(n, 1.0f / 300)),
		bmtlBreaks(ProbabilityAtLeastOnce(n, 1.0f / 160)),
		weakenedBreaksOn(ProbabilityAtLeastOnce(n / 2, 1.0f / 160)),
		wifiRetunes(ProbabilityAtLeastOnce(n, 0.125f)),
		wifiBreaks(ProbabilityAtLeastOnce(n, 0.0625f)),
		swchBreaks(ProbabilityAtLeastOnce(n, 0.01f)),
		arayBreaks(ProbabilityAtLeastOnce(n, 1.0f / 60)),
		dlayRetimes(ProbabilityAtLeastOnce(n, 1.0f / 70))
	{
	}
};

// A heat sampler: at most MAX_HITS hits of the pulses, each adding its heat.
struct HeatSampler
{
	static constexpr unsigned MAX_HITS = 10;
	BinomialSampler hits;
	float heatPerHit;

	HeatSampler(int n, float p, float heat) : hits(unsigned(n), MAX_HITS, p), heatPerHit(heat)
	{
	}

	void Heat(ParticleRecord &part, RandomGenerator &random) const
	{
		const float gained = heatPerHit * float(hits.Sample(random.NextUnitFloat()));
		part.temp = ClampFloat(part.temp + gained, MIN_TEMPERATURE, MAX_TEMPERATURE);
	}
};

bool Happens(RandomGenerator &random, float chance)
{
	return random.NextUnitFloat() < chance;
}

void Warm(ParticleRecord &part, float by)
{
	part.temp = ClampFloat(part.temp + by, MIN_TEMPERATURE, MAX_TEMPERATURE);
}

bool IsFlashingCarrier(int c)
{
	return c == PT_INST || c == PT_PSCN || c == PT_NSCN || c == PT_NTCT || c == PT_PTCT || c == PT_SWCH;
}

// Which active electronics take part, and what they carry: a spark, a switch between off
// and resting, a live wire.
bool SparkOf(const ParticleRecord &part, int &carried)
{
	switch (part.type)
	{
	case PT_SPRK:
		carried = part.ctype;
		return true;
	case PT_SWCH:
		carried = part.ctype;
		return part.life != 0 && part.life != 10;
	case PT_WIRE:
		carried = part.ctype;
		return part.ctype > 0;
	default:
		return false;
	}
}

// The truncated pixel of a spark; false for a position no frame leaves a particle at (a
// script's NaN or far-off value).
bool TruncatedPixelOf(const ParticleRecord &part, int &x, int &y)
{
	if (!(part.x > -1.0f && part.x < float(XRES) && part.y > -1.0f && part.y < float(YRES)))
		return false;
	x = int(part.x);
	y = int(part.y);
	return true;
}
}

int Element_EMP::Discharge(Simulation *sim, int n)
{
	RandomGenerator &random = SharedRandom();
	const PulseChances chance(n);
	const HeatSampler flashingHeat(n, 0.01f, 3000.0f);
	const HeatSampler metalHeat(n, 1.0f / 280, 3000.0f);
	const HeatSampler switchHeat(n, 0.01f, 2000.0f);
	ParticleRecord *parts = sim->parts;
	// Particles made on the way raise the highest index, and are visited too.
	for (int i = 0; i <= sim->highestIndex; ++i)
	{
		ParticleRecord &spark = parts[i];
		int carried = 0;
		int x, y;
		if (!SparkOf(spark, carried) || !TruncatedPixelOf(spark, x, y))
			continue;
		const bool flashing = IsFlashingCarrier(carried) || spark.type == PT_SWCH || spark.type == PT_WIRE;
		if (flashing)
		{
			flashingHeat.Heat(spark, random);
			if (Happens(random, chance.breaksFlashing))
				sim->ChangeType(i, x, y, random.Trial(2, 5) ? PT_BREC : PT_NTCT);
		}
		for (int nx = x - 2; nx <= x + 3; ++nx)
		{
			for (int ny = y - 2; ny <= y + 2; ++ny)
			{
				if (!InField(nx, ny) || !sim->pmap[ny][nx])
					continue;
				const int m = ID(sim->pmap[ny][nx]);
				ParticleRecord &near = parts[m];
				switch (TYP(sim->pmap[ny][nx]))
				{
				case PT_METL:
					if (!flashing)
						break;
					metalHeat.Heat(near, random);
					if (Happens(random, chance.metlWeakens) && !sim->ChangeType(m, nx, ny, PT_BMTL) &&
						Happens(random, chance.weakenedBreaksOn))
					{
						if (!sim->ChangeType(m, nx, ny, PT_BRMT))
							Warm(near, 1000.0f);
					}
					break;
				case PT_BMTL:
					if (!flashing)
						break;
					metalHeat.Heat(near, random);
					if (Happens(random, chance.bmtlBreaks) && !sim->ChangeType(m, nx, ny, PT_BRMT))
						Warm(near, 1000.0f);
					break;
				case PT_WIFI:
					if (!flashing)
						break;
					if (Happens(random, chance.wifiRetunes))
						near.temp = float(random.InRange(0, 99998));
					if (Happens(random, chance.wifiBreaks) && sim->CreateParticle(m, nx, ny, PT_BREC, -1) >= 0)
						Warm(near, 1000.0f);
					break;
				case PT_DLAY:
					if (Happens(random, chance.dlayRetimes))
						near.temp = float(random.InRange(0, 255)) + 273.15f;
					break;
				case PT_ARAY:
					if (Happens(random, chance.arayBreaks) && sim->CreateParticle(m, nx, ny, PT_BREC, -1) >= 0)
						Warm(near, 1000.0f);
					break;
				case PT_SWCH:
					if (Happens(random, chance.swchBreaks))
						sim->ChangeType(m, nx, ny, PT_BREC);
					switchHeat.Heat(near, random);
					break;
				}
			}
		}
	}
	return 0;
}

int Element_EMP::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *, int *, int *colR, int *colG,
	int *colB, int *, int *, int *, int *)
{
	// A triggered pulse glows while its life runs down.
	const int life = std::clamp(cpart->life, -SHADE_LIMIT, SHADE_LIMIT);
	if (life)
	{
		*colR = int(life * 1.5);
		*colG = *colR;
		*colB = 200 - life;
	}
	return 0;
}
