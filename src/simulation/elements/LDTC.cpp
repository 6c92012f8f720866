#include "simulation/ElementClasses.h"
#include <algorithm>
#include <climits>
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FiltLines.h"
#include "simulation/private/SensorSparks.h"

Element_LDTC::Element_LDTC()
{
	Identifier = "DEFAULT_PT_LDTC";
	Name = "LDTC";
	Colour = 0x66FF66;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;
	Description = "Linear detector. Scans in 8 directions for particles with its ctype and creates a spark on the opposite side.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW;

	Element::Update = &Element_LDTC::Update;
}

bool Element_LDTC::AcceptsSpark(Simulation *sim, unsigned entry)
{
	return AcceptsSensorSpark(*sim, entry);
}

bool Element_LDTC::IsPhotonCarrier(int type)
{
	return type == PT_PHOT || type == PT_FILT || type == PT_BRAY;
}

namespace
{
enum DetectorOption
{
	INVERT = 1,
	IGNORE_ENERGY = 2,
	NO_FILTERS = 4,
	LOOK_PAST = 8,
};

// The particle at a point of the line: the ordinary one, else (unless ignored) the energy
// particle; 0 for none.
unsigned SeenAt(const Simulation *sim, int px, int py, int options)
{
	const unsigned v = sim->pmap[py][px];
	if (v || (options & IGNORE_ENERGY))
		return v;
	return sim->photons[py][px];
}
}

int Element_LDTC::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int options = self.tmp2;
	self.tmp2 = std::max(self.tmp2, 0);
	self.tmp = std::max(self.tmp, 0);
	const int watched = self.ctype & PMAPMASK;
	const int watchedRule = self.ctype >> PMAPBITS;
	// Gap and range come from fields a script may set to anything: the line is walked in
	// 64 bits and ends at the field's edge.
	const long long first = (long long)self.life + 1;
	const long long last = self.tmp ? (long long)self.life + self.tmp : LLONG_MAX;

	ScanNeighbours(pmap, x, y, 1, [&](int dx, int dy, unsigned r) {
		const int n = ID(r);
		const int t = TYP(r);
		const bool sparkMode = AcceptsSpark(sim, r);
		if (!sparkMode && (t != PT_FILT || (options & NO_FILTERS)))
			return true;
		for (long long k = first; k <= last; ++k)
		{
			const long long px = x - dx * k, py = y - dy * k;
			if (px < 0 || px >= XRES || py < 0 || py >= YRES)
				break;
			const unsigned v = SeenAt(sim, int(px), int(py), options);
			if (!v)
				continue;
			const ParticleRecord &seen = parts[ID(v)];
			bool matches = TYP(v) == watched && (watched != PT_LIFE || seen.ctype == watchedRule);
			if (options & INVERT)
				matches = !matches;
			if (watched && !matches)
			{
				if (options & LOOK_PAST)
					continue;
				break;
			}
			if (sparkMode)
			{
				SparkIdleConductor(*sim, n, x + dx, y + dy);
				break;
			}
			int wavelengths;
			if (TYP(v) == PT_PHOT || TYP(v) == PT_BRAY)
				wavelengths = seen.ctype;
			else if (TYP(v) == PT_FILT)
				wavelengths = Element_FILT::EffectiveWavelengths(seen);
			else
				continue;
			SetFiltLine(sim, x, y, dx, dy, wavelengths);
			break;
		}
		return true;
	});
	return 0;
}
