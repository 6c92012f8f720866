#include "simulation/Simulation.h"

namespace
{
// Every run holds at least one pixel and runs of a row are apart, so no search can
// have more runs than this pending at once.
constexpr std::size_t MAX_LEVEL_RUNS = std::size_t(XRES / 2 + 1) * YRES;
// The run stops one pixel short of the cleared border band on each side.
constexpr int RUN_LEFT_LIMIT = 4;
constexpr int RUN_RIGHT_LIMIT = XRES - 5;
// A run searches the row above only below this row, the row below only above that one.
constexpr int UPWARD_SEARCH_LIMIT = 4;
constexpr int DOWNWARD_SEARCH_LIMIT = YRES - 6;
}

bool Simulation::UnvisitedLiquid(int x, int y, int parity) const
{
	const unsigned entry = pmap[y][x];
	if (!entry || elements[TYP(entry)].Falldown != 2)
		return false;
	return int(parts[ID(entry)].flags & FLAG_WATEREQUAL) == parity;
}

bool Simulation::EnterLevelRun(int x, int y, int i, int y0, int parity)
{
	auto liquid = [this](int px, int py) { return elements[TYP(pmap[py][px])].Falldown == 2; };
	int x1 = x;
	while (x1 >= RUN_LEFT_LIMIT && liquid(x1 - 1, y))
		--x1;
	int x2 = x;
	while (x2 <= RUN_RIGHT_LIMIT && liquid(x2 + 1, y))
		++x2;

	ParticleRecord &mover = parts[i];
	// Only a row below the particle's own, one row down at least, is a lower place.
	const bool rowAboveIsLower = y >= 1 && y - 1 > y0;
	for (int k = x1; k <= x2; ++k)
	{
		if (const unsigned entry = pmap[y][k])
		{
			unsigned &flags = parts[ID(entry)].flags;
			flags = parity ? flags & ~FLAG_WATEREQUAL : flags | FLAG_WATEREQUAL;
		}
		if (rowAboveIsLower && !pmap[y - 1][k] && TestMoveBasic(mover.type, k, y - 1, nullptr, i))
		{
			int ox = 0;
			int oy = 0;
			// Only the particle's own word moves; a pixel it shares keeps its occupant.
			if (PixelOf(mover, ox, oy) && pmap[oy][ox] && ID(pmap[oy][ox]) == i)
				pmap[oy][ox] = 0;
			pmap[y - 1][k] = PMAP(i, mover.type);
			mover.x = float(k);
			mover.y = float(y - 1);
			return true;
		}
	}
	levelRuns.push_back(LevelRun{ short(x1), short(x2), short(y), short(x1), false });
	return false;
}

bool Simulation::FloodLiquidLevel(int x, int y, int i, int y0, int parity)
{
	if (!InField(x, y) || i < 0 || i >= NUM_PARTS || !IsElementNumber(parts[i].type) || !parts[i].type)
		return true;
	parity = parity ? int(FLAG_WATEREQUAL) : 0;
	if (levelRuns.capacity() < MAX_LEVEL_RUNS)
		levelRuns.reserve(MAX_LEVEL_RUNS);
	levelRuns.clear();

	// Depth first, as a recursion over runs would go: the rows above a run before the
	// rows below it, each row from left to right; the first fitting pixel wins.
	if (EnterLevelRun(x, y, i, y0, parity))
		return false;
	while (!levelRuns.empty())
	{
		LevelRun &run = levelRuns.back();
		if (!run.downward)
		{
			if (run.y > UPWARD_SEARCH_LIMIT && run.next <= run.x2)
			{
				const int k = run.next++;
				const int above = run.y - 1;
				if (UnvisitedLiquid(k, above, parity) && EnterLevelRun(k, above, i, y0, parity))
				{
					levelRuns.clear();
					return false;
				}
				continue;
			}
			if (run.y > DOWNWARD_SEARCH_LIMIT)
			{
				levelRuns.pop_back();
				continue;
			}
			run.downward = true;
			run.next = run.x1;
		}
		if (run.next <= run.x2)
		{
			const int k = run.next++;
			const int below = run.y + 1;
			if (UnvisitedLiquid(k, below, parity) && EnterLevelRun(k, below, i, y0, parity))
			{
				levelRuns.clear();
				return false;
			}
			continue;
		}
		levelRuns.pop_back();
	}
	return true;
}
