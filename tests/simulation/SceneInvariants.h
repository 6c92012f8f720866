#pragma once
// Shared by the scene tests: after a whole frame of a mixed scene, the position
// maps, the per-element counts and the free list must still agree with the particle
// array. Call with ASSERT_NO_FATAL_FAILURE.
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>
#include "simulation/Simulation.h"

// A map entry whose type the frame may leave behind the particle's own until the next
// rebuild: an element that changes its type field directly (the water family follows its
// salinity so) leaves its old type in the map.
struct StaleMapType
{
	int inMap;
	int actual;
};

inline bool AllowedStale(std::initializer_list<StaleMapType> stale, int inMap, int actual)
{
	for (const StaleMapType &s : stale)
		if (s.inMap == inMap && s.actual == actual)
			return true;
	return false;
}

// Every map entry names a live particle at that pixel, of its type, in the map of its kind.
inline void ExpectMapsAgree(const Simulation &sim, std::initializer_list<StaleMapType> stale = {})
{
	for (int y = 0; y < YRES; ++y)
	{
		for (int x = 0; x < XRES; ++x)
		{
			for (const bool energyMap : { false, true })
			{
				const unsigned entry = energyMap ? sim.photons[y][x] : sim.pmap[y][x];
				if (!entry)
					continue;
				ASSERT_LT(ID(entry), NUM_PARTS) << x << "," << y;
				const ParticleRecord &part = sim.parts[ID(entry)];
				ASSERT_NE(part.type, 0) << "a map entry names a dead slot at " << x << "," << y;
				ASSERT_TRUE(part.type == TYP(entry) || AllowedStale(stale, TYP(entry), part.type))
					<< "map type " << TYP(entry) << ", particle type " << part.type << " at " << x << "," << y;
				int px, py;
				ASSERT_TRUE(PixelOf(part, px, py));
				ASSERT_EQ(px, x);
				ASSERT_EQ(py, y);
				ASSERT_EQ(bool(sim.elements[TYP(entry)].Properties & TYPE_ENERGY), energyMap) << x << "," << y;
			}
		}
	}
}

inline void ExpectMapsCountsAndFreeListAgree(const Simulation &sim, std::initializer_list<StaleMapType> stale = {})
{
	ASSERT_NO_FATAL_FAILURE(ExpectMapsAgree(sim, stale));

	// The free list runs through dead slots only, once each, and holds every one of them.
	std::vector<bool> listed(NUM_PARTS, false);
	int steps = 0;
	for (int i = sim.freeHead; i != -1; i = sim.parts[i].life)
	{
		ASSERT_GE(i, 0);
		ASSERT_LT(i, NUM_PARTS);
		ASSERT_FALSE(listed[i]) << "the free list loops at " << i;
		ASSERT_EQ(sim.parts[i].type, 0) << "the free list reaches live slot " << i;
		listed[i] = true;
		ASSERT_LE(++steps, NUM_PARTS);
	}
	std::vector<int> live(PT_NUM, 0);
	for (int i = 0; i < NUM_PARTS; ++i)
	{
		const int t = sim.parts[i].type;
		if (!t)
		{
			ASSERT_TRUE(listed[i]) << "dead slot " << i << " is lost to the free list";
			continue;
		}
		ASSERT_LE(i, sim.highestIndex) << "a live slot above highestIndex";
		ASSERT_GT(t, 0);
		ASSERT_LT(t, PT_NUM);
		++live[t];
	}

	// Counts may run ahead of the particles (a re-creation in place does not give back
	// the old element's) until the periodic recount, but never behind, except for the
	// types the frame changed directly.
	for (int t = 1; t < PT_NUM; ++t)
	{
		bool changedDirectly = false;
		for (const StaleMapType &s : stale)
			changedDirectly |= s.actual == t;
		if (!changedDirectly)
		{
			ASSERT_GE(sim.typeCounts[t], live[t]) << "element " << t;
		}
	}
}
