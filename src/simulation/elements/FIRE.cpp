/*
 * Drives burning for fire and for the other types whose behaviour is tested here: plasma, lava,
 * spark and photon. Update first lets a dying fire or plasma burn out, then scans the cells within
 * two pixels for special reactions, and hands what is left to IgniteNeighbour. In legacy mode
 * LegacyContact follows with melting, boiling and quenching. ChangeType and BurnOut signal a lost
 * particle in opposite ways: true from ChangeType means it is gone, so its fields are written only
 * after false.
 */
#include "simulation/ElementClasses.h"
#include <algorithm>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/LifeRamp.h"

Element_FIRE::Element_FIRE()
{
	Identifier = "DEFAULT_PT_FIRE";
	Name = "FIRE";
	Colour = 0xFF1000;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Ignites flammable materials. Heats air.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.001f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 2, 695.15f, 88);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighTemperature = 9999.0f;
	HighTemperatureTransition = PT_PLSM;

	GammaAbsorption = 10.0f;

	Element::Update = &Element_FIRE::Update;
	Element::Graphics = &Element_FIRE::Graphics;
}

namespace
{
// Spark and photon fall outside this set, so they never set off thermite in Update, though they
// can still ignite ordinary fuel.
bool IsFlame(int t)
{
	return t == PT_FIRE || t == PT_LAVA || t == PT_PLSM;
}

// Flames leave these alone; only lava melts them.
bool ResistsFlames(int r)
{
	switch (r)
	{
	case PT_METL:
	case PT_SALT:
	case PT_BMTL:
	case PT_BRMT:
	case PT_PSCN:
	case PT_NSCN:
	case PT_NTCT:
	case PT_PTCT:
	case PT_ETRD:
	case PT_INWR:
	case PT_IRON:
		return true;
	default:
		return false;
	}
}

bool RefusesIgnition(int t, int r, const ParticleRecord &neighbour)
{
	if (t == PT_SPRK && (r == PT_RBDM || r == PT_LRBD || r == PT_INSL))
		return true;
	if (t == PT_PHOT && r == PT_INSL)
		return true;
	// A wet sponge does not burn.
	return r == PT_SPNG && neighbour.life != 0;
}

// A dying flame becomes smoke, distilled water or its noble gas. false when the
// particle is gone.
bool BurnOut(Simulation *sim, int i, int x, int y, int t, ParticleRecord &self)
{
	if (self.life > 1)
		return true;
	// Both low bits of tmp must be set: 7 & 3 is 3 and distils, while 4 & 3 is 0 and does not.
	// Higher bits are ignored.
	const bool distils = (self.tmp & 3) == 3;
	if (t == PT_FIRE)
	{
		// A fire that neither distils nor is below 625 passes through unchanged and still counts
		// as present.
		if (distils)
		{
			if (sim->ChangeType(i, x, y, PT_DSTW))
				return false;
			self.life = 0;
			self.ctype = PT_FIRE;
		}
		else if (self.temp < 625.0f)
		{
			if (sim->ChangeType(i, x, y, PT_SMKE))
				return false;
			self.life = SharedRandom().InRange(250, 269);
		}
	}
	else if (t == PT_PLSM)
	{
		// The noble gas is tested first, so it wins over distilling when both apply.
		if (self.ctype == PT_NBLE)
		{
			if (sim->ChangeType(i, x, y, PT_NBLE))
				return false;
			self.life = 0;
		}
		else if (distils)
		{
			if (sim->ChangeType(i, x, y, PT_DSTW))
				return false;
			self.life = 0;
			self.ctype = PT_FIRE;
		}
	}
	return true;
}
}

int Element_FIRE::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// The type the update was called for; it decides every rule below, also after the
	// particle has burnt out into something else.
	const int t = self.type;
	if ((t == PT_FIRE || t == PT_PLSM) && !BurnOut(sim, i, x, y, t, self))
		return 0;

	RandomGenerator &random = SharedRandom();
	const Element *elements = sim->elements.data();
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned entry) {
		const int r = TYP(entry);
		const int n = ID(entry);
		const int nx = x + rx;
		const int ny = y + ry;
		ParticleRecord &neighbour = parts[n];

		// One time in 500 the thermite becomes molten BMTL with a burst of pressure; otherwise it
		// stays molten thermite with a life of 400. Returning here keeps it away from the ignition
		// step.
		if (r == PT_THRM && IsFlame(t))
		{
			// Thermite is not flammable: it goes straight to molten metal.
			if (random.Trial(1, 500))
			{
				if (!sim->ChangeType(n, nx, ny, PT_LAVA))
				{
					neighbour.temp = 3500.0f;
					neighbour.ctype = PT_BMTL;
				}
				CellPressure(sim, nx, ny) += 50.0f;
			}
			else if (!sim->ChangeType(n, nx, ny, PT_LAVA))
			{
				neighbour.temp = 3500.0f;
				neighbour.tmp = 20;
				neighbour.life = 400;
				neighbour.ctype = PT_THRM;
			}
			return true;
		}

		if (r == PT_COAL || r == PT_BCOL)
		{
			// Setting life to 99 puts the coal below this threshold, so later contacts leave its
			// life alone.
			if ((t == PT_FIRE || t == PT_PLSM) && neighbour.life > 100)
			{
				if (random.Trial(1, 500))
					neighbour.life = 99;
			}
			if (t == PT_LAVA && self.ctype == PT_IRON && random.Trial(1, 500))
			{
				// Iron and coal make steel.
				self.ctype = PT_METL;
				// With ctype no longer iron, this lava takes in no second coal. The return matters
				// because the neighbour is gone and must not reach the ignition step.
				sim->RemoveParticle(n);
				return true;
			}
		}

		if (t == PT_LAVA)
		{
			// Pressure at the lava raises the heat needed, and suction counts as zero. A pressure
			// of 4 asks for 90 above the ceramic's HighTemperature, a pressure of -3 for 50 above
			// it.
			if (self.ctype == PT_QRTZ && r == PT_LAVA && neighbour.ctype == PT_CLST)
			{
				// Molten quartz and clay fuse into ceramic.
				const float needed =
					std::max(10.0f * CellPressure(sim, x, y), 0.0f) + elements[PT_CRMC].HighTemperature + 50.0f;
				if (needed <= self.temp)
				{
					self.ctype = PT_CRMC;
					neighbour.ctype = PT_CRMC;
				}
			}
			else if (self.ctype == PT_HEAC && r == PT_HEAC && neighbour.temp > elements[PT_HEAC].HighTemperature)
			{
				if (!sim->ChangeType(n, nx, ny, PT_LAVA))
					neighbour.ctype = PT_HEAC;
			}
		}

		// Where surroundSpace is zero, only explosive neighbours can catch.
		if (surroundSpace || elements[r].Explosive)
			IgniteNeighbour(sim, n, r, nx, ny, x, y, RefusesIgnition(t, r, neighbour));
		return true;
	});

	if (sim->legacyMode && t != PT_SPRK)
		LegacyContact(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
	return 0;
}

// Position (nx, ny) is the fuel, whose pressure sets the chance; (x, y) is the flame, where an
// explosive adds its pressure.
bool Element_FIRE::IgniteNeighbour(Simulation *sim, int n, int type, int nx, int ny, int x, int y, bool refused)
{
	ParticleRecord &neighbour = sim->parts[n];
	const Element &fuel = sim->elements[type];
	if (!fuel.Flammable)
		return false;
	RandomGenerator &random = SharedRandom();
	// Flammable 20 at pressure 3 gives 10 * 3 + 20, or 50 in 1000. The trial comes before the
	// refusal test, so a refused neighbour still goes through it.
	if (!random.Trial(int(10.0f * CellPressure(sim, nx, ny) + float(fuel.Flammable)), 1000) || refused)
		return false;
	const bool explosive = fuel.Explosive;
	if (!sim->ChangeType(n, nx, ny, PT_FIRE))
	{
		neighbour.temp = ClampTemperature(float(fuel.Flammable / 2) + sim->elements[PT_FIRE].Temperature);
		neighbour.life = random.InRange(180, 259);
		neighbour.ctype = 0;
		neighbour.tmp = 0;
	}
	if (explosive)
		CellPressure(sim, x, y) += 0.25f;
	return true;
}

int Element_FIRE::LegacyContact(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// Read afresh, so a flame that has just burnt out in Update counts here as what it became.
	const int t = self.type;
	RandomGenerator &random = SharedRandom();
	const Element *elements = sim->elements.data();
	int result = 0;

	// The flame itself turned to stone; false when it is gone.
	auto quench = [&](bool clearCtype) {
		self.life = 0;
		if (clearCtype)
			self.ctype = 0;
		return !sim->ChangeType(i, x, y, PT_STNE);
	};

	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned entry) {
		const int nx = x + rx;
		const int ny = y + ry;
		// Only cells without a wall, or with a stream line, take part.
		const int wall = sim->walls[ny / CELL][nx / CELL];
		if (wall != WL_ERASE && wall != WL_STRM)
			return true;
		const int r = TYP(entry);
		const int n = ID(entry);
		ParticleRecord &neighbour = parts[n];

		const Element &material = elements[r];
		if (material.Meltable && !((t == PT_FIRE || t == PT_PLSM) && ResistsFlames(r)))
		{
			// The pressure is truncated and counts as at least 1: Meltable 5 at pressure 3.7 gives
			// 15 in 1000, and under suction 5 in 1000.
			const int strength = std::max(1, int(CellPressure(sim, nx, ny))) * material.Meltable;
			if (random.Trial(strength, 1000))
			{
				// Lava with no life left sets to stone instead of melting its neighbour.
				if (t == PT_LAVA && self.life <= 0)
				{
					quench(true);
					result = 1;
					return false;
				}
				// The ctype records what the lava is made of, with BRMT stored as BMTL and sand as
				// glass.
				neighbour.ctype = r == PT_BRMT ? PT_BMTL : r == PT_SAND ? PT_GLAS : r;
				if (!sim->ChangeType(n, nx, ny, PT_LAVA))
					neighbour.life = random.InRange(240, 359);
			}
		}

		// Ice melts and water is boiled away; either puts a flame out and sets lava.
		const bool ice = r == PT_ICEI || r == PT_SNOW;
		const bool water = r == PT_WATR || r == PT_DSTW || r == PT_SLTW;
		if (ice || water)
		{
			if (ice)
				sim->ChangeType(n, nx, ny, PT_WATR);
			else
				sim->RemoveParticle(n);
			// Plasma matches neither case below, so it melts ice and removes water without going
			// out.
			if (t == PT_FIRE)
			{
				sim->RemoveParticle(i);
				result = 1;
				return false;
			}
			// Water clears the ctype of the stone, ice leaves it. If the stone remains, the scan
			// goes on with t still lava.
			if (t == PT_LAVA && !quench(water))
			{
				result = 1;
				return false;
			}
		}
		return true;
	});
	return result;
}

int Element_FIRE::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Without hooks a null gradient is passed on, together with the message that names the cause.
	const RendererHooks *hooks = HooksOf(ren);
	DrawFromLifeRamp(hooks ? hooks->flameGradient : nullptr,
		"FIRE graphics: the renderer has not installed its fire gradient", cpart->life, colR, colG, colB, fireA,
		fireR, fireG, fireB);
	*pixelMode = FIRE_ADD;
	return 0;
}
