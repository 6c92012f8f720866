#include "simulation/ElementClasses.h"
#include <array>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_FIRW::Element_FIRW()
{
	Identifier = "DEFAULT_PT_FIRW";
	Name = "FIRW";
	Colour = 0xFFA040;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Fireworks! Colorful, set off by fire.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.2f, 0.01f, 0.96f, 0.95f, -0.1f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 55, 295.15f, 70);

	Properties = TYPE_PART | PROP_LIFE_DEC;

	GammaAbsorption = 30.0f;

	Element::Update = &Element_FIRW::Update;
	Element::Graphics = &Element_FIRW::Graphics;
}

namespace
{
constexpr int RAINBOW_ENTRIES = 200;

struct RainbowAnchor
{
	int entry;
	int red, green, blue;
};

// Magenta through blue, cyan, green and yellow to red; each channel runs in a straight
// line from one anchor to the next.
constexpr RainbowAnchor RAINBOW_ANCHORS[] = {
	{ 0, 255, 0, 255 },
	{ 40, 1, 0, 255 },
	{ 80, 0, 254, 255 },
	{ 120, 0, 255, 0 },
	{ 160, 255, 253, 0 },
	{ 199, 255, 0, 0 },
};

// The value a channel takes step k of the span steps from a to b, to the nearest
// whole number.
constexpr unsigned char Blend(int a, int b, int k, int span)
{
	const int scaled = 2 * (b - a) * k;
	const int rounded = scaled >= 0 ? (scaled + span) / (2 * span) : -((-scaled + span) / (2 * span));
	return (unsigned char)(a + rounded);
}

constexpr std::array<unsigned char, 3 * RAINBOW_ENTRIES> MakeRainbow()
{
	std::array<unsigned char, 3 * RAINBOW_ENTRIES> table{};
	for (std::size_t n = 0; n + 1 < std::size(RAINBOW_ANCHORS); ++n)
	{
		const RainbowAnchor &from = RAINBOW_ANCHORS[n];
		const RainbowAnchor &to = RAINBOW_ANCHORS[n + 1];
		const int span = to.entry - from.entry;
		for (int k = 0; k <= span; ++k)
		{
			unsigned char *entry = &table[std::size_t(3 * (from.entry + k))];
			entry[0] = Blend(from.red, to.red, k, span);
			entry[1] = Blend(from.green, to.green, k, span);
			entry[2] = Blend(from.blue, to.blue, k, span);
		}
	}
	return table;
}

constexpr std::array<unsigned char, 3 * RAINBOW_ENTRIES> RAINBOW = MakeRainbow();

constexpr int BURST_EMBERS = 40;
constexpr float BURST_PRESSURE = 8.0f;
// Below this squared pull the rocket takes a random way off.
constexpr float NO_GRAVITY = 0.001f;

bool NextToFire(const PositionMap *pmap, int x, int y)
{
	return !ScanNeighbours(pmap, x, y, 1, [](int, int, unsigned r) {
		const int t = TYP(r);
		return t != PT_FIRE && t != PT_THDR && t != PT_PLSM;
	});
}
}

const unsigned char *Element_FIRW::ColourTable()
{
	return RAINBOW.data();
}

int Element_FIRW::Burst(Simulation *sim, int i, int x, int y, int colour)
{
	RandomGenerator &random = SharedRandom();
	const ParticleRecord &rocket = sim->parts[i];
	for (int k = 0; k < BURST_EMBERS; ++k)
	{
		const int j = sim->CreateParticle(-3, x, y, PT_EMBR, -1);
		if (j < 0)
			continue;
		ParticleRecord &ember = sim->parts[j];
		const int speed = random.InRange(40, 99);
		const double angle = random.InRange(0, 6283) * 0.001;
		ember.vx = float(0.5 * rocket.vx + std::cos(angle) * speed * 0.05);
		ember.ctype = colour;
		ember.tmp = 1;
		ember.vy = float(speed * 0.05 * std::sin(angle) + 0.5 * rocket.vy);
		ember.life = random.InRange(70, 109);
		ember.dcolour = rocket.dcolour;
		ember.temp = float(random.InRange(5750, 6249));
	}
	CellPressure(sim, x, y) += BURST_PRESSURE;
	sim->RemoveParticle(i);
	return 1;
}

bool Element_FIRW::LaunchDirection(Simulation *sim, int type, int x, int y, float &gx, float &gy)
{
	const float gravity = sim->elements[type].Gravity;
	sim->GravityAt(x, y, gravity, 1.0f, &gx, &gy);
	if (gx * gx + gy * gy < NO_GRAVITY)
	{
		const float angle = float(SharedRandom().InRange(0, 6283) * 0.001);
		gx += std::sin(angle) * 0.5f * gravity;
		gy += std::cos(angle) * 0.5f * gravity;
	}
	// Dividing by the strength of a zero (or underflowing, or NaN) pull would give the
	// rocket NaN speeds.
	return std::sqrt(gx * gx + gy * gy) > 0.0f;
}

int Element_FIRW::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.tmp == 1)
	{
		if (self.life <= 0)
			self.tmp = 2;
		else
			self.flags &= ~FLAG_STAGNANT; // a rocket in flight never settles
		return 0;
	}
	if (self.tmp >= 2)
	{
		const unsigned char *c = &RAINBOW[std::size_t(3 * SharedRandom().InRange(0, RAINBOW_ENTRIES - 1))];
		return Burst(sim, i, x, y, c[0] << 16 | c[1] << 8 | c[2]);
	}
	if (!NextToFire(pmap, x, y))
		return 0;
	float gx, gy;
	if (!LaunchDirection(sim, PT_FIRW, x, y, gx, gy))
		return 0;
	self.tmp = 1;
	self.life = SharedRandom().InRange(20, 29);
	// A kick of 0.2 (life + 20) against the pull.
	const float kick = 0.2f * float(self.life + 20) / std::sqrt(gx * gx + gy * gy);
	self.vx -= gx * kick;
	self.vy -= gy * kick;
	return 0;
}

int Element_FIRW::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->tmp > 0)
		*pixelMode |= PMODE_GLOW;
	return 0;
}
