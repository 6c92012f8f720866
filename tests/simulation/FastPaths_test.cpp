// Each fast path of the frame against the plain rule it restates, over every case it
// covers: the refusal rows against the move itself, the still-temperature window against
// the changes of state, the skimmed sideways walk against the walk step by step, the
// neighbour tally and convection by lanes against the pixels one by one, and the fused
// turn of the plain movers against the movement. The cases are
// made of the real element records, every wall kind and the particle data each rule
// reads.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include <gtest/gtest.h>
#include "simulation/FrameSupport.h"
#include "simulation/FrameTestSupport.h"
#include "simulation/private/FastPaths.h"
#include "simulation/private/PassCaches.h"

namespace
{
// Stops a test's loops once it has said enough.
constexpr int FAILURES_SHOWN = 20;

int FirstDisabledElement(const Simulation &sim)
{
	for (int t = 1; t < PT_NUM; ++t)
		if (!sim.elements[t].Enabled)
			return t;
	return 0;
}

bool SameBytes(const ParticleRecord &a, const ParticleRecord &b)
{
	return std::memcmp(&a, &b, sizeof a) == 0;
}

class FastPaths : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
	int failures = 0;

	bool Enough() const
	{
		return failures >= FAILURES_SHOWN;
	}
};

// --- The refusal rows ---------------------------------------------------------------

// A mover at (MX, Y) and its target (TX, Y) in the next cell, each particle in a slot
// of its own: the two pixels, both records and the generator are all a step can touch
// short of removing or making a particle, which changes the live count.
constexpr int MX = 99;
constexpr int TX = 100;
constexpr int Y = 100;
constexpr int MOVER = 1;
constexpr int OCCUPANT = 2;

struct StepState
{
	ParticleRecord mover;
	ParticleRecord occupant;
	unsigned pmapFrom, pmapTo, photonsFrom, photonsTo;
	int liveCount;
	RandomGenerator random;

	static StepState Of(const Simulation &sim)
	{
		return { sim.parts[MOVER], sim.parts[OCCUPANT], sim.pmap[Y][MX], sim.pmap[Y][TX], sim.photons[Y][MX],
			sim.photons[Y][TX], sim.liveCount, SharedRandom() };
	}
	void Restore(Simulation &sim) const
	{
		sim.parts[MOVER] = mover;
		sim.parts[OCCUPANT] = occupant;
		sim.pmap[Y][MX] = pmapFrom;
		sim.pmap[Y][TX] = pmapTo;
		sim.photons[Y][MX] = photonsFrom;
		sim.photons[Y][TX] = photonsTo;
		sim.liveCount = liveCount;
		SharedRandom() = random;
	}
	bool operator==(const StepState &o) const
	{
		return SameBytes(mover, o.mover) && SameBytes(occupant, o.occupant) && pmapFrom == o.pmapFrom &&
			pmapTo == o.pmapTo && photonsFrom == o.photonsFrom && photonsTo == o.photonsTo &&
			liveCount == o.liveCount && random.s0 == o.random.s0 && random.s1 == o.random.s1;
	}
};

// The particle data the move rules read of an occupant (life, ctype, tmp, tmp2 and the
// cell's pressure), in states that take each data-dependent rule both ways.
struct OccupantData
{
	int life;
	int ctype; // -1: the mover's type
	int tmp;
	int tmp2;
	float pressure;
};
constexpr OccupantData OCCUPANT_DATA[] = {
	{ 0, 0, 0, 0, 0.0f },
	{ 10, PT_GOLD, 1, 1000, 10.0f },
	{ 6, -1, 0, 0, -10.0f },
	{ 9, -1, 1, 1000, 0.0f },
};

// The walls of the mover's cell and the target's, with their charge.
struct CellWalls
{
	int moverWall;
	bool moverPowered;
	int targetWall;
	bool targetPowered;
};

std::vector<CellWalls> WallCases()
{
	std::vector<CellWalls> cases;
	for (int wall = 0; wall < WL_COUNT; ++wall)
		for (bool powered : { false, true })
			cases.push_back({ WL_ERASE, false, wall, powered });
	for (bool moverPowered : { false, true })
		for (int targetWall : { WL_ERASE, WL_EHOLE })
			for (bool targetPowered : { false, true })
				cases.push_back({ WL_EHOLE, moverPowered, targetWall, targetPowered });
	return cases;
}

// For every mover the rows serve (a valid type without TYPE_ENERGY) and every occupant
// (the empty pixel, every element and a disabled slot), each anchoring and speed of the
// mover, occupant state,
// a map word left behind by a change of the record, and wall: a step the row refuses is
// refused by the move without any effect, and a step it calls plain does exactly what
// the move does.
TEST_F(FastPaths, RefusalRowsGiveTheMovesOwnAnswer)
{
	std::vector<int> occupants = EnabledElements(*sim);
	occupants.push_back(0);
	occupants.push_back(FirstDisabledElement(*sim));
	std::vector<int> movers;
	for (int t : EnabledElements(*sim))
		if (!(sim->elements[t].Properties & TYPE_ENERGY))
			movers.push_back(t);
	const std::vector<CellWalls> wallCases = WallCases();
	sim->liveCount = 2;
	long refused = 0, plain = 0;

	for (int m : movers)
	{
		for (int moverState = 0; moverState < 4; ++moverState)
		{
			// Anchored or loosened, and slow or fast enough to saw WOOD.
			const int moverTmp2 = moverState & 1 ? 1000 : 0;
			const float moverSpeed = moverState & 2 ? 8.0f : 1.0f;
			for (int o : occupants)
			{
				for (int data = 0; data < int(std::size(OCCUPANT_DATA)) + 1; ++data)
				{
					// The last state: the map still names DMND while the record is o.
					const bool stale = data == int(std::size(OCCUPANT_DATA));
					if (stale && !o)
						continue;
					const OccupantData &d = OCCUPANT_DATA[stale ? 0 : data];
					for (const CellWalls &w : wallCases)
					{
						ParticleRecord &mover = sim->parts[MOVER];
						mover = {};
						mover.type = m;
						mover.x = float(MX);
						mover.y = float(Y);
						mover.vx = moverSpeed;
						mover.temp = 300.0f;
						mover.tmp2 = moverTmp2;
						ParticleRecord &occupant = sim->parts[OCCUPANT];
						occupant = {};
						occupant.type = o;
						occupant.x = float(TX);
						occupant.y = float(Y);
						occupant.temp = 400.0f;
						occupant.life = d.life;
						occupant.ctype = d.ctype < 0 ? m : d.ctype;
						occupant.tmp = d.tmp;
						occupant.tmp2 = d.tmp2;
						sim->pmap[Y][MX] = PMAP(MOVER, m);
						sim->pmap[Y][TX] = o ? PMAP(OCCUPANT, stale ? PT_DMND : o) : 0;
						sim->photons[Y][MX] = sim->photons[Y][TX] = 0;
						sim->pressure[Y / CELL][TX / CELL] = d.pressure;
						sim->walls[Y / CELL][MX / CELL] = (unsigned char)w.moverWall;
						sim->electricWalls[Y / CELL][MX / CELL] = w.moverPowered ? 5 : 0;
						sim->walls[Y / CELL][TX / CELL] = (unsigned char)w.targetWall;
						sim->electricWalls[Y / CELL][TX / CELL] = w.targetPowered ? 5 : 0;

						const unsigned entry = sim->pmap[Y][TX];
						const MoverRule rule = MoverRuleOf(*sim, m, MOVER);
						const StepAnswer answer = StepByTypes(*sim, rule, TX, Y, entry);
						if (answer == StepAnswer::Unsure)
							continue;
						const StepState before = StepState::Of(*sim);

						// The plain rule: the move test and the move that follows it.
						unsigned tested;
						const int kind = sim->TestMoveBasic(m, TX, Y, &tested, MOVER);
						const int moved = sim->MoveTestedParticle(MOVER, MX, Y, float(TX), float(Y), TX, Y, kind, tested);
						const StepState byRule = StepState::Of(*sim);
						if (answer == StepAnswer::Refused)
						{
							++refused;
							if (moved != 0 || !(byRule == before))
							{
								ADD_FAILURE() << "mover " << m << " (tmp2 " << moverTmp2 << ") onto " << o << ", state "
											  << data << ", walls " << w.moverWall << "/" << w.targetWall
											  << (w.targetPowered ? " powered" : "") << ": the row refuses, the move gives "
											  << moved << (byRule == before ? "" : " and changes the field");
								++failures;
							}
						}
						else
						{
							++plain;
							before.Restore(*sim);
							const unsigned occupantWord = entry ? PMAP(ID(entry), sim->parts[ID(entry)].type) : 0;
							const int stepped = sim->MovePlainly(MOVER, MX, Y, float(TX), float(Y), TX, Y, occupantWord);
							const StepState byRow = StepState::Of(*sim);
							if (stepped != moved || !(byRow == byRule))
							{
								ADD_FAILURE() << "mover " << m << " (tmp2 " << moverTmp2 << ") onto " << o << ", state "
											  << data << ", walls " << w.moverWall << "/" << w.targetWall
											  << (w.targetPowered ? " powered" : "") << ": the plain step gives " << stepped
											  << ", the move " << moved;
								++failures;
							}
						}
						if (Enough())
							return;
					}
				}
			}
		}
	}
	// Both answers occur: the test is not vacuous.
	EXPECT_GT(refused, 100000);
	EXPECT_GT(plain, 10000);
}

// --- The still-temperature window ----------------------------------------------------

// For every element, temperatures at and around each point its record names (its
// transitions, boiling, vapour and plasma points, the window's own ends, the range's
// ends) and pressures that put the pressure-adjusted temperature at and around each of
// them too: wherever the window says still, the changes of state change nothing.
TEST_F(FastPaths, StillTemperatureWindowHoldsNoChangeOfState)
{
	constexpr int PX = 200;
	constexpr int PY = 200;
	long still = 0;
	for (int t : EnabledElements(*sim))
	{
		const Element &element = sim->elements[t];
		float window[2];
		float adjustedWindow[2];
		FindStillTemperatures(*sim, t, window, adjustedWindow);
		std::vector<float> points = { element.HighTemperature, element.LowTemperature, element.BoilingPoint,
			element.VapourTemperature, element.PlasmaTemperature, MIN_TEMPERATURE, MAX_TEMPERATURE, 273.15f,
			element.Temperature, window[0], window[1], adjustedWindow[0], adjustedWindow[1] };
		std::vector<float> temps;
		for (float point : points)
		{
			if (!std::isfinite(point))
				continue;
			for (float offset : { 0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 25.0f, -25.0f })
			{
				const float v = point + offset;
				temps.push_back(v);
				temps.push_back(std::nextafter(v, -1.0e30f));
				temps.push_back(std::nextafter(v, 1.0e30f));
			}
		}
		for (float temp : temps)
		{
			if (!(temp >= window[0] && temp < window[1]))
				continue;
			std::vector<float> pressures = { 0.0f, 0.25f, -0.25f, 3.0f, -3.0f, 40.0f, -40.0f, 256.0f, -256.0f };
			for (float point : points)
			{
				if (!std::isfinite(point))
					continue;
				const float p = (temp - point) / 2.0f;
				for (float q : { p, std::nextafter(p, -1.0e30f), std::nextafter(p, 1.0e30f), p + 0.5f, p - 0.5f })
					pressures.push_back(q);
			}
			for (float p : pressures)
			{
				const float adjusted = temp - 2.0f * p;
				if (!(adjusted >= adjustedWindow[0] && adjusted < adjustedWindow[1]))
					continue;
				for (int ctypeCase = 0; ctypeCase < 3; ++ctypeCase)
				{
					const int i = sim->CreateParticle(-1, PX, PY, t, -1);
					if (i < 0)
						break;
					ParticleRecord &part = sim->parts[i];
					part.temp = temp;
					if (ctypeCase == 1)
						part.ctype = 0;
					else if (ctypeCase == 2)
						part.ctype = PT_WATR;
					sim->pressure[PY / CELL][PX / CELL] = p;
					const ParticleRecord before = part;
					const int live = sim->liveCount;
					int type = t;
					const StateChangeResult outcome = ChangeStateByTemperature(*sim, i, PX, PY, type);
					++still;
					if (outcome != StateChangeResult::Unchanged || type != t || !SameBytes(before, part) || sim->liveCount != live ||
						sim->pressure[PY / CELL][PX / CELL] != p)
					{
						ADD_FAILURE() << sim->elements[t].Name.c_str() << " (" << t << ") at " << temp << " K, pressure "
									  << p << ", ctype " << before.ctype << ": inside the still window, yet the change of "
									  << "state gives " << int(outcome) << " and type " << type;
						++failures;
					}
					sim->RemoveParticleAt(PX, PY);
					sim->pressure[PY / CELL][PX / CELL] = 0.0f;
					if (Enough())
						return;
				}
			}
		}
	}
	EXPECT_GT(still, 10000);
}

// --- The skimmed sideways walk ------------------------------------------------------

// What a walk can touch: the two rows around the walk, the records of their particles,
// the generator and the live count.
struct WalkState
{
	std::vector<unsigned> rows;
	std::vector<ParticleRecord> records;
	int liveCount;
	RandomGenerator random;

	static WalkState Of(const Simulation &sim, int y0, int y1)
	{
		WalkState state;
		for (int y = y0; y <= y1; ++y)
			for (int x = 0; x < XRES; ++x)
				state.rows.push_back(sim.pmap[y][x]);
		state.records.assign(sim.parts, sim.parts + sim.highestIndex + 1);
		state.liveCount = sim.liveCount;
		state.random = SharedRandom();
		return state;
	}
	bool operator==(const WalkState &o) const
	{
		return rows == o.rows && records.size() == o.records.size() &&
			std::memcmp(records.data(), o.records.data(), records.size() * sizeof(ParticleRecord)) == 0 &&
			liveCount == o.liveCount && random.s0 == o.random.s0 && random.s1 == o.random.s1;
	}
};

// Random layouts of the rows a liquid's sideways walk reads (its own liquid, the empty
// pixel, elements the liquid cannot enter, lighter ones it swaps with, ones decided per
// case, map words left behind by a changed record, walls), for water, oil and gel of
// several tmp, each direction, both reaches and every edge mode: wherever the skim
// answers, the walk step by step ends with the same refusal and has changed nothing.
TEST_F(FastPaths, SkimmedSidewaysWalkAgreesWithTheStepByStepWalk)
{
	RandomGenerator layout;
	layout.s0 = 0x0123456789ABCDEFull;
	layout.s1 = 0xF1E2D3C4B5A69788ull;
	constexpr int X = 300;
	constexpr int TOP = 96; // the rows TOP .. TOP + 3 hold the layout
	const int others[] = { PT_DMND, PT_BRCK, PT_STNE, PT_SAND, PT_GAS, PT_WTRV, PT_VOID, PT_WOOD, PT_BHOL, PT_INVIS };
	const int liquids[] = { PT_WATR, PT_OIL, PT_GEL };
	long skimmed = 0;
	auto clearLayout = [&] {
		for (int y = TOP; y < TOP + 4; ++y)
			for (int x = X - 34; x <= X + 34; ++x)
				if (const unsigned r = sim->pmap[y][x])
					sim->RemoveParticle(ID(r));
		WallBox(*sim, X - 34, TOP, X + 34, TOP + 3, WL_ERASE);
	};
	for (int round = 0; round < 60000 && !Enough(); ++round)
	{
		clearLayout();
		const int edgeMode = round % 17 == 0 ? 2 : round % 5 == 0 ? 1 : 0;
		sim->edgeMode = edgeMode;
		const int t = liquids[layout.InRange(0, 2)];
		// Most pixels of the liquid itself or refusing, so that walks end within the span.
		const int sameShare = layout.InRange(0, 3);
		for (int y = TOP; y < TOP + 4; ++y)
		{
			for (int x = X - 34; x <= X + 34; ++x)
			{
				const int roll = layout.InRange(0, 9);
				int type = 0;
				if (roll < sameShare + 3)
					type = t;
				else if (roll < 9)
					type = others[layout.InRange(0, 3)];
				else if (layout.Trial(1, 2))
					type = others[layout.InRange(4, 9)];
				if (!type)
					continue;
				const int i = sim->CreateParticle(-3, x, y, type, -1);
				if (i >= 0 && layout.Trial(1, 40))
					sim->parts[i].type = others[layout.InRange(0, 9)]; // the map word is left as it was
			}
		}
		if (layout.Trial(1, 4))
		{
			const int wall = layout.InRange(1, WL_COUNT - 1);
			WallBox(*sim, X - 34 + layout.InRange(0, 64), TOP, X - 34 + layout.InRange(0, 64), TOP + 3, wall);
		}
		// The liquid at its pixel, the fall below and the slides refused: the walk starts
		// from the last free point, on the rows of the target and of that point.
		const int y = TOP + 1;
		sim->RemoveParticleAt(X, y);
		const int i = sim->CreateParticle(-3, X, y, t, -1);
		if (i < 0)
			continue;
		ParticleRecord &part = sim->parts[i];
		part.tmp = layout.InRange(0, 200);
		part.vy = 1.0f;
		SidewaysWalk walk{ i, t, X, y, float(X), float(y + 1), float(X), float(y), layout.Trial(1, 3),
			layout.InRange(0, 2), layout.Trial(1, 2) ? 1 : -1 };
		switch (layout.InRange(0, 3))
		{
		case 1: // a fast fall: target two rows down, last free point one down
			walk.fy = float(y + 2);
			walk.clearY = float(y + 1);
			break;
		case 2: // a fall and a clear point off to the side
			walk.fx = walk.clearX = float(X + layout.InRange(-3, 3));
			break;
		case 3: // target and clear point on the same row: no walk to skim
			walk.clearY = walk.fy;
			break;
		}
		const WalkState before = WalkState::Of(*sim, TOP, TOP + 3);
		const WalkOutcome skim = SkimSidewaysWalk(*sim, walk);
		if (!skim.skimmed)
			continue;
		++skimmed;
		if (!(WalkState::Of(*sim, TOP, TOP + 3) == before))
		{
			ADD_FAILURE() << "round " << round << ": the skim changed the field";
			++failures;
			continue;
		}
		const WalkOutcome steps = WalkSidewaysStepByStep(*sim, walk);
		if (steps.result != SidewaysFlow::Stopped || steps.refusedAt != skim.refusedAt || steps.refusedOccupant != skim.refusedOccupant ||
			!(WalkState::Of(*sim, TOP, TOP + 3) == before))
		{
			ADD_FAILURE() << "round " << round << " (element " << t << ", s " << walk.s << ", edge " << edgeMode
						  << "): the skim ends refused at " << skim.refusedAt << ", the walk gives " << int(steps.result)
						  << " refused at " << steps.refusedAt;
			++failures;
		}
	}
	EXPECT_GT(skimmed, 2000);
}

// --- The fused turn of the plain movers ---------------------------------------------

// What a move can touch around a mover at (x, y): the map and photon words of the rows
// and columns its walks reach, the walls' charge there, the records of the particles
// there, the live count and the generator.
struct MoveState
{
	std::vector<unsigned> words;
	std::vector<unsigned char> charges;
	std::vector<ParticleRecord> records;
	int liveCount;
	RandomGenerator random;

	// The particles of that neighbourhood.
	static std::vector<int> Around(const Simulation &sim, int x, int y)
	{
		std::vector<int> ids;
		for (int py = std::max(y - 4, 0); py <= std::min(y + 4, YRES - 1); ++py)
			for (int px = std::max(x - 36, 0); px <= std::min(x + 36, XRES - 1); ++px)
				for (const unsigned r : { sim.pmap[py][px], sim.photons[py][px] })
					if (r)
						ids.push_back(ID(r));
		return ids;
	}
	static MoveState Of(const Simulation &sim, int x, int y, const std::vector<int> &ids)
	{
		MoveState state;
		for (int py = std::max(y - 4, 0); py <= std::min(y + 4, YRES - 1); ++py)
		{
			for (int px = std::max(x - 36, 0); px <= std::min(x + 36, XRES - 1); ++px)
			{
				state.words.push_back(sim.pmap[py][px]);
				state.words.push_back(sim.photons[py][px]);
			}
			for (int cx = std::max(x - 36, 0) / CELL; cx <= std::min(x + 36, XRES - 1) / CELL; ++cx)
				state.charges.push_back(sim.electricWalls[py / CELL][cx]);
		}
		for (const int id : ids)
			state.records.push_back(sim.parts[id]);
		state.liveCount = sim.liveCount;
		state.random = SharedRandom();
		return state;
	}
	bool operator==(const MoveState &o) const
	{
		return words == o.words && charges == o.charges && records.size() == o.records.size() &&
			std::memcmp(records.data(), o.records.data(), records.size() * sizeof(ParticleRecord)) == 0 &&
			liveCount == o.liveCount && random.s0 == o.random.s0 && random.s1 == o.random.s1;
	}
};

// Random layouts around a mover of every element, in two simulations built alike: the
// neighbourhood of every element, the empty pixel, a map word left behind by a changed
// record and a disabled type; every wall kind, powered or not, in the mover's cell and
// around it; the three edge modes, the mover near the field's borders, levelling on and
// off; positions and velocities at and beside the rounding boundaries and the speed of
// two. The move with the fused turn (MoveByVelocity) and by the plain rule alone changes
// the same pixels, records, charges and generator, bit for bit.
TEST_F(FastPaths, FusedTurnOfPlainMoversMovesAsThePlainRule)
{
	std::unique_ptr<Simulation> plain = MakeSimulation();
	RandomGenerator layout;
	layout.s0 = 0x5851F42D4C957F2Dull;
	layout.s1 = 0x14057B7EF767814Full;
	std::vector<int> kinds = EnabledElements(*sim);
	const int disabled = FirstDisabledElement(*sim);
	std::vector<int> movers;
	for (int t : kinds)
		if (sim->elements[t].Falldown)
			movers.push_back(t);
	// A few movers of the other rules, which the fused turn must leave alone.
	for (int t : { PT_DMND, PT_PHOT, PT_STKM, PT_NEUT, PT_GOLD })
		movers.push_back(t);
	const float ULP = 1.0f / (1 << 23);
	const float fractions[] = { 0.0f, -0.5f, -0.5f + ULP, 0.5f - ULP / 2, 0.25f, -0.25f, 0.4f };
	const float speeds[] = { 0.0f, 0.5f, 0.5f - ULP / 2, 0.5f + ULP, 1.0f, 1.5f, 1.5f - ULP, 1.5f + ULP, 2.0f - ULP,
		2.0f, 0.01f, 0.011f };
	long moved = 0;
	for (int round = 0; round < 20000 && !Enough(); ++round)
	{
		// Where the mover stands: mostly inside, sometimes by a border.
		const bool border = layout.Trial(1, 8);
		const int x = border ? (layout.Trial(1, 2) ? layout.InRange(0, 6) : XRES - 1 - layout.InRange(0, 6))
							 : layout.InRange(40, XRES - 41);
		const int y = border ? (layout.Trial(1, 2) ? layout.InRange(0, 6) : YRES - 1 - layout.InRange(0, 6))
							 : layout.InRange(10, YRES - 11);
		const int edgeMode = layout.InRange(0, 2);
		const int equalisation = layout.Trial(1, 4);
		const int gravityMode = layout.Trial(1, 6) ? layout.InRange(1, 2) : 0;
		const int t = movers[layout.InRange(0, int(movers.size()) - 1)];
		const int sameShare = layout.InRange(0, 5);
		const RandomGenerator build = layout;
		// Making particles draws from the generators too.
		const RandomGenerator shared = SharedRandom();
		const RandomGenerator global = GlobalRandom();
		int mover[2] = { -1, -1 };
		std::vector<int> created[2];
		for (int copy = 0; copy < 2; ++copy)
		{
			Simulation &s = copy ? *plain : *sim;
			RandomGenerator mix = build;
			SharedRandom() = shared;
			GlobalRandom() = global;
			s.edgeMode = edgeMode;
			s.waterEqualisation = equalisation;
			s.gravityMode = gravityMode;
			for (int py = std::max(y - 4, 0); py <= std::min(y + 4, YRES - 1); ++py)
			{
				for (int px = std::max(x - 36, 0); px <= std::min(x + 36, XRES - 1); ++px)
				{
					const int roll = mix.InRange(0, 9);
					int type = 0;
					if (roll < sameShare)
						type = t;
					else if (roll < 9)
						type = kinds[mix.InRange(0, int(kinds.size()) - 1)];
					if (!type)
						continue;
					const int i = s.CreateParticle(-3, px, py, type, -1);
					if (i < 0)
						continue;
					created[copy].push_back(i);
					if (mix.Trial(1, 30))
						s.parts[i].type = mix.Trial(1, 4) ? disabled : kinds[mix.InRange(0, int(kinds.size()) - 1)];
					s.parts[i].vx = float(mix.InRange(-1, 1)) * 0.5f;
				}
			}
			for (int k = mix.InRange(0, 3); k > 0; --k)
			{
				const int cx = std::clamp(x / CELL + mix.InRange(-2, 2), 0, XCELLS - 1);
				const int cy = std::clamp(y / CELL + mix.InRange(-1, 1), 0, YCELLS - 1);
				s.walls[cy][cx] = (unsigned char)mix.InRange(1, WL_COUNT - 1);
				s.electricWalls[cy][cx] = mix.Trial(1, 2) ? (unsigned char)mix.InRange(1, 8) : 0;
			}
			if (mix.Trial(1, 3))
			{
				s.walls[y / CELL][x / CELL] = (unsigned char)(mix.Trial(1, 2) ? WL_EHOLE : mix.InRange(1, WL_COUNT - 1));
				s.electricWalls[y / CELL][x / CELL] = mix.Trial(1, 2) ? 8 : 0;
			}
			if (const unsigned r = s.pmap[y][x])
				s.RemoveParticle(ID(r));
			if (const unsigned r = s.photons[y][x])
				s.RemoveParticle(ID(r));
			const int i = s.CreateParticle(-3, x, y, t, -1);
			mover[copy] = i;
			if (i < 0)
				continue;
			ParticleRecord &part = s.parts[i];
			part.x = float(x) + fractions[mix.InRange(0, int(std::size(fractions)) - 1)];
			part.y = float(y) + fractions[mix.InRange(0, int(std::size(fractions)) - 1)];
			part.vx = speeds[mix.InRange(0, int(std::size(speeds)) - 1)] * float(mix.InRange(-1, 1));
			part.vy = speeds[mix.InRange(0, int(std::size(speeds)) - 1)] * (mix.Trial(1, 5) ? -1.0f : 1.0f);
			if (mix.Trial(1, 8))
				part.vx = mix.NextUnitFloat() * 5.0f - 2.5f;
			part.tmp = mix.InRange(0, 200);
			part.tmp2 = mix.Trial(1, 2) ? 1000 : 0;
			if (mix.Trial(1, 3))
				part.flags |= FLAG_STAGNANT;
			if (!copy)
				layout = mix;
		}
		if (mover[0] >= 0 && mover[0] == mover[1])
		{
			const int i = mover[0];
			const int otherNeighbours = layout.InRange(0, 8);
			const float gX = gravityMode ? layout.NextUnitFloat() - 0.5f : 0.0f;
			const float gY = gravityMode ? layout.NextUnitFloat() - 0.5f : 0.2f;
			const std::vector<int> ids = MoveState::Around(*sim, x, y);
			const MoveState before = MoveState::Of(*sim, x, y, ids);
			const RandomGenerator start = SharedRandom();
			MoveByVelocity(*sim, i, t, x, y, otherNeighbours, gX, gY);
			const MoveState fused = MoveState::Of(*sim, x, y, ids);
			SharedRandom() = start;
			MoveByVelocityPlainly(*plain, i, t, x, y, otherNeighbours, gX, gY);
			const MoveState byRule = MoveState::Of(*plain, x, y, ids);
			moved += !(fused == before);
			if (!(fused == byRule))
			{
				ADD_FAILURE() << "round " << round << ": " << sim->elements[t].Name.c_str() << " at " << x << "," << y
							  << " (edge " << edgeMode << ", levelling " << equalisation << ", gravity " << gravityMode
							  << ") moves otherwise by the fused turn";
				++failures;
			}
		}
		else if (mover[0] != mover[1])
		{
			ADD_FAILURE() << "round " << round << ": the two layouts differ";
			++failures;
		}
		// Clear both for the next layout.
		for (Simulation *s : { sim.get(), plain.get() })
		{
			for (int py = std::max(y - 4, 0); py <= std::min(y + 4, YRES - 1); ++py)
			{
				for (int px = std::max(x - 40, 0); px <= std::min(x + 40, XRES - 1); ++px)
				{
					if (const unsigned r = s->pmap[py][px])
						s->RemoveParticle(ID(r));
					if (const unsigned r = s->photons[py][px])
						s->RemoveParticle(ID(r));
				}
			}
			// Records changed alone, off the map.
			for (const int i : created[s == plain.get()])
				if (s->parts[i].type)
					s->RemoveParticle(i);
			WallBox(*s, std::max(x - 40, 0), std::max(y - 8, 0), std::min(x + 40, XRES - 1), std::min(y + 8, YRES - 1), WL_ERASE);
			for (int cy = 0; cy < YCELLS; ++cy)
				for (int cx = 0; cx < XCELLS; ++cx)
					s->electricWalls[cy][cx] = 0;
		}
	}
	EXPECT_GT(moved, 10000);
}

// --- The neighbour tally and convection by lanes ------------------------------------

// Every pattern of empty, own and other neighbours, each word with high index bits and
// other types whose low bits or saturated lanes could pass for the own type.
TEST_F(FastPaths, NeighbourTallyByLanesCountsAsOneByOne)
{
	constexpr int X = 10;
	constexpr int Y0 = 10;
	const int offsets[8][2] = { { -1, -1 }, { 0, -1 }, { 1, -1 }, { -1, 0 }, { 1, 0 }, { -1, 1 }, { 0, 1 }, { 1, 1 } };
	for (int t : { 1, 2, PT_WATR, PT_SAND, 255, 256, 257, PT_NUM - 1 })
	{
		const unsigned othersOf[] = { PMAP(77, (t + 1) % PT_NUM), PMAP(NUM_PARTS - 1, t ^ 256), PMAP(3, (t + 256) % PT_NUM) };
		int pattern[8] = {};
		for (int code = 0; code < 6561; ++code)
		{
			int c = code;
			for (int k = 0; k < 8; ++k, c /= 3)
				pattern[k] = c % 3;
			for (const unsigned other : othersOf)
			{
				for (int k = 0; k < 8; ++k)
				{
					const unsigned word = pattern[k] == 0 ? 0u : pattern[k] == 1 ? PMAP(1000 + k, t) : other;
					sim->pmap[Y0 + offsets[k][1]][X + offsets[k][0]] = word;
				}
				sim->pmap[Y0][X] = PMAP(5, t);
				const NeighbourTally plain = TallyNeighboursOneByOne(sim->pmap, X, Y0, t);
				const NeighbourTally byLanes = TallyNeighboursByLanes(sim->pmap, X, Y0, t);
				if (!(plain == byLanes))
				{
					ADD_FAILURE() << "type " << t << ", pattern " << code << ": by lanes " << byLanes.surroundSpace << "/"
								  << byLanes.otherNeighbours << ", one by one " << plain.surroundSpace << "/"
								  << plain.otherNeighbours;
					if (++failures >= FAILURES_SHOWN)
						return;
				}
			}
		}
	}
}

// Every pair of temperatures from a set with equal, neighbouring, signed zero, infinite
// and NaN values, for the same liquid above or anything else, plain and as GEL with its
// trial either way: the same temperatures, bit for bit, and the same trials drawn.
TEST_F(FastPaths, ConvectionByLanesTradesAsOneByOne)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	const float temps[] = { 0.0f, -0.0f, 1.0f, std::nextafter(1.0f, 2.0f), 295.15f, 99999.0f, -5.0f, inf, -inf, nan,
		std::numeric_limits<float>::denorm_min() };
	auto bits = [](float f) { return std::bit_cast<unsigned>(f); };
	for (float upperTemp : temps)
	{
		for (float ownTemp : temps)
		{
			for (bool same : { false, true })
			{
				for (int gel = 0; gel < 3; ++gel) // not GEL, GEL whose trial fails, GEL whose trial passes
				{
					float plainUpper = upperTemp, plainOwn = ownTemp;
					float laneUpper = upperTemp, laneOwn = ownTemp;
					int plainDraws = 0, laneDraws = 0;
					WarmerLiquidRisesOneByOne(same ? &plainUpper : nullptr, &plainOwn, gel != 0, [&] {
						++plainDraws;
						return gel == 2;
					});
					WarmerLiquidRisesByLanes(same ? &laneUpper : &laneOwn, &laneOwn, gel != 0, [&] {
						++laneDraws;
						return gel == 2;
					});
					EXPECT_EQ(bits(plainUpper), bits(laneUpper)) << upperTemp << " over " << ownTemp << ", same " << same;
					EXPECT_EQ(bits(plainOwn), bits(laneOwn)) << upperTemp << " over " << ownTemp << ", same " << same;
					EXPECT_EQ(plainDraws, laneDraws) << upperTemp << " over " << ownTemp << ", same " << same;
				}
			}
		}
	}
}
}
