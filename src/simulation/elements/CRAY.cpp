#include "simulation/ElementClasses.h"
#include <algorithm>
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FreshSpark.h"
#include "simulation/private/Wavelengths.h"

Element_CRAY::Element_CRAY()
{
	Identifier = "DEFAULT_PT_CRAY";
	Name = "CRAY";
	Colour = 0xBBFF00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_CRAY::Update;
}

unsigned Element_CRAY::WavelengthColour(int wavelengths)
{
	const WavelengthChannels c = ChannelsOfWavelengths(wavelengths);
	const unsigned r = unsigned(std::min(c.r, 255));
	const unsigned g = unsigned(std::min(c.g, 255));
	const unsigned b = unsigned(std::min(c.b, 255));
	return 0xFF000000u | r << 16 | g << 8 | b;
}

namespace
{

// What a beam does to what lies in its way, by the spark that fired it.
struct BeamMode
{
	bool destroys = false;
	bool passes = false;
	bool overwrites = false;
	bool recreates = false; // destroys, then lays its own particle in the freed cell
};

BeamMode BeamModeOf(const ParticleRecord &spark)
{
	BeamMode mode;
	switch (spark.ctype)
	{
	case PT_PSCN:
		mode.destroys = true;
		break;
	case PT_INST:
		mode.passes = true;
		break;
	case PT_INWR:
		mode.overwrites = true;
		break;
	case PT_ASPR:
		mode.destroys = spark.tmp == 0 || spark.tmp == 3;
		mode.passes = spark.tmp == 1;
		mode.overwrites = spark.tmp == 2;
		mode.recreates = spark.tmp == 3;
		break;
	}
	return mode;
}

bool TeachesEmitter(int t)
{
	return t != PT_CRAY && t != PT_PSCN && t != PT_INST && t != PT_METL && t != PT_SPRK;
}

// An emitter without a valid ctype takes the element it touches (its own cell included,
// energy particles first); the last one in scan order wins.
void Learn(Simulation *sim, ParticleRecord &self, int x, int y)
{
	ScanTouchingParticles(sim->photons, sim->pmap, x, y, [&](unsigned r) {
		if (TeachesEmitter(TYP(r)))
		{
			self.ctype = TYP(r);
			self.temp = sim->parts[ID(r)].temp;
		}
	});
}

void FireBeam(Simulation *sim, const ParticleRecord &self, int x, int y, int dx, int dy, BeamMode mode)
{
	const int type = self.ctype & PMAPMASK;
	const int variant = self.ctype >> PMAPBITS;
	int remaining = self.tmp ? self.tmp : 255;
	unsigned colour = 0;
	// Wide enough for any skip a script can set.
	const long long skip = (long long)self.tmp2 + 1;
	const long long startX = x + dx * skip;
	const long long startY = y + dy * skip;
	if (startX < 0 || startX >= XRES || startY < 0 || startY >= YRES)
		return;
	// The made particle takes the beam's colour and the emitter's heat and life; false when
	// the beam has made all it may.
	auto lay = [&](int cx, int cy) {
		const int made = sim->CreateParticle(-1, cx, cy, type, variant);
		if (made < 0)
			return true;
		ParticleRecord &part = sim->parts[made];
		if (colour)
			part.dcolour = colour;
		part.temp = self.temp;
		if (self.life > 0)
			part.life = self.life;
		return --remaining != 0;
	};
	for (int cx = int(startX), cy = int(startY); InField(cx, cy); cx += dx, cy += dy)
	{
		const unsigned r = sim->pmap[cy][cx];
		if (!sim->IsBlockedByWall(cx, cy, type) && (!r || mode.overwrites))
		{
			if (!lay(cx, cy))
				return;
			continue;
		}
		const int t = TYP(r);
		if (t == PT_FILT)
		{
			ParticleRecord &filt = sim->parts[ID(r)];
			if (filt.dcolour == BLACK_DECORATION)
				colour = BLACK_DECORATION;
			else if (filt.tmp == 0)
				colour = Element_CRAY::WavelengthColour(Element_FILT::EffectiveWavelengths(filt));
			else if (colour == BLACK_DECORATION)
				colour = 0;
			filt.life = 4;
			continue;
		}
		if (t == PT_CRAY || mode.passes)
			continue;
		if (mode.destroys && r && t != PT_DMND)
		{
			sim->RemoveParticle(ID(r));
			if (mode.recreates)
			{
				if (!lay(cx, cy))
					return;
			}
			else if (--remaining == 0)
				return;
			continue;
		}
		return;
	}
}
}

int Element_CRAY::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// A ctype of the empty element or beyond the table names nothing to emit.
	if (self.ctype <= 0 || !sim->IsEnabledElement(self.ctype & PMAPMASK))
	{
		Learn(sim, self, x, y);
		return 0;
	}
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (IsFreshSpark(parts, r))
			FireBeam(sim, self, x, y, -rx, -ry, BeamModeOf(parts[ID(r)]));
		return true;
	});
	return 0;
}
