// The particle pass of a frame: the per-pixel stack lists first, then every particle's
// turn (walls, forces, heat, changes of state, its element's behaviour, movement).
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include "core/RandomGenerator.h"
#include "simulation/ElementUpdateHook.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/FastPaths.h"
#include "simulation/private/PassCaches.h"
#include "simulation/private/StackLists.h"

namespace
{
// A little over a row ahead of the particle whose turn it is.
constexpr int PREFETCH_AHEAD = XRES + 24;
// How many turns ahead the map words around a particle's pixel are fetched, and how
// many ahead the records those words name: the second needs the first to have arrived.
constexpr int MAP_WORDS_AHEAD = 16;
constexpr int NEIGHBOURS_AHEAD = 8;

// What the turn asks of an element number itself, whatever its record says.
enum : unsigned char
{
	FIGURE = 1, // STKM, STKM2, FIGH
	CONDUCTION_RULE = 2, // an exception in the conduction rules; everything else conducts plainly
	CARRIES_MATERIAL = 4, // may update as the element its ctype names
};

constexpr std::array<unsigned char, PT_NUM> MakeIdentityTable()
{
	std::array<unsigned char, PT_NUM> table{};
	for (int t : { PT_STKM, PT_STKM2, PT_FIGH })
		table[t] |= FIGURE;
	for (int t : { PT_HSWC, PT_FILT, PT_BIZR, PT_BIZRG, PT_BRAY, PT_PHOT, PT_ELEC, PT_DEUT })
		table[t] |= CONDUCTION_RULE;
	for (int t : { PT_GASEOUS, PT_SOLID, PT_PLSM, PT_LAVA, PT_LIQUID })
		table[t] |= CARRIES_MATERIAL;
	return table;
}
// A table, not a chain of comparisons: several steps of every turn ask it.
constexpr std::array<unsigned char, PT_NUM> identityOf = MakeIdentityTable();

bool IsFigure(int t)
{
	return identityOf[t] & FIGURE;
}

bool HasConductionRule(int t)
{
	return identityOf[t] & CONDUCTION_RULE;
}

// Whether particle a (type t) and its neighbour b (type n) may share heat, for the
// pairs with a rule of their own.
bool MayConduct(int t, const ParticleRecord &a, int n, const ParticleRecord &b)
{
	if (n == PT_HSWC && b.life != 10)
		return false;
	if (t == PT_FILT && (n == PT_BIZR || n == PT_BIZRG || n == PT_BRAY))
		return false;
	if (n == PT_FILT && (t == PT_BRAY || t == PT_PHOT || t == PT_BIZR || t == PT_BIZRG))
		return false;
	if ((t == PT_FILT && n == PT_HSWC && b.tmp == 1) || (n == PT_FILT && t == PT_HSWC && a.tmp == 1))
		return false;
	if ((t == PT_ELEC && n == PT_DEUT) || (t == PT_DEUT && n == PT_ELEC))
		return false;
	return true;
}

// A chance numerator of the heat trial from a weight that particle data (GEL's tmp)
// may make enormous; the trial treats anything from 250 up as certain.
int TrialNumerator(float weight)
{
	if (!(weight > -1.0f))
		return -1;
	return weight < 251.0f ? int(weight) : 251;
}

// A conductor looks at the cell its pixel borders on: by the pixel's place p within its
// cell along one axis, the step from its own cell.
constexpr int BorderStep(int p)
{
	return p == 0 ? -1 : p == CELL - 1 ? 1 : 0;
}

// That cell as an offset from the conductor's own flat cell index, by the pixel's place
// (y % CELL) * CELL + x % CELL.
constexpr std::array<int, CELL * CELL> borderCellOffset = [] {
	std::array<int, CELL * CELL> table{};
	for (int py = 0; py < CELL; ++py)
		for (int px = 0; px < CELL; ++px)
			table[py * CELL + px] = BorderStep(py) * XCELLS + BorderStep(px);
	return table;
}();

bool IsSolid(const Element &element)
{
	return element.Properties & TYPE_SOLID;
}

// The optional steps of a turn, as a TurnPlan names those that can apply to an element.
enum : unsigned
{
	STEP_SOLID = 1u << 0, // anchored unless loosened; may support and block air
	STEP_FIGURE = 1u << 1,
	STEP_SPONGE = 1u << 3, // keeps its speed while movable
	STEP_DIFFUSES = 1u << 4,
	STEP_CONVECTS = 1u << 5, // a liquid
	STEP_GEL = 1u << 6, // its tmp scales its heat trial and convection
	STEP_HEAT_SWITCH = 1u << 7, // shares heat only with life 10
	STEP_AMBIENT_HEAT = 1u << 8,
	STEP_CONDUCTION_RULE = 1u << 9,
	STEP_CONDUCTOR = 1u << 10, // a conductor or a spark
	STEP_EXPLODES_BY_PRESSURE = 1u << 11,
	STEP_PRESSURE_STATES = 1u << 12,
	STEP_LIFE = 1u << 13, // cools by itself
	STEP_PLASMA = 1u << 14,
	STEP_CARRIES_MATERIAL = 1u << 15,
};

// Particle j's pixel a few turns before its turn, or false when its turn will not get as
// far as reading its neighbours. A guess only: the turns in between may move it.
bool PixelAhead(const Simulation &sim, int j, int &x, int &y)
{
	return j < NUM_PARTS && PixelInUpdateArea(sim.parts[j], x, y);
}

// The three rows of map words around particle j's pixel.
void FetchMapWordsAhead(const Simulation &sim, int j)
{
	int x, y;
	if (!PixelAhead(sim, j, x, y))
		return;
	lanes::FetchEarly(&sim.pmap[y - 1][x - 1]);
	lanes::FetchEarly(&sim.pmap[y][x - 1]);
	lanes::FetchEarly(&sim.pmap[y + 1][x - 1]);
}

// The records of the particles around particle j's pixel, which its heat exchange and
// its movement read: once particles have moved, they lie scattered over the array. An
// empty pixel names particle 0, which costs nothing to fetch again.
void FetchNeighbourRecordsAhead(const Simulation &sim, int j)
{
	int x, y;
	if (!PixelAhead(sim, j, x, y))
		return;
	const ParticleRecord *parts = sim.parts;
	for (int dy = -1; dy <= 1; ++dy)
	{
		const unsigned *row = &sim.pmap[y + dy][x - 1];
		lanes::FetchEarly(&parts[ID(row[0])]);
		lanes::FetchEarly(&parts[ID(row[1])]);
		lanes::FetchEarly(&parts[ID(row[2])]);
	}
}

void UpdateStackLists(Simulation &sim, int start, int end)
{
	const int stamp = sim.frameStamp;
	StackHead *const heads = &sim.stackHeads[0][0];
	// Once particles have moved, the heads of their pixels lie scattered over the map.
	using Ahead = PixelsAhead<32>;
	Ahead ahead;
	auto fetchHead = [heads](unsigned at) { lanes::FetchEarly(heads + at); };
	ahead.Start(sim.parts, start, fetchHead);
	// Only the removal and the creation below move highestIndex: read again after them.
	// They may change particles ahead too: the pixels are found again after them.
	int last = std::min(end, sim.highestIndex);
	for (int i = start; i <= last; ++i)
	{
		const unsigned at = ahead.Next(sim.parts, i, fetchHead);
		const int t = sim.parts[i].type;
		// A particle off the field has no pixel to list it under; its own turn removes it.
		if (!t || at == Ahead::OFF_FIELD || !IsElementNumber(t))
			continue;

		if (t == PT_NBHL)
		{
			NbhlTally &tally = (&sim.nbhlTallies[0][0])[at];
			if (tally.stamp != stamp)
				tally = { stamp, 0 };
			sim.nbhlTallyStamp = stamp;
			if (tally.count)
			{
				// The pixel keeps its first NBHL, and its tally with it.
				const int count = tally.count;
				sim.RemoveParticle(i);
				tally.count = count;
				last = std::min(end, sim.highestIndex);
				ahead.Start(sim.parts, i + 1, fetchHead);
				continue;
			}
			tally.count = 1;
		}

		const StackHead &head = ListOnPixel(sim, i, at, stamp);
		// Once is enough: re-creating the NBHL for every further particle would count
		// it again in the tally each time.
		if (head.count + 1 > STACK_LIMIT && sim.parts[head.first].type != PT_NBHL)
		{
			sim.CreateParticle(head.first, int(at % XRES), int(at / XRES), PT_NBHL, -1);
			last = std::min(end, sim.highestIndex);
			ahead.Start(sim.parts, i + 1, fetchHead);
		}
	}
}

// One particle's turn in the pass, step by step; each step that can end the turn
// returns false when it did.
class ParticleTurn
{
public:
	ParticleTurn(Simulation &sim, int i, RandomGenerator &random) : sim(sim), part(sim.parts[i]), i(i), random(random)
	{
	}

	void Run();

private:
	// Border, stacking and walls: whether the particle takes part in this pass at all.
	bool Admit();
	// Air drag, gravity, loss, advection and diffusion.
	void ApplyForces();
	void ReadNeighbours();
	bool ExchangeHeat();
	// Heat without any exchange this frame: the cell counts towards blocking ambient heat.
	void KeepHeat();
	void ShareAmbientHeat();
	void Conduct();
	bool PowerConductor();
	bool CatchFireUnderPressure();
	bool ChangeStateByPressure();
	void SupportAndBlockAir();
	void ReleasePendingPressure();
	bool Behave();
	// After a hook or an update: the particle's pixel again, removed when it left the area.
	[[gnu::always_inline]] inline bool Reposition();
	// The particle became element n by a change of state.
	void Became(int n)
	{
		t = n;
		plan = &TurnPlanOf(sim, n);
		steps = plan->steps;
	}
	bool Has(unsigned step) const
	{
		return steps & step;
	}
	// Found when a step needs it: most turns never do.
	const Element &Record() const
	{
		return sim.elements[t];
	}
	// The turn's cell in a per-cell map: one index serves every map, whose rows follow
	// one another.
	template<class T>
	static T &AtCell(T (*map)[XCELLS], int index)
	{
		// Through a plain element pointer: indexing the first row past its end would
		// tell the compiler a bound that is not there.
		return reinterpret_cast<T *>(map)[index];
	}
	template<class T>
	T &Cell(T (*map)[XCELLS]) const
	{
		return AtCell(map, cell);
	}
	double GravityPressure() const
	{
		return std::fabs(double(Cell(sim.forceX))) + std::fabs(double(Cell(sim.forceY)));
	}

	Simulation &sim;
	ParticleRecord &part;
	const int i;
	RandomGenerator &random;
	// Left unset: Admit, ApplyForces and ReadNeighbours write them, in this order, before
	// any step reads them, and zeroing them first still costs every turn.
	int t;
	const TurnPlan *plan;
	// The plan's steps, held apart: a store through the particle's record could change
	// the plan for all the compiler knows, and each test would load them again.
	unsigned steps;
	int x;
	int y;
	int cx;
	int cy;
	int cell; // cy * XCELLS + cx
	float gX;
	float gY;
	int surroundSpace;
	int otherNeighbours;
	// Set by a plain change of state: the particle does not move in this pass.
	bool changedState = false;
};

bool ParticleTurn::Admit()
{
	t = part.type;
	if (!IsElementNumber(t))
		return false; // the next running rebuild removes it
	if (!PixelInUpdateArea(part, x, y))
	{
		sim.RemoveParticle(i);
		return false;
	}
	if (sim.nbhlTallyStamp == sim.frameStamp && t != PT_NBHL && sim.PassTally(x, y).count == 1)
	{
		sim.RemoveParticle(i);
		return false;
	}
	// Never negative here: a plain shift.
	cx = int(unsigned(x) / CELL);
	cy = int(unsigned(y) / CELL);
	cell = cy * XCELLS + cx;
	plan = &TurnPlanOf(sim, t);
	steps = plan->steps;
	const bool figure = Has(STEP_FIGURE);

	const int wall = Cell(sim.walls);
	if (wall == WL_ERASE)
		return true;
	bool passes = true;
	switch (wall)
	{
	case WL_CNDTW:
	case WL_ABSRB:
	case WL_WALL:
	case WL_AIR:
		passes = figure;
		break;
	case WL_LIQD:
		passes = figure || (Record().Properties & TYPE_LIQUID);
		break;
	case WL_POWDR:
		passes = figure || (Record().Properties & TYPE_PART);
		break;
	case WL_GAS:
		passes = figure || (Record().Properties & TYPE_GAS);
		break;
	case WL_ENRGY:
		passes = figure || (Record().Properties & TYPE_ENERGY);
		break;
	case WL_EWALL:
		passes = figure || Cell(sim.electricWalls);
		break;
	case WL_DTECT:
		passes = t != PT_METL && t != PT_SPRK;
		if (passes && Cell(sim.electricWalls) <= 7)
			sim.ElectrifyWallRegion(cx, cy);
		break;
	case WL_STASIS:
		// Frozen in time: no update of any kind.
		if (Cell(sim.electricWalls) <= 7)
			return false;
		break;
	}
	if (!passes)
		sim.RemoveParticle(i);
	return passes;
}

void ParticleTurn::ApplyForces()
{
	const bool anchored = Has(STEP_SOLID) && part.tmp2 <= 999;
	// In locals, stored once: each store to the air or the record would otherwise make
	// the compiler load the other values again. The plan's values too, read together:
	// its address is not kept between the steps.
	const TurnPlan &turnPlan = *plan;
	const float airLoss = turnPlan.airLoss;
	const float airDrag = turnPlan.airDrag;
	const float gravity = turnPlan.gravity;
	const float forceSign = turnPlan.forceSign;
	const float loss = turnPlan.loss;
	const float advection = turnPlan.advection;
	float vx = part.vx;
	float vy = part.vy;
	float &airX = Cell(sim.velocityX);
	float &airY = Cell(sim.velocityY);
	float ax = airX;
	float ay = airY;
	if (!anchored)
	{
		ax = ax * airLoss + airDrag * vx;
		ay = ay * airLoss + airDrag * vy;
		airX = ax;
		airY = ay;
	}
	ModeGravity(sim.gravityMode, gravity, x, y, gX, gY);
	if (!anchored && !Has(STEP_FIGURE))
	{
		gX += forceSign * Cell(sim.forceX);
		gY += forceSign * Cell(sim.forceY);
	}
	if (!Has(STEP_SPONGE) || !(part.flags & FLAG_MOVABLE))
	{
		vx *= loss;
		vy *= loss;
	}
	if (!anchored)
	{
		vx += ax * advection + gX;
		vy += ay * advection + gY;
	}

	if (Has(STEP_DIFFUSES))
	{
		part.temp = ClampTemperature(part.temp);
		const float spread = std::sqrt(0.5f * part.temp + 0.01f) * turnPlan.diffusion * 0.07071068f;
		vx += (2.0f * random.NextUnitFloat() - 1.0f) * spread;
		vy += (2.0f * random.NextUnitFloat() - 1.0f) * spread;
	}
	part.vx = vx;
	part.vy = vy;
}

void ParticleTurn::ReadNeighbours()
{
	const NeighbourTally tally = TallyNeighbours(sim.pmap, x, y, t);
	surroundSpace = tally.surroundSpace;
	otherNeighbours = tally.otherNeighbours;
}

bool ParticleTurn::ExchangeHeat()
{
	if (Has(STEP_CONVECTS))
	{
		// Convection: warmer liquid rises through the same liquid two rows up.
		const unsigned above = sim.pmap[y - 2][x];
		auto gelTrial = [this] { return float(part.tmp) * 2.55f > float(random.InRange(0, 254) + 1); };
		if constexpr (PLAIN_RULES)
		{
			float *upper = TYP(above) == t ? &sim.parts[ID(above)].temp : nullptr;
			WarmerLiquidRisesOneByOne(upper, &part.temp, Has(STEP_GEL), gelTrial);
		}
		else
		{
			// Whether the pixel holds the same liquid follows the random mix: by a select,
			// any other pixel leaves the particle to compare with itself, and its record
			// is the one already at hand.
			const int sameLiquid = -int(TYP(above) == t);
			const int source = i ^ ((ID(above) ^ i) & sameLiquid);
			WarmerLiquidRisesByLanes(&sim.parts[source].temp, &part.temp, Has(STEP_GEL), gelTrial);
		}
	}

	bool exchanged = false;
	if (!Has(STEP_HEAT_SWITCH) || part.life == 10)
	{
		const int numerator = Has(STEP_GEL) ? TrialNumerator(float(Record().HeatConduct) * (float(part.tmp) * 2.55f)) :
			plan->heatNumerator;
		exchanged = random.Trial(numerator, 250);
	}
	if (!exchanged)
	{
		KeepHeat();
		return true;
	}
	if (sim.ambientHeat && Has(STEP_AMBIENT_HEAT))
		ShareAmbientHeat();
	Conduct();

	// Most particles are far from any change of state: proven here without the rules.
	const float temp = part.temp;
	const float adjusted = temp - 2.0f * Cell(sim.pressure);
	if (!PLAIN_RULES && plan->IsStill(temp, adjusted))
		return true;

	// Through a copy: a turn member whose address escapes keeps every member in memory.
	int type = t;
	const StateChangeResult outcome = ChangeStateByTemperature(sim, i, x, y, type);
	t = type;
	if (outcome == StateChangeResult::Removed)
		return false;
	changedState = outcome == StateChangeResult::Changed;
	Became(t);
	return true;
}

void ParticleTurn::KeepHeat()
{
	unsigned char &heatBlock = Cell(sim.airGrid->heatBlockMap);
	heatBlock = (unsigned char)(heatBlock + !(heatBlock & 8));
	part.temp = ClampTemperature(part.temp);
}

void ParticleTurn::ShareAmbientHeat()
{
	float &cellHeat = Cell(sim.ambientHeatMap);
	double dh = (double(cellHeat) - double(part.temp)) * 0.04;
	dh = std::clamp(dh, -99999.0, 99999.0);
	int shareOf = t;
	if ((t == PT_LAVA || t == PT_GASEOUS || t == PT_LIQUID || t == PT_PLSM) && sim.IsEnabledElement(part.ctype))
		shareOf = part.ctype;
	part.temp = float(double(part.temp) + double(sim.elements[shareOf].AmbientHeatShare) * dh);
	cellHeat = float(double(cellHeat) - dh);
}

void ParticleTurn::Conduct()
{
	// Bits of heatShareClass that send a pair to its rules.
	const unsigned ruleBits = Has(STEP_CONDUCTION_RULE) ? 3 : 2;
	const unsigned char *shareClass = CachesOf(sim).heatShareClass;
	// The neighbourhood is as ReadNeighbours found it: nothing since has moved a particle.
	const PositionMap *pmap = sim.pmap;
	ParticleRecord *parts = sim.parts;
	int memberCount = 0;
	float sum = part.temp;
	// Where the mean goes for each neighbour: its particle's temperature, or a scratch
	// word for one that keeps its heat. Neighbours are distinct pixels, so distinct
	// particles, and the writes may go in any order.
	float kept = 0.0f;
	float *share[8];
	// Free of branches on the neighbourhood, whose pattern no predictor learns: an empty
	// pixel names particle 0 and element 0, which are only read. The sum keeps this order.
	auto consider = [&](int k, unsigned r) {
		const int n = TYP(r);
		ParticleRecord &other = parts[ID(r)];
		const unsigned c = shareClass[n];
		bool takes = c != 0;
		if (__builtin_expect((c & ruleBits) != 0, 0))
			takes = r != 0 && MayConduct(t, part, n, other);
		memberCount += takes;
		sum += takes ? other.temp : 0.0f;
		share[k] = takes ? &other.temp : &kept;
	};
	consider(0, pmap[y - 1][x - 1]);
	consider(1, pmap[y][x - 1]);
	consider(2, pmap[y + 1][x - 1]);
	consider(3, pmap[y - 1][x]);
	consider(4, pmap[y + 1][x]);
	consider(5, pmap[y - 1][x + 1]);
	consider(6, pmap[y][x + 1]);
	consider(7, pmap[y + 1][x + 1]);
	const float mean = ClampTemperature(sum / float(memberCount + 1));
	part.temp = mean;
#pragma GCC unroll 8
	for (float *target : share)
		*target = mean;
}

bool ParticleTurn::PowerConductor()
{
	if (!Has(STEP_CONDUCTOR))
		return true;
	// Only an idle conductor takes the charge of a wall.
	if (t != PT_SPRK && part.life)
		return true;
	const int px = int(unsigned(x) % CELL);
	const int py = int(unsigned(y) % CELL);
	const int bordered = cell + borderCellOffset[py * CELL + px];
	if (t == PT_SPRK)
	{
		const int nx = cx + BorderStep(px);
		const int ny = cy + BorderStep(py);
		switch (sim.walls[ny][nx])
		{
		case WL_CNDTW:
		case WL_EWALL:
		case WL_DTECT:
		case WL_LIQD:
		case WL_CNDTR:
		case WL_EHOLE:
			sim.ElectrifyWallRegion(nx, ny);
			break;
		}
		return true;
	}
	if (AtCell(sim.electricWalls, bordered) != 12 || Cell(sim.walls) == WL_STASIS)
		return true;
	const int former = t;
	if (sim.ChangeType(i, x, y, PT_SPRK))
		return false;
	part.ctype = former;
	part.life = 4;
	Became(PT_SPRK);
	return true;
}

bool ParticleTurn::CatchFireUnderPressure()
{
	if (!Has(STEP_EXPLODES_BY_PRESSURE) || !(Cell(sim.pressure) > 2.5f))
		return true;
	part.life = random.InRange(180, 259);
	part.temp = ClampTemperature(sim.elements[PT_FIRE].Temperature + float(Record().Flammable));
	if (sim.ChangeType(i, x, y, PT_FIRE))
		return false;
	Became(PT_FIRE);
	Cell(sim.pressure) += 0.5f;
	return true;
}

bool ParticleTurn::ChangeStateByPressure()
{
	if (!Has(STEP_PRESSURE_STATES))
		return true;
	const Element &element = Record();
	const int high = element.HighPressureTransition;
	const int low = element.LowPressureTransition;
	const bool highSet = IsTransitionTarget(high);
	const bool lowSet = IsTransitionTarget(low);
	if (!highSet && !lowSet)
		return true;
	// Strong Newtonian gravity counts as pressure.
	const double g = GravityPressure();
	const float p = Cell(sim.pressure);
	int target = NO_TRANSITION;
	bool byGravity = false;
	if (highSet && p > element.HighPressure)
		target = high;
	else if (lowSet && p < element.LowPressure && double(element.LowPressure) * 0.25 >= g)
		target = low;
	else if (highSet && g > double(element.HighPressure) * 0.25)
	{
		target = high;
		byGravity = true;
	}
	if (target == SPECIAL_TRANSITION)
	{
		target = NO_TRANSITION;
		if (t == PT_BMTL && (byGravity ? g > 0.625 || (g > 0.25 && part.tmp == 1) : p > 2.5f || part.tmp == 1))
			target = PT_BRMT;
	}
	if (target == NO_TRANSITION)
		return true;
	if (!target)
	{
		sim.RemoveParticle(i);
		return false;
	}
	part.life = 0;
	if (sim.ChangeType(i, x, y, target))
		return false;
	if (target == PT_FIRE)
		part.life = random.InRange(120, 169);
	Became(target);
	changedState = true;
	return true;
}

void ParticleTurn::SupportAndBlockAir()
{
	if (!Has(STEP_SOLID) || part.tmp2 > 999)
		return;
	const Element &element = Record();
	bool holds = true;
	if (element.StructuralStrength > 0.0f)
	{
		// tmp2 is the running sum, so the particle meets itself with it mid-scan.
		part.tmp2 = 0;
		for (int dy = -1; dy <= 1; ++dy)
		{
			for (int dx = -1; dx <= 1; ++dx)
			{
				const unsigned r = sim.pmap[y + dy][x + dx];
				if (!r)
					continue;
				const Element &other = sim.elements[TYP(r)];
				if (IsSolid(other) && sim.parts[ID(r)].tmp2 <= 999)
					part.tmp2 = int(float(part.tmp2) + other.StructuralStrength);
			}
		}
		part.tmp2 = int(double(part.tmp2) * 0.222222);
		if (element.Breakable)
		{
			const double dpx = double(sim.pressure[cy][cx + 1]) - double(sim.pressure[cy][cx - 1]);
			const double dpy = double(sim.pressure[cy + 1][cx]) - double(sim.pressure[cy - 1][cx]);
			if (std::sqrt(dpx * dpx + dpy * dpy) + GravityPressure() > double(part.tmp2))
			{
				part.tmp2 = 1000; // broken loose
				holds = false;
			}
		}
	}
	if (holds && !Cell(sim.airGrid->airBlockMap) && element.BlocksAir && ++Cell(sim.blockingCount) > 1)
		Cell(sim.airGrid->airBlockMap) = 1;
}

void ParticleTurn::ReleasePendingPressure()
{
	float &pending = sim.pendingPressure[i];
	if (pending != 0.0f && !Cell(sim.walls))
	{
		Cell(sim.pressure) += pending;
		pending = 0.0f;
	}
}

bool ParticleTurn::Reposition()
{
	if (PixelInUpdateArea(part, x, y))
		return true;
	sim.RemoveParticle(i);
	return false;
}

bool ParticleTurn::Behave()
{
	if (Has(STEP_PLASMA))
		sim.UpdatePlasmaExtra(i);
	const ScriptElementUpdates &scripts = sim.hooks.scriptUpdates;
	auto runHook = [&](int type) {
		return !scripts.hook(&sim, i, x, y, surroundSpace, otherNeighbours, sim.parts, sim.pmap) &&
			part.type == type && Reposition();
	};
	if (scripts.hook && scripts.modes[t] == SCRIPT_UPDATE_BEFORE && !runHook(t))
		return false;

	int owner = t;
	if (Has(STEP_CARRIES_MATERIAL) && sim.IsEnabledElement(part.ctype) && sim.elements[part.ctype].UpdateAsCtype)
		owner = part.ctype;
	if (const ElementUpdateFn update = sim.elements[owner].Update; update && scripts.modes[owner] != SCRIPT_UPDATE_REPLACE)
	{
		if (update(&sim, i, x, y, surroundSpace, otherNeighbours, sim.parts, sim.pmap))
			return false;
		// Several updates remove or retype their own particle and still return 0.
		if (!part.type)
			return false;
		if (t == PT_WARP && !Reposition())
			return false;
	}
	const int now = part.type;
	if (scripts.hook && IsElementNumber(now) && scripts.modes[now] != SCRIPT_UPDATE_NONE &&
		scripts.modes[now] != SCRIPT_UPDATE_BEFORE && !runHook(now))
		return false;
	if (sim.legacyMode)
		Element::LegacyModeUpdate(&sim, i, x, y, surroundSpace, otherNeighbours, sim.parts, sim.pmap);
	return true;
}

void ParticleTurn::Run()
{
	if (!Admit())
		return;
	ApplyForces();
	ReadNeighbours();
	if (!sim.legacyMode && !ExchangeHeat())
		return;
	// Only a step that applies can change the element, so an element for which none of
	// these applies passes them all with one test.
	if (Has(STEP_LIFE | STEP_CONDUCTOR | STEP_EXPLODES_BY_PRESSURE | STEP_PRESSURE_STATES | STEP_SOLID))
	{
		if (Has(STEP_LIFE))
			part.temp = ClampTemperature(part.temp - 50.0f);
		if (!PowerConductor() || !CatchFireUnderPressure() || !ChangeStateByPressure())
			return;
		SupportAndBlockAir();
	}
	ReleasePendingPressure();
	if (!Behave())
		return;
	// The particle moves by the rule of the element its update was called for.
	if (part.type && !changedState)
		MoveByVelocity(sim, i, t, x, y, otherNeighbours, gX, gY);
}
}

void Simulation::UpdateParticleRange(int start, int end)
{
	if (start < 0)
		start = 0;
	if (start <= end && start <= highestIndex)
	{
		// Records may have changed since the last pass, even within one frame.
		ForgetRefusalRows(*this);
		ForgetTurnPlans(*this);
		// The map rebuild's scan may have made the lists already: this pass goes on from
		// where it stopped, when the pass covers every particle and none has been created,
		// removed or retyped since.
		int listFrom = start;
		if (scanListsStamp == frameStamp)
		{
			if (start == 0 && end >= highestIndex && scanListsEdits == particleEdits)
				listFrom = scanListsEnd;
			else
				std::fill(&stackHeads[0][0], &stackHeads[0][0] + XRES * YRES, StackHead{});
			scanListsStamp = -1;
		}
		UpdateStackLists(*this, listFrom, end);
		RandomGenerator &random = SharedRandom();
		for (int i = start; i <= end && i <= highestIndex; ++i)
		{
			// A turn reads the records of the rows around its particle, and the particles
			// are mostly in the order of their pixels: fetch those of the next row early.
			if (i + PREFETCH_AHEAD < NUM_PARTS)
				lanes::FetchEarly(&parts[i + PREFETCH_AHEAD]);
			FetchMapWordsAhead(*this, i + MAP_WORDS_AHEAD);
			FetchNeighbourRecordsAhead(*this, i + NEIGHBOURS_AHEAD);
			if (parts[i].type)
				ParticleTurn(*this, i, random).Run();
		}
	}
	if (framesToRender > 0)
		framesToRender--;
}


void ForgetTurnPlans(Simulation &sim)
{
	PassCaches &caches = CachesOf(sim);
	std::fill(std::begin(caches.turnPlanReady), std::end(caches.turnPlanReady), false);
	for (int n = 0; n < PT_NUM; ++n)
	{
		// Element 0 is what an empty pixel names: should its record conduct, the rules
		// tell the empty pixel (which keeps no heat) from a particle of type 0.
		caches.heatShareClass[n] = !sim.elements[n].HeatConduct ? 0 : HasConductionRule(n) || n == 0 ? 3 : 1;
	}
}

void BuildTurnPlan(Simulation &sim, int t)
{
	const Element &element = sim.elements[t];
	TurnPlan &plan = CachesOf(sim).turnPlans[t];
	const int properties = element.Properties;
	unsigned steps = 0;
	auto set = [&](unsigned step, bool applies) {
		if (applies)
			steps |= step;
	};
	set(STEP_SOLID, IsSolid(element));
	set(STEP_FIGURE, IsFigure(t));
	set(STEP_SPONGE, t == PT_SPNG);
	set(STEP_DIFFUSES, element.Diffusion != 0.0f);
	set(STEP_CONVECTS, properties & TYPE_LIQUID);
	set(STEP_GEL, t == PT_GEL);
	set(STEP_HEAT_SWITCH, t == PT_HSWC);
	set(STEP_AMBIENT_HEAT, !(properties & PROP_NOAMBHEAT));
	set(STEP_CONDUCTION_RULE, HasConductionRule(t));
	set(STEP_CONDUCTOR, (properties & PROP_CONDUCTS) || t == PT_SPRK);
	set(STEP_EXPLODES_BY_PRESSURE, element.Explosive & 2);
	set(STEP_PRESSURE_STATES,
		IsTransitionTarget(element.HighPressureTransition) || IsTransitionTarget(element.LowPressureTransition));
	set(STEP_LIFE, t == PT_LIFE);
	set(STEP_PLASMA, t == PT_PLSM);
	set(STEP_CARRIES_MATERIAL, identityOf[t] & CARRIES_MATERIAL);
	plan.steps = steps;
	plan.airLoss = element.AirLoss;
	plan.airDrag = element.AirDrag;
	plan.loss = element.Loss;
	// Only gases take the air's whole speed.
	plan.advection = properties & TYPE_GAS ? element.Advection : element.Advection * 0.5f;
	plan.gravity = element.Gravity;
	plan.forceSign = t == PT_ANAR ? -1.0f : 1.0f;
	plan.diffusion = element.Diffusion;
	// HeatConduct is a byte: only GEL's scale can take the weight past the trial's range.
	plan.heatNumerator = std::min(int(element.HeatConduct), 251);
	FindStillTemperatures(sim, t, plan.stillTemp, plan.stillAdjusted);
	CachesOf(sim).turnPlanReady[t] = true;
}
