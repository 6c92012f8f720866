#include <algorithm>
#include "simulation/CoordStack.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

Element_PPIP::Element_PPIP()
{
	Identifier = "DEFAULT_PT_PPIP";
	Name = "PPIP";
	Colour = 0x444466;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 273.15f, 0);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	Update = &Element_PIPE::Update;
	Graphics = &Element_PIPE::Graphics;
}

namespace
{
// The pending bit of a spark's source, or 0 for a source that switches nothing.
unsigned PendingBit(int sparkType)
{
	switch (sparkType)
	{
	case PT_PSCN:
		return 0x80000000u;
	case PT_NSCN:
		return 0x40000000u;
	case PT_INST:
		return 0x20000000u;
	default:
		return 0;
	}
}

// The rows from which a run still spreads up, and down.
constexpr int SPREAD_UP_FROM = 5;
constexpr int SPREAD_DOWN_TO = YRES - 6;
}

int &Element_PPIP::TriggerPending(Simulation &sim)
{
	return sim.ppipTriggerPending;
}

void Element_PPIP::MarkConnected(Simulation *sim, int x, int y, int sparkType)
{
	const unsigned bit = PendingBit(sparkType);
	if (!bit || !InField(x, y))
		return;
	auto lacksBit = [&](int px, int py) {
		const unsigned entry = sim->pmap[py][px];
		return TYP(entry) == PT_PPIP && !(unsigned(sim->parts[ID(entry)].tmp) & bit);
	};
	if (!lacksBit(x, y))
		return;
	CoordStack *stack = sim->FloodScratch();
	if (!stack)
		return;

	bool changed = false;
	// Pushes the PPIP pixels of row py beside the run x1..x2, diagonal contacts included;
	// false once the stack is full.
	auto pushRow = [&](int x1, int x2, int py) {
		for (int px = std::max(x1 - 1, 0); px <= std::min(x2 + 1, XRES - 1); ++px)
		{
			if (!lacksBit(px, py))
				continue;
			stack->Push(px, py);
			if (stack->Size() >= CoordStack::capacity)
				return false;
		}
		return true;
	};
	int cx = x;
	int cy = y;
	for (;;)
	{
		int x1, x2;
		ScanSpan(cx, [&](int px) { return TYP(sim->pmap[cy][px]) == PT_PPIP; }, x1, x2);
		for (int px = x1; px <= x2; ++px)
		{
			int &tmp = sim->parts[ID(sim->pmap[cy][px])].tmp;
			changed = changed || !(unsigned(tmp) & bit);
			tmp = int(unsigned(tmp) | bit);
		}
		if (cy >= SPREAD_UP_FROM && !pushRow(x1, x2, cy - 1))
			break;
		if (cy <= SPREAD_DOWN_TO && !pushRow(x1, x2, cy + 1))
			break;
		if (stack->Empty())
			break;
		stack->Pop(cx, cy);
	}
	if (changed)
		TriggerPending(*sim) = 1;
}
