/*
 * Carries out one step of a particle and whatever happens where it lands. MoveParticle rounds the
 * target and, in the loop edge mode, wraps it; TryMove then gets a kind from TestMove, and
 * ResolveMove acts on it: 1 swaps with the occupant, 2 passes over it, and the rest is blocked,
 * with exceptions for photons. A nonzero result goes on to FinishMove; 0 means the mover stayed
 * put or was absorbed, so a caller cannot count on the particle still existing. Particle records
 * and the pixel map pmap have to change together.
 */
#include <cmath>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/Clones.h"
#include "simulation/private/PackedHalves.h"
#include "simulation/private/PlainStep.h"
#include "simulation/private/TemperatureChannel.h"

namespace
{
constexpr float MAX_TEMP = 99999.0f;

// The pixel of an exact coordinate, (int)(f + 0.5); -1 (outside every range) when it
// lies far off the field or is NaN.
int RoundedPixel(float f)
{
	// The range is tested before the cast, which is undefined for NaN or huge values; NaN fails
	// both comparisons. The cast truncates, so -1.2 becomes -0.7 and then pixel 0.
	const float g = f + 0.5f;
	return g > -1.0e8f && g < 1.0e8f ? int(g) : -1;
}

// Wraps one coordinate of the loop edge mode into the field.
float WrapLoop(float f, float low, float span)
{
	const float shifted = f - low;
	float wrapped = std::fmod(shifted, span) + low;
	// fmod keeps the sign of its first argument, so a coordinate below low still lacks one span.
	// With low 3.5 and span 100, 1.5 shifts to -2, comes back as 1.5 and ends at 101.5.
	if (shifted < 0.0f)
		wrapped += span;
	return wrapped;
}
}

bool Simulation::BecomesInPlace(int i, int x, int y, int type)
{
	return !ChangeType(i, x, y, type);
}

void Simulation::PhotonMeetsC5(int i, int x, int y, int c)
{
	ParticleRecord &photon = parts[i];
	ParticleRecord &c5 = parts[c];
	const int shared = photon.ctype & c5.ctype;
	// The lowest six bits do not count because the shift below drops them: requiring a higher
	// shared bit keeps the new ctype from becoming 0. A shared 0x1C0 turns into 7.
	if (c5.life > 0 && (shared & ~0x3F))
	{
		const float a = LowHalf(c5.tmp);
		const float b = HighHalf(c5.tmp);
		const float vx = photon.vx + a;
		const float vy = photon.vy + b;
		// The two velocities cancel, so there is no direction to scale; the photon leaves at a
		// right angle to the stored velocity instead.
		if (vx == 0.0f && vy == 0.0f)
		{
			photon.vx = b;
			photon.vy = -a;
		}
		else
		{
			photon.ctype = shared >> 6;
			// The photon takes the direction of the sum but keeps its own speed: (3, 0) plus a
			// stored (0, 3) gives (3, 3), scaled by about 0.71 to (2.12, 2.12).
			const float scale =
				std::sqrt((photon.vx * photon.vx + photon.vy * photon.vy) / (vx * vx + vy * vy));
			photon.vx = vx * scale;
			photon.vy = vy * scale;
		}
		c5.life = 0;
		c5.ctype = 0;
	}
	else if (!c5.ctype && (photon.ctype & ~0x3F))
	{
		c5.life = 1;
		c5.ctype = photon.ctype;
		c5.tmp = PackHalves(photon.vx, photon.vy);
		c5.tmp2 = PackHalves(photon.x - float(x), photon.y - float(y));
		RemoveParticle(i);
	}
}

void Simulation::PhotonMeets(int i, int x, int y, int nx, int ny, unsigned occupant)
{
	if (!occupant)
		return;
	const int o = TYP(occupant);
	const int q = ID(occupant);
	ParticleRecord &photon = parts[i];
	ParticleRecord &other = parts[q];
	switch (o)
	{
	case PT_INVIS:
	{
		const float limit = InvisibleWallLimit(other);
		const float cellPressure = pressure[ny / CELL][nx / CELL];
		if (cellPressure >= -limit && cellPressure <= limit && BecomesInPlace(i, x, y, PT_NEUT))
			photon.ctype = 0;
		break;
	}
	case PT_GLOW:
		if (!other.life && SharedRandom().Trial(29, 30))
		{
			other.life = 120;
			EmitGainPhoton(i);
		}
		break;
	case PT_BIZR:
	case PT_BIZRG:
	case PT_BIZRS:
		if (BecomesInPlace(i, x, y, PT_ELEC))
			photon.ctype = 0;
		break;
	case PT_FILT:
		photon.ctype = Element_FILT::TransformWavelengths(other, photon.ctype);
		break;
	case PT_C5:
		PhotonMeetsC5(i, x, y, q);
		break;
	case PT_H2:
		if (!(photon.tmp & 1) && BecomesInPlace(i, x, y, PT_PROT))
		{
			photon.ctype = 0;
			photon.tmp2 = 1;
			CreateParticle(q, x, y, PT_ELEC, -1);
		}
		break;
	case PT_GPMP:
		if (!other.life && BecomesInPlace(i, x, y, PT_GRVT))
			photon.tmp = SaturatingInt(other.temp - 273.15f);
		break;
	}
}

void Simulation::PassEffects(int i, int x, int y, int nx, int ny, unsigned occupant)
{
	ParticleRecord &part = parts[i];
	const int o = occupant ? TYP(occupant) : 0;
	switch (part.type)
	{
	case PT_ELEC:
		if (o == PT_GLOW && BecomesInPlace(i, x, y, PT_PHOT))
			part.ctype = 0x3FFFFFFF;
		break;
	case PT_PROT:
		if (o == PT_INVIS)
			BecomesInPlace(i, x, y, PT_NEUT);
		break;
	case PT_BIZR:
	case PT_BIZRG:
		if (o == PT_FILT)
			part.ctype = Element_FILT::TransformWavelengths(parts[ID(occupant)], part.ctype);
		break;
	case PT_NEUT:
		if ((o == PT_GLAS || o == PT_BGLA) && SharedRandom().Trial(9, 10))
			EmitGlassPhoton(i);
		break;
	case PT_PHOT:
		PhotonMeets(i, x, y, nx, ny, occupant);
		break;
	}
}

int Simulation::CaptureInPortal(int i, int x, int y, int nx, int ny, int portal)
{
	// The direction points from the portal back to the mover: one at x 10 entering a portal at x
	// 11 gives dx -1. If no listed direction matches, 0 is used.
	const int dx = SignOf(float(x - nx));
	const int dy = SignOf(float(y - ny));
	int direction = 0;
	for (int k = 0; k < PORTAL_DIRECTIONS; ++k)
	{
		if (SignOf(float(portalDx[k])) == dx && SignOf(float(portalDy[k])) == dy)
		{
			direction = k;
			break;
		}
	}
	ParticleRecord &entrance = parts[portal];
	// With no free slot the particle is not stored and stays where it is, simply blocked; the copy
	// has to come before its type is cleared.
	if (ParticleRecord *slot = FreeSlot(portalStore[TuneToChannel(entrance)][direction]))
	{
		*slot = parts[i];
		// Left for the next map rebuild to reclaim, like a slot refused at creation.
		parts[i].type = 0;
	}
	return 0;
}

int Simulation::TryMove(int i, int x, int y, int nx, int ny)
{
	// Steps that stay in the pixel or leave the field skip the test and are left to FinishMove. As
	// unsigned, a negative coordinate is huge, so one comparison covers both ends, including
	// RoundedPixel's -1.
	if ((nx == x && ny == y) || unsigned(nx) >= unsigned(XRES) || unsigned(ny) >= unsigned(YRES))
		return 1;
	if (i < 0 || i >= NUM_PARTS || !InField(x, y))
		return 0;
	ParticleRecord &part = parts[i];
	const int t = part.type;
	if (t <= 0 || !IsElementNumber(t))
		return 0;
	unsigned occupant = 0;
	const int kind = TestMove(t, nx, ny, &occupant, i);
	return ResolveMove(i, x, y, nx, ny, kind, occupant);
}

// Inline in its callers: every completed step of the movement passes here.
[[gnu::always_inline]] inline int Simulation::ResolveMove(int i, int x, int y, int nx, int ny, int kind, unsigned occupant)
{
	ParticleRecord &part = parts[i];
	const int t = part.type;
	const int properties = elements[t].Properties;
	const int o = occupant ? TYP(occupant) : 0;
	const int q = ID(occupant);

	if (kind == 2)
	{
		PassEffects(i, x, y, nx, ny, occupant);
		return 1;
	}

	if (kind == 1)
	{
		// SwapActsOnOccupant must be true for every type with a case below, or that case is never
		// reached; BuildRefusalRow also relies on it to call a step plain.
		if (occupant && SwapActsOnOccupant(o))
		{
			ParticleRecord &other = parts[q];
			switch (o)
			{
			case PT_BHOL:
			case PT_NBHL:
				if (!legacyMode)
					other.temp = ClampFloat(other.temp + part.temp * 0.5f, 0.0f, MAX_TEMP);
				RemoveParticle(i);
				return 0;
			case PT_VOID:
			case PT_PVOD:
				RemoveParticle(i);
				return 0;
			case PT_WHOL:
			case PT_NWHL:
				if (t != PT_ANAR)
					break;
				// Up to MAX_TEMP the added term is never positive, so the hole cools: by 49999.5
				// for an ANAR at 0, not at all for one at MAX_TEMP.
				if (!legacyMode)
					other.temp = ClampFloat((part.temp - MAX_TEMP) * 0.5f + other.temp, 0.0f, MAX_TEMP);
				RemoveParticle(i);
				return 0;
			case PT_DEUT:
				if (t != PT_ELEC)
					break;
				if (other.life <= 5999)
					other.life++;
				other.temp = 0.0f;
				RemoveParticle(i);
				return 0;
			case PT_VIBR:
			case PT_BVBR:
				if (!(properties & TYPE_ENERGY))
					break;
				other.tmp += 20;
				if (t == PT_GAMMA)
					other.temp += part.temp;
				RemoveParticle(i);
				return 0;
			}
		}

		if (SwapActsOnMover(t))
		{
			if (t == PT_CNCT && y < ny && TYP(pmap[y + 1][x]) == PT_CNCT)
				return 0;
			if (t == PT_GBMB && part.life > 0)
				return 0;
			if (t == PT_NEUT && occupant && (elements[o].Properties & PROP_NEUTABSORB))
			{
				RemoveParticle(i);
				return 0;
			}
		}
		// Both pixels lie inside the field: their cells are a plain shift away.
		const unsigned cx = unsigned(x) / CELL;
		const unsigned cy = unsigned(y) / CELL;
		// Kind 2 has already returned, so this holds back a mover that would swap or enter an
		// empty pixel: from an unpowered hole it may only go on to another unpowered one.
		const bool inUnpoweredHole = walls[cy][cx] == WL_EHOLE && !electricWalls[cy][cx];
		if (inUnpoweredHole && !(walls[unsigned(ny) / CELL][unsigned(nx) / CELL] == WL_EHOLE &&
			!electricWalls[unsigned(ny) / CELL][unsigned(nx) / CELL]))
			return 0;
		if (!occupant)
			return 1;

		ParticleRecord &other = parts[q];
		if (t == PT_NEUT)
		{
			// The neutron flies over u; a penetrable u is carried along, the occupant
			// takes the neutron's pixel.
			const unsigned under = pmap[y][x];
			// The neutron passes and the occupant keeps its pixel when what lies under the neutron
			// cannot be carried, or when the neutron is in a WL_ENRGY cell.
			if ((under && !(elements[TYP(under)].Properties & PROP_NEUTPENETRATE)) ||
				walls[cy][cx] == WL_ENRGY)
				return 1;
			if (!under)
			{
				pmap[ny][nx] = 0;
			}
			else
			{
				ParticleRecord &carried = parts[ID(under)];
				carried.x = float(nx);
				carried.y = float(ny);
				pmap[ny][nx] = under;
			}
			other.x = float(x);
			other.y = float(y);
			pmap[y][x] = occupant;
			return 1;
		}

		SwapOccupant(x, y, nx, ny, occupant);
		return 1;
	}

	// Blocked.
	if (t == PT_PHOT)
	{
		const bool onBmtl = pmap[y][x] && TYP(pmap[y][x]) == PT_BMTL;
		if (o == PT_BMTL)
		{
			if (SharedRandom().Trial(1, 2) || onBmtl)
			{
				PassEffects(i, x, y, nx, ny, occupant);
				return 1;
			}
		}
		else if (onBmtl)
		{
			PhotonMeets(i, x, y, nx, ny, occupant);
			return 1;
		}
	}
	if (o == PT_WOOD)
	{
		// A velocity of (3, 4) is exactly 5 and leaves the wood as it is.
		const float speed = std::sqrt(part.vx * part.vx + part.vy * part.vy);
		if (speed > 5.0f)
			ChangeType(q, nx, ny, PT_SAWD);
	}
	if (!(properties & TYPE_ENERGY))
		return 0;
	if (t == PT_PHOT && !legacyMode && occupant)
	{
		ParticleRecord &other = parts[q];
		if (o == PT_COAL || o == PT_BCOL)
			other.temp = part.temp;
		if (elements[o].HeatConduct)
		{
			if ((o == PT_HSWC && other.life != 10) || o == PT_FILT)
				return 0;
			// COAL and BCOL took the photon's temperature above, so for them the mean changes
			// nothing; otherwise 300 and 1000 both end at 650.
			const float mean = ClampFloat((other.temp + part.temp) / 2.0f, 0.0f, MAX_TEMP);
			other.temp = mean;
			part.temp = mean;
		}
	}
	if ((t == PT_NEUT || t == PT_ELEC) && IsClone(o) && !parts[q].ctype)
		parts[q].ctype = t;
	if (o == PT_PRTI)
		return CaptureInPortal(i, x, y, nx, ny, q);
	return 0;
}

[[gnu::always_inline]] inline void Simulation::SwapOccupant(int x, int y, int nx, int ny, unsigned occupant)
{
	SwapWithOccupant(*this, x, y, nx, ny, occupant);
}

int Simulation::MoveParticle(int i, int x, int y, float fx, float fy)
{
	if (i < 0 || i >= NUM_PARTS)
		return 0;
	int nx = RoundedPixel(fx);
	int ny = RoundedPixel(fy);
	if (edgeMode == 2)
	{
		if (nx < CELL || nx > XRES - CELL - 1)
		{
			fx = WrapLoop(fx, 3.5f, float(XRES - 2 * CELL));
			nx = RoundedPixel(fx);
		}
		if (ny < CELL || ny > YRES - CELL - 1)
		{
			fy = WrapLoop(fy, 3.5f, float(YRES - 2 * CELL));
			ny = RoundedPixel(fy);
		}
	}
	ParticleRecord &part = parts[i];
	if (!part.type)
		return 0;
	const int kind = TryMove(i, x, y, nx, ny);
	if (!kind)
		return 0;
	return FinishMove(i, x, y, fx, fy, nx, ny, kind);
}

// For a step the caller has already tested: kind and occupant must still match the maps, and i and
// both pixels must be valid, since TryMove's checks are skipped.
int Simulation::MoveTestedParticle(int i, int x, int y, float fx, float fy, int nx, int ny, int kind, unsigned occupant)
{
	kind = ResolveMove(i, x, y, nx, ny, kind, occupant);
	if (!kind)
		return 0;
	return FinishMove(i, x, y, fx, fy, nx, ny, kind);
}

int Simulation::MovePlainly(int i, int x, int y, float fx, float fy, int nx, int ny, unsigned occupant)
{
	return StepPlainlyTo(*this, i, x, y, fx, fy, nx, ny, occupant);
}

[[gnu::always_inline]] inline int Simulation::FinishMove(int i, int x, int y, float fx, float fy, int nx, int ny, int kind)
{
	return FinishStep(*this, i, x, y, fx, fy, nx, ny, kind);
}
