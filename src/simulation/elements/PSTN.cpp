#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cmath>
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_PSTN::Element_PSTN()
{
	Identifier = "DEFAULT_PT_PSTN";
	Name = "PSTN";
	Colour = 0xAA9999;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Piston, extends and pushes particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 283.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_PSTN::Update;
	Element::Graphics = &Element_PSTN::Graphics;
}

namespace
{
// A frame moves with the FRME pixels up to this far to each side of the arm's line.
constexpr int FRAME_REACH = 14;
// Arm particles are drawn, and decorated, this much darker than the base.
constexpr int ARM_SHADE = 60;
constexpr int ARM = 1;

// Moves particle n, standing at its rounded pixel, by (mx, my) in both its position and
// the position map.
void MoveBy(Simulation *sim, int n, int mx, int my)
{
	ParticleRecord &p = sim->parts[n];
	const int x = int(p.x + 0.5f);
	const int y = int(p.y + 0.5f);
	if (InField(x, y) && sim->pmap[y][x] && ID(sim->pmap[y][x]) == n)
		sim->pmap[y][x] = 0;
	p.x = float(x + mx);
	p.y = float(y + my);
	sim->pmap[y + my][x + mx] = PMAP(n, p.type);
}

// Pushes the row the last scan listed: each particle moves on by the free pixels ahead of
// it, so the free room gathers at the row's start. How much room that is.
int ShiftRow(Simulation *sim, const Element_PSTN::MoveList &list, std::int64_t scan, int dx, int dy)
{
	const int entries = int(scan >> 32) + int(scan & 0xFFFFFFFF);
	int k = 0;
	for (int e = entries - 1; e >= 0; --e)
	{
		if (list.entry[e] < 0)
			++k;
		else if (k > 0)
			MoveBy(sim, list.entry[e], k * dx, k * dy);
	}
	return k;
}

// The arm's tip behind the row at (x, y), amount pixels of it.
void RemoveArmTip(Simulation *sim, int x, int y, int dx, int dy, int amount)
{
	for (int m = 1; m <= amount; ++m)
	{
		const int px = x - m * dx;
		const int py = y - m * dy;
		if (InField(px, py) && sim->pmap[py][px])
			sim->RemoveParticle(ID(sim->pmap[py][px]));
	}
}

// Draws the run of particles from (x, y) on along (dx, dy) amount pixels back: all of them
// up to the stop type, or only FRME unless pullAll.
int PullRow(Simulation *sim, int x, int y, int dx, int dy, int maxParticles, int amount, int stopType, bool pullAll)
{
	if (maxParticles <= 0 || !InField(x, y) || !sim->pmap[y][x])
		return 0;
	const int limit = std::min(maxParticles, Element_PSTN::MoveListLength);
	int run[Element_PSTN::MoveListLength];
	int count = 0;
	for (int px = x, py = y; InField(px, py); px += dx, py += dy)
	{
		const unsigned r = sim->pmap[py][px];
		if (!r || (stopType && TYP(r) == stopType) || (!pullAll && TYP(r) != PT_FRME))
			break;
		run[count++] = ID(r);
		if (count >= limit)
			break;
	}
	if (!count)
		return 0;
	for (int k = 0; k < count; ++k)
		MoveBy(sim, run[k], -amount * dx, -amount * dy);
	return amount;
}

std::uint32_t Darkened(std::uint32_t colour)
{
	std::uint32_t out = colour & 0xFF000000u;
	for (const int shift : { 16, 8, 0 })
	{
		const int c = int((colour >> shift) & 0xFF);
		out |= std::uint32_t(std::max(c - ARM_SHADE, 0)) << shift;
	}
	return out;
}

// A base particle adds a tenth of its warmth above 268.15 K to the stroke, rounded down;
// temperatures set far out by hand saturate rather than wrap.
int AddToStroke(int amount, float temp)
{
	return SaturateToInt(std::floor((double(temp) - 268.15) * 0.1) + double(amount));
}

enum class Stroke
{
	None,
	Extend,
	Retract,
};

// A fresh spark two pixels straight to a side: from PSCN it extends, from anything else it
// retracts; the last found wins.
Stroke Trigger(const Simulation *sim, int x, int y)
{
	constexpr int offsets[8][2] = { { -2, 0 }, { -1, 0 }, { 0, -2 }, { 0, -1 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 2, 0 } };
	Stroke stroke = Stroke::None;
	for (const auto &o : offsets)
	{
		const unsigned r = sim->pmap[y + o[1]][x + o[0]];
		if (TYP(r) == PT_SPRK && sim->parts[ID(r)].life == 3)
			stroke = sim->parts[ID(r)].ctype == PT_PSCN ? Stroke::Extend : Stroke::Retract;
	}
	return stroke;
}

bool IsBase(const Simulation *sim, unsigned r)
{
	return TYP(r) == PT_PSTN && sim->parts[ID(r)].life == 0;
}
}

std::int64_t Element_PSTN::CountFreeCells(Simulation *sim, MoveList &list, int x, int y, int dx, int dy,
	int maxParticles, int amount, bool retract, int stopType)
{
	// Wide: tmp may hold any int.
	const std::int64_t limit = std::int64_t(maxParticles) + amount;
	if (limit <= 0 || !InField(x, y))
		return 0;
	int n = 0;
	int free = 0;
	for (;;)
	{
		const int px = x + n * dx;
		const int py = y + n * dy;
		if (sim->IsBlockedByWall(px, py, 0))
			break;
		const unsigned r = sim->pmap[py][px];
		if (stopType && r && TYP(r) == stopType)
			break;
		if (!r)
		{
			list.entry[n] = -1;
			if (++free >= amount)
			{
				++n;
				break;
			}
		}
		else
		{
			if (n - free >= maxParticles)
				break;
			// Measuring the room behind a frame: only the frame pixel itself is taken along.
			if (retract && (n || TYP(r) != PT_FRME))
				break;
			list.entry[n] = ID(r);
		}
		++n;
		if (n >= MoveListLength || n >= limit || !InField(x + n * dx, y + n * dy))
			break;
	}
	return std::int64_t(free) << 32 | std::int64_t(n - free);
}

int Element_PSTN::ShiftFrame(Simulation *sim, MoveList &list, int x, int y, int dx, int dy, int maxParticles,
	int amount, bool retract, int stopType, bool pullAll, bool singleRow)
{
	const bool frame = !singleRow && InField(x, y) && TYP(sim->pmap[y][x]) == PT_FRME;
	if (frame)
	{
		// Across the motion, each side in turn; the frame moves by its rows' least room.
		const int sideX = dx ? 0 : 1;
		const int sideY = dx ? 1 : 0;
		int found[2][FRAME_REACH];
		int foundCount[2] = { 0, 0 };
		for (int side = 0; side < 2; ++side)
		{
			const int sign = side ? -1 : 1;
			for (int o = side || retract ? 1 : 0; o <= FRAME_REACH; ++o)
			{
				const int px = x + sign * o * sideX;
				const int py = y + sign * o * sideY;
				if (!InField(px, py) || TYP(sim->pmap[py][px]) != PT_FRME)
					break;
				if (amount > 0)
				{
					const std::int64_t scan = CountFreeCells(sim, list, px, py, retract ? -dx : dx, retract ? -dy : dy,
						maxParticles, amount, retract, stopType);
					amount = std::min(amount, int(scan >> 32));
				}
				if (o)
					found[side][foundCount[side]++] = o;
			}
		}
		for (int side = 0; side < 2; ++side)
		{
			const int sign = side ? -1 : 1;
			for (int k = 0; k < foundCount[side]; ++k)
			{
				const int px = x + sign * found[side][k] * sideX;
				const int py = y + sign * found[side][k] * sideY;
				const bool dragsAll = sim->parts[ID(sim->pmap[py][px])].tmp == 0;
				ShiftFrame(sim, list, px, py, dx, dy, maxParticles, amount, retract, stopType, dragsAll, true);
			}
		}
		if (retract && amount > 0)
			RemoveArmTip(sim, x, y, dx, dy, amount);
		const bool dragsAll = sim->parts[ID(sim->pmap[y][x])].tmp == 0;
		return ShiftFrame(sim, list, x, y, dx, dy, maxParticles, amount, retract, stopType, dragsAll, true);
	}
	if (!retract)
	{
		if (amount <= 0)
			return 0;
		const std::int64_t scan = CountFreeCells(sim, list, x, y, dx, dy, maxParticles, amount, false, stopType);
		return ShiftRow(sim, list, scan, dx, dy);
	}
	if (!singleRow)
		RemoveArmTip(sim, x, y, dx, dy, amount);
	return PullRow(sim, x, y, dx, dy, maxParticles, amount, stopType, pullAll);
}

int Element_PSTN::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.life)
		return 0;
	const int maxParticles = self.tmp ? self.tmp : 31;
	const int maxArm = self.tmp2 ? self.tmp2 : 255;
	const Stroke stroke = Trigger(sim, x, y);
	if (stroke == Stroke::None)
		return 0;

	MoveList list;
	constexpr int directions[4][2] = { { -1, 0 }, { 0, -1 }, { 0, 1 }, { 1, 0 } };
	for (const auto &direction : directions)
	{
		const int dx = direction[0];
		const int dy = direction[1];
		if (!IsBase(sim, pmap[y + dy][x + dx]))
			continue;
		// Along the base line, then the arm: the stroke sums the base's temperatures.
		int amount = -1;
		int arm = 0;
		int sx = x;
		int sy = y;
		bool inField = true;
		for (;;)
		{
			const unsigned r = pmap[sy][sx];
			if ((sx == x && sy == y) || IsBase(sim, r))
			{
				if (arm > 0)
					break;
				amount = AddToStroke(amount, sx == x && sy == y ? self.temp : parts[ID(r)].temp);
			}
			else if (TYP(r) == PT_PSTN)
				++arm;
			else
				break;
			sx += dx;
			sy += dy;
			if (!InField(sx, sy))
			{
				inField = false;
				break;
			}
		}
		if (!inField)
			continue;

		if (stroke == Stroke::Retract)
		{
			const int n = std::min(amount, arm);
			if (!arm || n <= 0)
				continue;
			ShiftFrame(sim, list, sx, sy, dx, dy, maxParticles, n, true, self.ctype, true, false);
			return 0;
		}

		const int w = std::int64_t(amount) + arm <= maxArm ? amount : maxArm - arm;
		if (w <= 0)
			continue;
		int k;
		const unsigned front = pmap[sy][sx];
		if (TYP(front) == PT_FRME)
		{
			k = ShiftFrame(sim, list, sx, sy, dx, dy, maxParticles, w, false, self.ctype, parts[ID(front)].tmp == 0,
				false);
			if (!k)
				continue;
		}
		else
		{
			const std::int64_t scan = CountFreeCells(sim, list, sx, sy, dx, dy, maxParticles, w, false, self.ctype);
			if (!scan)
				continue;
			ShiftRow(sim, list, scan, dx, dy);
			k = int(scan >> 32);
			if (!k)
				continue;
		}
		for (int m = 0; m < k; ++m)
		{
			const int made = sim->CreateParticle(-3, sx + m * dx, sy + m * dy, PT_PSTN, -1);
			if (made < 0)
				continue;
			parts[made].life = ARM;
			if (self.dcolour)
				parts[made].dcolour = Darkened(self.dcolour);
		}
		return 0;
	}
	return 0;
}

int Element_PSTN::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->life)
	{
		*colR -= ARM_SHADE;
		*colG -= ARM_SHADE;
	}
	return 0;
}
