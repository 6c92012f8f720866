#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/HeldParticle.h"

Element_STOR::Element_STOR()
{
	Identifier = "DEFAULT_PT_STOR";
	Name = "STOR";
	Colour = 0x50DFDF;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Storage. Captures and stores a single particle. Releases when charged with PSCN, also passes to PIPE.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_NOCTYPEDRAW;

	Element::Update = &Element_STOR::Update;
	Element::Graphics = &Element_STOR::Graphics;
}

namespace
{
// Letting the content out starts this refractory count; nothing is taken in until it ends.
constexpr int REFRACTORY = 10;

// The free places tried for the content, in order: the row below first, the middle column
// of each row first.
constexpr int releaseRows[] = { 1, 0, -1 };
constexpr int releaseColumns[] = { 0, 1, -1 };

bool TakesIn(const Simulation *sim, const ParticleRecord &store, int type, const ParticleRecord &candidate)
{
	if (store.life || type == PT_STOR || (store.ctype && store.ctype != type))
		return false;
	// A solid only once something has loosened it.
	return !(sim->elements[type].Properties & TYPE_SOLID) || candidate.tmp2 >= LOOSENED_SOLID;
}

void TakeIn(Simulation *sim, ParticleRecord &store, int n, int type)
{
	if (type == PT_SOAP)
		Element_SOAP::Unlink(sim, n);
	const ParticleRecord &taken = sim->parts[n];
	store.temp = taken.temp;
	store.tmp = type;
	store.tmp2 = taken.life;
	store.pavg0 = float(taken.tmp);
	store.pavg1 = float(taken.ctype);
	sim->RemoveParticle(n);
}

// The content out on the first free place; it stays in when there is none. Only the
// kept fields go over the new particle: its tint, its flight and (but for a solid) its
// tmp2 are what its creation gave it.
void LetOut(Simulation *sim, ParticleRecord &store, int x, int y)
{
	for (const int dy : releaseRows)
	{
		for (const int dx : releaseColumns)
		{
			const int k = sim->CreateParticle(-1, x + dx, y + dy, store.tmp, -1);
			if (k < 0)
				continue;
			ParticleRecord &out = sim->parts[k];
			RestoreHeldFields(store.tmp, store, out);
			LoosenIfSolid(sim->elements[store.tmp], out);
			store.tmp = 0;
			store.life = REFRACTORY;
			return;
		}
	}
}
}

int Element_STOR::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!sim->IsEnabledElement(self.tmp))
		self.tmp = 0;
	if (!self.tmp && self.life > 0)
		--self.life;
	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned r) {
		const int n = ID(r);
		if (!self.tmp && TakesIn(sim, self, TYP(r), parts[n]))
			TakeIn(sim, self, n, TYP(r));
		const ParticleRecord &neighbour = parts[n];
		if (self.tmp && neighbour.type == PT_SPRK && neighbour.ctype == PT_PSCN && neighbour.life >= 1 &&
			neighbour.life <= 3)
			LetOut(sim, self, x, y);
		return true;
	});
	return 0;
}

int Element_STOR::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->tmp)
	{
		*colR = 80;
		*colG = 223;
		*colB = 223;
		*pixelMode |= PMODE_GLOW;
	}
	else
	{
		*colR = 32;
		*colG = 175;
		*colB = 175;
	}
	return 0;
}
