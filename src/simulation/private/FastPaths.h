#pragma once
// The frame's fast paths beside the plain rules they restate, for the engine's own
// files and its tests. Each fast path gives the plain rule's answer, more cheaply; the
// equivalence tests hold the two together over every case the fast one covers, and a
// build with VELMORA_PLAIN_RULES runs the plain rule instead, so that the golden test
// shows both give the same frames.
//
// The fast paths: the refusal rows (StepByTypes in PassCaches.h, against TestMoveBasic
// and the move), the still-temperature window (TurnPlan::stillTemp, against the changes of
// state by temperature), the skimmed sideways walk (against the walk step by step), the
// neighbour tally and convection by lanes (against the pixels one by one), the stack
// lists made in the running map rebuild's scan (against the pass's own phase; the
// equivalence test is the stack lists' own), and the fused turn of the plain movers
// (MoveByVelocity against MoveByVelocityPlainly, the movement alone).
#include <array>
#include <utility>
#include "records/ParticleRecord.h"
#include "simulation/private/Lanes.h"

class Simulation;

#ifdef VELMORA_PLAIN_RULES
inline constexpr bool PLAIN_RULES = true;
#else
inline constexpr bool PLAIN_RULES = false;
#endif

// The eight neighbours of a pixel that an element update is told of: the empty ones
// and those of another type than the particle's own.
struct NeighbourTally
{
	int surroundSpace;
	int otherNeighbours;
	bool operator==(const NeighbourTally &) const = default;
};

// The set bits of each byte.
inline constexpr std::array<unsigned char, 256> BIT_COUNTS = [] {
	std::array<unsigned char, 256> table{};
	for (int b = 1; b < 256; ++b)
		table[b] = (unsigned char)(table[b >> 1] + (b & 1));
	return table;
}();

// The plain rule: each of the eight pixels around (x, y) (inside the field) by its
// map word's type.
inline NeighbourTally TallyNeighboursOneByOne(const unsigned (*pmap)[XRES], int x, int y, int t)
{
	NeighbourTally tally{ 0, 0 };
	for (int dy = -1; dy <= 1; ++dy)
	{
		for (int dx = -1; dx <= 1; ++dx)
		{
			if (!dx && !dy)
				continue;
			const int n = TYP(pmap[y + dy][x + dx]);
			tally.surroundSpace += n == 0;
			tally.otherNeighbours += n != t;
		}
	}
	return tally;
}

// The same from one comparison of the eight at once (t a valid element number).
inline NeighbourTally TallyNeighboursByLanes(const unsigned (*pmap)[XRES], int x, int y, int t)
{
	const unsigned bits =
		lanes::MatchNeighbours(&pmap[y - 1][x - 1], &pmap[y][x - 1], &pmap[y + 1][x - 1], PMAPMASK, unsigned(t));
	return { BIT_COUNTS[bits & 0xFF], 8 - BIT_COUNTS[bits >> 8] };
}

inline NeighbourTally TallyNeighbours(const unsigned (*pmap)[XRES], int x, int y, int t)
{
	if constexpr (PLAIN_RULES)
		return TallyNeighboursOneByOne(pmap, x, y, t);
	return TallyNeighboursByLanes(pmap, x, y, t);
}

// Convection, the plain rule: warmer liquid trades places with the same liquid two rows
// up (upper: that particle's temperature, null when the pixel holds anything else); GEL
// only by the trial its tmp sets, drawn only when it is the warmer.
template<class GelTrial>
inline void WarmerLiquidRisesOneByOne(float *upper, float *own, bool gel, GelTrial &&trial)
{
	if (!upper || !(*upper < *own))
		return;
	if (gel && !trial())
		return;
	std::swap(*upper, *own);
}

// The same by selects, which follow the random mix without a branch: for any other
// occupant upper is own itself, which is never warmer than itself.
template<class GelTrial>
inline void WarmerLiquidRisesByLanes(float *upper, float *own, bool gel, GelTrial &&trial)
{
	const lanes::Float up = lanes::Load(upper);
	const lanes::Float mine = lanes::Load(own);
	lanes::Choice rises = lanes::Less(up, mine);
	if (__builtin_expect(gel, 0) && lanes::Chosen(rises))
		rises = lanes::ChoiceOf(trial());
	lanes::Store(upper, lanes::Select(rises, mine, up));
	lanes::Store(own, lanes::Select(rises, up, mine));
}

// One sideways walk of a falling liquid, as the movement sets it up after its fall and
// its slide were refused: particle i of element t at pixel (x, y), the fall's target
// (fx, fy) and last free point (clearX, clearY), direction s (-1 or 1).
struct SidewaysWalk
{
	int i;
	int t;
	int x;
	int y;
	float fx;
	float fy;
	float clearX;
	float clearY;
	bool wasStagnant;
	int otherNeighbours;
	int s;
};

// How a sideways walk ended: the particle moved (on to the collision step), stopped
// where it was (on to the stagnant test), or is gone.
enum class SidewaysFlow
{
	Gone,
	Stopped,
	Moved
};

// What a walk did: whether the skim answered it, how the walk ended and the step it
// remembers as refused (refusedAt -1: none).
struct WalkOutcome
{
	bool skimmed;
	SidewaysFlow result;
	int refusedAt;
	unsigned refusedOccupant;
};

// For the equivalence tests: the skim alone (result Stopped when it answered; nothing
// else when it did not), and the walk step by step.
WalkOutcome SkimSidewaysWalk(Simulation &sim, const SidewaysWalk &walk);
WalkOutcome WalkSidewaysStepByStep(Simulation &sim, const SidewaysWalk &walk);
