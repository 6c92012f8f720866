#include <mutex>
#include "core/ColourHelpers.h"
#include "simulation/ElementClasses.h"
#include <algorithm>
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

unsigned Element_TRON::HeadColours[32];

Element_TRON::Element_TRON()
{
	Identifier = "DEFAULT_PT_TRON";
	Name = "TRON";
	Colour = 0xA9FF00;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Smart particles, Travels in straight lines and avoids obstacles. Grows with time.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 0.0f, 40);

	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	Element::Update = &Element_TRON::Update;
	Element::Graphics = &Element_TRON::Graphics;

	// Filled once: element lists are also built on worker threads, for thumbnails.
	static std::once_flag filled;
	std::call_once(filled, [] {
		// The same three channels go through every call: hues of 360 and more leave them
		// as they were, so the last entries repeat the colour of hue 352.
		int red = 0, green = 0, blue = 0;
		for (int k = 0; k < 32; ++k)
		{
			ConvertHsvToRgb(16 * k, 255, 255, &red, &green, &blue);
			HeadColours[k] = unsigned(red) << 16 | unsigned(green) << 8 | unsigned(blue);
		}
	});
}

namespace
{
// The bits of tmp.
constexpr int TRON_HEAD = 0x1;
constexpr int TRON_NO_GROWTH = 0x2;
constexpr int TRON_WAIT = 0x4;
constexpr int TRON_LASTING = 0x8;
constexpr int TRON_DEAD = 0x10;
constexpr int TRON_DIRECTION_SHIFT = 5;
constexpr int TRON_COLOUR_SHIFT = 11;
constexpr int TRON_STRAIGHT = 0x10000;
// What a new head inherits: no growth, lasting trail, hue and straight running.
constexpr int TRON_INHERITED = 0x1F80A;
// What a head keeps as it becomes trail: lasting trail, dead and colour index.
constexpr int TRON_TRAIL_KEEPS = 0xF818;

// A head's life counts up by one a frame; each time it reaches this the trail grows.
constexpr int TRON_GROWTH_AGE = 100;
constexpr int TRON_FRESH_LIFE = 5;

constexpr int stepX[4] = { -1, 0, 1, 0 };
constexpr int stepY[4] = { 0, -1, 0, 1 };

// The border a head keeps off, and walls of any kind, block it as obstacles do.
bool Blocked(const Simulation *sim, int px, int py, int allowance)
{
	if (px < 5 || px > 607 || py < 5 || py > 379)
		return true;
	if (sim->walls[py / CELL][px / CELL])
		return true;
	return !Element_TRON::CellPassable(sim, sim->pmap[py][px], allowance);
}

// The direction of three candidates with the most room: B only when it beats A, C only
// when it beats both, so ties favour the earlier.
int BestOf(const Simulation *sim, int x, int y, int len, int a, int scoreA, int b, int c)
{
	const int scoreB = Element_TRON::ScoreDirection(sim, x, y, b & 3, len);
	const int scoreC = Element_TRON::ScoreDirection(sim, x, y, c & 3, len);
	int best = a;
	if (scoreB > scoreA)
		best = b;
	if (scoreC > scoreA && scoreC > scoreB)
		best = c;
	return best & 3;
}

int ChooseDirection(const Simulation *sim, int x, int y, int tmp, int len)
{
	RandomGenerator &random = SharedRandom();
	const int d = (tmp >> TRON_DIRECTION_SHIFT) & 3;
	const bool straight = tmp & TRON_STRAIGHT;
	const int r = random.InRange(0, 339);
	if ((r == 1 || r == 3) && !straight)
	{
		// A turn at random, kept only when there is room for it.
		const int e = (d + r) & 3;
		const int s = Element_TRON::ScoreDirection(sim, x, y, e, len);
		if (s >= len)
			return e;
		return BestOf(sim, x, y, len, e, s, d, e + 2);
	}
	const int s = Element_TRON::ScoreDirection(sim, x, y, d, len);
	if (s >= len)
		return d;
	if (straight)
		return BestOf(sim, x, y, len, d, s, d + 1, d + 3);
	const int e = (d + 2 * random.InRange(0, 1) + 1) & 3;
	return BestOf(sim, x, y, len, d, s, e, e + 2);
}

// How opaque a fading trail segment is drawn: its share of its trail length left. Fields
// set by hand (a length of 0 or below) give no ratio worth drawing; it is held to what
// alpha can be.
int FadeAlpha(int life, int length)
{
	const float a = float(life) / float(length) * 255.0f;
	if (!(a > 0.0f))
		return 0;
	return a < 255.0f ? int(a) : 255;
}
}

bool Element_TRON::CellPassable(const Simulation *sim, unsigned r, int allowance)
{
	if (!r)
		return true;
	const int t = TYP(r);
	const ParticleRecord &n = sim->parts[ID(r)];
	if ((t == PT_SWCH && n.life >= 10) || (t == PT_INVIS && n.tmp2 == 1))
		return true;
	const int properties = sim->elements[t].Properties;
	// What will have run out by the time the head gets there.
	if ((properties & PROP_LIFE_KILL_DEC) && n.life > 0)
		return n.life < allowance;
	if ((properties & PROP_LIFE_DEC) && (properties & PROP_LIFE_KILL))
		return n.life < allowance;
	return false;
}

int Element_TRON::ScoreDirection(const Simulation *sim, int x, int y, int d, int len)
{
	const int dx = stepX[d & 3];
	const int dy = stepY[d & 3];
	int n = 0;
	for (int j = 1; j <= len; ++j)
	{
		const int fx = x + j * dx;
		const int fy = y + j * dy;
		if (Blocked(sim, fx, fy, j - 1))
			return n;
		int run = n + 1;
		const int reach = len - j;
		if (reach >= 2)
		{
			for (const int side : { -1, 1 })
			{
				for (int k = 1; k < reach; ++k)
				{
					if (Blocked(sim, fx + side * k * dy, fy + side * k * dx, j + k - 1))
						break;
					++run;
				}
			}
		}
		n = run;
	}
	return n;
}

bool Element_TRON::SpawnHead(Simulation *sim, int i, int x, int y, int d)
{
	const int m = sim->CreateParticle(-1, x + stepX[d], y + stepY[d], PT_TRON, -1);
	if (m < 0)
		return false;
	ParticleRecord &head = sim->parts[i];
	if (head.life >= TRON_GROWTH_AGE)
	{
		if (!(head.tmp & TRON_NO_GROWTH))
			head.tmp2 = SaturatingAdd(head.tmp2, 1);
		head.life = TRON_FRESH_LIFE;
	}
	ParticleRecord &next = sim->parts[m];
	// One made further on in the particle order would otherwise move again this frame.
	next.tmp = d << TRON_DIRECTION_SHIFT | TRON_HEAD | (head.tmp & TRON_INHERITED) | (m > i ? TRON_WAIT : 0);
	next.ctype = head.ctype;
	next.tmp2 = head.tmp2;
	next.life = SaturatingAdd(head.life, 2);
	return true;
}

int Element_TRON::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.tmp & TRON_WAIT)
	{
		self.tmp &= ~TRON_WAIT;
		return 0;
	}
	if (!(self.tmp & TRON_HEAD))
	{
		if (self.tmp & TRON_LASTING)
			self.life = SaturatingAdd(self.life, 1);
		return 0;
	}
	const int d = ChooseDirection(sim, x, y, self.tmp, self.tmp2);
	if (!SpawnHead(sim, i, x, y, d))
		self.tmp |= TRON_DEAD;
	self.tmp &= TRON_TRAIL_KEEPS;
	self.life = self.tmp2;
	return 0;
}

int Element_TRON::Graphics(GRAPHICS_FUNC_ARGS)
{
	const unsigned c = HeadColours[(cpart->tmp >> TRON_COLOUR_SHIFT) & 31];
	const bool head = cpart->tmp & TRON_HEAD;
	if (head)
		*pixelMode |= PMODE_GLOW;
	*colR = int((c >> 16) & 0xFF);
	*colG = int((c >> 8) & 0xFF);
	*colB = int(c & 0xFF);
	if (cpart->tmp & TRON_DEAD)
	{
		*pixelMode |= PMODE_FLARE | FIRE_ADD;
		*fireR = *colR;
		*fireG = *colG;
		*fireB = *colB;
		*fireA = 255;
	}
	if (cpart->life < cpart->tmp2 && !head)
	{
		*pixelMode &= ~PMODE_FLAT;
		*pixelMode |= PMODE_BLEND;
		*colA = FadeAlpha(cpart->life, cpart->tmp2);
	}
	return 0;
}
