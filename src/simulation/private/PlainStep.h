#pragma once
// The plain step (onto an empty pixel, or a swap with the occupant) for the engine's
// own files: the move's ending and the swap inline, so that the fused turn of a plain
// mover and the move itself share them without a call.
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

// The occupant of (nx, ny) takes the mover's pixel (x, y).
[[gnu::always_inline]] inline void SwapWithOccupant(Simulation &sim, int x, int y, int nx, int ny, unsigned occupant)
{
	const int q = ID(occupant);
	ParticleRecord &other = sim.parts[q];
	if (ID(sim.pmap[ny][nx]) == q)
		sim.pmap[ny][nx] = 0;
	other.x += float(x - nx);
	other.y += float(y - ny);
	int ox, oy;
	if (PixelOf(other, ox, oy))
		sim.pmap[oy][ox] = occupant;
}

// Particle i, at (x, y), goes to (fx, fy) whose pixel is (nx, ny): kind, or -1 when it
// left the field and is gone.
[[gnu::always_inline]] inline int FinishStep(Simulation &sim, int i, int x, int y, float fx, float fy, int nx, int ny, int kind)
{
	ParticleRecord &part = sim.parts[i];
	const int t = part.type;
	part.x = fx;
	part.y = fy;
	if (nx == x && ny == y)
		return kind;
	if (InField(x, y))
	{
		if (sim.pmap[y][x] && ID(sim.pmap[y][x]) == i)
			sim.pmap[y][x] = 0;
		if (sim.photons[y][x] && ID(sim.photons[y][x]) == i)
			sim.photons[y][x] = 0;
	}
	if (nx < CELL || nx > XRES - CELL - 1 || ny < CELL || ny > YRES - CELL - 1)
	{
		sim.RemoveParticle(i);
		return -1;
	}
	if (IsElementNumber(t) && (sim.elements[t].Properties & TYPE_ENERGY))
		sim.photons[ny][nx] = PMAP(i, t);
	else if (t)
		sim.pmap[ny][nx] = PMAP(i, t);
	return kind;
}

// ResolveMove's swap with none of its special cases, for a step the types call plain
// onto a pixel whose cell has no wall: only the mover's own cell, an unpowered EHOLE,
// can still hold it back (0). occupant: the target's map word by its record's type.
[[gnu::always_inline]] inline int StepPlainlyTo(Simulation &sim, int i, int x, int y, float fx, float fy, int nx, int ny,
	unsigned occupant)
{
	const unsigned cx = unsigned(x) / CELL;
	const unsigned cy = unsigned(y) / CELL;
	if (sim.walls[cy][cx] == WL_EHOLE && !sim.electricWalls[cy][cx])
		return 0;
	if (occupant)
		SwapWithOccupant(sim, x, y, nx, ny, occupant);
	return FinishStep(sim, i, x, y, fx, fy, nx, ny, 1);
}
