#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FreshSpark.h"
#include "simulation/private/Wavelengths.h"

Element_ARAY::Element_ARAY()
{
	Identifier = "DEFAULT_PT_ARAY";
	Name = "ARAY";
	Colour = 0xFFBB00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Ray Emitter. Rays create points when they collide.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	Element::Update = &Element_ARAY::Update;
}

namespace
{
constexpr int LONG_LIVED_POINT = 1020;

enum class RayKind
{
	Plain,
	Passing, // goes on through the conductors it sparks
	Erasing, // shortens the ray points it crosses
};

RayKind RayKindOf(const ParticleRecord &spark)
{
	switch (spark.ctype)
	{
	case PT_PSCN:
		return RayKind::Erasing;
	case PT_INST:
		return RayKind::Passing;
	case PT_ASPR:
		return spark.tmp == 0 ? RayKind::Erasing : spark.tmp == 1 ? RayKind::Passing : RayKind::Plain;
	default:
		return RayKind::Plain;
	}
}

// What every ray crosses untouched.
bool RayPassesThrough(int t, const ParticleRecord &part)
{
	return t == PT_INWR || t == PT_WIFI || t == PT_ARAY || (t == PT_SPRK && part.ctype == PT_INWR) ||
		(t == PT_SWCH && part.life > 9);
}

// Lets the particle a store holds out into the first free cell around it: the row below,
// its own, the one above; in each the same column, right, left.
void ReleaseStore(Simulation *sim, ParticleRecord &store, int cx, int cy)
{
	const int held = store.tmp & PMAPMASK;
	if (!held)
		return;
	for (int ry = 1; ry >= -1; --ry)
	{
		for (int rx : { 0, 1, -1 })
		{
			const int made = sim->CreateParticle(-1, cx + rx, cy + ry, held, -1);
			if (made < 0)
				continue;
			ParticleRecord &part = sim->parts[made];
			part.temp = store.temp;
			part.life = store.tmp2;
			part.tmp = SaturateToInt(store.pavg0);
			part.ctype = SaturateToInt(store.pavg1);
			store.tmp = 0;
			store.life = 10;
			return;
		}
	}
}

// One ray from (x, y) in direction (dx, dy) laying BRAY ray points in the empty cells.
void CastRay(Simulation *sim, const ParticleRecord &emitter, int x, int y, int dx, int dy, RayKind kind)
{
	int wavelengths = 0;
	bool black = false;
	for (int k = 0, cx = x + dx, cy = y + dy; InField(cx, cy); ++k, cx += dx, cy += dy)
	{
		const unsigned r = sim->pmap[cy][cx];
		if (!r)
		{
			const int made = sim->CreateParticle(-1, cx, cy, PT_BRAY, -1);
			if (made >= 0)
			{
				ParticleRecord &point = sim->parts[made];
				if (kind == RayKind::Erasing)
				{
					point.tmp = 2;
					point.life = 2;
				}
				else
					point.ctype = wavelengths;
				point.temp = emitter.temp;
				if (black)
					point.dcolour = BLACK_DECORATION;
			}
			continue;
		}
		const int t = TYP(r);
		ParticleRecord &part = sim->parts[ID(r)];
		if (kind == RayKind::Erasing)
		{
			if (t == PT_BRAY)
			{
				part.tmp = 2;
				part.life = 1;
				if (black)
					part.dcolour = BLACK_DECORATION;
			}
			else if (t == PT_STOR)
			{
				part.tmp = 0;
				part.life = 0;
			}
			else if (t == PT_FILT)
			{
				black = part.dcolour == BLACK_DECORATION;
				part.life = 2;
			}
			else if (!RayPassesThrough(t, part))
				return;
			continue;
		}
		switch (t)
		{
		case PT_BRAY:
		{
			// A long-lived point lets the ray on; an ordinary one behind the first cell
			// becomes long-lived and stops it, like any other point.
			const bool goesOn = part.tmp == 1;
			if (part.tmp == 1)
				part.life = LONG_LIVED_POINT;
			else if (part.tmp == 0 && k > 0)
			{
				part.life = LONG_LIVED_POINT;
				part.tmp = 1;
				if (!part.ctype)
					part.ctype = wavelengths;
			}
			if (black)
				part.dcolour = BLACK_DECORATION;
			if (!goesOn)
				return;
			break;
		}
		case PT_FILT:
			if (part.tmp != 6)
			{
				wavelengths = Element_FILT::TransformWavelengths(part, wavelengths);
				if (!wavelengths)
					return;
			}
			black = part.dcolour == BLACK_DECORATION;
			part.life = 4;
			break;
		case PT_STOR:
			if (part.tmp)
				ReleaseStore(sim, part, cx, cy);
			else
				part.life = 10;
			break;
		default:
			if (RayPassesThrough(t, part))
				break;
			if (k > 0)
				sim->CreateParticle(-1, cx, cy, PT_SPRK, -1);
			// A passing ray goes on through what it turned into a spark of a conductor.
			if (kind != RayKind::Passing || part.type != PT_SPRK || !IsElementNumber(part.ctype) ||
				!(sim->elements[part.ctype].Properties & PROP_CONDUCTS))
				return;
			break;
		}
	}
}
}

int Element_ARAY::Update(UPDATE_FUNC_ARGS)
{
	const ParticleRecord &self = parts[i];
	if (self.life)
		return 0;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (IsFreshSpark(parts, r))
			CastRay(sim, self, x, y, -rx, -ry, RayKindOf(parts[ID(r)]));
		return true;
	});
	return 0;
}
