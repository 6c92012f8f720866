#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FiltLines.h"
#include "simulation/private/Occupant.h"
#include "simulation/private/SensorSparks.h"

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
		SparkConductorsAround(sim, i, x, y);
	}

	if (range < 0)
		return 0;
	bool sawLight = false;
	int light = 0;
	ScanNeighbourPixels(pmap, x, y, range, [&](int rx, int ry, unsigned) {
		const unsigned r = OccupantAt(*sim, x + rx, y + ry);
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
