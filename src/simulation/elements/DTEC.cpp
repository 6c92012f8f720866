#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FiltLines.h"
#include "simulation/private/IdleConductorSpark.h"

Element_DTEC::Element_DTEC()
{
	Identifier = "DEFAULT_PT_DTEC";
	Name = "DTEC";
	Colour = 0xFD9D18;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;
	Description = "Detector, creates a spark when something with its ctype is nearby.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_DTEC::Update;
}

namespace
{
// A longer reach is stored back as this one.
constexpr int MAX_RANGE = 25;

// Conductors a detector does not spark: those a spark would cross into from the side
// (the water kinds and the semiconductors) and INWR, which takes current only from wire.
constexpr bool DetectorLeavesAlone(int t)
{
	return t == PT_WATR || t == PT_SLTW || t == PT_NTCT || t == PT_PTCT || t == PT_INWR;
}
}

int Element_DTEC::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.tmp2 > MAX_RANGE)
		self.tmp2 = MAX_RANGE;
	const int range = self.tmp2;

	// What was seen last frame is sparked in this one.
	if (self.life)
	{
		self.life = 0;
		ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
			const int n = ID(r);
			const int t = TYP(r);
			if (sim->MidpointType(i, n, PT_INSL) == PT_INSL)
				return true;
			if (IsIdleConductor(*sim, parts[n], t) && !DetectorLeavesAlone(t))
				SparkIdleConductor(*sim, n, x + rx, y + ry);
			return true;
		});
	}

	if (range < 0)
		return 0;
	bool sawLight = false;
	int light = 0;
	ScanNeighbourPixels(pmap, x, y, range, [&](int rx, int ry, unsigned r) {
		if (!r)
			r = sim->photons[y + ry][x + rx];
		if (!r)
			return true;
		const int t = TYP(r);
		const ParticleRecord &seen = parts[ID(r)];
		if (t == self.ctype)
		{
			// A LIFE detector with a rule in tmp sees only that rule.
			if (t == PT_LIFE && self.tmp && seen.ctype != self.tmp)
				return true;
			self.life = 1;
		}
		if (t == PT_PHOT || (t == PT_BRAY && seen.tmp != 2))
		{
			sawLight = true;
			light = seen.ctype;
		}
		return true;
	});
	if (!sawLight)
		return 0;
	ScanNeighbourPixels(pmap, x, y, 1, [&](int rx, int ry, unsigned) {
		SetFiltLine(sim, x, y, rx, ry, light);
		return true;
	});
	return 0;
}
