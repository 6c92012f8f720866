// The field-wide steps around the particle pass: the before-frame bookkeeping (air,
// gravity hand-over, map rebuild, wall charge, patterns, wires, Game of Life, wireless,
// respawns), the after-frame step, plasma fusion and the stacking check.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int PATTERN_SIZE = 9;
using Pattern = unsigned char[PATTERN_SIZE][PATTERN_SIZE];

// Rows are y, columns x.
constexpr Pattern LOVE_PATTERN = {
	{ 0, 0, 1, 1, 0, 1, 1, 0, 0 },
	{ 0, 1, 0, 0, 1, 0, 0, 1, 0 },
	{ 1, 0, 0, 0, 0, 0, 0, 0, 1 },
	{ 1, 0, 0, 0, 0, 0, 0, 0, 1 },
	{ 0, 1, 0, 0, 0, 0, 0, 1, 0 },
	{ 0, 1, 0, 0, 0, 0, 0, 1, 0 },
	{ 0, 0, 1, 0, 0, 0, 1, 0, 0 },
	{ 0, 0, 0, 1, 0, 1, 0, 0, 0 },
	{ 0, 0, 0, 0, 1, 0, 0, 0, 0 },
};

constexpr Pattern LOLZ_PATTERN = {
	{ 0, 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 1, 0, 0, 0, 0, 0, 1, 0, 0 },
	{ 1, 0, 0, 0, 0, 0, 1, 0, 0 },
	{ 1, 0, 0, 1, 1, 0, 0, 1, 0 },
	{ 1, 0, 1, 0, 0, 1, 0, 1, 0 },
	{ 1, 0, 1, 0, 0, 1, 0, 1, 0 },
	{ 0, 1, 0, 1, 1, 0, 0, 1, 0 },
	{ 0, 1, 0, 0, 0, 0, 0, 1, 0 },
	{ 0, 1, 0, 0, 0, 0, 0, 1, 0 },
};

// The last pixels whose 9 x 9 block lies wholly inside the border.
constexpr int PATTERN_LAST_X = 602;
// Blocks start at multiples of 9, so 377 = 41 * 9 + 8 is the last row of block 41, and 602 = 66 *
// 9 + 8 the last column of block 66.
constexpr int PATTERN_LAST_Y = 377;

// The value at which a marked pixel's count starts in the stacking check.
constexpr int STACK_MARK = NUM_PARTS;

// Takes the map by reference so that sizeof covers the whole array; a pointer passed here would
// have only itself cleared.
template<class Map>
void Zero(Map &map)
{
	std::memset(&map, 0, sizeof(map));
}
}

// While paused with no frames to render, only the stamp, the sand colour and the maps are
// refreshed. The map rebuild has to precede the steps after it, because patterns and wires find
// their particles through pmap.
void Simulation::BeforeFrame()
{
	frameStamp++;
	const bool running = !paused || framesToRender > 0;
	if (running)
	{
		Zero(blockingCount);
		airGrid->UpdateFlow();
		if (ambientHeat)
			airGrid->UpdateAmbientHeat();
		if (gravityGrid->enabled)
		{
			// The grid pointers are fetched again after the exchange, so the rest of the frame
			// reads the arrays the grid holds now.
			gravityGrid->ExchangeWithWorker();
			forceX = gravityGrid->forceX.get();
			forceY = gravityGrid->forceY.get();
			magnitude = gravityGrid->magnitude.get();
			mass = gravityGrid->mass.get();
		}
		// Also with gravity off: the gravity-wall view shows the mask.
		if (gravityMaskDirty)
		{
			gravityGrid->RebuildMask();
			gravityMaskDirty = false;
		}
		// Loses 4 percent plus 2 per frame: 100 becomes 94. Below 25 the division gives 0 and the
		// loss is 2, so the lower bound stops 1 from going negative.
		if (empFlash > 0)
			empFlash = std::max(empFlash - empFlash / 25 - 2, 0);
		etrdListValid = false;
		etrdIdleCount = 0;
		frameCount++;
		// The counts decide below whether patterns, wires and Game of Life run at all, so they are
		// renewed from zero at regular intervals.
		if (frameCount % 180 == 0)
			recountTypes = true;
		if (recountTypes)
			Zero(typeCounts);
	}

	// Swings between -20 and 20 over 360 calls, and goes on while the simulation is paused.
	sandColour = int(std::sin(double(sandPhase) * 3.141592653589793 / 180.0) * 20.0);
	sandPhase = (sandPhase + 1) % 360;

	if (!debugIndex)
		RebuildMaps(true);
	if (!running)
		return;

	for (int cy = 0; cy < YCELLS; ++cy)
	{
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			// The charge drops before it is tested, so a WL_EWALL cell whose charge was 1 already
			// counts as closed in this frame. WL_GRVTY blocks heat but lets air through.
			unsigned char &charge = electricWalls[cy][cx];
			if (charge)
				charge--;
			const int wall = walls[cy][cx];
			const bool closed = wall == WL_CNDTW || wall == WL_WALL || wall == WL_NOAIR || (wall == WL_EWALL && !charge);
			airGrid->airBlockMap[cy][cx] = closed;
			airGrid->heatBlockMap[cy][cx] = closed || wall == WL_GRVTY ? 8 : 0;
		}
	}

	if (typeCounts[PT_LOVE] > 0 || typeCounts[PT_LOLZ] > 0)
		LayPatterns();

	if (typeCounts[PT_WIRE] > 0)
	{
		// All wires are copied before any particle is updated, so tmp holds the states from the
		// start of the frame whatever the update order.
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				if (TYP(pmap[y][x]) == PT_WIRE)
					parts[ID(pmap[y][x])].tmp = parts[ID(pmap[y][x])].ctype;
	}

	// Sparks marked powered pipes with pending bits during the last frame (or a save
	// brought them): every pixel of a body acts on them in this one.
	if (int &pending = Element_PPIP::TriggerPending(*this))
	{
		for (int k = 0; k <= highestIndex; ++k)
		{
			if (parts[k].type != PT_PPIP)
				continue;
			const unsigned tmp = unsigned(parts[k].tmp);
			// Moves the pending bits 29 to 31 down to bits 26 to 28, adding to what is set there,
			// and clears their old place: 0x20000000 becomes 0x04000000. The unsigned copy keeps
			// the sign bit from being smeared by the shift.
			parts[k].tmp = int((tmp | ((tmp >> 3) & 0x1C000000u)) & 0x1FFFFFFFu);
		}
		pending = 0;
	}

	// The counter advances only while LIFE exists, because the left test cuts the expression
	// short.
	if (typeCounts[PT_LIFE] > 0 && ++golStepCounter >= golSpeed)
		StepGameOfLife();

	if (wirelessActivity > 0)
	{
		// A value put in slot 1 during one frame is readable in slot 0 during the next and gone in
		// the one after. wirelessActivity has to stay positive for both shifts, or the old value
		// would linger.
		for (int (&channel)[2] : wireless)
		{
			channel[0] = channel[1];
			channel[1] = 0;
		}
		wirelessActivity--;
	}

	auto spawnPoint = [this](const StickmanState &figure) {
		return figure.spawnIndex >= 0 && figure.spawnIndex < NUM_PARTS ? &parts[figure.spawnIndex] : nullptr;
	};
	// At most one figure is respawned per frame. The second gets its turn only if the first is
	// present or has no valid spawn point.
	if (const ParticleRecord *spawn = spawnPoint(stickman1); !stickman1.present && spawn)
		CreateParticleAt(SaturateToInt(spawn->x), SaturateToInt(spawn->y), PT_STKM, -1);
	else if (const ParticleRecord *spawn2 = spawnPoint(stickman2); !stickman2.present && spawn2)
		CreateParticleAt(SaturateToInt(spawn2->x), SaturateToInt(spawn2->y), PT_STKM2, -1);
}

// Works in two passes: the first marks the 9 x 9 blocks that contain LOVE or LOLZ and removes such
// particles outside the allowed area, the second redraws each marked block and clears its mark.
void Simulation::LayPatterns()
{
	for (int y = 0; y < YRES - CELL; ++y)
	{
		for (int x = 0; x < XRES - CELL; ++x)
		{
			const unsigned r = pmap[y][x];
			const int t = TYP(r);
			if (t != PT_LOVE && t != PT_LOLZ)
				continue;
			if (x < PATTERN_SIZE || x > PATTERN_LAST_X || y < PATTERN_SIZE || y > PATTERN_LAST_Y)
				RemoveParticle(ID(r));
			else
			{
				// The map is chosen apart from the indexing: g++ 12 with -fsanitize=bounds
				// computes the indices of a subscripted ?: in one of its arms only, so the
				// other arm marked the block of an earlier pixel.
				auto &marks = t == PT_LOVE ? loveMarks : lolzMarks;
				// Particles of one block share a mark: x = 20, y = 30 sets row 3, column 2, the
				// block whose top-left pixel is (18, 27).
				marks[y / PATTERN_SIZE][x / PATTERN_SIZE] = 1;
			}
		}
	}

	auto lay = [this](int x, int y, int type, const Pattern &pattern) {
		for (int j = 0; j < PATTERN_SIZE; ++j)
		{
			for (int k = 0; k < PATTERN_SIZE; ++k)
			{
				// Pixels taken by other elements are left alone: the pattern fills only empty
				// pixels and removes only its own type from the gaps.
				const unsigned r = pmap[y + j][x + k];
				if (pattern[j][k] && !r)
					CreateParticleAt(x + k, y + j, type, -1);
				else if (!pattern[j][k] && r && TYP(r) == type)
					RemoveParticle(ID(r));
			}
		}
	};
	// Blocks are met first at their top-left pixel, so each pattern fills its block.
	for (int x = PATTERN_SIZE; x <= PATTERN_LAST_X - PATTERN_SIZE + 1; ++x)
	{
		for (int y = PATTERN_SIZE; y <= PATTERN_LAST_Y; ++y)
		{
			unsigned char &love = loveMarks[y / PATTERN_SIZE][x / PATTERN_SIZE];
			if (love)
			{
				lay(x, y, PT_LOVE, LOVE_PATTERN);
				// Clearing the mark stops the other pixels of the block from laying the pattern
				// again at a shifted position.
				love = 0;
			}
			unsigned char &lolz = lolzMarks[y / PATTERN_SIZE][x / PATTERN_SIZE];
			if (lolz)
			{
				lay(x, y, PT_LOLZ, LOLZ_PATTERN);
				lolz = 0;
			}
		}
	}
}

void Simulation::AfterFrame()
{
	if (ambientHeat)
	{
		// Air that warmed by 100 degrees since previousHeat gains 0.256 pressure, and cooling
		// lowers it likewise.
		for (int cy = 0; cy < YCELLS; ++cy)
			for (int cx = 0; cx < XCELLS; ++cx)
				pressure[cy][cx] += (ambientHeatMap[cy][cx] - previousHeat[cy][cx]) * 0.00256f;
	}
	if (empTrigger)
	{
		Element_EMP::Discharge(this, empTrigger);
		empTrigger = 0;
	}
}

// Runs one step of the fusion chain H2, NBLE, CO2, O2, BRMT held in the plasma's ctype. Each step
// asks for more heat and pressure than the one before, and raises both for the next.
void Simulation::UpdatePlasmaExtra(int i)
{
	if (i < 0 || i >= NUM_PARTS || parts[i].type != PT_PLSM)
		return;
	ParticleRecord &part = parts[i];
	int x, y;
	if (!PixelOf(part, x, y) || !InUpdateArea(x, y))
		return;
	RandomGenerator &random = SharedRandom();
	// Fuel and heat are copied first because the steps overwrite part.ctype and part.temp;
	// makeNearby still needs the old fuel. In contrast p is a reference, so a pressure rise
	// reaches the cell at once.
	const int c = part.ctype;
	const double heat = part.temp;
	float &p = pressure[y / CELL][x / CELL];

	// Each product is made at the plasma's pixel; a refused one is skipped.
	auto make = [&](int type, auto &&setUp) {
		const int n = CreateParticle(-3, x, y, type, -1);
		if (n >= 0)
			setUp(parts[n]);
	};
	auto makeNearby = [&](auto &&temperature) {
		const int px = x + random.InRange(-1, 1);
		const int py = y + random.InRange(-1, 1);
		const int there = TYP(pmap[py][px]);
		// New plasma may enter a pixel that the move table opens to it, or one that holds the fuel
		// being burnt.
		if (!MoveKindTable[PT_PLSM][there] && there != c)
			return;
		const int n = CreateParticle(-3, px, py, PT_PLSM, -1);
		if (n < 0)
			return;
		parts[n].tmp |= 4;
		parts[n].temp = ClampTemperature(float(temperature()));
	};
	// The temperature comes as a callable that runs only once a particle exists, so each product
	// draws its own value and a refused one uses up no random number.
	auto withTemperature = [](auto &&temperature) {
		return [temperature](ParticleRecord &made) { made.temp = ClampTemperature(float(temperature())); };
	};
	auto photon = [](int ctype, auto &&temperature) {
		return [ctype, temperature](ParticleRecord &made) {
			made.ctype = ctype;
			made.tmp = 1;
			made.temp = ClampTemperature(float(temperature()));
		};
	};
	auto fixed = [](double value) { return [value]() { return value; }; };

	switch (c)
	{
	case PT_H2:
	{
		if (!(heat > 22730.15 && p > 50.0f && random.Trial(1, 5)))
			return;
		// Adds 15000 to 24980 to the starting heat, so plasma at 23000 yields 38000 to 47980
		// before clamping.
		auto burst = [&]() { return 2.0 * random.InRange(7500, 12490) + heat; };
		part.ctype = PT_NBLE;
		part.tmp = 1;
		make(PT_NEUT, withTemperature(burst));
		make(PT_GAMMA, withTemperature([&]() { return double(random.InRange(5000, 10000)); }));
		if (random.Trial(1, 10))
			make(PT_ELEC, withTemperature(burst));
		make(PT_PHOT, photon(0x7C0000, burst));
		makeNearby(burst);
		part.temp = ClampTemperature(float(burst()));
		p += 30.0f;
		break;
	}
	case PT_NBLE:
	{
		if (!(heat > 52730.15 && p > 100.0f))
			return;
		// Set as soon as heat and pressure suffice, even when the one-in-five trial below fails.
		part.tmp |= 1;
		if (!random.Trial(1, 5))
			return;
		const double base = heat + 17500.0;
		auto burst = [&]() { return random.InRange(0, 4999) + base; };
		part.ctype = PT_CO2;
		make(PT_NEUT, withTemperature(burst));
		make(PT_GAMMA, withTemperature([&]() { return random.InRange(0, 4999) + 10000.0; }));
		if (random.Trial(1, 25))
			make(PT_ELEC, withTemperature(burst));
		make(PT_PHOT, photon(0xF800000, burst));
		makeNearby(burst);
		part.temp = ClampTemperature(float(burst()));
		p += 50.0f;
		break;
	}
	case PT_CO2:
		if (!(heat > 75273.15 && p > 200.0f && random.Trial(1, 5)))
			return;
		part.ctype = PT_O2;
		make(PT_NEUT, withTemperature(fixed(MAX_TEMPERATURE)));
		make(PT_GAMMA, withTemperature(fixed(25000.0)));
		if (random.Trial(1, 50))
			make(PT_ELEC, withTemperature(fixed(MAX_TEMPERATURE)));
		part.temp = MAX_TEMPERATURE;
		p += 100.0f;
		break;
	case PT_O2:
	{
		const int cx = x / CELL;
		const int cy = y / CELL;
		// This is the squared length of the force, so the limit of 400 means a pull stronger than
		// 20.
		const float field = forceX[cy][cx] * forceX[cy][cx] + forceY[cy][cx] * forceY[cy][cx];
		if (!(heat > 90273.15 && p > 250.0f && field > 400.0f && random.Trial(1, 5)))
			return;
		part.ctype = PT_BRMT;
		make(PT_NEUT, withTemperature(fixed(MAX_TEMPERATURE)));
		make(PT_GAMMA, withTemperature(fixed(50000.0)));
		make(PT_PHOT, [](ParticleRecord &made) {
			made.temp = MAX_TEMPERATURE;
			made.tmp = 1;
		});
		makeNearby(fixed(MAX_TEMPERATURE));
		make(PT_GRVT, withTemperature(fixed(MAX_TEMPERATURE)));
		part.temp = MAX_TEMPERATURE;
		p = 256.0f;
		break;
	}
	}
}

// The first pass marks overfull pixels in pixelCounts; the second turns the first particle met on
// each into NBHL and removes the rest, leaving energy particles out.
void Simulation::CheckStacking()
{
	bool marked = false;
	for (int y = 0; y < YRES; ++y)
	{
		for (int x = 0; x < XRES; ++x)
		{
			int &count = pixelCounts[y][x];
			const int n = count;
			if (n <= 100)
				continue;
			bool mark;
			if (walls[y / CELL][x / CELL] == WL_EHOLE)
				mark = n > 1500;
			else
				mark = n > 1500 || GlobalRandom().NextUInt() % 1600 <= unsigned(n + 100);
			if (mark)
			{
				count += STACK_MARK;
				marked = true;
			}
		}
	}
	if (!marked)
		return;
	for (int i = 0; i <= highestIndex; ++i)
	{
		const int t = parts[i].type;
		if (!t || !IsElementNumber(t) || (elements[t].Properties & TYPE_ENERGY))
			continue;
		int x, y;
		if (!PixelOf(parts[i], x, y))
			continue;
		int &count = pixelCounts[y][x];
		// Above STACK_MARK the pixel still awaits its NBHL and the excess is the pile size;
		// exactly STACK_MARK means it had its turn. Unmarked pixels stay below and are untouched.
		if (count > STACK_MARK)
		{
			const int pile = std::min(count - STACK_MARK, 51200);
			if (CreateParticle(i, x, y, PT_NBHL, -1) >= 0)
			{
				parts[i].temp = MAX_TEMPERATURE;
				parts[i].tmp = pile;
			}
			// Set even if the creation was refused, so the rest of the pile is removed either way.
			count = STACK_MARK;
		}
		else if (count == STACK_MARK)
		{
			RemoveParticle(i);
		}
	}
}
