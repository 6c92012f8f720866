#pragma once
// The per-pixel stack lists of a pass, as the pass's own phase and the running map
// rebuild's scan both make them: one rule for adding a particle to its pixel's list.
#include "simulation/Simulation.h"

// More particles than this on one pixel turn its first particle into NBHL.
inline constexpr int STACK_LIMIT = 1500;

// Whether adding one more particle to the list at pixel at would cross the stacking limit.
inline bool StackReachesLimit(const Simulation &sim, unsigned at, int stamp)
{
	const StackHead &head = (&sim.stackHeads[0][0])[at];
	return head.stamp == stamp && head.count + 2 > STACK_LIMIT;
}

// Adds particle i at the end of the list of pixel at (y * XRES + x), begun afresh when
// it was not yet listed under stamp; the list's head after.
inline StackHead &ListOnPixel(Simulation &sim, int i, unsigned at, int stamp)
{
	StackHead &head = (&sim.stackHeads[0][0])[at];
	if (head.stamp != stamp)
	{
		head = { stamp, i, i, 0 };
		sim.stackLinks[i] = { stamp, -1, 0 };
		return head;
	}
	sim.stackLinks[head.last] = { stamp, i, head.count };
	head.last = i;
	head.count++;
	// The list's own end: its place and no successor.
	sim.stackLinks[i] = { stamp, -1, head.count };
	return head;
}
