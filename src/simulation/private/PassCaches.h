#pragma once
// What the particle pass derives from the element records and keeps between turns: the
// turn plans, the heat-share classes and the refusal rows of the movement. Only the
// engine's own files see them. Every pass starts them afresh, and Simulation::SetElement
// refreshes them with every record it writes, so no caller has to remember them.
#include "records/ElementNumbers.h"
#include "records/ParticleRecord.h"

class Simulation;

// What one element's turn needs of its record, derived on the element's first turn in a
// pass.
struct TurnPlan
{
	unsigned steps; // the turn's optional steps that can apply (bits of the turn's own)
	float airLoss;
	float airDrag;
	float loss;
	float advection; // as the particle's velocity takes it from the air
	float forceSign; // -1 where the Newtonian field pushes the element away, else 1
	float gravity;
	float diffusion;
	int heatNumerator; // of the heat trial, for every element but GEL
	// Changes of state by temperature do nothing while stillTemp[0] <= temp <
	// stillTemp[1] and stillAdjusted[0] <= temp - 2 * pressure < stillAdjusted[1];
	// an empty interval where that cannot be known from the element alone.
	float stillTemp[2];
	float stillAdjusted[2];

	bool IsStill(float temp, float adjusted) const
	{
		return temp >= stillTemp[0] && temp < stillTemp[1] && adjusted >= stillAdjusted[0] &&
			adjusted < stillAdjusted[1];
	}
};

// What the types alone say of a step onto a pixel without a wall, for a mover without
// TYPE_ENERGY: nothing sure, refused with no effect at all, or a plain step (onto an
// empty pixel or a swap) that only exchanges the two pixels.
enum class StepAnswer : unsigned char
{
	Unsure = 0,
	Refused = 1,
	Plain = 2
};

// The mover's row of StepAnswers by occupant type, read once per move from its current
// record (a valid type and index).
struct MoverRule
{
	const StepAnswer *steps;
};

struct PassCaches
{
	TurnPlan turnPlans[PT_NUM];
	bool turnPlanReady[PT_NUM];
	// Per element: 0 takes no heat from a neighbour, 1 plainly, 3 by the rules of its pair.
	unsigned char heatShareClass[PT_NUM];
	// The StepAnswer rows of MoverRuleOf, per mover type and whether it is anchored, made
	// on first use in a pass (refusalStamps: the pass's frameStamp once made).
	StepAnswer refusalRows[PT_NUM][2][PT_NUM];
	int refusalStamps[PT_NUM][2];
};

#include <new>
#include "simulation/Simulation.h"

static_assert(sizeof(PassCaches) <= PASS_CACHE_BYTES && alignof(PassCaches) <= 64);

// sim's caches, in its storage for them (made there by its constructor).
inline PassCaches &CachesOf(Simulation &sim)
{
	return *std::launder(reinterpret_cast<PassCaches *>(sim.passCacheStorage));
}
inline const PassCaches &CachesOf(const Simulation &sim)
{
	return *std::launder(reinterpret_cast<const PassCaches *>(sim.passCacheStorage));
}

// The turn plans and heat-share classes made again from the records.
void ForgetTurnPlans(Simulation &sim);
void BuildTurnPlan(Simulation &sim, int t);
// The refusal rows made again from the move table and the records.
void ForgetRefusalRows(Simulation &sim);
void BuildRefusalRow(Simulation &sim, int type, bool anchored);

inline const TurnPlan &TurnPlanOf(Simulation &sim, int t)
{
	PassCaches &caches = CachesOf(sim);
	if (!caches.turnPlanReady[t])
		BuildTurnPlan(sim, t);
	return caches.turnPlans[t];
}

inline MoverRule MoverRuleOf(Simulation &sim, int type, int index)
{
	PassCaches &caches = CachesOf(sim);
	const bool anchored = sim.IsAnchoredSolid(type, index);
	if (caches.refusalStamps[type][anchored] != sim.frameStamp)
		BuildRefusalRow(sim, type, anchored);
	return { caches.refusalRows[type][anchored] };
}

// StepByTypes by the occupant's type o (any int).
inline StepAnswer StepByOccupantType(const Simulation &sim, const MoverRule &mover, int x, int y, int o)
{
	// An odd occupant type takes the full test.
	if (!IsElementNumber(o))
		return StepAnswer::Unsure;
	const StepAnswer answer = mover.steps[o];
	if (answer == StepAnswer::Unsure)
		return StepAnswer::Unsure;
	const int wall = sim.walls[unsigned(y) / CELL][unsigned(x) / CELL];
	if (!wall)
		return answer;
	// Of the walls only an unpowered EHOLE lets a refused move pass.
	return answer == StepAnswer::Refused && wall != WL_EHOLE ? StepAnswer::Refused : StepAnswer::Unsure;
}

[[gnu::noinline]] StepAnswer StepByRecordType(const Simulation &sim, const MoverRule &mover, int x, int y, int o);

// The StepAnswer for that mover onto (x, y), entry being pmap[y][x] of a pixel inside the
// field; the walls are taken into account.
inline StepAnswer StepByTypes(const Simulation &sim, const MoverRule &mover, int x, int y, unsigned entry)
{
	// The answer is read by the map's type, which the record's all but always equals:
	// the check of the record then does not hold up what follows while the record is
	// fetched. A record changed alone takes the answer by its own type.
	const int mapType = TYP(entry);
	if (entry && sim.parts[ID(entry)].type != mapType) [[unlikely]]
		return StepByRecordType(sim, mover, x, y, sim.parts[ID(entry)].type);
	return StepByOccupantType(sim, mover, x, y, mapType);
}
