#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_DMG::Element_DMG()
{
	Identifier = "DEFAULT_PT_DMG";
	Name = "DMG";
	Colour = 0x88FF88;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Generates damaging pressure and breaks any elements it hits.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 30, 293.15f, 29);

	Properties = TYPE_PART | PROP_SPARKSETTLE;

	Element::Update = &Element_DMG::Update;
	Element::Graphics = &Element_BOMB::Graphics;
}

namespace
{
constexpr int DMG_RADIUS = 25;
constexpr float DMG_PUSH = 7.0f;

// What DMG may rest on without going off.
bool DmgRestsOn(int t)
{
	return t == PT_CLNE || t == PT_DMND || t == PT_PCLN || t == PT_BCLN || t == PT_EMBR || t == PT_DMG;
}

// The broken form of a material without a pressure transition of its own; 0 for none.
int BrokenForm(int t)
{
	switch (t)
	{
	case PT_BMTL:
	case PT_TUNG:
		return PT_BRMT;
	case PT_GLAS:
		return PT_BGLA;
	case PT_COAL:
		return PT_BCOL;
	case PT_QRTZ:
		return PT_PQRT;
	case PT_WOOD:
		return PT_SAWD;
	default:
		return 0;
	}
}

// The blast breaks particle n of type t at (x, y).
void Break(Simulation *sim, int n, int x, int y, int t)
{
	// The record's transition may have been set by a script to anything.
	const int target = sim->elements[t].HighPressureTransition;
	if (IsElementNumber(target))
	{
		sim->ChangeType(n, x, y, target);
		return;
	}
	const int broken = BrokenForm(t);
	if (!broken || sim->ChangeType(n, x, y, broken))
		return;
	if (t == PT_TUNG)
		sim->parts[n].ctype = PT_TUNG;
}
}

int Element_DMG::Update(UPDATE_FUNC_ARGS)
{
	const bool touches = !ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) { return DmgRestsOn(TYP(r)); });
	if (!touches)
		return 0;
	sim->RemoveParticle(i);
	for (int ny = y - DMG_RADIUS; ny <= y + DMG_RADIUS; ++ny)
	{
		for (int nx = x - DMG_RADIUS; nx <= x + DMG_RADIUS; ++nx)
		{
			const int dx = nx - x;
			const int dy = ny - y;
			// (int)sqrt(d²) <= 25 exactly when d² < 26².
			if ((!dx && !dy) || !InField(nx, ny) || dx * dx + dy * dy >= (DMG_RADIUS + 1) * (DMG_RADIUS + 1))
				continue;
			const unsigned r = pmap[ny][nx];
			if (!r)
				continue;
			const int n = ID(r);
			const float angle = float(std::atan2(double(dy), double(dx)));
			const float pushX = DMG_PUSH * std::cos(angle);
			const float pushY = DMG_PUSH * std::sin(angle);
			parts[n].vx += pushX;
			parts[n].vy += pushY;
			sim->velocityX[ny / CELL][nx / CELL] += pushX;
			sim->velocityY[ny / CELL][nx / CELL] += pushY;
			sim->pressure[ny / CELL][nx / CELL] += 1.0f;
			if (const int t = TYP(r))
				Break(sim, n, nx, ny, t);
		}
	}
	return 1;
}
