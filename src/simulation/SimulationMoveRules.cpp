#include <cstring>
#include "simulation/Simulation.h"

void Simulation::BuildMoveTable()
{
	// Only the base of the table is built yet: the empty element moves nowhere and
	// every other mover swaps with everything. The pair rules (photons and glass,
	// neutrons, stick figures, EMBR and the rest) arrive with the movement rules.
	std::memset(MoveKindTable, 1, sizeof(MoveKindTable));
	std::memset(MoveKindTable[0], 0, sizeof(MoveKindTable[0]));
}

bool Simulation::IsAnchoredSolid(int type, int index) const
{
	if (!(elements[type].Properties & TYPE_SOLID))
		return false;
	return index < 0 || parts[index].tmp2 <= 999;
}

int Simulation::TestMove(int type, int x, int y, unsigned *occupant, int index)
{
	if (unsigned(x) >= unsigned(XRES) || unsigned(y) >= unsigned(YRES))
	{
		if (occupant)
			*occupant = 0;
		return 0;
	}
	return TestMoveBasic(type, x, y, occupant, index);
}

int Simulation::TestMoveBasic(int type, int x, int y, unsigned *occupant, int index)
{
	unsigned entry = pmap[y][x];
	int occupantIndex = -1;
	int o = 0;
	if (entry)
	{
		occupantIndex = ID(entry);
		o = parts[occupantIndex].type;
		// A type written into a record outside the element table blocks everything.
		if (!IsElementNumber(o))
		{
			if (occupant)
				*occupant = entry;
			return 0;
		}
		entry = PMAP(occupantIndex, o);
	}
	if (occupant)
		*occupant = entry;
	if (!IsElementNumber(type) || (index >= NUM_PARTS))
		return 0;

	int kind = MoveKindTable[type][o];
	if (type == PT_NEUT && entry && parts[occupantIndex].ctype == PT_GOLD)
		kind = 0;

	const bool moverAnchored = IsAnchoredSolid(type, index);
	const bool occupantAnchored = entry && IsAnchoredSolid(o, occupantIndex);
	const bool weightRule = !moverAnchored && type != PT_CNCT && elements[type].Weight > elements[o].Weight &&
		!occupantAnchored;
	if (weightRule)
	{
		if (o != PT_CNCT)
			kind = 1;
		else if (kind == 3)
			kind = 1;
	}
	else if (kind == 3)
	{
		const ParticleRecord &occupantPart = parts[occupantIndex < 0 ? 0 : occupantIndex];
		auto voidLetsIn = [&]() {
			if (!occupantPart.ctype)
				return 1;
			return (type == occupantPart.ctype) != bool(occupantPart.tmp & 1) ? 1 : 0;
		};
		switch (o)
		{
		case PT_LCRY:
			kind = occupantPart.life >= 6 ? 2 : 0;
			break;
		case PT_SWCH:
			return occupantPart.life > 9 ? 2 : 0;
		case PT_VOID:
			kind = voidLetsIn();
			break;
		case PT_PVOD:
			kind = occupantPart.life == 10 ? voidLetsIn() : 0;
			break;
		case PT_INVIS:
		{
			const float limit = occupantPart.tmp > 0 ? float(occupantPart.tmp) : 4.0f;
			const float cellPressure = pressure[y / CELL][x / CELL];
			kind = cellPressure < -limit || cellPressure > limit ? 2 : 0;
			break;
		}
		case PT_GPMP:
			kind = occupantPart.life <= 9 ? 2 : 0;
			break;
		default:
			kind = 1;
			break;
		}
	}

	const int properties = elements[type].Properties;
	const bool powered = electricWalls[y / CELL][x / CELL] != 0;
	switch (walls[y / CELL][x / CELL])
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
		return powered || moverAnchored || occupantAnchored ? kind : 2;
	default:
		return kind;
	}
}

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
