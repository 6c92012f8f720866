#include <algorithm>
#include <cstring>
#include <mutex>
#include "core/DebugAssert.h"
#include "save/ElementTemperatures.h"
#include "simulation/ElementList.h"
#include "simulation/Simulation.h"
#include "simulation/private/FastPaths.h"
#include "simulation/private/PassCaches.h"
#include "simulation/private/StackLists.h"

namespace
{
template<class Map>
void Zero(Map &map)
{
	std::memset(&map, 0, sizeof(map));
}
}

namespace
{
// The reader of older saves sits below the engine and needs the elements' default
// temperatures for saves that stored none; hand them over once per process.
void InstallDefaultTemperaturesForSaves(const std::vector<Element> &defined)
{
	static std::once_flag once;
	std::call_once(once, [&defined] {
		std::vector<float> temperatures;
		temperatures.reserve(defined.size());
		for (const Element &element : defined)
			temperatures.push_back(element.Temperature);
		InstallElementTemperatures(temperatures.data(), int(temperatures.size()));
	});
}
}

Simulation::Simulation()
{
	new (passCacheStorage) PassCaches{};
	Zero(typeCounts);
	Zero(blockingCount);
	Zero(pixelCounts);

	gravityGrid = std::make_unique<GravityGrid>();
	gravityGrid->walls = walls;
	forceX = gravityGrid->forceX.get();
	forceY = gravityGrid->forceY.get();
	magnitude = gravityGrid->magnitude.get();
	mass = gravityGrid->mass.get();
	Zero(stackLinks);
	Zero(pendingPressure);
	Zero(stackHeads);
	Zero(nbhlTallies);
	Zero(previousHeat);

	airGrid = std::make_unique<AirGrid>(this);
	airGrid->walls = walls;
	airGrid->electricWalls = electricWalls;
	airGrid->fanVelocityX = fanVx;
	airGrid->fanVelocityY = fanVy;
	velocityX = airGrid->velocityX;
	velocityY = airGrid->velocityY;
	pressure = airGrid->pressure;
	ambientHeatMap = airGrid->ambientHeatMap;

	menuSections = CreateMenuSectionList();
	wallKinds = CreateWallKindList();
	std::vector<Element> defined = CreateElementList();
	for (std::size_t n = 0; n < defined.size() && n < elements.size(); ++n)
		elements[n] = defined[n];
	InstallDefaultTemperaturesForSaves(defined);
	tools = CreateToolList();
	golRules = CreateGolRuleTable();
	golTypes = CreateGolTypeList();

	stickman1.commands = stickman1.lastCommands = 0;
	stickman2.commands = stickman2.lastCommands = 0;
	BuildMoveTable();
	Clear();
	gravityGrid->RebuildMask();
}

// The grids, tools, tables, element records and signs are owned members.
Simulation::~Simulation() = default;

bool Simulation::SetElement(int t, const Element &record)
{
	if (t <= 0 || t >= PT_NUM)
		return false;
	elements[t] = record;
	// The move table reads every pair's records; the rows and plans follow the table.
	BuildMoveTable();
	ForgetTurnPlans(*this);
	return true;
}

void Simulation::Clear()
{
	debugIndex = 0;
	empFlash = 0;
	empTrigger = 0;
	signs.clear();

	Zero(walls);
	Zero(electricWalls);
	Zero(parts);
	for (int i = 0; i < NUM_PARTS - 1; ++i)
		parts[i].life = i + 1;
	parts[NUM_PARTS - 1].life = -1;
	highestIndex = 0;
	freeHead = 0;

	Zero(pmap);
	Zero(stackHeads);
	Zero(stackLinks);
	Zero(nbhlTallies);
	Zero(pendingPressure);
	Zero(previousHeat);
	Zero(fanVx);
	Zero(fanVy);
	Zero(photons);
	Zero(wireless);
	Zero(golTypeMap);
	Zero(golNeighbours);
	portalStore.Clear();
	Zero(fighters);
	Zero(typeCounts);
	recountTypes = true;
	fighterCount = 0;
	for (StickmanState *figure : { &stickman1, &stickman2 })
	{
		figure->present = 0;
		figure->rocketBoots = 0;
		figure->fan = 0;
		figure->spawnIndex = -1;
	}

	gravityGrid->Clear();
	airGrid->ClearFlow();
	airGrid->ResetAmbientHeat();

	if (edgeMode == 1)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			walls[0][x] = WL_WALL;
			walls[YCELLS - 1][x] = WL_WALL;
		}
		for (int y = 1; y < YCELLS - 1; ++y)
		{
			walls[y][0] = WL_WALL;
			walls[y][XCELLS - 1] = WL_WALL;
		}
	}
	else if (edgeMode != 2)
	{
		edgeMode = 0;
	}
}

namespace
{
// What the rebuild does with a particle of each element, decided once per rebuild
// rather than from the element record for every particle.
enum RebuildRule : unsigned char
{
	REBUILD_PHOTON = 1,     // goes into the energy map
	REBUILD_UNDER = 2,      // INVIS and FILT never hide another particle
	REBUILD_UNCOUNTED = 4,  // not in the per-pixel particle count
	REBUILD_DISABLED = 8,
	REBUILD_LIFE_DEC = 16,
	REBUILD_LIFE_KILL = 32,
	REBUILD_LIFE_KILL_DEC = 64,
};

void MakeRebuildRules(const std::array<Element, PT_NUM> &elements, unsigned char (&rules)[PT_NUM])
{
	for (int t = 0; t < PT_NUM; ++t)
	{
		const int properties = elements[t].Properties;
		unsigned char rule = 0;
		if (properties & TYPE_ENERGY)
			rule |= REBUILD_PHOTON;
		if (t == PT_INVIS || t == PT_FILT)
			rule |= REBUILD_UNDER;
		if (t == PT_THDR || t == PT_PLSM || t == PT_EMBR || t == PT_FIGH)
			rule |= REBUILD_UNCOUNTED;
		if (!elements[t].Enabled)
			rule |= REBUILD_DISABLED;
		if (properties & PROP_LIFE_DEC)
			rule |= REBUILD_LIFE_DEC;
		if (properties & PROP_LIFE_KILL)
			rule |= REBUILD_LIFE_KILL;
		if (properties & PROP_LIFE_KILL_DEC)
			rule |= REBUILD_LIFE_KILL_DEC;
		rules[t] = rule;
	}
}

bool AnyWallOf(const unsigned char (&walls)[YCELLS][XCELLS], int kind)
{
	const unsigned char *cell = &walls[0][0];
	return std::find(cell, cell + YCELLS * XCELLS, kind) != cell + YCELLS * XCELLS;
}
}

void Simulation::RebuildMaps(bool frameStep)
{
	Zero(pmap);
	Zero(pixelCounts);
	Zero(photons);

	const bool running = frameStep && (!paused || framesToRender > 0);
	const bool recount = running && recountTypes;
	// The pass's stack lists are made in this scan as well, unless the counts say that
	// the rest of the frame's start will change particles or that an NBHL may be met;
	// should they be wrong, the pass makes its lists itself.
	scanListsStamp = -1;
	const bool spawnPending = (!stickman1.present && stickman1.spawnIndex >= 0) ||
		(!stickman2.present && stickman2.spawnIndex >= 0);
	bool listing = !PLAIN_RULES && running && !spawnPending && !typeCounts[PT_NBHL] && !typeCounts[PT_LOVE] &&
		!typeCounts[PT_LOLZ] && !typeCounts[PT_LIFE];
	const bool fetchHeads = listing;
	if (recount)
		Zero(typeCounts);

	unsigned char rules[PT_NUM];
	MakeRebuildRules(elements, rules);
	// Most fields have no STASIS wall: then no particle needs its cell looked up.
	const bool stasisWalls = running && AnyWallOf(walls, WL_STASIS);

	const int scanEnd = std::min(std::max(highestIndex, 0), NUM_PARTS - 1);
	int lastFree = -1;
	int lastUsed = 0;
	// Counted in a register; nothing the scan calls reads the count.
	int live = 0;
	// The free list is rebuilt in index order; a particle removed during the scan
	// joins it in its place rather than at the head.
	auto joinFreeList = [&](int i) {
		if (lastFree < 0)
			freeHead = i;
		else
			parts[lastFree].life = i;
		lastFree = i;
	};
	auto removeDuringScan = [&](int i) {
		const int head = freeHead;
		RemoveParticle(i);
		freeHead = head;
		joinFreeList(i);
	};

	// Once particles have moved, their pixels lie scattered over the maps. A removal
	// during the scan moves no other particle, so the pixels found ahead stay true.
	using Ahead = PixelsAhead<32>;
	Ahead ahead;
	unsigned *const mapped = &pmap[0][0];
	int *const counts = &pixelCounts[0][0];
	StackHead *const heads = &stackHeads[0][0];
	auto fetchPixel = [mapped, counts, heads, fetchHeads](unsigned at) {
		lanes::FetchEarly(mapped + at);
		lanes::FetchEarly(counts + at);
		if (fetchHeads)
			lanes::FetchEarly(heads + at);
	};
	// A particle is listed once its own step of the scan is over, when it is still there.
	const int stamp = frameStamp;
	// Lists under this stamp exist while listsMade holds; listEnd: where the pass's phase goes on.
	bool listsMade = listing;
	int listEnd = scanEnd + 1;
	int pending = -1;
	unsigned pendingAt = 0;
	auto listPending = [&] {
		if (pending < 0 || !parts[pending].type)
			return;
		if (StackReachesLimit(*this, pendingAt, stamp))
		{
			// The pass's own phase goes on from here, as it turns the pixel into NBHL.
			listing = false;
			listEnd = pending;
			return;
		}
		ListOnPixel(*this, pending, pendingAt, stamp);
	};
	ahead.Start(parts, 0, fetchPixel);
	for (int i = 0; i <= scanEnd; ++i)
	{
		const unsigned at = ahead.Next(parts, i, fetchPixel);
		ParticleRecord &part = parts[i];
		const int t = part.type;
		if (!t)
		{
			joinFreeList(i);
			continue;
		}
		lastUsed = i;
		++live;

		const bool inField = at != Ahead::OFF_FIELD;
		// A type outside the element table enters no map (its bits would spill into
		// the index) and is removed by the next running rebuild.
		if (!IsElementNumber(t))
		{
			if (running)
				removeDuringScan(i);
			continue;
		}
		if (listsMade && t == PT_NBHL)
		{
			// Its tally is the pass's own phase's work, and a removal below would read the
			// lists made so far as this pass's: none are kept.
			listing = false;
			listsMade = false;
			Zero(stackHeads);
		}
		if (listing && inField)
		{
			listPending();
			pending = i;
			pendingAt = at;
		}
		const unsigned rule = rules[t];
		if (inField)
		{
			const unsigned entry = PMAP(i, t);
			if (!(rule & (REBUILD_PHOTON | REBUILD_UNDER)))
				mapped[at] = entry;
			else if (rule & REBUILD_PHOTON)
				(&photons[0][0])[at] = entry;
			// Particles may sit inside INVIS and FILT; those two never hide them.
			else if (!mapped[at])
				mapped[at] = entry;
			if (!(rule & REBUILD_UNCOUNTED))
				counts[at]++;
		}

		if (!running)
			continue;
		// Counted before any removal below, whose own decrement then cancels it.
		if (recount)
			typeCounts[t]++;
		// Most particles are neither removed nor counting down their life: nothing more
		// to do, whatever the STASIS walls.
		if (!(rule & (REBUILD_DISABLED | REBUILD_LIFE_KILL)) && part.life <= 0)
			continue;
		if (rule & REBUILD_DISABLED)
		{
			removeDuringScan(i);
			continue;
		}

		if (stasisWalls && inField)
		{
			const int cx = int(at % XRES) / CELL;
			const int cy = int(at / XRES) / CELL;
			if (walls[cy][cx] == WL_STASIS && electricWalls[cy][cx] <= 7)
				continue;
		}
		if (part.life > 0)
		{
			if ((t == PT_PLSM && part.tmp2 == 1) || part.ctype == PT_ASPR)
				continue;
			if ((rule & REBUILD_LIFE_DEC) && --part.life == 0 && (rule & (REBUILD_LIFE_KILL | REBUILD_LIFE_KILL_DEC)))
				removeDuringScan(i);
		}
		else if (rule & REBUILD_LIFE_KILL)
		{
			removeDuringScan(i);
		}
	}

	if (listing)
		listPending();
	if (listsMade)
	{
		scanListsStamp = stamp;
		scanListsEnd = listEnd;
		scanListsEdits = particleEdits;
	}

	const int afterScan = scanEnd >= NUM_PARTS - 1 ? -1 : scanEnd + 1;
	if (lastFree < 0)
		freeHead = afterScan;
	else
		parts[lastFree].life = afterScan;
	highestIndex = lastUsed;
	liveCount = live;

	if (running)
		recountTypes = false;
	VELMORA_ASSERT(MapsAndFreeListAgree());
}

bool Simulation::MapsAndFreeListAgree() const
{
	for (int y = 0; y < YRES; ++y)
	{
		for (int x = 0; x < XRES; ++x)
		{
			for (const unsigned entry : { pmap[y][x], photons[y][x] })
			{
				if (!entry)
					continue;
				const ParticleRecord &part = parts[ID(entry)];
				int px, py;
				if (ID(entry) >= NUM_PARTS || part.type != TYP(entry) || !PixelOf(part, px, py) || px != x || py != y)
					return false;
			}
		}
	}
	for (int i = freeHead, previous = -1; i >= 0 && i <= highestIndex; previous = i, i = parts[i].life)
	{
		if (i <= previous || parts[i].type)
			return false;
	}
	return true;
}

void Simulation::AddPressure(int index, int cellX, int cellY, float amount)
{
	if (cellX < 0 || cellX >= XCELLS || cellY < 0 || cellY >= YCELLS)
		return;
	if (walls[cellY][cellX])
	{
		if (index >= 0 && index < NUM_PARTS)
			pendingPressure[index] += amount;
	}
	else
	{
		pressure[cellY][cellX] += amount;
	}
}
