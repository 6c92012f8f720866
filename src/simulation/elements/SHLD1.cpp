#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_SHLD1::Element_SHLD1()
{
	Identifier = "DEFAULT_PT_SHLD1";
	Name = "SHLD";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Shield, spark it to grow.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 7.0f;
	HighPressureTransition = PT_NONE;

	GammaAbsorption = 25.0f;

	Element::Update = &Element_SHLD1::Update;
}

namespace
{
// A pixel that has just changed level, or was just made by a higher one, rests this
// long (the engine counts it down) and ignores sparks meanwhile.
constexpr int REST_AFTER_CHANGE = 7;

struct Chance
{
	int numerator;
	unsigned denominator; // 0: never, and nothing drawn
};

struct ShieldRules
{
	int type;
	// A spark beside a pixel that is not resting: the chance to rise a level; it grows new
	// shield around the spark whatever the draw gave.
	Chance raisedBySpark;
	// New shield around a spark rests, but for the first level's.
	bool freshShieldRests;
	// The level two above, which raises this one by one with chance 2 in 5; 0 for none.
	int raisedBy;
	// The level two below, which this one raises by one while it rests (life above 3).
	int raises;
	// Into empty neighbours: while resting, or with this chance, after which the pixel
	// falls back to the second level.
	bool sproutsWhileResting;
	Chance sprouts;
};

constexpr ShieldRules shieldRules[] = {
	{ PT_SHLD1, { 11, 40 }, false, PT_SHLD3, 0, false, { 0, 0 } },
	{ PT_SHLD2, { 1, 8 }, true, PT_SHLD4, 0, true, { 0, 0 } },
	{ PT_SHLD3, { 3, 500 }, true, 0, PT_SHLD1, false, { 1, 2500 } },
	{ PT_SHLD4, { 0, 0 }, true, 0, PT_SHLD2, false, { 1, 5500 } },
};

bool Draw(RandomGenerator &random, Chance chance)
{
	return chance.denominator && random.Trial(chance.numerator, chance.denominator);
}

// Every empty pixel of the 3 x 3 block around the spark at (sx, sy) gets new shield.
void GrowAroundSpark(Simulation *sim, int sx, int sy, bool rests)
{
	ScanBlockWithCentre(sx, sy, [&](int rx, int ry) {
		if (sim->pmap[sy + ry][sx + rx])
			return;
		const int made = sim->CreateParticle(-1, sx + rx, sy + ry, PT_SHLD1, -1);
		if (made >= 0 && rests)
			sim->parts[made].life = REST_AFTER_CHANGE;
	});
}
}

int Element_SHLD1::UpdateLevel(UPDATE_FUNC_ARGS, int level)
{
	// The rules of the level the update started with hold for the whole scan, also
	// after the pixel has changed level.
	const ShieldRules &rules = shieldRules[level - 1];
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	bool removed = false;
	// False when the new level is disabled and the pixel is gone.
	auto become = [&](int type, bool rests) {
		if (sim->ChangeType(i, x, y, type))
		{
			removed = true;
			return false;
		}
		if (rests)
			self.life = REST_AFTER_CHANGE;
		return true;
	};
	ScanNeighbourPixels(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int nx = x + rx;
		const int ny = y + ry;
		const int t = TYP(r);
		if (!r)
		{
			if (rules.sproutsWhileResting)
			{
				if (self.life > 0)
					sim->CreateParticle(-1, nx, ny, PT_SHLD1, -1);
			}
			else if (Draw(random, rules.sprouts))
			{
				const int made = sim->CreateParticle(-1, nx, ny, PT_SHLD1, -1);
				if (made >= 0)
				{
					parts[made].life = REST_AFTER_CHANGE;
					return become(PT_SHLD2, false);
				}
			}
		}
		else if (t == PT_SPRK && !self.life)
		{
			if (Draw(random, rules.raisedBySpark) && !become(rules.type + 1, true))
				return false;
			GrowAroundSpark(sim, nx, ny, rules.freshShieldRests);
		}
		else if (t == rules.raisedBy && rules.raisedBy)
		{
			if (random.Trial(2, 5))
				return become(rules.type + 1, true);
		}
		else if (t == rules.raises && rules.raises && self.life > 3)
		{
			// Gone when that level is disabled; its slot is left alone then.
			if (!sim->ChangeType(ID(r), nx, ny, rules.type - 1))
				parts[ID(r)].life = REST_AFTER_CHANGE;
		}
		return true;
	});
	return removed ? 1 : 0;
}

int Element_SHLD1::Update(UPDATE_FUNC_ARGS)
{
	return UpdateLevel(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap, 1);
}
