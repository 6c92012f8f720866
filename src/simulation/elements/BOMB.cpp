/*
 * Defines a falling bomb that goes off on contact with anything outside a short list of elements.
 * Its update first scans the adjacent cells, then clears a disc around itself, raising the
 * pressure and filling it with short-lived embers. A second, slightly wider pass throws
 * longer-lived embers into cells that are still empty, and the bomb removes itself last.
 */
#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_BOMB::Element_BOMB()
{
	Identifier = "DEFAULT_PT_BOMB";
	Name = "BOMB";
	Colour = 0xFFF288;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Bomb. Explodes and destroys all surrounding particles when it touches something.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 30, 293.15f, 29);

	Properties = TYPE_PART | PROP_SPARKSETTLE;

	Element::Update = &Element_BOMB::Update;
	Element::Graphics = &Element_BOMB::Graphics;
}

namespace
{
constexpr int BLAST_RADIUS = 8;
constexpr int EMBER_RING_RADIUS = 9;

// What a bomb may rest on without going off.
bool BombRestsOn(int t)
{
	return t == PT_EMBR || t == PT_DMND || t == PT_CLNE || t == PT_VIBR || t == PT_PCLN || t == PT_BCLN ||
		t == PT_BOMB;
}

// What the blast cannot clear.
bool WithstandsBlast(int t)
{
	// Bombs are absent here although BombRestsOn lists them, so another bomb within the radius is
	// removed without going off itself.
	return t == PT_DMND || t == PT_CLNE || t == PT_PCLN || t == PT_BCLN || t == PT_VIBR;
}
}

int Element_BOMB::Update(UPDATE_FUNC_ARGS)
{
	// The scan stops at the first neighbour that fails BombRestsOn, and that early stop is what
	// counts as a touch.
	const bool touches = !ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) { return BombRestsOn(TYP(r)); });
	if (!touches)
		return 0;
	// Without this the loop would remove the bomb at its own centre cell, and the call at the end
	// would remove the same index again.
	pmap[y][x] = 0;
	RandomGenerator &random = SharedRandom();
	for (int ny = y - BLAST_RADIUS; ny <= y + BLAST_RADIUS; ++ny)
	{
		for (int nx = x - BLAST_RADIUS; nx <= x + BLAST_RADIUS; ++nx)
		{
			const int dx = nx - x;
			const int dy = ny - y;
			if (dx * dx + dy * dy > BLAST_RADIUS * BLAST_RADIUS || !InField(nx, ny))
				continue;
			const unsigned r = pmap[ny][nx];
			if (WithstandsBlast(TYP(r)))
				continue;
			if (r)
				sim->RemoveParticle(ID(r));
			// Added once per cleared pixel, empty ones included, so an air cell wholly inside the
			// blast gains up to 0.1 * CELL * CELL.
			sim->pressure[ny / CELL][nx / CELL] += 0.1f;
			const int ember = sim->CreateParticle(-3, nx, ny, PT_EMBR, -1);
			if (ember >= 0)
			{
				parts[ember].tmp = 2;
				parts[ember].life = 2;
				parts[ember].temp = MAX_TEMPERATURE;
			}
		}
	}
	for (int dy = -EMBER_RING_RADIUS; dy <= EMBER_RING_RADIUS; ++dy)
	{
		for (int dx = -EMBER_RING_RADIUS; dx <= EMBER_RING_RADIUS; ++dx)
		{
			const int nx = x + dx;
			const int ny = y + dy;
			// Offset (6, 6) gives 72, beyond the blast's 64 but within this limit of 81; (7, 6)
			// gives 85 and is left out.
			if (dx * dx + dy * dy > EMBER_RING_RADIUS * EMBER_RING_RADIUS || !InField(nx, ny) || pmap[ny][nx])
				continue;
			const int ember = sim->CreateParticle(-3, nx, ny, PT_EMBR, -1);
			if (ember < 0)
				continue;
			parts[ember].tmp = 0;
			parts[ember].life = 50;
			parts[ember].temp = MAX_TEMPERATURE;
			parts[ember].vx = float(random.InRange(-20, 20));
			parts[ember].vy = float(random.InRange(-20, 20));
		}
	}
	sim->RemoveParticle(i);
	return 1;
}

int Element_BOMB::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode |= PMODE_FLARE;
	return 1;
}
