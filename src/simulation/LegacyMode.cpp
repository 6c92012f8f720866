/*
 * Applies simple contact and pressure rules to water, ice, snow, steam, oil, gas and DESL, without
 * reading any temperature. The particle's type picks one rule, which scans the neighbours with
 * random trials, tests the air pressure of its cell, or does both. Changes go through ChangeType,
 * which may remove the particle, so later steps check that it still exists.
 */
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

namespace
{
// Every neighbour of the 5 x 5 block around (x, y) that holds a particle, x offset
// outer; the scan goes on whatever the particle became meanwhile.
template<class Visit>
void ForEachNeighbour(PositionMap *pmap, int x, int y, Visit &&visit)
{
	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			if ((!dx && !dy) || !InField(x + dx, y + dy))
				continue;
			if (const unsigned r = pmap[y + dy][x + dx])
				visit(r, x + dx, y + dy);
		}
	}
}

bool IsWater(int type)
{
	// Salt water is left out, so ice and snow do not freeze it.
	return type == PT_WATR || type == PT_DSTW;
}
}

int Element::LegacyModeUpdate(UPDATE_FUNC_ARGS)
{
	RandomGenerator &random = SharedRandom();
	// Read once: the scan keeps to the rule of the starting type even after the particle has
	// changed.
	const int type = parts[i].type;
	// A rule may remove the particle instead of changing it; then its turn is over.
	auto becomes = [&](int newType) { return !sim->ChangeType(i, x, y, newType); };
	auto neighbourBecomes = [&](unsigned r, int nx, int ny, int newType) { sim->ChangeType(ID(r), nx, ny, newType); };
	const float cellPressure = sim->pressure[y / CELL][x / CELL];

	switch (type)
	{
	case PT_WATR:
	case PT_DSTW:
		ForEachNeighbour(pmap, x, y, [&](unsigned r, int, int) {
			// The trial comes last, so it is made only for a hot neighbour.
			if (parts[i].type && (TYP(r) == PT_FIRE || TYP(r) == PT_LAVA) && random.Trial(1, 10))
				becomes(PT_WTRV);
		});
		break;
	case PT_SLTW:
		ForEachNeighbour(pmap, x, y, [&](unsigned r, int, int) {
			if (parts[i].type && (TYP(r) == PT_FIRE || TYP(r) == PT_LAVA) && random.Trial(1, 10))
				becomes(random.Trial(1, 4) ? PT_SALT : PT_WTRV);
		});
		break;
	case PT_ICEI:
		ForEachNeighbour(pmap, x, y, [&](unsigned r, int nx, int ny) {
			if (parts[i].type && IsWater(TYP(r)) && random.Trial(1, 1000))
			{
				becomes(PT_ICEI);
				neighbourBecomes(r, nx, ny, PT_ICEI);
			}
		});
		break;
	case PT_SNOW:
		ForEachNeighbour(pmap, x, y, [&](unsigned r, int nx, int ny) {
			if (!parts[i].type || !IsWater(TYP(r)))
				return;
			if (random.Trial(1, 1000))
			{
				becomes(PT_ICEI);
				neighbourBecomes(r, nx, ny, PT_ICEI);
			}
			// Tested again because freezing above may have removed the particle; one just turned
			// to ice can still become water here.
			if (parts[i].type && random.Trial(3, 200))
				becomes(PT_WATR);
		});
		break;
	case PT_WTRV:
		ForEachNeighbour(pmap, x, y, [&](unsigned r, int nx, int ny) {
			if (!parts[i].type)
				return;
			const int t = TYP(r);
			if ((t == PT_DSTW || t == PT_SLTW || t == PT_WATR) && random.Trial(1, 1000))
			{
				becomes(PT_WATR);
				neighbourBecomes(r, nx, ny, PT_WATR);
			}
			else if ((t == PT_ICEI || t == PT_SNOW) && random.Trial(1, 1000))
			{
				becomes(PT_WATR);
				// The steam condenses in any case, but the ice or snow melts only on a second
				// trial.
				if (random.Trial(1, 1000))
					neighbourBecomes(r, nx, ny, PT_WATR);
			}
		});
		if (parts[i].type && cellPressure > 4.0f)
			becomes(PT_DSTW);
		break;
	case PT_OIL:
		// Between -6 and 6 neither oil nor gas changes, so a particle does not flip back and forth
		// around one limit.
		if (cellPressure < -6.0f)
			becomes(PT_GAS);
		break;
	case PT_GAS:
		if (cellPressure > 6.0f)
			becomes(PT_OIL);
		break;
	case PT_DESL:
		// life is written only if the particle survived the change; otherwise its slot is no
		// longer its own.
		if (cellPressure > 12.0f && becomes(PT_FIRE))
			parts[i].life = random.InRange(120, 169);
		break;
	}
	return 0;
}
