/*
 * Grows a lightning bolt frame by frame out of short-lived particles. A particle's update turns
 * its life and temperature into a power, which acts on what lies within two pixels and, with
 * ambient heat on, warms the air; its tmp2 stage then decides whether it draws on, waits or is
 * removed. A drawing head walks a line of new particles, and the one placed at the line's end
 * becomes the next head with about two thirds of the life, so the bolt tapers off. Its direction
 * in degrees travels along in tmp.
 */
#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_LIGH::Element_LIGH()
{
	Identifier = "DEFAULT_PT_LIGH";
	Name = "LIGH";
	Colour = 0xFFFFC0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Lightning. Change the brush size to set the size of the lightning.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_LIGH::Update;
	Element::Graphics = &Element_LIGH::Graphics;
}

namespace
{
// Stages of a bolt particle, in its tmp2.
constexpr int STAGE_FORKS = 2;
// Lasts one update longer than a plain particle: Update turns 3 into 0, then 0 into -1, then
// removes it.
constexpr int STAGE_HELD_BACK = 3;
constexpr int STAGE_PLAIN = 0;
// A particle at this stage still strikes its neighbours once more, in the update that removes it.
constexpr int STAGE_DONE = -1;

// Longer segments than this would leave the field from any point: a huge life set by
// hand is cut here, so that the end point stays within int.
constexpr int LONGEST_SEGMENT = 1 << 30;

float Heated(float temp, double by)
{
	return ClampTemperature(float(double(temp) + by));
}

// What one bolt particle of power P does to the neighbour n of type t at (nx, ny).
void Strike(Simulation *sim, int x, int y, int surroundSpace, int power, int n, int t, int nx, int ny)
{
	ParticleRecord &q = sim->parts[n];
	// Looked up by the type met in the scan, so the spark and heat checks below go by that type
	// even after q has become something else.
	const Element &kind = sim->elements[t];
	float &ownPressure = sim->pressure[y / CELL][x / CELL];
	RandomGenerator &random = SharedRandom();
	// false after a step that skips the spark, or when the neighbour is gone.
	bool spark = true;
	bool typeEffects = true;
	if (surroundSpace || kind.Explosive)
	{
		// Sponge with life left is neither lit nor sparked; without it, it is lit only if
		// flammable.
		if (t == PT_SPNG && q.life != 0)
			spark = typeEffects = false;
		else if (t == PT_SPNG && !kind.Flammable)
			typeEffects = false;
		else
			Element_FIRE::IgniteNeighbour(sim, n, t, nx, ny, x, y, false);
	}
	if (typeEffects)
	{
		switch (t)
		{
		// Bolts leave each other alone: returning here skips the pressure, spark and heat below.
		case PT_LIGH:
		case PT_TESC:
			return;
		case PT_FIRE:
		case PT_CLNE:
		case PT_DMND:
		case PT_THDR:
			q.temp = Heated(q.temp, power / 10);
			return;
		case PT_PLUT:
		case PT_DEUT:
			q.temp = Heated(q.temp, power);
			// Integer division: a power of 191 adds 5 here, while the power / 400 further down
			// stays 0 until the power reaches 400.
			ownPressure += float(power / 35);
			if (random.Trial(1, 3))
			{
				if (sim->ChangeType(n, nx, ny, PT_NEUT))
					return;
				q.life = random.InRange(480, 959);
				q.vx = float(random.InRange(-5, 5));
				q.vy = float(random.InRange(-5, 5));
			}
			break;
		case PT_HEAC:
			q.temp = Heated(q.temp, power / 10);
			if (q.temp > sim->elements[PT_HEAC].HighTemperature)
			{
				if (sim->ChangeType(n, nx, ny, PT_LAVA))
					return;
				// Set after the type change, so that the lava carries what it was melted from.
				q.ctype = PT_HEAC;
			}
			break;
		case PT_COAL:
		case PT_BCOL:
			if (q.life > 100)
			{
				q.life = 99;
				spark = false;
			}
			break;
		case PT_STKM:
		case PT_STKM2:
		{
			// A figure holding lightning is not hurt by it.
			const StickmanState &figure = t == PT_STKM ? sim->stickman1 : sim->stickman2;
			if (figure.element != PT_LIGH)
				q.life = SaturatingAdd(q.life, -(power / 100));
			break;
		}
		default:
			break;
		}
	}
	if (spark && (kind.Properties & PROP_CONDUCTS) && q.life == 0)
		sim->CreateParticle(n, nx, ny, PT_SPRK, -1);
	ownPressure += float(power / 400);
	if (kind.HeatConduct)
		q.temp = Heated(q.temp, power * 0.7692307692307692);
}

// The end of a segment of length from (x, y) in the direction of angle degrees.
void SegmentEnd(int x, int y, int length, int angle, int &x2, int &y2)
{
	// Rows count downwards, hence the minus on y: length 10 at 90 degrees from (50, 50) ends at
	// (50, 40).
	const double radians = angle * std::numbers::pi / 180.0;
	x2 = x + int(length * std::cos(radians));
	y2 = y + int(-(length * std::sin(radians)));
}

// A head's next segment, and with stage 2 a second one, forked off it.
void DrawNextSegments(Simulation *sim, int x, int y, const ParticleRecord &head)
{
	RandomGenerator &random = SharedRandom();
	const int life = head.life;
	const int stage = head.tmp2;
	const int temperature = SaturateToInt(head.temp);
	// In 64 bits: a direction set huge by hand must not overflow.
	const int angle = int((std::int64_t(head.tmp) + random.InRange(-30, 30)) % 360);
	// The length comes to 1.5 to 2.5 times the life: life 20 gives 30 to 50 pixels.
	const double drawn = random.InRange(0, life);
	const int length = std::min(SaturateToInt(drawn + life * 1.5), LONGEST_SEGMENT);
	int x2, y2;
	SegmentEnd(x, y, length, angle, x2, y2);
	Element_LIGH::DrawBolt(sim, x, y, x2, y2, PT_LIGH, temperature, life, angle, stage);
	if (stage != STAGE_FORKS)
		return;
	// The fork starts at the same head with the same length, turned up to 100 degrees either way
	// from the first segment.
	const int forked = (angle + random.InRange(-100, 100)) % 360;
	SegmentEnd(x, y, length, forked, x2, y2);
	Element_LIGH::DrawBolt(sim, x, y, x2, y2, PT_LIGH, temperature, life, forked, stage);
}
}

int Element_LIGH::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// life / 40 drops its remainder, so the power climbs in steps: at 295.15 K a life of 30 gives
	// about 191, a life of 40 about 383.
	const int power = SaturateToInt(double(float(self.life / 40 + 1) * self.temp) * 0.65);
	if (sim->ambientHeat)
	{
		float &heat = sim->ambientHeatMap[y / CELL][x / CELL];
		heat += float(power / 50);
		if (heat > 99999.0f || heat < 0.0f)
			heat = 99999.0f;
	}
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned entry) {
		Strike(sim, x, y, surroundSpace, power, ID(entry), TYP(entry), x + rx, y + ry);
		return true;
	});

	if (self.tmp2 == STAGE_HELD_BACK)
		self.tmp2 = STAGE_PLAIN;
	else if (self.tmp2 < 0)
		sim->RemoveParticle(i);
	else
	{
		// A head with life 1 or less draws nothing, which is what ends a branch.
		if (self.tmp2 > 0 && self.life > 1)
			DrawNextSegments(sim, x, y, self);
		self.tmp2 = STAGE_DONE;
	}
	return 1;
}

void Element_LIGH::DrawBolt(Simulation *sim, int x1, int y1, int x2, int y2, int type, int temperature, int life,
	int angle, int stage)
{
	// The walk follows the longer axis, one pixel a step, and moves at most one pixel on the
	// other. The differences are taken in 64 bits so that far end points cannot overflow.
	const bool steep = std::llabs(std::int64_t(y2) - y1) > std::llabs(std::int64_t(x2) - x1);
	std::int64_t major = steep ? y1 : x1;
	const std::int64_t majorEnd = steep ? y2 : x2;
	std::int64_t minor = steep ? x1 : y1;
	const std::int64_t minorEnd = steep ? x2 : y2;
	const std::int64_t minorStep = minor < minorEnd ? 1 : -1;
	const std::int64_t majorDelta = majorEnd - major;
	// The slope has the sign of the main direction, so e runs negative on a backward walk. From
	// (0, 0) to (4, 2) it is 0.5, and the walk visits (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
	const float slope = majorDelta ? float(std::llabs(minorEnd - minor)) / float(majorDelta) : 0.0f;
	const bool upwards = major <= majorEnd;
	float e = 0.0f;
	// The walk ends at the field's edge at the latest, whatever the end point.
	for (;; major += upwards ? 1 : -1)
	{
		const bool last = major == majorEnd;
		const int px = int(steep ? minor : major);
		const int py = int(steep ? major : minor);
		if (PlaceSegment(sim, px, py, type, temperature, life, angle, stage, last) || last)
			return;
		e += slope;
		if (upwards && e >= 0.5f)
		{
			minor += minorStep;
			e -= 1.0f;
		}
		else if (!upwards && e <= -0.5f)
		{
			minor += minorStep;
			e += 1.0f;
		}
	}
}

// Returns 1 to stop the walk and 0 to go on. A pixel that takes no particle does not stop it
// unless it is outside the field, a black hole or a void that takes this type; if it is the last
// one, no new head arises and the branch ends there.
int Element_LIGH::PlaceSegment(Simulation *sim, int x, int y, int type, int temperature, int life, int angle,
	int stage, int isLast)
{
	const int n = sim->CreateParticle(-1, x, y, type, -1);
	if (n >= 0)
	{
		ParticleRecord &part = sim->parts[n];
		part.tmp = angle;
		part.temp = float(temperature);
		if (isLast)
		{
			RandomGenerator &random = SharedRandom();
			// For stages 1 and 2 the integer term stage * stage / 10 is 0, so a draw above 60
			// makes a forking head.
			part.tmp2 = random.InRange(0, 199) > std::int64_t(stage) * stage / 10 + 60 ? STAGE_FORKS : 1;
			// Life 30 leaves 20 or 19; life 2 leaves 1 or 0, too little to draw again.
			part.life = SaturateToInt(double(life) * 2.0 / 3.0 - random.InRange(0, 1));
		}
		else
		{
			part.tmp2 = STAGE_PLAIN;
			part.life = life;
		}
		return 0;
	}
	// Has to come before the pmap read below, which would otherwise index outside the map.
	if (x < 0 || y < 0 || x >= XRES || y >= YRES)
		return 1;
	const unsigned r = sim->pmap[y][x];
	const int t = TYP(r);
	if (t == PT_BHOL || t == PT_NBHL)
		return 1;
	const ParticleRecord &occupant = sim->parts[ID(r)];
	if (t == PT_VOID || (t == PT_PVOD && occupant.life >= 10))
		return VoidTakes(occupant, type) ? 1 : 0;
	return 0;
}

// Distance is the sum of the x and y offsets, and limit shrinks to the best found so far. The
// comparison is strict, so the lower index wins a tie and a particle exactly at the limit is not
// taken. Returns -1 when nothing qualifies; particles with life 0 never do.
int Element_LIGH::NearestTarget(Simulation *sim, int i, int limit)
{
	if (limit == -1)
		limit = 722;
	const ParticleRecord &self = sim->parts[i];
	const float x = float(SaturateToInt(self.x));
	const float y = float(SaturateToInt(self.y));
	int nearest = -1;
	for (int j = 0; j <= sim->highestIndex; ++j)
	{
		const ParticleRecord &part = sim->parts[j];
		if (!part.type || j == i || !part.life)
			continue;
		if (part.type == PT_LIGH || part.type == PT_NEUT || part.type == PT_PHOT || part.type == PT_THDR)
			continue;
		const int distance = SaturateToInt(std::fabs(x - part.x) + std::fabs(y - part.y));
		if (distance < limit)
		{
			limit = distance;
			nearest = j;
		}
	}
	return nearest;
}

// Returns the first match in scan order, not the closest, or -1; returning false from the callback
// ends the scan.
int Element_LIGH::FindTypeNearby(Simulation *sim, int i, int type)
{
	const ParticleRecord &self = sim->parts[i];
	int found = -1;
	ScanNeighbours(sim->pmap, SaturateToInt(self.x), SaturateToInt(self.y), 2, [&](int, int, unsigned entry) {
		if (TYP(entry) != type)
			return true;
		found = ID(entry);
		return false;
	});
	return found;
}

// Nothing here reads the particle, so a bolt looks the same at each stage and temperature.
int Element_LIGH::Graphics(GRAPHICS_FUNC_ARGS)
{
	*colR = 235;
	*colG = 245;
	*colB = 255;
	*fireA = 120;
	*fireR = 235;
	*fireG = 245;
	*fireB = 255;
	*pixelMode |= FIRE_ADD | PMODE_GLOW;
	return 1;
}
