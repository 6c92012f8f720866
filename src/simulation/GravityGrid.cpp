#include "simulation/GravityGrid.h"
#include <algorithm>
#include <vector>
#include "simulation/WallKind.h"

namespace
{
template<class T>
std::unique_ptr<T[][XCELLS]> ZeroedMap()
{
	return std::unique_ptr<T[][XCELLS]>(new T[YCELLS][XCELLS]());
}

template<class T>
void Fill(T (*map)[XCELLS], T value)
{
	std::fill(&map[0][0], &map[0][0] + YCELLS * XCELLS, value);
}
}

GravityGrid::GravityGrid() :
	workerPreviousMass(ZeroedMap<float>()), workerMass(ZeroedMap<float>()), workerForceX(ZeroedMap<float>()),
	workerForceY(ZeroedMap<float>()), workerMagnitude(ZeroedMap<float>()), mask(ZeroedMap<std::uint32_t>()),
	mass(ZeroedMap<float>()), magnitude(ZeroedMap<float>()), forceY(ZeroedMap<float>()),
	forceX(ZeroedMap<float>()), workerPreviousWalls(ZeroedMap<unsigned char>())
{
}

void GravityGrid::Clear()
{
	Fill(forceY.get(), 0.0f);
	Fill(forceX.get(), 0.0f);
	Fill(magnitude.get(), 0.0f);
	Fill(mass.get(), 0.0f);
	Fill(mask.get(), 0xFFFFFFFFu);
}

void GravityGrid::RebuildMask()
{
	// Each cell outside GRAVITY WALL belongs to one region, found by a scanline fill
	// started from every unvisited cell, column by column. A region is open when one
	// of its fill calls starts on the border. The fill keeps its pending runs on an
	// explicit stack, visiting them in the order a recursive fill would, so that a
	// large region cannot exhaust the call stack.
	auto isOpenCell = [this](int x, int y) { return walls[y][x] != WL_GRVTY; };
	std::vector<int> region(YCELLS * XCELLS, 0); // 0: not visited
	std::vector<bool> regionOpen(1, false);
	struct Run
	{
		int x1, x2, y;
		bool downward;
		int next;
	};
	std::vector<Run> pending;

	auto startFill = [&](int x, int y, int id) {
		if (x == 0 || x == XCELLS - 1 || y == 0 || y == YCELLS - 1)
			regionOpen[id] = true;
		int x1 = x;
		while (x1 - 1 >= 0 && !region[y * XCELLS + x1 - 1] && isOpenCell(x1 - 1, y))
			--x1;
		int x2 = x;
		while (x2 + 1 < XCELLS && !region[y * XCELLS + x2 + 1] && isOpenCell(x2 + 1, y))
			++x2;
		for (int cx = x1; cx <= x2; ++cx)
			region[y * XCELLS + cx] = id;
		pending.push_back({ x1, x2, y, false, x1 });
	};
	auto fillable = [&](int x, int y) { return !region[y * XCELLS + x] && isOpenCell(x, y); };

	for (int x = 0; x < XCELLS; ++x)
	{
		for (int y = 0; y < YCELLS; ++y)
		{
			if (!fillable(x, y))
				continue;
			int id = int(regionOpen.size());
			regionOpen.push_back(false);
			startFill(x, y, id);
			while (!pending.empty())
			{
				Run &run = pending.back();
				if (!run.downward)
				{
					if (run.y > 0 && run.next <= run.x2)
					{
						int cx = run.next++;
						int cy = run.y - 1;
						if (fillable(cx, cy))
							startFill(cx, cy, id);
						continue;
					}
					if (run.y > YCELLS - 2)
					{
						pending.pop_back();
						continue;
					}
					run.downward = true;
					run.next = run.x1;
				}
				if (run.next <= run.x2)
				{
					int cx = run.next++;
					int cy = run.y + 1;
					if (fillable(cx, cy))
						startFill(cx, cy, id);
					continue;
				}
				pending.pop_back();
			}
		}
	}

	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			int id = region[y * XCELLS + x];
			mask[y][x] = id && regionOpen[id] ? 0xFFFFFFFFu : 0u;
		}
	}
}
