// The last step of a particle's turn: its velocity becomes a change of position. Stick
// figures move freely, energy particles travel and reflect or refract, non-falling
// elements bounce, and powders, liquids and gases fall, slide and flow.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/FastPaths.h"
#include "simulation/private/PassCaches.h"
#include "simulation/private/PlainStep.h"

namespace
{
constexpr float MAX_SPEED = 10000.0f;
// Loop edges: the field between the borders, from 3.5 over 604 x 376 pixels.
constexpr float LOOP_START = 3.5f;
constexpr float LOOP_WIDTH = float(XRES - 2 * CELL);
constexpr float LOOP_HEIGHT = float(YRES - 2 * CELL);

float Wrap(float f, float span)
{
	if (f >= LOOP_START && f < LOOP_START + span)
		return f;
	float wrapped = std::fmod(f - LOOP_START, span);
	if (wrapped < 0.0f)
		wrapped += span;
	return wrapped + LOOP_START;
}

// The eight bits of a byte in the opposite order.
constexpr std::array<unsigned char, 256> REVERSED_BYTE = [] {
	std::array<unsigned char, 256> reversed{};
	for (unsigned b = 0; b < 256; ++b)
	{
		unsigned r = 0;
		for (unsigned k = 0; k < 8; ++k)
			r |= ((b >> k) & 1u) << (7 - k);
		reversed[b] = static_cast<unsigned char>(r);
	}
	return reversed;
}();

bool IsGlass(unsigned r)
{
	return TYP(r) == PT_GLAS || TYP(r) == PT_BGLA;
}

// How a particle moves, by the element whose update ran.
enum class Rule
{
	Figure,
	Energy,
	Bounce,
	Fall
};

// The stick figures by element number, one load instead of three tests per particle.
constexpr std::array<bool, PT_NUM> FIGURES = [] {
	std::array<bool, PT_NUM> figures{};
	figures[PT_STKM] = figures[PT_STKM2] = figures[PT_FIGH] = true;
	return figures;
}();

Rule RuleOf(const Element &element, int t, const ParticleRecord &part)
{
	if (FIGURES[t])
		return Rule::Figure;
	if (element.Properties & TYPE_ENERGY)
		return Rule::Energy;
	if (!element.Falldown || ((element.Properties & TYPE_SOLID) && part.tmp2 <= 999))
		return Rule::Bounce;
	return Rule::Fall;
}

// What the fused turn of a slow plain mover found before its first step: the target
// point and pixel, the mover's rule and whether the types refused the step.
struct FirstStep
{
	float fx;
	float fy;
	int nx;
	int ny;
	bool wasStagnant;
	MoverRule mover;
	bool refused;
};

class Movement
{
public:
	Movement(Simulation &sim, int i, int t, int x, int y, int otherNeighbours, float gX, float gY) :
		sim(sim), part(sim.parts[i]), element(sim.elements[t]), i(i), t(t), x(x), y(y),
		otherNeighbours(otherNeighbours), gX(gX), gY(gY)
	{
	}

	void Run();
	// Fall's way on for a slow plain mover whose first step, from its own pixel to its
	// target, the fused turn has answered: refused by the types (refused true), or to be
	// made by the full test.
	void FallOnFrom(const FirstStep &first);
	// The equivalence tests' way in: a sideways walk set up as Fall sets it up, by the
	// skim alone or step by step.
	WalkOutcome Walk(const SidewaysWalk &walk, bool skimOnly);

private:
	// The straight path of this frame: the target point and the last free point.
	[[gnu::always_inline]] void FindPath()
	{
		const float mv = std::max(std::fabs(part.vx), std::fabs(part.vy));
		if (!(mv >= 2.0f))
		{
			fx = part.x + part.vx;
			fy = part.y + part.vy;
			clearX = part.x;
			clearY = part.y;
			return;
		}
		FindLongPath(mv);
	}
	// A path of two pixels or more, tested every two pixels.
	void FindLongPath(float mv);
	bool PathStopsAt(int px, int py, bool startedInHole);
	void MoveFigure();
	void MoveEnergy();
	void Bounce();
	void Fall();
	// Fall after its first step left the particle where it was.
	void FallOn();
	// The walk along the row after the fall and the slides were refused.
	SidewaysFlow FlowStraightDown(int s);
	// How far the straight walk may go to either side.
	int StraightWalkReach() const;
	// FlowStraightDown's answer Stopped without a step for a plain mover, its rows in the field
	// and apart and its own pixel on neither's walk, when the walk ends within SKIM_SPAN
	// pixels over cells without walls with every test refused by the types: found from a
	// few word compares of the rows at once instead of a branch on each pixel of a random
	// mix. True when so found; otherwise the walk is to be made step by step.
	[[gnu::always_inline]] inline bool SkimmedWalk(int s);
	static constexpr int SKIM_SPAN = 8;
	// Bit k: entries[k] holds this element's type, for k < SKIM_SPAN.
	unsigned SameLiquidLanes(const unsigned *entries) const
	{
		return lanes::MatchEight(entries, PMAPMASK, unsigned(t));
	}
	SidewaysFlow FlowAcrossGravity(int s);
	// After a sideways move the liquid keeps falling; false when it left the field.
	bool KeepFalling(int rt);
	bool FallAlongGravity(int rt);
	// MoveParticle from the particle's current pixel.
	[[gnu::always_inline]] int Try(float fx, float fy)
	{
		return TryAt(fx, fy, RoundToPixel(fx), RoundToPixel(fy));
	}
	// The same, (qx, qy) being the rounded target, except that a step that leaves the
	// particle gone without moving it gives GONE: 0 means refused, the particle still
	// there. Most steps of a crowded field stay on the particle's pixel or are refused:
	// those are answered here, the rest by the full step.
	static constexpr int GONE = -2;
	[[gnu::always_inline]] int TryAt(float tx, float ty, int qx, int qy)
	{
		if (qx == atX && qy == atY)
		{
			if (StayOnPixel(tx, ty, qx, qy))
				return 1;
			return Settled(TryFully(tx, ty, qx, qy, false));
		}
		// Loop edges move the target; a step off the field always goes.
		if (plainMover && unsigned(qx) < unsigned(XRES) && unsigned(qy) < unsigned(YRES))
		{
			// A refused step is refused again while nothing has changed; what the types
			// settle needs neither TestMove nor TryMove's special cases.
			const int at = qy * XRES + qx;
			const unsigned entry = reinterpret_cast<const unsigned *>(sim.pmap)[at];
			if (at == refusedAt && entry == refusedOccupant)
				return 0;
			const StepAnswer answer = PLAIN_RULES ? StepAnswer::Unsure : StepByTypes(sim, mover, qx, qy, entry);
			if (answer == StepAnswer::Refused)
			{
				refusedAt = at;
				refusedOccupant = entry;
				return 0;
			}
			if (answer == StepAnswer::Plain && part.type)
				return StepPlainly(tx, ty, qx, qy, entry);
			return Settled(TryFully(tx, ty, qx, qy, true));
		}
		return Settled(TryFully(tx, ty, qx, qy, false));
	}
	int Settled(int result) const
	{
		return !result && Gone() ? GONE : result;
	}
	int StepPlainly(float tx, float ty, int qx, int qy, unsigned entry);
	int TryFully(float tx, float ty, int qx, int qy, bool plain);
	// MoveParticle's answer for a step that stays on the particle's own pixel; nothing
	// else changes, so what was found from this pixel still holds.
	[[gnu::always_inline]] bool StayOnPixel(float tx, float ty, int qx, int qy)
	{
		if (qx != atX || qy != atY || loopEdges || !part.type)
			return false;
		part.x = tx;
		part.y = ty;
		return true;
	}
	// After a move: the new pixel, and nothing refused yet from there.
	void Arrived();
	// The last free point's pixel, and whether it is another than the particle's own.
	void FindClearPixel()
	{
		clearPixelX = RoundToPixel(clearX);
		clearPixelY = RoundToPixel(clearY);
		moved = clearPixelX != x || clearPixelY != y;
	}
	// The mover's part of the refusal test, from its current record.
	[[gnu::always_inline]] void BecomeMover()
	{
		const int type = part.type;
		const int properties = IsElementNumber(type) ? sim.elements[type].Properties : 0;
		moverType = type;
		moverSolid = IsElementNumber(type) && (properties & TYPE_SOLID);
		plainMover = !loopEdges && IsElementNumber(type) && !(properties & TYPE_ENERGY);
		if (plainMover)
			mover = MoverRuleOf(sim, type, i);
	}
	// (qx, qy) inside the field.
	void Refuse(int qx, int qy, unsigned occupant)
	{
		refusedAt = qy * XRES + qx;
		refusedOccupant = occupant;
	}
	bool Gone() const
	{
		return !part.type;
	}
	// The pixel holds this element in a cell without a wall (or, asked so, a STREAMLINE).
	bool SameLiquidAt(int px, int py, bool streamlineToo) const
	{
		if (!InField(px, py) || TYP(sim.pmap[py][px]) != t)
			return false;
		const int wall = sim.walls[py / CELL][px / CELL];
		return !wall || (streamlineToo && wall == WL_STRM);
	}
	void FlowGravity(int px, int py, float &gx, float &gy) const;
	// A fall blocked at its target tries the pixels on either side of it next, by their
	// occupants' records. Once particles have moved those lie far apart in memory: asked
	// for now, they arrive while the target is tested instead of one after the other.
	[[gnu::always_inline]] void FetchBesideTarget() const
	{
		if (unsigned(ny) >= unsigned(YRES) || nx < 1 || nx + 1 >= XRES)
			return;
		const unsigned *row = sim.pmap[ny];
		lanes::FetchEarly(&sim.parts[ID(row[nx - 1])]);
		lanes::FetchEarly(&sim.parts[ID(row[nx + 1])]);
	}

	Simulation &sim;
	ParticleRecord &part;
	const Element &element;
	const int i;
	const int t;
	int x;
	int y;
	const int otherNeighbours;
	const float gX;
	const float gY;
	// Set by Run before any step; the mover's rule, clearPixelX, clearPixelY and moved
	// by Fall, which alone uses them.
	bool wasStagnant;
	// Target point and last free point.
	float fx;
	float fy;
	float clearX;
	float clearY;
	int nx;
	int ny;
	int clearPixelX;
	int clearPixelY;
	bool moved;

	// The particle's pixel now, what its record says for the refusal test, and the last
	// step refused from that pixel, by its index in the map (none while refusedAt is -1).
	int atX;
	int atY;
	const bool loopEdges = sim.edgeMode == 2;
	bool plainMover;
	int moverType;
	bool moverSolid;
	MoverRule mover;
	int refusedAt = -1;
	unsigned refusedOccupant = 0;
};

int Movement::TryFully(float tx, float ty, int qx, int qy, bool plain)
{
	int result;
	if (plain && part.type)
	{
		// MoveParticle's tests all hold here: its TestMove is made once.
		const unsigned entry = sim.pmap[qy][qx];
		unsigned occupant;
		const int kind = sim.TestMoveBasic(part.type, qx, qy, &occupant, i);
		if (!kind && TYP(entry) != PT_WOOD)
		{
			Refuse(qx, qy, entry);
			return 0;
		}
		result = sim.MoveTestedParticle(i, atX, atY, tx, ty, qx, qy, kind, occupant);
	}
	else
		result = sim.MoveParticle(i, atX, atY, tx, ty);
	if (result > 0 && !Gone())
	{
		Arrived();
	}
	else if (!result && plain)
	{
		const unsigned occupant = sim.pmap[qy][qx];
		if (TYP(occupant) != PT_WOOD)
			Refuse(qx, qy, occupant);
	}
	return result;
}

int Movement::StepPlainly(float tx, float ty, int qx, int qy, unsigned entry)
{
	const unsigned occupant = entry ? PMAP(ID(entry), sim.parts[ID(entry)].type) : 0;
	const int result = sim.MovePlainly(i, atX, atY, tx, ty, qx, qy, occupant);
	if (result > 0)
		Arrived();
	else if (!result)
		Refuse(qx, qy, entry);
	return result;
}

void Movement::Arrived()
{
	PixelOf(part, atX, atY);
	refusedAt = -1;
	// The mover's part follows its type and, for a solid, its tmp2.
	if (part.type != moverType || moverSolid)
		BecomeMover();
}


void Movement::FlowGravity(int px, int py, float &gx, float &gy) const
{
	ModeGravity(sim.gravityMode, element.Gravity, px, py, gx, gy);
	const int cx = std::clamp(px / CELL, 0, XCELLS - 1);
	const int cy = std::clamp(py / CELL, 0, YCELLS - 1);
	gx += sim.forceX[cy][cx];
	gy += sim.forceY[cy][cx];
}

bool Movement::PathStopsAt(int px, int py, bool startedInHole)
{
	unsigned occupant = 0;
	const int kind = sim.TestMove(t, px, py, &occupant, i);
	if (!kind || (kind == 1 && sim.MoveKindTable[t][TYP(occupant)] == 3) || (t == PT_PHOT && sim.pmap[py][px]))
		return true;
	const int cx = px / CELL;
	const int cy = py / CELL;
	const int wall = sim.walls[cy][cx];
	if (wall == WL_ABSRB)
		return true;
	const bool unpoweredHole = wall == WL_EHOLE && !sim.electricWalls[cy][cx];
	if (startedInHole ? !unpoweredHole : unpoweredHole)
		return true;
	if (wall == WL_DTECT && sim.electricWalls[cy][cx] <= 7)
		sim.ElectrifyWallRegion(cx, cy);
	return false;
}

void Movement::FindLongPath(float mv)
{
	if (mv > MAX_SPEED)
	{
		part.vx *= MAX_SPEED / mv;
		part.vy *= MAX_SPEED / mv;
		mv = MAX_SPEED;
	}
	const bool loop = sim.edgeMode == 2;
	const float dx = 2.0f * part.vx / mv;
	const float dy = 2.0f * part.vy / mv;
	const bool startedInHole = sim.walls[y / CELL][x / CELL] == WL_EHOLE && !sim.electricWalls[y / CELL][x / CELL];
	float px = part.x;
	float py = part.y;
	for (;;)
	{
		px += dx;
		py += dy;
		if (loop)
		{
			px = Wrap(px, LOOP_WIDTH);
			py = Wrap(py, LOOP_HEIGHT);
		}
		if (mv <= 2.0f)
		{
			fx = part.x + part.vx;
			fy = part.y + part.vy;
			if (loop)
			{
				fx = Wrap(fx, LOOP_WIDTH);
				fy = Wrap(fy, LOOP_HEIGHT);
			}
			break;
		}
		mv -= 2.0f;
		if (PathStopsAt(RoundToPixel(px), RoundToPixel(py), startedInHole))
		{
			fx = px;
			fy = py;
			break;
		}
	}
	clearX = fx - dx;
	clearY = fy - dy;
}

void Movement::Run()
{
	FindPath();
	if (Gone())
		return;
	atX = x;
	atY = y;
	nx = RoundToPixel(fx);
	ny = RoundToPixel(fy);
	wasStagnant = part.flags & FLAG_STAGNANT;
	part.flags &= ~FLAG_STAGNANT;

	switch (RuleOf(element, t, part))
	{
	case Rule::Figure:
		MoveFigure();
		break;
	case Rule::Energy:
		MoveEnergy();
		break;
	case Rule::Bounce:
		Bounce();
		break;
	case Rule::Fall:
		Fall();
		break;
	}
}

// Run for a slow particle whose target rounds to its own pixel, when its rule's first
// step is the move to that target with no draw before it (Bounce, and Fall without the
// levelling chance): the step only sets its position. True when so answered.
[[gnu::always_inline]] inline bool StayedOnOwnPixel(const Simulation &sim, ParticleRecord &part, int t, int x, int y)
{
	const float fx = part.x + part.vx;
	const float fy = part.y + part.vy;
	if (RoundToPixel(fy) != y || RoundToPixel(fx) != x || !(std::max(std::fabs(part.vx), std::fabs(part.vy)) < 2.0f) ||
		sim.edgeMode == 2)
		return false;
	const Element &element = sim.elements[t];
	switch (RuleOf(element, t, part))
	{
	case Rule::Figure:
	case Rule::Energy:
		return false;
	case Rule::Fall:
		if (sim.waterEqualisation && element.Falldown == 2)
			return false;
		break;
	case Rule::Bounce:
		break;
	}
	part.flags &= ~FLAG_STAGNANT;
	part.x = fx;
	part.y = fy;
	return true;
}

[[gnu::noinline]] void RunMovement(Simulation &sim, int i, int t, int x, int y, int otherNeighbours, float gX, float gY)
{
	Movement(sim, i, t, x, y, otherNeighbours, gX, gY).Run();
}

void Movement::MoveFigure()
{
	float px = part.x + part.vx;
	float py = part.y + part.vy;
	int rx = RoundToPixel(px);
	int ry = RoundToPixel(py);
	if (sim.edgeMode == 2 && !InUpdateArea(rx, ry))
	{
		px = Wrap(px, LOOP_WIDTH);
		py = Wrap(py, LOOP_HEIGHT);
		const float jumpX = float(RoundToPixel(px) - rx);
		const float jumpY = float(RoundToPixel(py) - ry);
		rx = RoundToPixel(px);
		ry = RoundToPixel(py);
		StickmanState *figure = t == PT_STKM ? &sim.stickman1 : t == PT_STKM2 ? &sim.stickman2 : nullptr;
		if (t == PT_FIGH && part.tmp >= 0 && part.tmp < MAX_FIGHTERS)
			figure = &sim.fighters[part.tmp];
		if (figure)
		{
			for (int k = 0; k < 16; k += 2)
			{
				figure->legs[k] += jumpX;
				figure->legs[k + 1] += jumpY;
			}
			for (float &a : figure->accelerations)
				a *= 0.95f;
		}
		part.vx *= 0.95f;
		part.vy *= 0.95f;
	}
	part.x = px;
	part.y = py;
	if (rx == x && ry == y)
		return;
	if (ID(sim.pmap[y][x]) == i && sim.pmap[y][x])
		sim.pmap[y][x] = 0;
	else if (ID(sim.photons[y][x]) == i && sim.photons[y][x])
		sim.photons[y][x] = 0;
	if (!InUpdateArea(rx, ry))
	{
		sim.RemoveParticle(i);
		return;
	}
	if (element.Properties & TYPE_ENERGY)
		sim.photons[ry][rx] = PMAP(i, t);
	else
		sim.pmap[ry][rx] = PMAP(i, t);
}

void Movement::MoveEnergy()
{
	if (t == PT_PHOT && (part.flags & FLAG_SKIPMOVE))
	{
		part.flags &= ~(FLAG_STAGNANT | FLAG_SKIPMOVE);
		return;
	}
	if (t == PT_PHOT && InField(nx, ny) && sim.TestMove(PT_PHOT, nx, ny, nullptr, i) &&
		IsGlass(sim.pmap[y][x]) != IsGlass(sim.pmap[ny][nx]))
	{
		bool stays = false;
		if (!sim.RefractPhoton(i, x, y, stays))
			return;
		if (stays)
		{
			fx = part.x;
			fy = part.y;
			nx = x;
			ny = y;
		}
	}
	if (wasStagnant)
	{
		if (!sim.MoveParticle(i, x, y, float(nx), float(ny)) && !Gone())
			sim.RemoveParticle(i);
		return;
	}
	if (sim.MoveParticle(i, x, y, fx, fy) || Gone())
		return;
	part.flags |= FLAG_STAGNANT;
	if (t == PT_NEUT && SharedRandom().Trial(1, 10))
	{
		sim.RemoveParticle(i);
		return;
	}
	if (InField(nx, ny))
	{
		const unsigned blocker = sim.pmap[ny][nx];
		if (blocker && (TYP(blocker) == PT_PIPE || TYP(blocker) == PT_PPIP) && !TYP(sim.parts[ID(blocker)].ctype))
		{
			// An empty pipe takes the particle in.
			Element_PIPE::PackParticle(part, sim.parts[ID(blocker)]);
			sim.RemoveParticle(i);
			return;
		}
	}
	sim.ReflectParticle(i, t, nx, ny);
}

void Movement::Bounce()
{
	if (sim.MoveParticle(i, x, y, fx, fy) || Gone())
		return;
	const int bx = std::clamp(nx, x - 2, x + 2);
	const int by = std::clamp(ny, y - 2, y + 2);
	if (sim.MoveParticle(i, x, y, float(2 * x - bx) + 0.25f, float(by) + 0.25f))
	{
		if (!Gone())
			part.vx *= element.Collision;
		return;
	}
	if (Gone())
		return;
	if (sim.MoveParticle(i, x, y, float(bx) + 0.25f, float(2 * y - by) + 0.25f))
	{
		if (!Gone())
			part.vy *= element.Collision;
		return;
	}
	if (Gone())
		return;
	part.vx *= element.Collision;
	part.vy *= element.Collision;
}

bool Movement::KeepFalling(int rt)
{
	const int px = atX;
	const int py = atY;
	const int v = part.vy > 0.0f ? 1 : -1;
	for (int k = py + v; k >= 0 && k < YRES && std::abs(k - py) < rt; k += v)
	{
		if (SameLiquidAt(px, k, false))
			continue;
		const int result = TryAt(float(px), float(k), px, k);
		if (result)
			return result > 0 && !Gone();
		if (!SameLiquidAt(px, k, true))
			break;
	}
	return true;
}

int Movement::StraightWalkReach() const
{
	if (t == PT_GEL)
		return int(std::clamp(float(part.tmp) * 0.2f + 5.0f, 0.0f, float(XRES)));
	return wasStagnant && !otherNeighbours ? 10 : 30;
}

SidewaysFlow Movement::FlowStraightDown(int s)
{
	const int rt = StraightWalkReach();
	const int column = clearPixelX;
	const int r0 = ny;
	const int r1 = clearPixelY;
	// The walk stays on two rows; a row off the field holds nothing.
	const bool row0 = r0 >= 0 && r0 < YRES;
	const bool row1 = r1 >= 0 && r1 < YRES;
	// Whether pixel j of a row holds this liquid in a wall-free cell, or in a STREAMLINE.
	auto same = [&](const unsigned *map, const unsigned char *wallRow, int j, bool streamlineToo) {
		if (!map || TYP(map[j]) != t)
			return false;
		const int wall = wallRow[unsigned(j) / CELL];
		return !wall || (streamlineToo && wall == WL_STRM);
	};
	// The walk's columns: within rt of the column (one fewer to the right) and in the field.
	// The rows' map and wall entries, null for a row off the field.
	const unsigned *map0 = row0 ? sim.pmap[r0] : nullptr;
	const unsigned *map1 = row1 ? sim.pmap[r1] : nullptr;
	const unsigned char *walls0 = row0 ? sim.walls[r0 / CELL] : nullptr;
	const unsigned char *walls1 = row1 ? sim.walls[r1 / CELL] : nullptr;
	const int first = std::max(column - rt, 0);
	const int last = std::min(column + rt - 1, XRES - 1);
	int result = 0;
	for (int j = column + s; j >= first && j <= last; j += s)
	{
		if (!same(map0, walls0, j, false) && (result = TryAt(float(j), fy, j, r0)))
			break;
		if (same(map1, walls1, j, false))
			continue;
		if (r0 != r1 && (result = TryAt(float(j), clearY, j, r1)))
			break;
		if (!same(map1, walls1, j, true))
			break;
	}
	if (result < 0 || Gone())
		return SidewaysFlow::Gone;
	if (result == 1)
		return KeepFalling(rt) ? SidewaysFlow::Moved : SidewaysFlow::Gone;
	return SidewaysFlow::Stopped;
}

bool Movement::SkimmedWalk(int s)
{
	const int column = clearPixelX;
	const unsigned r0 = ny;
	const unsigned r1 = clearPixelY;
	// The particle's own pixel is TryAt's to answer.
	if (!plainMover || r0 >= unsigned(YRES) || r1 >= unsigned(YRES) || r0 == r1 ||
		((int(r0) == atY || int(r1) == atY) && (atX - column) * s > 0))
		return false;
	// The span's columns in the map's order, all within the walk's reach and the field.
	const int reach = StraightWalkReach();
	const int low = s > 0 ? column + 1 : column - SKIM_SPAN;
	if (low < std::max(column - reach, 0) || low + SKIM_SPAN - 1 > std::min(column + reach - 1, XRES - 1))
		return false;
	const unsigned *map0 = sim.pmap[r0];
	const unsigned *map1 = sim.pmap[r1];
	// Without walls in the span's cells (two or three), the liquid passes over its own
	// pixels and no STREAMLINE can carry the walk on.
	const unsigned cell = unsigned(low) / CELL;
	const unsigned lastCell = unsigned(low + SKIM_SPAN - 1) / CELL;
	const unsigned char *walls0 = sim.walls[r0 / CELL];
	const unsigned char *walls1 = sim.walls[r1 / CELL];
	if (walls0[cell] | walls0[cell + 1] | walls0[lastCell] | walls1[cell] | walls1[cell + 1] | walls1[lastCell])
		return false;
	// Bit k: the walk's (k + 1)th pixel of the row holds this liquid.
	unsigned same0 = SameLiquidLanes(map0 + low);
	unsigned same1 = SameLiquidLanes(map1 + low);
	if (s < 0)
	{
		same0 = REVERSED_BYTE[same0];
		same1 = REVERSED_BYTE[same1];
	}
	// The walk goes on along its own row while the liquid does, testing the row below
	// where the liquid does not go on, and ends with the test of the first other pixel
	// of its own row, unless a test lets it step.
	const unsigned run = std::countr_one(same1);
	if (run == unsigned(SKIM_SPAN))
		return false;
	auto refused = [&](const unsigned *map, int j) __attribute__((always_inline)) {
		// The answer by the map's type holds while the record agrees.
		const unsigned entry = map[j];
		const int o = TYP(entry);
		return mover.steps[o] == StepAnswer::Refused && (!entry || sim.parts[ID(entry)].type == o);
	};
	for (unsigned below = ~same0 & ((2u << run) - 1); below; below &= below - 1)
	{
		if (!refused(map0, column + s * (std::countr_zero(below) + 1)))
			return false;
	}
	const int end = column + s * int(run + 1);
	if (!refused(map1, end))
		return false;
	// The last refusal is remembered, as TryAt would have.
	Refuse(end, int(r1), map1[end]);
	return true;
}

bool Movement::FallAlongGravity(int rt)
{
	float px = part.x;
	float py = part.y;
	for (int step = 0; step < rt; ++step)
	{
		float gx, gy;
		FlowGravity(RoundToPixel(px), RoundToPixel(py), gx, gy);
		const float scale = std::max(std::fabs(gx), std::fabs(gy));
		if (scale < 0.0001f)
			break;
		px += gx / scale;
		py += gy / scale;
		const int rx = RoundToPixel(px);
		const int ry = RoundToPixel(py);
		if (!InField(rx, ry))
			break;
		if (SameLiquidAt(rx, ry, false))
			continue;
		const int result = Try(px, py);
		if (result < 0 || Gone())
			return false;
		if (result || !SameLiquidAt(rx, ry, true))
			break;
	}
	return true;
}

SidewaysFlow Movement::FlowAcrossGravity(int s)
{
	const int rt = wasStagnant && !otherNeighbours ? 10 : 30;
	float px = clearX;
	float py = clearY;
	float previousX = 0.0f;
	float previousY = 0.0f;
	for (int step = 0; step < rt; ++step)
	{
		float gx, gy;
		FlowGravity(RoundToPixel(px), RoundToPixel(py), gx, gy);
		const float scale = std::max(std::fabs(gx), std::fabs(gy));
		if (scale < 0.0001f)
			return SidewaysFlow::Stopped;
		gx /= scale;
		gy /= scale;
		if (!step)
		{
			px += float(s) * gy;
			py -= float(s) * gx;
		}
		else
		{
			px += float(s) * (2.0f * gy - previousY);
			py -= float(s) * (2.0f * gx - previousX);
		}
		previousX = gx;
		previousY = gy;
		const int rx = RoundToPixel(px);
		const int ry = RoundToPixel(py);
		if (!InField(rx, ry))
			return SidewaysFlow::Stopped;
		if (SameLiquidAt(rx, ry, false))
			continue;
		const int result = Try(px, py);
		if (result < 0 || Gone())
			return SidewaysFlow::Gone;
		if (result == 1)
			return FallAlongGravity(rt) ? SidewaysFlow::Moved : SidewaysFlow::Gone;
		if (result)
			return SidewaysFlow::Moved;
		if (!SameLiquidAt(rx, ry, true))
			return SidewaysFlow::Stopped;
	}
	return SidewaysFlow::Stopped;
}

void Movement::Fall()
{
	RandomGenerator &random = SharedRandom();
	if (sim.waterEqualisation && element.Falldown == 2 && random.Trial(1, 200) && sim.pmap[y][x] &&
		!sim.FloodLiquidLevel(x, y, i, y, int(part.flags & FLAG_WATEREQUAL)))
		return;

	// Slow particles often stay on their pixel: the rest is needed only when they do not.
	if (StayOnPixel(fx, fy, nx, ny))
		return;
	FetchBesideTarget();
	BecomeMover();
	FindClearPixel();
	if (TryAt(fx, fy, nx, ny))
		return;
	FallOn();
}

void Movement::FallOnFrom(const FirstStep &first)
{
	fx = first.fx;
	fy = first.fy;
	clearX = part.x;
	clearY = part.y;
	nx = first.nx;
	ny = first.ny;
	atX = x;
	atY = y;
	wasStagnant = first.wasStagnant;
	moverType = t;
	moverSolid = false;
	plainMover = true;
	mover = first.mover;
	FindClearPixel();
	if (first.refused)
		Refuse(nx, ny, sim.pmap[ny][nx]);
	else if (Settled(TryFully(fx, fy, nx, ny, true)))
		return;
	FallOn();
}

void Movement::FallOn()
{
	RandomGenerator &random = SharedRandom();
	auto collide = [this]() {
		part.vx *= element.Collision;
		part.vy *= element.Collision;
	};
	int result;
	if ((nx != x && (result = TryAt(fx, clearY, nx, clearPixelY))) || (ny != y && (result = TryAt(clearX, fy, clearPixelX, ny))))
	{
		if (result >= 0 && !Gone())
			collide();
		return;
	}

	const int s = 2 * random.InRange(0, 1) - 1;
	if ((moved || otherNeighbours > 0) && (std::fabs(part.vx) > 0.01f || std::fabs(part.vy) > 0.01f))
	{
		float ax = part.vx - float(s) * part.vy;
		float ay = float(s) * part.vx + part.vy;
		const float larger = std::max(std::fabs(ax), std::fabs(ay));
		ax /= larger;
		ay /= larger;
		if ((result = Try(clearX + ax, clearY + ay)) || (result = Try(clearX + float(s) * ay, clearY - float(s) * ax)))
		{
			if (result >= 0 && !Gone())
				collide();
			return;
		}
	}

	if (element.Falldown == 2)
	{
		SidewaysFlow flow = SidewaysFlow::Stopped;
		const bool newtonian = sim.gravityGrid && sim.gravityGrid->enabled;
		if (!newtonian && sim.gravityMode == 0 && part.vy > std::fabs(part.vx))
			flow = !PLAIN_RULES && SkimmedWalk(s) ? SidewaysFlow::Stopped : FlowStraightDown(s);
		else if (std::fabs(gX * part.vx + gY * part.vy) > std::fabs(part.vx * gY - part.vy * gX))
			flow = FlowAcrossGravity(s);
		if (flow == SidewaysFlow::Gone)
			return;
		if (flow == SidewaysFlow::Moved)
		{
			collide();
			return;
		}
	}

	if (!moved || !TryAt(clearX, clearY, clearPixelX, clearPixelY))
		part.flags |= FLAG_STAGNANT;
	if (!Gone())
		collide();
}

WalkOutcome Movement::Walk(const SidewaysWalk &walk, bool skimOnly)
{
	fx = walk.fx;
	fy = walk.fy;
	clearX = walk.clearX;
	clearY = walk.clearY;
	wasStagnant = walk.wasStagnant;
	atX = x;
	atY = y;
	nx = RoundToPixel(fx);
	ny = RoundToPixel(fy);
	BecomeMover();
	FindClearPixel();
	WalkOutcome outcome{ false, SidewaysFlow::Stopped, -1, 0 };
	if (skimOnly)
		outcome.skimmed = SkimmedWalk(walk.s);
	else
		outcome.result = FlowStraightDown(walk.s);
	outcome.refusedAt = refusedAt;
	outcome.refusedOccupant = refusedOccupant;
	return outcome;
}

[[gnu::noinline]] void FallOnFrom(Simulation &sim, int i, int t, int x, int y, int otherNeighbours, float gX, float gY,
	const FirstStep &first)
{
	Movement(sim, i, t, x, y, otherNeighbours, gX, gY).FallOnFrom(first);
}

// The whole move of a plain mover (a powder or liquid of its element's type, not a solid,
// without the levelling chance) that is slow and off the loop edges, in one piece: the
// target rounded once, the mover's rule read once, and a plain first step made here. The
// same as StayedOnOwnPixel and then RunMovement; false when it is not such a mover, with
// nothing changed.
[[gnu::always_inline]] inline bool MovedAsPlainMover(Simulation &sim, ParticleRecord &part, int i, int t, int x, int y,
	int otherNeighbours, float gX, float gY)
{
	const Element &element = sim.elements[t];
	if (!element.Falldown || (element.Properties & (TYPE_ENERGY | TYPE_SOLID)) || FIGURES[t] || part.type != t ||
		sim.edgeMode == 2 || (sim.waterEqualisation && element.Falldown == 2) ||
		!(std::max(std::fabs(part.vx), std::fabs(part.vy)) < 2.0f))
		return false;
	const float fx = part.x + part.vx;
	const float fy = part.y + part.vy;
	const int nx = RoundToPixel(fx);
	const int ny = RoundToPixel(fy);
	if (nx == x && ny == y)
	{
		part.flags &= ~FLAG_STAGNANT;
		part.x = fx;
		part.y = fy;
		return true;
	}
	// A step off the field always goes, by the full move.
	if (unsigned(nx) >= unsigned(XRES) || unsigned(ny) >= unsigned(YRES))
		return false;
	const bool wasStagnant = part.flags & FLAG_STAGNANT;
	part.flags &= ~FLAG_STAGNANT;
	const unsigned *row = sim.pmap[ny];
	if (nx >= 1 && nx + 1 < XRES)
	{
		lanes::FetchEarly(&sim.parts[ID(row[nx - 1])]);
		lanes::FetchEarly(&sim.parts[ID(row[nx + 1])]);
	}
	const MoverRule mover = MoverRuleOf(sim, t, i);
	const unsigned entry = row[nx];
	const StepAnswer answer = StepByTypes(sim, mover, nx, ny, entry);
	if (answer == StepAnswer::Plain)
	{
		const unsigned occupant = entry ? PMAP(ID(entry), sim.parts[ID(entry)].type) : 0;
		if (StepPlainlyTo(sim, i, x, y, fx, fy, nx, ny, occupant))
			return true;
	}
	FallOnFrom(sim, i, t, x, y, otherNeighbours, gX, gY,
		{ fx, fy, nx, ny, wasStagnant, mover, answer != StepAnswer::Unsure });
	return true;
}
}

WalkOutcome SkimSidewaysWalk(Simulation &sim, const SidewaysWalk &walk)
{
	return Movement(sim, walk.i, walk.t, walk.x, walk.y, walk.otherNeighbours, 0.0f, 0.0f).Walk(walk, true);
}

WalkOutcome WalkSidewaysStepByStep(Simulation &sim, const SidewaysWalk &walk)
{
	return Movement(sim, walk.i, walk.t, walk.x, walk.y, walk.otherNeighbours, 0.0f, 0.0f).Walk(walk, false);
}

void MoveByVelocityPlainly(Simulation &sim, int i, int t, int x, int y, int otherNeighbours, float gX, float gY)
{
	ParticleRecord &part = sim.parts[i];
	if (!part.type || (part.vx == 0.0f && part.vy == 0.0f))
		return;
	if (!StayedOnOwnPixel(sim, part, t, x, y))
		RunMovement(sim, i, t, x, y, otherNeighbours, gX, gY);
}

void MoveByVelocity(Simulation &sim, int i, int t, int x, int y, int otherNeighbours, float gX, float gY)
{
	ParticleRecord &part = sim.parts[i];
	if (!part.type || (part.vx == 0.0f && part.vy == 0.0f))
		return;
	if (!PLAIN_RULES && MovedAsPlainMover(sim, part, i, t, x, y, otherNeighbours, gX, gY))
		return;
	if (!StayedOnOwnPixel(sim, part, t, x, y))
		RunMovement(sim, i, t, x, y, otherNeighbours, gX, gY);
}
