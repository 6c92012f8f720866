/*
 * Decides whether and how one particle type may step onto another. BuildMoveTable fills
 * MoveKindTable, from general rules to single pairs, with 0 for refused, 1 for swap, 2 for pass
 * and 3 for a kind that OccupantDecidesKind works out from the occupant's state; WallFiltersKind
 * adjusts a kind to the wall. BuildRefusalRow condenses a table row into quick answers stamped
 * with the frame, so a change to the table has to be followed by ForgetRefusalRows. The remaining
 * methods answer questions about walls, pixels and midpoints, or pack bytes.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/PassCaches.h"

namespace
{
constexpr int PHOTON_PASSES[] = { PT_WATR, PT_CLNE, PT_DSTW, PT_SLTW, PT_PHOT, PT_GLAS, PT_BGLA, PT_GLOW, PT_PCLN,
	PT_BCLN, PT_ISOZ, PT_ISZS, PT_INVIS, PT_FILT, PT_C5, PT_QRTZ, PT_PQRT, PT_H2, PT_PBCN };
// What gravitons do not simply pass through.
constexpr int GRAVITON_KEEPS[] = { PT_VOID, PT_DMND, PT_INSL, PT_PVOD, PT_PRTI, PT_PRTO, PT_VIBR, PT_BVBR };

struct PairKind
{
	int mover;
	int occupant;
	unsigned char kind;
};
// Written into the table last, so a pair here beats the general rules: NEUT on INVIS gets 2
// although the whole INVIS column was set to 3.
constexpr PairKind SINGLE_PAIRS[] = {
	{ PT_GAMMA, PT_GOLD, 2 }, { PT_GAMMA, PT_CNCT, 2 },
	{ PT_NEUT, PT_CNCT, 2 }, { PT_NEUT, PT_INVIS, 2 },
	{ PT_DEST, PT_DMND, 0 }, { PT_DEST, PT_CLNE, 0 }, { PT_DEST, PT_PCLN, 0 }, { PT_DEST, PT_BCLN, 0 },
	{ PT_DEST, PT_PBCN, 0 },
	{ PT_ELEC, PT_LCRY, 2 }, { PT_ELEC, PT_EXOT, 2 }, { PT_ELEC, PT_GLOW, 2 }, { PT_ELEC, PT_BIZR, 2 },
	{ PT_ELEC, PT_BIZRG, 2 }, { PT_ELEC, PT_BIZRS, 2 }, { PT_ELEC, PT_DEUT, 1 },
	{ PT_PHOT, PT_LCRY, 3 }, { PT_PHOT, PT_GPMP, 3 },
	{ PT_PHOT, PT_BIZR, 2 }, { PT_PHOT, PT_BIZRG, 2 }, { PT_PHOT, PT_BIZRS, 2 },
	{ PT_BIZR, PT_FILT, 2 }, { PT_BIZRG, PT_FILT, 2 },
	{ PT_ANAR, PT_WHOL, 1 }, { PT_ANAR, PT_NWHL, 1 },
	{ PT_THDR, PT_THDR, 2 }, { PT_EMBR, PT_EMBR, 2 }, { PT_TRON, PT_SWCH, 3 },
};

template<std::size_t N>
bool Among(const int (&list)[N], int type)
{
	for (int entry : list)
	{
		if (entry == type)
			return true;
	}
	return false;
}

// The pixel of a coordinate rounded the way the insulation test rounds it; -1 when
// it is far off the field or NaN.
int FloorPixel(float f)
{
	// Floor, unlike a cast, keeps a point left of the field outside it: -0.7 becomes -0.2 and then
	// -1, not 0.
	const float g = std::floor(f + 0.5f);
	return g > -1.0e8f && g < 1.0e8f ? int(g) : -1;
}

int TruncatedPixel(float f)
{
	return f > -1.0e8f && f < 1.0e8f ? int(f) : -1;
}
}

void Simulation::BuildMoveTable()
{
	// Later rules overwrite earlier ones; the order below is the order of precedence.
	std::memset(MoveKindTable, 1, sizeof(MoveKindTable));
	std::memset(MoveKindTable[0], 0, sizeof(MoveKindTable[0]));
	// Column 0, the empty pixel, keeps its 1 for photons.
	std::memset(MoveKindTable[PT_PHOT] + 1, 2, sizeof(MoveKindTable[PT_PHOT]) - 1);

	auto properties = [this](int t) { return elements[t].Properties; };
	for (int s = 1; s < PT_NUM; ++s)
	{
		const int ps = properties(s);
		const int ws = elements[s].Weight;
		unsigned char *row = MoveKindTable[s];
		for (int t = 1; t < PT_NUM; ++t)
		{
			const int pt = properties(t);
			// Equal weights do not swap: 30 against 30 is refused, 31 against 30 keeps its 1.
			// Later tests in this loop overwrite this one, so a neutron still gets 1 on a heavy
			// absorber.
			if ((pt & TYPE_SOLID) || ws <= elements[t].Weight || t == PT_GEL)
				row[t] = 0;
			if ((s == PT_NEUT || s == PT_GAMMA) && (pt & PROP_NEUTPASS))
				row[t] = 2;
			if (s == PT_GAMMA && (pt & PROP_GAMMAPASS))
				row[t] = 2;
			if (s == PT_NEUT && (pt & (PROP_NEUTABSORB | PROP_NEUTPENETRATE)))
				row[t] = 1;
			if (t == PT_NEUT && (ps & PROP_NEUTPENETRATE))
				row[t] = 0;
			if ((ps & TYPE_ENERGY) && (pt & TYPE_ENERGY))
				row[t] = 2;
			if (s == PT_PROT && t == PT_DEUT)
				row[t] = 2;
			if (ps & TYPE_SOLID)
				row[t] = 0;
		}
	}

	// Stick figures walk through the empty pixel, fluids and their own gateways only.
	for (int figure : { PT_STKM, PT_STKM2, PT_FIGH })
	{
		for (int t = 0; t < PT_NUM; ++t)
		{
			const bool open = t == 0 || t == PT_PRTO || t == PT_SPAWN2 || t == PT_SPAWN ||
				(properties(t) & (TYPE_LIQUID | TYPE_GAS));
			MoveKindTable[figure][t] = open ? 2 : 0;
		}
	}
	std::memset(MoveKindTable[PT_SPRK], 0, sizeof(MoveKindTable[PT_SPRK]));

	for (int s = 1; s < PT_NUM; ++s)
	{
		// These columns are set after the stick figure and SPRK rows, and so apply to them too.
		unsigned char *row = MoveKindTable[s];
		row[PT_BHOL] = 1;
		row[PT_NBHL] = 1;
		row[PT_STKM] = 0;
		row[PT_STKM2] = 0;
		row[PT_FIGH] = 0;
		row[PT_INVIS] = 3;
		row[PT_CNCT] = 0;
		row[PT_PVOD] = 3;
		row[PT_VOID] = 3;
		row[PT_EMBR] = 0;
		MoveKindTable[PT_EMBR][s] = 0;
		if (properties(s) & TYPE_ENERGY)
		{
			row[PT_VIBR] = 1;
			row[PT_BVBR] = 1;
		}
		if (properties(s) & TYPE_PART)
			row[PT_SAWD] = 0;
	}

	for (int m = 0; m < PT_NUM; ++m)
	{
		// This replaces the 3 that INVIS got above, so the table lets a photon pass it at any
		// pressure; PhotonMeets looks at the pressure afterwards.
		if (Among(PHOTON_PASSES, m))
			MoveKindTable[PT_PHOT][m] = 2;
		if (!Among(GRAVITON_KEEPS, m))
			MoveKindTable[PT_GRVT][m] = 2;
	}

	for (const PairKind &pair : SINGLE_PAIRS)
		MoveKindTable[pair.mover][pair.occupant] = pair.kind;
	ForgetRefusalRows(*this);
}

// An out-of-range type changes nothing and returns false; kind is stored unchecked.
bool Simulation::SetMoveKind(int mover, int occupant, unsigned char kind)
{
	if (mover < 0 || mover >= PT_NUM || occupant < 0 || occupant >= PT_NUM)
		return false;
	MoveKindTable[mover][occupant] = kind;
	ForgetRefusalRows(*this);
	return true;
}

void ForgetRefusalRows(Simulation &sim)
{
	// No pass stamp is below 0.
	int *const stamps = &CachesOf(sim).refusalStamps[0][0];
	std::fill(stamps, stamps + PT_NUM * 2, -1);
}

void BuildRefusalRow(Simulation &sim, int type, bool anchored)
{
	using S = Simulation;
	// TestMoveBasic's kind from the types, for each way the occupant's record may anchor
	// it: sure only when both agree. A data-dependent kind (3) is never sure. A refused
	// step onto WOOD may make it SAWD, and some swaps act on either particle.
	const unsigned char *kinds = sim.MoveKindTable[type];
	const bool canOutweigh = S::MoverCanOutweigh(type, anchored);
	const int weight = sim.elements[type].Weight;
	const bool plainMover = !S::SwapActsOnMover(type);
	StepAnswer *row = CachesOf(sim).refusalRows[type][anchored];
	for (int o = 0; o < PT_NUM; ++o)
	{
		const int kind = kinds[o];
		// loose is the kind when the occupant is not anchored, held when it is; they can differ
		// only for TYPE_SOLID occupants. A loose 1 against a held 0 satisfies neither test below
		// and stays Unsure.
		const int loose = canOutweigh && sim.Outweighs(weight, o) ? S::WeighedKind(kind, o) : kind;
		// Type 0 is taken so too: a dead record left in the map is an occupant.
		const int held = sim.elements[o].Properties & TYPE_SOLID ? kind : loose;
		// Kind 2 stays Unsure as well, since PassEffects may act on such a step.
		StepAnswer answer = StepAnswer::Unsure;
		if (!loose && !held && o != PT_WOOD)
			answer = StepAnswer::Refused;
		else if (loose == 1 && held == 1 && plainMover && !S::SwapActsOnOccupant(o))
			answer = StepAnswer::Plain;
		row[o] = answer;
	}
	CachesOf(sim).refusalStamps[type][anchored] = sim.frameStamp;
}

StepAnswer StepByRecordType(const Simulation &sim, const MoverRule &mover, int x, int y, int o)
{
	return StepByOccupantType(sim, mover, x, y, o);
}

int Simulation::OccupantDecidesKind(int type, int o, int occupantIndex, int x, int y) const
{
	// A negative index would read before the array, so record 0 stands in.
	const ParticleRecord &occupantPart = parts[occupantIndex < 0 ? 0 : occupantIndex];
	switch (o)
	{
	case PT_LCRY:
		return occupantPart.life >= 6 ? 2 : 0;
	case PT_VOID:
		return VoidTakes(occupantPart, type) ? 1 : 0;
	case PT_PVOD:
		return occupantPart.life == 10 && VoidTakes(occupantPart, type) ? 1 : 0;
	case PT_INVIS:
	{
		const float limit = InvisibleWallLimit(occupantPart);
		const float cellPressure = pressure[y / CELL][x / CELL];
		// The wall opens only beyond the limit; pressure exactly at it still refuses.
		return cellPressure < -limit || cellPressure > limit ? 2 : 0;
	}
	case PT_GPMP:
		return occupantPart.life <= 9 ? 2 : 0;
	default:
		// Reached for instance by TRON on SWCH, whose 3 comes out as 1.
		return 1;
	}
}

int Simulation::WallFiltersKind(int wall, int kind, int type, int x, int y, bool anchored) const
{
	const int properties = elements[type].Properties;
	const bool powered = electricWalls[y / CELL][x / CELL] != 0;
	switch (wall)
	{
	case WL_CNDTW:
	case WL_WALL:
	case WL_AIR:
		return 0;
	case WL_EWALL:
		return powered ? kind : 0;
	case WL_LIQD:
		return properties & TYPE_LIQUID ? kind : 0;
	case WL_POWDR:
		return properties & TYPE_PART ? kind : 0;
	case WL_GAS:
		return properties & TYPE_GAS ? kind : 0;
	case WL_ENRGY:
		return properties & TYPE_ENERGY ? kind : 0;
	case WL_EHOLE:
		// The one wall that can raise a kind: a loose particle gets 2 in an unpowered hole even
		// where the table said 0.
		return powered || anchored ? kind : 2;
	default:
		return kind;
	}
}

// Mirrors the wall cases of WallFiltersKind, so the two must be changed together; WL_EHOLE does
// not block here. Outside the field, or for an unknown type, the answer is blocked.
bool Simulation::IsBlockedByWall(int x, int y, int type) const
{
	if (!InField(x, y) || !IsElementNumber(type))
		return true;
	const int properties = elements[type].Properties;
	switch (walls[y / CELL][x / CELL])
	{
	case WL_CNDTW:
	case WL_WALL:
	case WL_AIR:
		return true;
	case WL_EWALL:
		return !electricWalls[y / CELL][x / CELL];
	case WL_LIQD:
		return !(properties & TYPE_LIQUID);
	case WL_POWDR:
		return !(properties & TYPE_PART);
	case WL_GAS:
		return !(properties & TYPE_GAS);
	case WL_ENRGY:
		return !(properties & TYPE_ENERGY);
	default:
		return false;
	}
}

bool Simulation::PixelHolds(int x, int y, int type) const
{
	if (!InField(x, y) || !IsElementNumber(type))
		return false;
	// Type 0 asks for a pixel empty in both maps; energy particles are looked up in photons, the
	// rest in pmap.
	if (!type)
		return !pmap[y][x] && !photons[y][x];
	const unsigned entry = (elements[type].Properties & TYPE_ENERGY) ? photons[y][x] : pmap[y][x];
	return entry && TYP(entry) == type;
}

int Simulation::MidpointType(int i, int j, int type) const
{
	if (i < 0 || i >= NUM_PARTS || j < 0 || j >= NUM_PARTS)
		return 0;
	const ParticleRecord &a = parts[i];
	const ParticleRecord &b = parts[j];
	int x, y;
	if (type == PT_INSL)
	{
		const int ax = FloorPixel(a.x), ay = FloorPixel(a.y), bx = FloorPixel(b.x), by = FloorPixel(b.y);
		if (ax < 0 || ay < 0 || bx < 0 || by < 0)
			return 0;
		x = (ax + bx) / 2;
		y = (ay + by) / 2;
	}
	else
	{
		// The two roundings differ: between x 10 and x 13 this gives 24 / 2 = 12, the PT_INSL
		// branch 23 / 2 = 11.
		x = TruncatedPixel((a.x + b.x + 1.0f) * 0.5f);
		y = TruncatedPixel((a.y + b.y + 1.0f) * 0.5f);
	}
	if (!InField(x, y))
		return 0;
	const int found = TYP(pmap[y][x]);
	// For PT_INSL the caller gets whatever type lies there; otherwise just a match or 0.
	if (type == PT_INSL)
		return found;
	return found == type ? type : 0;
}

void Simulation::UnpackOrbitBytes(unsigned a, unsigned b, int outA[4], int outB[4])
{
	for (int n = 0; n < 4; ++n)
	{
		// Lowest byte first: 0x04030201 unpacks to 1, 2, 3, 4.
		outA[n] = int((a >> (8 * n)) & 0xFF);
		outB[n] = int((b >> (8 * n)) & 0xFF);
	}
}

void Simulation::PackOrbitBytes(unsigned *a, unsigned *b, const int inA[4], const int inB[4])
{
	auto pack = [](const int in[4]) {
		// The mask stops a large or negative value spilling into the next byte: 300 is stored as
		// 44, -1 as 255. The last one needs none, as the shift drops its upper bits.
		return (unsigned(in[0]) & 0xFF) | (unsigned(in[1]) & 0xFF) << 8 | (unsigned(in[2]) & 0xFF) << 16 |
			unsigned(in[3]) << 24;
	};
	*a = pack(inA);
	*b = pack(inB);
}
