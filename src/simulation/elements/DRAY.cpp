#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FreshSpark.h"

Element_DRAY::Element_DRAY()
{
	Identifier = "DEFAULT_PT_DRAY";
	Name = "DRAY";
	Colour = 0xFFAA22;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Duplicator ray. Replicates a line of particles in front of it.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	Element::Update = &Element_DRAY::Update;
	Element::Graphics = nullptr;
}

bool Element_DRAY::InBounds(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

namespace
{
// The line behind the duplicator as seen from the spark: its first cell is next to the
// duplicator, its length in cells, and the cell where it ended.
struct Line
{
	int cells = 0;
	int endX = 0;
	int endY = 0;
	bool energy = false; // the first particle found lies in the photon map: photons are copied
};

Line MeasureLine(Simulation *sim, int x, int y, int dx, int dy, int endType, int endVariant, int length)
{
	Line line;
	const bool endIsEnergy = endType && (sim->elements[endType].Properties & TYPE_ENERGY);
	bool found = false;
	for (int cx = x + dx, cy = y + dy; Element_DRAY::InBounds(cx, cy); cx += dx, cy += dy)
	{
		if (!found)
		{
			if (sim->pmap[cy][cx])
				found = true;
			else if (sim->photons[cy][cx])
				found = line.energy = true;
		}
		const unsigned r = line.energy || endIsEnergy ? sim->photons[cy][cx] : sim->pmap[cy][cx];
		line.endX = cx;
		line.endY = cy;
		if (!length && TYP(r) == endType && (endType != PT_LIFE || sim->parts[ID(r)].ctype == endVariant))
			return line;
		line.cells++;
		if (length && line.cells == length)
			return line;
	}
	// The field's edge ended it at its last cell.
	return line;
}

void CopyLine(Simulation *sim, int x, int y, int dx, int dy, const Line &line, long long gap, bool overwrites)
{
	const long long startX = line.endX + dx * gap;
	const long long startY = line.endY + dy * gap;
	if (!line.cells || startX < 0 || startX >= XRES || startY < 0 || startY >= YRES)
		return;
	auto map = [&](int cx, int cy) -> unsigned & {
		return line.energy ? sim->photons[cy][cx] : sim->pmap[cy][cx];
	};
	for (int k = 0; k < line.cells; ++k)
	{
		const int cx = int(startX) + dx * k;
		const int cy = int(startY) + dy * k;
		if (!Element_DRAY::InBounds(cx, cy))
			return;
		const unsigned source = map(x + dx * (k + 1), y + dy * (k + 1));
		const int s = TYP(source);
		if (overwrites && map(cx, cy))
			sim->RemoveParticle(ID(map(cx, cy)));
		if (!s)
			continue;
		int made;
		if (s == PT_SPRK)
		{
			made = sim->CreateParticle(-1, cx, cy, PT_METL, -1);
			if (made >= 0 && sim->ChangeType(made, cx, cy, PT_SPRK))
				made = -1;
		}
		else
			made = sim->CreateParticle(-1, cx, cy, s, -1);
		if (made < 0)
			continue;
		ParticleRecord &copy = sim->parts[made];
		const int fighter = copy.tmp;
		copy = sim->parts[ID(source)];
		copy.x = float(cx);
		copy.y = float(cy);
		// What the copy keeps outside its record is its own: its fighter is the one its
		// creation claimed, and soap links are never shared with the source's chain.
		if (s == PT_FIGH)
			copy.tmp = fighter;
		else if (s == PT_SOAP)
			copy.ctype &= ~(2 | 4);
	}
}
}

int Element_DRAY::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int endType = self.ctype & PMAPMASK;
	const int endVariant = self.ctype >> PMAPBITS;
	if (self.tmp2 < 0)
		self.tmp2 = 0;
	if (self.tmp < 0)
		self.tmp = 0;
	const int length = self.tmp;
	// A line of fixed length ends on its last cell: the copy starts one further.
	const long long gap = (long long)self.tmp2 + (length > 0 ? 1 : 0);
	if (self.life)
		return 0;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (!IsFreshSpark(parts, r))
			return true;
		const ParticleRecord &spark = parts[ID(r)];
		const bool overwrites = spark.ctype == PT_PSCN || (spark.ctype == PT_ASPR && spark.tmp == 0);
		if (spark.ctype == PT_INWR && rx && ry)
			return true;
		const Line line = MeasureLine(sim, x, y, -rx, -ry, endType, endVariant, length);
		CopyLine(sim, x, y, -rx, -ry, line, gap, overwrites);
		return true;
	});
	return 0;
}
