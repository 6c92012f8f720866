#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

std::vector<Element_ETRD::SearchOffset> Element_ETRD::SearchOffsets;

Element_ETRD::Element_ETRD()
{
	Identifier = "DEFAULT_PT_ETRD";
	Name = "ETRD";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	BuildSearchOffsets();
}

bool Element_ETRD::CloserOffset(const SearchOffset &a, const SearchOffset &b)
{
	return a.distance < b.distance;
}

void Element_ETRD::BuildSearchOffsets()
{
	// Element lists are also made on the thumbnail and save-loading threads while sparks on
	// the main thread walk this table. Its contents never change, so it is filled only once
	// and never rewritten under a reader.
	static std::once_flag built;
	std::call_once(built, [] {
		SearchOffsets.clear();
		SearchOffsets.reserve(SearchOffsetCount);
		for (int dy = -SearchReach; dy <= SearchReach; ++dy)
		{
			for (int dx = -SearchReach; dx <= SearchReach; ++dx)
			{
				int distance = std::abs(dx) + std::abs(dy);
				if (distance <= SearchReach)
					SearchOffsets.push_back({ dx, dy, distance });
			}
		}
		std::stable_sort(SearchOffsets.begin(), SearchOffsets.end(), CloserOffset);
	});
}

namespace
{
// Above any distance within the field (611 + 383).
constexpr int FARTHER_THAN_ANY = 996;

// Distances are taken from the truncated position of the searching particle, each
// difference truncated toward zero in single precision.
int DistanceTo(const ParticleRecord &k, int xi, int yi)
{
	// A position a script wrote far off the field (or NaN) counts as far away.
	auto along = [](float d) {
		d = std::fabs(d);
		return d < float(FARTHER_THAN_ANY) ? int(d) : FARTHER_THAN_ANY;
	};
	return along(k.x - float(xi)) + along(k.y - float(yi));
}

bool Idle(const ParticleRecord &k)
{
	return k.type == PT_ETRD && k.life == 0;
}

// The nearest idle electrode other than i over the whole array, ties to the lowest
// index; counts the idle electrodes on the way when idleCount is given.
int NearestInArray(const Simulation &sim, int i, int xi, int yi, int *idleCount)
{
	int best = FARTHER_THAN_ANY;
	int result = -1;
	int count = 0;
	for (int k = 0; k <= sim.highestIndex; ++k)
	{
		const ParticleRecord &part = sim.parts[k];
		if (!Idle(part))
			continue;
		count++;
		if (k == i)
			continue;
		const int d = DistanceTo(part, xi, yi);
		if (d < best)
		{
			best = d;
			result = k;
		}
	}
	if (idleCount)
		*idleCount = count;
	return result;
}

// The first idle electrode other than i in the order of the search table: the nearest
// within its reach, or -1.
int NearestInTable(const Simulation &sim, int i, int xi, int yi)
{
	for (const Element_ETRD::SearchOffset &offset : Element_ETRD::SearchOffsets)
	{
		const int px = xi + offset.dx;
		const int py = yi + offset.dy;
		if (!InField(px, py))
			continue;
		const unsigned entry = sim.pmap[py][px];
		if (TYP(entry) != PT_ETRD)
			continue;
		const int k = ID(entry);
		if (k != i && sim.parts[k].life == 0)
			return k;
	}
	return -1;
}
}

int Element_ETRD::FindNearestIdle(Simulation *sim, int i)
{
	if (sim->typeCounts[PT_ETRD] <= 0 || i < 0 || i >= NUM_PARTS)
		return -1;
	const ParticleRecord &self = sim->parts[i];
	const int xi = SaturateToInt(self.x);
	const int yi = SaturateToInt(self.y);
	if (!sim->etrdListValid)
	{
		// The first search of a frame counts the idle electrodes, so that later ones
		// can give up at once when there are none.
		const int result = NearestInArray(*sim, i, xi, yi, &sim->etrdIdleCount);
		sim->etrdListValid = true;
		return result;
	}
	if (sim->etrdIdleCount <= 0)
		return -1;
	// In a crowded field the nearest cells are cheaper to look at than the array.
	if (sim->highestIndex > int(2 * SearchOffsetCount))
	{
		const int near = NearestInTable(*sim, i, xi, yi);
		if (near >= 0)
			return near;
	}
	return NearestInArray(*sim, i, xi, yi, nullptr);
}
