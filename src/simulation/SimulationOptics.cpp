/*
 * Bends or mirrors energy particles at the outline of what blocks them, and makes new photons
 * beside or inside certain elements. TracePhotonPath samples the velocity's path for an outline
 * pixel and hands it to SurfaceNormal, which walks the outline both ways through NextBoundaryStep
 * and derives the normal from the two end points. RefractPhoton traces glass by passing type -1,
 * ReflectParticle traces whatever stops its own type. Either returns false once it has removed the
 * particle, so its slot must not be used afterwards. New photons come from the simulation's shared
 * free list, which is tested before MakePhoton.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int WAVELENGTH_BITS = 0x3FFFFFFF;
constexpr int NEW_PHOTON_LIFE = 680;

constexpr int DIRECTION_X[8] = { 1, 1, 0, -1, -1, -1, 0, 1 };
constexpr int DIRECTION_Y[8] = { 0, 1, 1, 1, 0, -1, -1, -1 };
// The turns allowed after a step in direction d: d itself and its two neighbours.
constexpr unsigned char TURN_MASK[8] = { 131, 7, 14, 28, 56, 112, 224, 193 };

// (int)(v + 0.5), or -1 (outside every map) for a value no pixel could have.
int RoundedPixel(float v)
{
	const float shifted = v + 0.5f;
	// The negated range also catches NaN, and keeps values too large for an int away from the
	// conversion.
	if (!(shifted > -1.0e6f && shifted < 1.0e6f))
		return -1;
	return int(shifted);
}

bool InWalkRange(int x, int y)
{
	return x >= 1 && x <= XRES - 2 && y >= 1 && y <= YRES - 2;
}

// Takes the head of the free list for a new photon and enters it in the photon map.
// Flags, tmp2 and dcolour keep what the free slot held.
void MakePhoton(Simulation &sim, float x, float y, float vx, float vy, float temp, int ctype)
{
	const int slot = sim.freeHead;
	ParticleRecord &photon = sim.parts[slot];
	// A free slot's life holds the index of the next free one, so it has to be read before life is
	// overwritten below.
	sim.freeHead = photon.life;
	if (sim.highestIndex < slot)
		sim.highestIndex = slot;
	photon.type = PT_PHOT;
	photon.life = NEW_PHOTON_LIFE;
	photon.ctype = ctype;
	photon.x = x;
	photon.y = y;
	photon.vx = vx;
	photon.vy = vy;
	photon.temp = temp;
	photon.tmp = 0;
	photon.pavg0 = 0.0f;
	photon.pavg1 = 0.0f;
	sim.typeCounts[PT_PHOT]++;
	const int px = RoundedPixel(x);
	const int py = RoundedPixel(y);
	if (InField(px, py))
		sim.photons[py][px] = PMAP(slot, PT_PHOT);
}

bool FreeSlotAvailable(const Simulation &sim)
{
	return sim.freeHead >= 0 && sim.freeHead < NUM_PARTS;
}
}

// Bit d is set when direction d has no component against (a, b), the perpendicular ones included.
// For (0, 1) that is directions 0 to 4, mask 31.
unsigned char Simulation::DirectionMask(float a, float b)
{
	unsigned char mask = 0;
	const bool tests[8] = { a >= 0, a + b >= 0, b >= 0, b - a >= 0, a <= 0, a + b <= 0, b <= 0, b - a <= 0 };
	for (int d = 0; d < 8; ++d)
	{
		if (tests[d])
			mask |= (1 << d);
	}
	return mask;
}

bool Simulation::GlassAt(int x, int y) const
{
	// The mask leaves out bit 1, so one compare accepts both type numbers 0x2D and 0x2F.
	return InField(x, y) && (pmap[y][x] & 0x1FD) == 0x2D;
}

// A negative type asks about glass, where a pixel off the field does not block; for a real type
// the outside blocks like a wall.
bool Simulation::IsBlockingAt(int type, int x, int y, int index)
{
	if (type < 0)
		return GlassAt(x, y);
	if (!InField(x, y))
		return true;
	return TestMove(type, x, y, nullptr, index) == 0;
}

bool Simulation::IsBoundaryAt(int type, int x, int y, int index)
{
	if (!IsBlockingAt(type, x, y, index))
		return false;
	return !IsBlockingAt(type, x, y - 1, index) || !IsBlockingAt(type, x, y + 1, index) ||
		!IsBlockingAt(type, x - 1, y, index) || !IsBlockingAt(type, x + 1, y, index);
}

// Tries straight on first, then the next higher direction, and the next lower one last, as the
// loop wraps round. With no last direction it scans the whole mask from 0. On failure the position
// and direction stay as they were.
bool Simulation::NextBoundaryStep(int type, int *x, int *y, unsigned char mask, int *lastDirection, int index)
{
	if (!InWalkRange(*x, *y))
		return false;
	int start = 0;
	if (*lastDirection >= 0 && *lastDirection < 8)
	{
		mask &= TURN_MASK[*lastDirection];
		start = *lastDirection;
	}
	for (int k = 0; k < 8; ++k)
	{
		const int d = (start + k) % 8;
		if (!(mask & (1 << d)))
			continue;
		const int nx = *x + DIRECTION_X[d];
		const int ny = *y + DIRECTION_Y[d];
		if (IsBoundaryAt(type, nx, ny, index))
		{
			*x = nx;
			*y = ny;
			*lastDirection = d;
			return true;
		}
	}
	return false;
}

bool Simulation::SurfaceNormal(int type, int x, int y, float *nx, float *ny, float dx, float dy, int index)
{
	if ((dx == 0.0f && dy == 0.0f) || !IsBlockingAt(type, x, y, index))
		return false;
	// A pixel blocked on all four sides lies inside the material and has no surface to measure.
	if (IsBlockingAt(type, x, y - 1, index) && IsBlockingAt(type, x, y + 1, index) &&
		IsBlockingAt(type, x - 1, y, index) && IsBlockingAt(type, x + 1, y, index))
		return false;

	// Two walkers leave along the outline on the two sides of the path; the chord
	// between where they end up is the surface.
	struct Walker
	{
		int x;
		int y;
		int last;
		unsigned char mask;
		bool active;
	};
	Walker walkers[2] = {
		{ x, y, -1, DirectionMask(-dy, dx), true },
		{ x, y, -1, DirectionMask(dy, -dx), true },
	};
	int count = 0;
	for (int round = 0; round < 10 && (walkers[0].active || walkers[1].active); ++round)
	{
		for (Walker &walker : walkers)
		{
			if (!walker.active)
				continue;
			if (InWalkRange(walker.x, walker.y) &&
				NextBoundaryStep(type, &walker.x, &walker.y, walker.mask, &walker.last, index))
				++count;
			else
				walker.active = false;
		}
	}
	const Walker &a = walkers[0];
	const Walker &b = walkers[1];
	// Two steps or fewer give too short a chord, and walkers that meet would make the length below
	// zero.
	if (count <= 2 || (a.x == b.x && a.y == b.y))
		return false;
	const double d = std::hypot(double(b.x - a.x), double(b.y - a.y));
	// The normal faces back against the path: moving right into a vertical face, the first walker
	// goes down and the second up, so b.y - a.y is negative and the normal is (-1, 0).
	const float inverse = float(1.0 / d);
	*nx = float(b.y - a.y) * inverse;
	*ny = -float(b.x - a.x) * inverse;
	return true;
}

bool Simulation::TracePhotonPath(int type, float *nx, float *ny, int index, float x, float y, float vx, float vy)
{
	// Sixteenths of the velocity: the 20 samples, the first at the start point, reach 19/16 of a
	// frame's move.
	const float stepX = vx * 0.0625f;
	const float stepY = vy * 0.0625f;
	int px = 0;
	int py = 0;
	bool found = false;
	for (int k = 0; k < 20 && !found; ++k)
	{
		if (k > 0)
		{
			x += stepX;
			y += stepY;
		}
		px = RoundedPixel(x);
		py = RoundedPixel(y);
		if (type < 0)
		{
			if (!GlassAt(px, py))
				continue;
			found = !GlassAt(px, py - 1) || !GlassAt(px, py + 1) || !GlassAt(px - 1, py) || !GlassAt(px + 1, py);
		}
		else
		{
			if (!IsBlockingAt(type, px, py, index))
				continue;
			found = (InField(px, py - 1) && TestMoveBasic(type, px, py - 1, nullptr, index) != 0) ||
				!IsBlockingAt(type, px, py + 1, index) || !IsBlockingAt(type, px - 1, py, index) ||
				!IsBlockingAt(type, px + 1, py, index);
		}
	}
	if (!found)
		return false;

	// Tracing has a side effect here: a photon reaching PSCN that touches NSCN turns it into a
	// spark, even when no normal is found afterwards.
	if (type == PT_PHOT && InField(px, py) && TYP(pmap[py][px]) == PT_PSCN)
	{
		auto holdsNscn = [this](int cx, int cy) { return InField(cx, cy) && TYP(pmap[cy][cx]) == PT_NSCN; };
		if (holdsNscn(px - 1, py) || holdsNscn(px + 1, py) || holdsNscn(px, py - 1) || holdsNscn(px, py + 1))
		{
			const int p = ID(pmap[py][px]);
			parts[p].ctype = PT_PSCN;
			ChangeTypeUnchecked(p, px, py, PT_SPRK);
			parts[p].life = 4;
		}
	}
	return SurfaceNormal(type, px, py, nx, ny, stepX, stepY, index);
}

// Returns the lowest plus the highest set bit, twice the middle of the band, or -1 for an empty
// spectrum. A wide spectrum is narrowed in place.
int Simulation::WavelengthBin(int *ctype)
{
	const unsigned w = unsigned(*ctype) & unsigned(WAVELENGTH_BITS);
	if (!w)
		return -1;
	const int hi = 31 - std::countl_zero(w);
	const int lo = std::countr_zero(w);
	if (hi - lo <= 4)
		return hi + lo;
	// A wide spectrum is narrowed to a random band of five or four wavelengths.
	const int r = SharedRandom().NextInt31();
	// The span is at least 5 here, so the modulus is at least 1. With all 30 bits set, lo is 0 and
	// hi 29, so c runs from 0 to 24 and the band stays within them.
	const int c = lo + (r >> 1) % (hi - lo - 4);
	if (r & 1)
	{
		*ctype &= 0x1F << c;
		return 2 * c + 4;
	}
	*ctype &= 0xF << c;
	return 2 * c + 3;
}

void Simulation::EmitGainPhoton(int i)
{
	if (!FreeSlotAvailable(*this) || i < 0 || i >= NUM_PARTS)
		return;
	const ParticleRecord &source = parts[i];
	// Drawn before the pixel is tested, so the random sequence advances even when no photon is
	// made.
	const int side = SharedRandom().InRange(0, 1);
	float x;
	float y;
	if (side == 1)
	{
		x = float(double(source.x) - 0.3 * double(source.vy));
		y = float(double(source.y) + 0.3 * double(source.vx));
	}
	else
	{
		x = float(double(source.x) + 0.3 * double(source.vy));
		y = float(double(source.y) - 0.3 * double(source.vx));
	}
	const int px = RoundedPixel(x);
	const int py = RoundedPixel(y);
	if (!InField(px, py) || TYP(pmap[py][px]) != PT_GLOW)
		return;
	const float temp = parts[ID(pmap[py][px])].temp;
	// One bit per 4 degrees above 273: 313 gives shift 10, bits 10 to 14. The cap of 25 keeps all
	// five bits within the 30 wavelength bits.
	const int shift = std::clamp(int((temp - 273.0f) * 0.25f), 0, 25);
	MakePhoton(*this, x, y, source.vx, source.vy, temp, 0x1F << shift);
}

void Simulation::EmitGlassPhoton(int i)
{
	if (!FreeSlotAvailable(*this) || i < 0 || i >= NUM_PARTS)
		return;
	const ParticleRecord &neutron = parts[i];
	const int px = RoundedPixel(neutron.x);
	const int py = RoundedPixel(neutron.y);
	if (!GlassAt(px, py))
		return;
	const double vx = neutron.vx;
	const double vy = neutron.vy;
	// This also keeps the length divided by below from being zero.
	if (std::hypot(vx, vy) < 1.44)
		return;
	const float temp = parts[ID(pmap[py][px])].temp;
	// Remembered now, because MakePhoton moves the head of the free list on.
	const int slot = freeHead;
	MakePhoton(*this, neutron.x, neutron.y, 0.0f, 0.0f, temp, 0xF80);
	ParticleRecord &photon = parts[slot];
	float nvx;
	float nvy;
	// Adding 2.5 times the perpendicular turns the direction by about 68 degrees to a random side;
	// the scale then sets the speed to 1.269. A neutron at (2, 0) gives (2, -5), scaled to about
	// (0.47, -1.18).
	if (SharedRandom().InRange(0, 1) == 0)
	{
		nvx = float(vx + 2.5 * vy);
		nvy = float(vy - 2.5 * vx);
	}
	else
	{
		nvx = float(vx - 2.5 * vy);
		nvy = float(vy + 2.5 * vx);
	}
	const float scale = float(1.269 / std::hypot(double(nvx), double(nvy)));
	photon.vx = nvx * scale;
	photon.vy = nvy * scale;
}

bool Simulation::RefractPhoton(int i, int x, int y, bool &stays)
{
	stays = false;
	ParticleRecord &photon = parts[i];
	float nx = 0.0f;
	float ny = 0.0f;
	if (!TracePhotonPath(-1, &nx, &ny, i, photon.x, photon.y, photon.vx, photon.vy))
	{
		RemoveParticle(i);
		return false;
	}
	const int bin = WavelengthBin(&photon.ctype);
	// Narrowing can empty a spectrum with gaps: with just bits 0 and 29 set, a band from 10 keeps
	// neither.
	if (bin == -1 || !(photon.ctype & WAVELENGTH_BITS))
	{
		RemoveParticle(i);
		return false;
	}
	// Flipped to point along the path, as the refraction formula below expects.
	nx = -nx;
	ny = -ny;
	const float index = float(1.9 - (bin - 30) * 0.0023333333333333335);
	// Bin 30 gives 1.9 and eta 3.61 for a photon leaving glass, or about 0.277 for one entering
	// it.
	float eta = index * index;
	if (!GlassAt(x, y))
		eta = 1.0f / eta;
	const float c = nx * photon.vx + ny * photon.vy;
	// For a velocity of length one, -q is the squared sine of the outgoing angle; above 1 no such
	// angle exists.
	const float q = (c * c - 1.0f) * eta * eta;
	if (q < -1.0f)
	{
		// Total internal reflection: mirrored, and no move this step.
		photon.vx -= 2.0f * c * nx;
		photon.vy -= 2.0f * c * ny;
		stays = true;
		return true;
	}
	const float k = std::sqrt(1.0f + q) - c * eta;
	photon.vx = eta * photon.vx + k * nx;
	photon.vy = eta * photon.vy + k * ny;
	return true;
}

bool Simulation::ReflectParticle(int i, int t, int nx, int ny)
{
	ParticleRecord &part = parts[i];
	float normalX = 0.0f;
	float normalY = 0.0f;
	const unsigned blocker = InField(nx, ny) ? pmap[ny][nx] : 0;
	if (blocker)
		part.ctype &= int(elements[TYP(blocker)].PhotonReflectWavelengths);
	const bool found = TracePhotonPath(t, &normalX, &normalY, i, part.x, part.y, part.vx, part.vy);
	if (blocker && TYP(blocker) == PT_CRMC)
	{
		// Ceramic scatters: the normal is turned by a small random angle.
		const float r = float(SharedRandom().InRange(-50, 50)) * 0.01f;
		// Cubing keeps most turns tiny: r of 0.5 gives 0.125 radians, r of 0.1 just 0.001.
		const float a = r * r * r;
		const float turnedX = normalX * std::cos(a) + normalY * std::sin(a);
		const float turnedY = normalY * std::cos(a) - normalX * std::sin(a);
		normalX = turnedX;
		normalY = turnedY;
	}
	if (!found)
	{
		// A neutron without a surface survives with its velocity unchanged; other types are
		// removed.
		if (t == PT_NEUT)
			return true;
		RemoveParticle(i);
		return false;
	}
	const float dot = part.vx * normalX + part.vy * normalY;
	part.vx -= 2.0f * dot * normalX;
	part.vy -= 2.0f * dot * normalY;
	// The blocker's mask above may have absorbed every wavelength, which ends the photon.
	if (t == PT_PHOT && !(part.ctype & WAVELENGTH_BITS))
	{
		RemoveParticle(i);
		return false;
	}
	return true;
}
