/*
 * Runs a singularity through two phases chosen by its life, which the engine counts down. Every
 * update first draws nearby air pressure towards minus that life. While life remains, the particle
 * then absorbs touching matter, which prolongs its life, heats it and is counted in tmp. Once life
 * has run out, tmp sets the size of a final burst and the particle removes itself.
 */
#include "simulation/ElementClasses.h"
#include <cmath>
#include <cstdlib>
#include <numbers>
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_SING::Element_SING()
{
	Identifier = "DEFAULT_PT_SING";
	Name = "SING";
	Colour = 0x242424;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Singularity. Creates huge amounts of negative pressure and destroys everything.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.36f, 0.96f, 0.8f, 0.1f, 0.12f, 0.0f, -0.001f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 86, 295.15f, 70);

	Properties = TYPE_PART | PROP_LIFE_DEC;

	Element::Update = &Element_SING::Update;
}

namespace
{
// Merging stops short of this much life; swallowing adds 3 life and stops short of 253,
// from where on it turns its neighbours into singularities instead.
constexpr long long MERGED_LIFE_LIMIT = 256;
constexpr int SWALLOWING_LIFE_LIMIT = 253;
// Equals what the count formula gives for a mass of 255: 31 * 31 * pi is 3019, so the cap joins on
// without a jump.
constexpr int BURST_LIMIT = 3019;
constexpr float BURST_TEMPERATURE = 49999.0f;

void PullPressure(Simulation *sim, int cx, int cy, float towards, bool onlyDown)
{
	// Callers pass cells next to the particle's own, which can lie outside the grid at its edges.
	if (cx < 0 || cx >= XCELLS || cy < 0 || cy >= YCELLS)
		return;
	float &p = sim->pressure[cy][cx];
	if (!onlyDown || p < towards)
		p += (towards - p) * 0.1f;
}

void Swallow(Simulation *sim, ParticleRecord &self, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	ScanNeighbours(sim->pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		if (t == PT_DMND || !random.Trial(1, 3))
			return true;
		const int n = ID(r);
		ParticleRecord &other = sim->parts[n];
		// Lives of 200 and 55 merge to 255; 200 and 56 stay apart. The other's tmp is not carried
		// over. A singularity with life 10 or less is swallowed below like ordinary matter.
		if (t == PT_SING && other.life > 10)
		{
			// Worked wide: a script may give either any life.
			if ((long long)self.life + other.life < MERGED_LIFE_LIMIT)
			{
				self.life += other.life;
				self.temp = ClampTemperature(self.temp + other.temp);
				sim->RemoveParticle(n);
			}
		}
		else if (self.life < SWALLOWING_LIFE_LIMIT)
		{
			self.tmp = SaturatingAdd(self.tmp, 1);
			self.life += 3;
			self.temp = ClampTemperature(self.temp + other.temp);
			sim->RemoveParticle(n);
		}
		else if (t != PT_SING && random.Trial(1, 1000))
		{
			// The new singularity reuses slot n, so other still refers to it when its life is set.
			if (sim->CreateParticle(n, x + rx, y + ry, PT_SING, -1) >= 0)
				other.life = random.InRange(60, 109);
		}
		return true;
	});
}

// The more it swallowed, the larger the burst of neutrons, electrons and photons.
void Burst(Simulation *sim, const ParticleRecord &self, int x, int y, int cx, int cy)
{
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (cx + dx >= 0 && cx + dx < XCELLS && cy + dy >= 0 && cy + dy < YCELLS)
				sim->pressure[cy + dy][cx + dx] += float(self.tmp);
	// Widened first, because the lowest int has no positive counterpart.
	const long long mass = std::llabs((long long)self.tmp);
	// The division drops remainders: a mass of 100 gives 12 * 12 * pi, so 452 particles, and one
	// below 8 gives none.
	const int count = mass >= 256 ? BURST_LIMIT : int(double((mass / 8) * (mass / 8)) * std::numbers::pi);
	RandomGenerator &random = SharedRandom();
	for (int k = 0; k < count; ++k)
	{
		const int kind = random.NextInt31() % 3;
		const int type = kind == 1 ? PT_NEUT : kind == 2 ? PT_ELEC : PT_PHOT;
		const int n = sim->CreateParticle(-3, x, y, type, -1);
		if (n < 0)
		{
			// With no free slot left, further tries would fail too; after another failure the next
			// try may still succeed.
			if (sim->freeHead < 0)
				break;
			continue;
		}
		ParticleRecord &made = sim->parts[n];
		made.temp = BURST_TEMPERATURE;
		made.life = random.InRange(0, 299);
		const float angle = 2.0f * std::numbers::pi_v<float> * random.NextUnitFloat();
		const float speed = 5.0f * random.NextUnitFloat();
		made.vx = std::cos(angle) * speed;
		made.vy = std::sin(angle) * speed;
	}
}
}

int Element_SING::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int cx = x / CELL;
	const int cy = y / CELL;
	// Towards minus its life, worked in float so that no life overflows.
	const float depth = -float(self.life);
	PullPressure(sim, cx, cy, depth, true);
	PullPressure(sim, cx, cy + 1, depth, true);
	PullPressure(sim, cx, cy - 1, depth, true);
	PullPressure(sim, cx + 1, cy, depth, false);
	PullPressure(sim, cx + 1, cy + 1, depth, false);
	PullPressure(sim, cx - 1, cy, depth, false);
	PullPressure(sim, cx - 1, cy - 1, depth, false);

	if (self.life > 0)
	{
		Swallow(sim, self, x, y);
		return 0;
	}
	Burst(sim, self, x, y, cx, cy);
	// Comes after the burst, which still reads tmp through a reference to this slot.
	sim->RemoveParticle(i);
	return 1;
}
