#include "simulation/Simulation.h"

namespace
{
// The automaton lives inside the field less a 4-pixel border, and wraps around in it.
constexpr int golLeft = 4;
constexpr int golRight = XRES - 5; // 607
constexpr int golTop = 4;
constexpr int golBottom = YRES - 5; // 379

constexpr int Previous(int v, int low, int high)
{
	return v == low ? high : v - 1;
}

constexpr int Next(int v, int low, int high)
{
	return v == high ? low : v + 1;
}

// One more full cell of type number n around the record's pixel.
void CountFullNeighbour(GolNeighbourRecord &record, int n)
{
	record.total++;
	for (std::uint16_t &slot : record.slots)
	{
		if (!slot)
		{
			slot = std::uint16_t(n * 16 + 1);
			return;
		}
		if (slot >> 4 == n)
		{
			slot++;
			return;
		}
	}
}
}

void Simulation::StepGameOfLife()
{
	golStepCounter = 0;

	for (int y = golTop; y <= golBottom; ++y)
	{
		const int rows[3] = { Previous(y, golTop, golBottom), y, Next(y, golTop, golBottom) };
		for (int x = golLeft; x <= golRight; ++x)
		{
			const unsigned r = pmap[y][x];
			if (!r)
			{
				golTypeMap[y][x] = 0;
				continue;
			}
			if (TYP(r) != PT_LIFE)
				continue;
			ParticleRecord &part = parts[ID(r)];
			if (part.ctype < 0 || part.ctype >= GOL_TYPES)
			{
				RemoveParticle(ID(r));
				continue;
			}
			const int n = part.ctype + 1;
			golTypeMap[y][x] = (unsigned char)n;
			if (part.tmp != golRules[n][9] - 1)
			{
				part.tmp--;
				continue;
			}
			// Each pixel of the block gets one count, so the order within it is free:
			// row by row keeps the reads together.
			const int columns[3] = { Previous(x, golLeft, golRight), x, Next(x, golLeft, golRight) };
			for (int ny : rows)
			{
				const unsigned *mapRow = pmap[ny];
				GolNeighbourRecord *recordRow = golNeighbours[ny];
				for (int nx : columns)
				{
					const unsigned neighbour = mapRow[nx];
					if (!neighbour || TYP(neighbour) == PT_LIFE)
						CountFullNeighbour(recordRow[nx], n);
				}
			}
		}
	}

	for (int y = golTop; y <= golBottom; ++y)
	{
		for (int x = golLeft; x <= golRight; ++x)
		{
			GolNeighbourRecord &record = golNeighbours[y][x];
			const int total = record.total;
			const unsigned r = pmap[y][x];
			if (!r)
			{
				if (!total)
					continue;
				int best = 255;
				for (std::uint16_t slot : record.slots)
				{
					if (!slot)
						break;
					const int n = slot >> 4;
					const int count = slot & 15;
					const int outcome = golRules[n][total];
					// Born by the type's rule, and of at least half the neighbours.
					if ((outcome == 2 || outcome == 3) && count >= (total + 1) / 2 && n < best)
						best = n;
				}
				if (best != 255)
					CreateParticleAt(x, y, PT_LIFE, best - 1);
				record = GolNeighbourRecord{};
			}
			else if (TYP(r) == PT_LIFE)
			{
				ParticleRecord &part = parts[ID(r)];
				if (total)
				{
					const int n = golTypeMap[y][x];
					const int states = golRules[n][9];
					const int outcome = golRules[n][total - 1];
					if ((outcome == 0 || outcome == 2) && part.tmp == states - 1)
						part.tmp = states - 2;
					record = GolNeighbourRecord{};
				}
				if (part.tmp <= 0)
					RemoveParticle(ID(r));
			}
			else if (total)
			{
				// Only empty and LIFE pixels are counted; kept zero whatever changed them.
				record = GolNeighbourRecord{};
			}
		}
	}
}
