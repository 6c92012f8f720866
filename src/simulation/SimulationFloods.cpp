#include <cstddef>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include "simulation/CoordStack.h"
#include "simulation/Simulation.h"

namespace
{
// The rows from which a span still spreads up, and down.
constexpr int FLOOD_UP_FROM = 5;
constexpr int FLOOD_DOWN_TO = YRES - 6;
}

bool Simulation::ReadyFloodScratch(bool visitedMap)
{
	if (!floodStack)
	{
		try
		{
			floodStack = std::make_unique<CoordStack>();
		}
		catch (const std::bad_alloc &)
		{
			return false;
		}
	}
	if (visitedMap && !floodVisited)
		floodVisited.reset(new (std::nothrow) unsigned char[std::size_t(XRES) * YRES]);
	return !visitedMap || floodVisited;
}

CoordStack *Simulation::FloodScratch()
{
	if (!ReadyFloodScratch(false))
		return nullptr;
	floodStack->Clear();
	return floodStack.get();
}

int Simulation::FloodSpark(int x, int y, int sparkTypeAndVariant, int conductor)
{
	if (!InField(x, y) || conductor <= 0 || !IsElementNumber(conductor))
		return 1;
	const unsigned start = pmap[y][x];
	if (TYP(start) != conductor || parts[ID(start)].life != 0)
		return 1;
	const int sparkType = sparkTypeAndVariant & PMAPMASK;
	const int variant = sparkTypeAndVariant >> PMAPBITS;

	auto available = [&](int px, int py) {
		if (!InField(px, py))
			return false;
		const unsigned entry = pmap[py][px];
		return entry && TYP(entry) == conductor && parts[ID(entry)].life == 0;
	};
	auto sparkLike = [&](int px, int py) {
		if (!InField(px, py))
			return false;
		const unsigned entry = pmap[py][px];
		if (!entry)
			return false;
		const int t = TYP(entry);
		return t == conductor || (t == PT_SPRK && parts[ID(entry)].ctype == conductor);
	};
	// A one-pixel wire crossing the run at px: its pixel on the far side, `far`, is
	// spark-like and its neighbours there are not.
	auto wireBeyond = [&](int px, int far) {
		return sparkLike(px, far) && !sparkLike(px - 1, far) && !sparkLike(px + 1, far);
	};
	auto jumpsAcross = [&](int x1, int x2, int near, int far) {
		return x1 == x2 && sparkLike(x1 - 1, near) && sparkLike(x1, near) && sparkLike(x1 + 1, near) &&
			wireBeyond(x1, far);
	};

	if (!ReadyFloodScratch(false))
		return -1;
	CoordStack &stack = *floodStack;
	stack.Clear();
	// False once the pending entries fill the whole stack.
	auto push = [&](int px, int py) {
		stack.Push(px, py);
		return stack.Size() < CoordStack::capacity;
	};

	int result = 0;
	for (;;)
	{
		int x1, x2;
		ScanSpan(x, [&](int px) { return available(px, y); }, x1, x2);
		bool stuck = false;
		for (int px = x1; px <= x2; ++px)
		{
			if (CreateParticleAt(px, y, sparkType, variant) >= 0)
				result = 1;
			stuck = stuck || available(px, y);
		}
		// A spark that could not be made leaves the conductor idle, and the rows
		// around would hand it back here for ever.
		if (stuck)
			return result;

		if (y >= FLOOD_UP_FROM)
		{
			if (jumpsAcross(x1, x2, y - 1, y - 2))
			{
				if (available(x1, y - 2) && !push(x1, y - 2))
					return -1;
			}
			else
			{
				for (int px = x1; px <= x2; ++px)
				{
					const bool crossing = x1 < px && px < x2 && y <= FLOOD_DOWN_TO && wireBeyond(px, y + 1);
					if (available(px, y - 1) && !crossing && !push(px, y - 1))
						return -1;
				}
			}
		}
		if (y <= FLOOD_DOWN_TO)
		{
			if (jumpsAcross(x1, x2, y + 1, y + 2))
			{
				if (available(x1, y + 2) && !push(x1, y + 2))
					return -1;
			}
			else
			{
				for (int px = x1; px <= x2; ++px)
				{
					const bool crossing = x1 < px && px < x2 && wireBeyond(px, y - 1);
					if (available(px, y + 1) && !crossing && !push(px, y + 1))
						return -1;
				}
			}
		}
		if (stack.Empty())
			return result;
		stack.Pop(x, y);
	}
}

int Simulation::FloodSetProperty(int x, int y, std::size_t fieldOffset, int value, int kind)
{
	// Every particle field is four bytes wide.
	if (fieldOffset % 4 != 0 || fieldOffset + 4 > sizeof(ParticleRecord))
		return -1;
	if (!InField(x, y))
		return 0;
	const unsigned start = pmap[y][x] ? pmap[y][x] : photons[y][x];
	if (!start)
		return 0;
	const int type = TYP(start);
	const unsigned (&layer)[YRES][XRES] = (elements[type].Properties & TYPE_ENERGY) ? photons : pmap;
	const bool writes = kind == FieldDescriptor::ElementNumber || kind == FieldDescriptor::Integer ||
		kind == FieldDescriptor::UInteger || kind == FieldDescriptor::Float;
	const bool writesType = fieldOffset == offsetof(ParticleRecord, type);

	if (!ReadyFloodScratch(true))
		return -1;
	unsigned char *visited = floodVisited.get();
	std::memset(visited, 0, std::size_t(XRES) * YRES);
	CoordStack &stack = *floodStack;
	stack.Clear();
	auto seen = [&](int px, int py) -> unsigned char & { return visited[std::size_t(py) * XRES + px]; };
	auto matches = [&](int px, int py) { return layer[py][px] && TYP(layer[py][px]) == type && !seen(px, py); };

	int result = 0;
	try
	{
		for (;;)
		{
			int x1, x2;
			ScanSpan(x, [&](int px) { return matches(px, y); }, x1, x2);
			for (int px = x1; px <= x2; ++px)
			{
				// In an energy region a photon sharing its pixel leaves the value to the
				// particle beneath.
				const unsigned entry = pmap[y][px] ? pmap[y][px] : photons[y][px];
				if (!entry)
					continue;
				// A new type goes through the type change, which keeps the special
				// elements' records. A pixel reached twice is not changed again: a
				// one-of-a-kind element changed into itself would be removed.
				if (writes && writesType)
				{
					if (parts[ID(entry)].type != value)
						ChangeType(ID(entry), px, y, value);
				}
				else if (writes)
					std::memcpy(reinterpret_cast<unsigned char *>(&parts[ID(entry)]) + fieldOffset, &value, 4);
				seen(px, y) = 1;
				result = 1;
			}
			if (y >= FLOOD_UP_FROM)
			{
				for (int px = x1; px <= x2; ++px)
				{
					if (matches(px, y - 1))
						stack.Push(px, y - 1);
				}
			}
			if (y <= FLOOD_DOWN_TO)
			{
				for (int px = x1; px <= x2; ++px)
				{
					if (matches(px, y + 1))
						stack.Push(px, y + 1);
				}
			}
			if (stack.Empty())
				return result;
			stack.Pop(x, y);
		}
	}
	catch (const std::exception &error)
	{
		std::cerr << error.what() << std::endl;
		return -1;
	}
}
