#pragma once
// Newtonian gravity on the 153 x 96 cell grid: the mass gathered in a frame and the
// force field it makes. GRAVITY WALL enclosures are shut out through the mask.
#include <cstdint>
#include <memory>
#include "simulation/ParticleRecord.h"

class GravityGrid
{
public:
	using FloatMap = std::unique_ptr<float[][XCELLS]>;

	// The worker's buffers; the hand-over swaps them with the visible maps.
	FloatMap workerPreviousMass;
	FloatMap workerMass;
	FloatMap workerForceX;
	FloatMap workerForceY;
	FloatMap workerMagnitude;
	// 0xFFFFFFFF in cells open to Newtonian gravity, 0 in cells shut out.
	std::unique_ptr<std::uint32_t[][XCELLS]> mask;
	// The main thread's maps: the mass of the current frame and the visible field.
	FloatMap mass;
	FloatMap magnitude;
	FloatMap forceY;
	FloatMap forceX;
	// The Simulation's wall map, set by its constructor.
	unsigned char (*walls)[XCELLS] = nullptr;
	std::unique_ptr<unsigned char[][XCELLS]> workerPreviousWalls;
	bool fftReady = false;
	int enabled = 0;

	// Every map zeroed, the mask too until RebuildMask runs.
	GravityGrid();

	// The visible field and the mass become 0; every cell is open again.
	void Clear();
	// Recomputes the mask from the GRAVITY WALL cells of the wall map.
	void RebuildMask();
};
