#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/Simulation.h"
#include "simulation/private/HeldParticle.h"
#include "simulation/private/PortalOrbits.h"
#include "simulation/private/TemperatureChannel.h"

Element_PRTI::Element_PRTI()
{
	Identifier = "DEFAULT_PT_PRTI";
	Name = "PRTI";
	Colour = 0xEB5917;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Portal IN. Particles go in here. Also has temperature dependent channels. (same as WIFI)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.005f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_PRTI::Update;
	Element::Graphics = &Element_PRTI::Graphics;
}

namespace
{
constexpr int MOVES_FREELY = TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY;

// Whether the particle on a side goes in itself: anything that moves, a solid that broke
// loose, a spark (its conductor stays behind). Otherwise only an energy particle
// crossing that pixel can.
bool TakenFromMap(const Simulation *sim, const ParticleRecord &p)
{
	const int properties = sim->elements[p.type].Properties;
	return (properties & MOVES_FREELY) || ((properties & TYPE_SOLID) && p.tmp2 == LOOSENED_SOLID) ||
		p.type == PT_SPRK;
}

// A STOR gives up what it holds, when that can travel; the STOR itself stays.
void TakeFromStorage(Simulation *sim, ParticleRecord &stor, ParticleRecord (&group)[PORTAL_SLOTS])
{
	ParticleRecord *slot = FreeSlot(group);
	if (!slot || !IsElementNumber(stor.tmp))
		return;
	const Element &held = sim->elements[stor.tmp];
	if (!held.Enabled || !(held.Properties & MOVES_FREELY))
		return;
	*slot = ParticleRecord{};
	Element_PIPE::UnpackParticle(sim, stor, *slot, true);
}

// Files particle id, on pixel (nx, ny), in the group; false when the group is full.
bool TakeIn(Simulation *sim, int id, int nx, int ny, ParticleRecord (&group)[PORTAL_SLOTS])
{
	ParticleRecord &p = sim->parts[id];
	if (p.type == PT_SOAP)
		Element_SOAP::Unlink(sim, id);
	ParticleRecord *slot = FreeSlot(group);
	if (!slot)
		return false;
	*slot = p;
	// A spark hands its conductor back; a ctype naming no element has none to give.
	if (p.type == PT_SPRK && IsElementNumber(p.ctype))
		sim->ChangeType(id, nx, ny, p.ctype);
	else
		sim->RemoveParticle(id);
	return true;
}
}

int Element_PRTI::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int channel = TuneToChannel(self);
	bool active = false;
	for (int k = 0; k < PORTAL_DIRECTIONS; ++k)
	{
		const int nx = x + sim->portalDx[k];
		const int ny = y + sim->portalDy[k];
		ParticleRecord (&group)[PORTAL_SLOTS] = sim->portalStore[channel][k];
		unsigned r = pmap[ny][nx];
		if (!r)
			active = true;
		else if (parts[ID(r)].type == PT_STOR)
		{
			active = true;
			TakeFromStorage(sim, parts[ID(r)], group);
			continue;
		}
		else if (!IsElementNumber(parts[ID(r)].type) || !TakenFromMap(sim, parts[ID(r)]))
			r = 0;
		if (!r)
			r = sim->photons[ny][nx];
		if (!r)
			continue;
		const int type = parts[ID(r)].type;
		if (!type || !IsElementNumber(type) || IsStickFigure(type))
			continue;
		if (TakeIn(sim, ID(r), nx, ny, group))
			active = true;
	}

	if (!active)
	{
		StopOrbits(self);
		return 0;
	}
	// The dots fall inwards from a random distance at a random angle, turning as they go.
	RandomGenerator &random = SharedRandom();
	AnimateOrbits(self, random, [&random](int &distance, int &angle) {
		if (distance > 1)
		{
			distance -= 12;
			if (distance > 0)
			{
				angle = (angle + 2) % 255;
				return;
			}
		}
		distance = random.InRange(128, 255);
		angle = random.InRange(0, 254);
	});
	return 0;
}

int Element_PRTI::Graphics(GRAPHICS_FUNC_ARGS)
{
	*fireA = 8;
	*fireR = 255;
	*fireG = 0;
	*fireB = 0;
	*pixelMode = (*pixelMode & ~PMODE) | PMODE_ADD | EFFECT_GRAVIN | EFFECT_DBGLINES;
	return 1;
}
