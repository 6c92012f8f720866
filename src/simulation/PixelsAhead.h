#pragma once
// The rounded pixels of the particles a little ahead of a scan over the particle array.
// Once particles have moved, their pixels lie scattered over the per-pixel maps: each
// pixel is found once, AHEAD particles before its particle's turn, so that the scan can
// fetch its map entries early, and waits in a ring until the turn comes.
#include "records/ParticleRecord.h"

template<int AHEAD>
class PixelsAhead
{
	static_assert(AHEAD > 0 && (AHEAD & (AHEAD - 1)) == 0);

public:
	// The pixel of a particle off the field (a script or a save can put one there).
	static constexpr unsigned OFF_FIELD = ~0u;

	// Finds the pixels of particles from, from + 1, ... ; after anything that may change
	// particles ahead of the scan, it starts again from the next one. fetch(at) is called
	// with each pixel in the field (y * XRES + x) as it is found.
	template<class Fetch>
	void Start(const ParticleRecord *parts, int from, Fetch &&fetch)
	{
		for (int j = from; j < from + AHEAD; ++j)
			pixels[j & (AHEAD - 1)] = Find(parts, j, fetch);
	}

	// The pixel of particle i, the next in the scan; the pixel of i + AHEAD is found in
	// its place.
	template<class Fetch>
	unsigned Next(const ParticleRecord *parts, int i, Fetch &&fetch)
	{
		const unsigned at = pixels[i & (AHEAD - 1)];
		pixels[i & (AHEAD - 1)] = Find(parts, i + AHEAD, fetch);
		return at;
	}

private:
	template<class Fetch>
	static unsigned Find(const ParticleRecord *parts, int j, Fetch &fetch)
	{
		int x, y;
		if (j >= NUM_PARTS || !RoundedPixelIn<0, XRES, 0, YRES>(parts[j], x, y))
			return OFF_FIELD;
		const unsigned at = unsigned(y * XRES + x);
		fetch(at);
		return at;
	}

	unsigned pixels[AHEAD];
};
