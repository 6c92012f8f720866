#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/Accelerators.h"
#include "simulation/private/DeuteriumBurst.h"

Element_NEUT::Element_NEUT()
{
	Identifier = "DEFAULT_PT_NEUT";
	Name = "NEUT";
	Colour = 0x20E0FF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Neutrons. Interact with matter in odd ways.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.015f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, -1, 299.15f, 60);

	Properties = TYPE_ENERGY;

	Element::Update = &Element_NEUT::Update;
	Element::Graphics = &Element_NEUT::Graphics;
}

namespace
{
// Neutrons piled on one pixel: of each three others met, the first is taken into this
// one, its strength added (saturating, for strengths set huge by hand) and the
// temperatures averaged. At most six of the pile are looked at.
void MergeWithPile(Simulation *sim, int i, int x, int y)
{
	const StackHead &head = sim->stackHeads[y][x];
	if (head.stamp != sim->frameStamp || head.count < 0)
		return;
	ParticleRecord *parts = sim->parts;
	ParticleRecord &self = parts[i];
	int pending = 0;
	int remembered = -1;
	int at = head.first;
	for (int k = 1; k <= 6 && at >= 0; ++k)
	{
		if (k > 1)
		{
			const StackLink &link = sim->stackLinks[at];
			if (link.stamp != sim->frameStamp || head.count < k - 1)
				break;
			at = link.next;
			if (at < 0)
				break;
		}
		if (at == i || parts[at].type != PT_NEUT)
			continue;
		if (++pending == 1)
			remembered = at;
		else if (pending == 3)
		{
			ParticleRecord &merged = parts[remembered];
			self.tmp2 = SaturatingAdd(self.tmp2, merged.tmp2);
			self.temp = (self.temp + merged.temp) * 0.5f;
			sim->RemoveParticle(remembered);
			remembered = at;
			pending = 1;
		}
	}
}

// The fuel p under neutron i splits with chance 1 in splitChance, spending at most the
// neutron's strength and handing it to the neutron it releases; with chance 1 in
// gammaChance a gamma ray carries the heat off too. Then the neutron burns as a flame
// does.
void Fission(UPDATE_FUNC_ARGS, ParticleRecord &fuel, unsigned splitChance, unsigned gammaChance)
{
	RandomGenerator &random = SharedRandom();
	if (!random.Trial(1, splitChance) || fuel.tmp <= 0)
		return;
	ParticleRecord &self = parts[i];
	const int spent = std::min(fuel.tmp, self.tmp2);
	const float heat = float(spent);
	const int released = sim->CreateParticle(-3, x, y, PT_NEUT, -1);
	if (released >= 0)
	{
		parts[released].tmp2 = spent;
		parts[released].temp = self.temp + heat;
	}
	fuel.tmp -= spent;
	fuel.temp += heat;
	self.temp += heat;
	if (random.Trial(1, gammaChance))
	{
		const int ray = sim->CreateParticle(-3, x, y, PT_GAMMA, -1);
		if (ray >= 0)
			parts[ray].temp = heat;
	}
	Element_FIRE::Update(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
}

// The fuel carried by a molten, plasma or gaseous particle splits as the solid does.
bool IsFuel(int t, const ParticleRecord &p, int fuel)
{
	return t == fuel || ((t == PT_LAVA || t == PT_PLSM || t == PT_GASEOUS) && p.ctype == fuel);
}

struct Transmutation
{
	int from;
	// A chance of numerator in denominator; a denominator of 0 means always, with no draw.
	int numerator;
	int denominator;
	int into;
	// A fresh particle of the new type rather than a type change.
	bool recreate;
};

// What a neutron turns its neighbours into, and with what chance.
constexpr Transmutation transmutations[] = {
	{ PT_DUST, 1, 20, PT_FWRK, false },
	{ PT_WATR, 3, 20, PT_DSTW, false },
	{ PT_OIL, 3, 200, PT_GAS, false },
	{ PT_DESL, 3, 200, PT_GAS, false },
	{ PT_GUNP, 3, 200, PT_DUST, false },
	{ PT_NITR, 3, 200, PT_DESL, false },
	{ PT_PLEX, 3, 200, PT_GOO, false },
	{ PT_DYST, 3, 200, PT_YEST, false },
	{ PT_YEST, 0, 0, PT_DYST, false },
	{ PT_PLNT, 1, 20, PT_WOOD, true },
	{ PT_COAL, 1, 20, PT_WOOD, true },
	{ PT_ACID, 1, 20, PT_ISOZ, true },
	{ PT_BCOL, 1, 20, PT_SAWD, true },
};

const Transmutation *TransmutationOf(int t)
{
	for (const Transmutation &rule : transmutations)
		if (rule.from == t)
			return &rule;
	return nullptr;
}

// One neighbour (the particle under the neutron among them); true when the neutron was
// absorbed.
bool React(Simulation *sim, int i, int nx, int ny, unsigned entry)
{
	const int t = TYP(entry);
	const int n = ID(entry);
	ParticleRecord &q = sim->parts[n];
	RandomGenerator &random = SharedRandom();
	if (const Transmutation *rule = TransmutationOf(t))
	{
		if (!rule->denominator || random.Trial(rule->numerator, unsigned(rule->denominator)))
		{
			if (rule->recreate)
				sim->CreateParticle(n, nx, ny, rule->into, -1);
			else
				sim->ChangeType(n, nx, ny, rule->into);
		}
		return false;
	}
	switch (t)
	{
	case PT_RFRG:
		sim->CreateParticle(n, nx, ny, random.Trial(1, 2) ? PT_GAS : PT_CAUS, -1);
		break;
	case PT_FWRK:
		if (random.Trial(1, 20))
			q.ctype = 1;
		break;
	case PT_EXOT:
		if (random.Trial(1, 20))
			q.life = 1500;
		break;
	case PT_TTAN:
		if (random.Trial(1, 20))
		{
			sim->RemoveParticle(i);
			return true;
		}
		break;
	case PT_DEUT:
		if (random.Trial(q.life / 100 + 1, 1000))
		{
			// In double: a life set huge by hand must not overflow before the clamp.
			const float burstTemp = float(std::clamp(double(q.life) * 500.0 + double(q.temp), 0.0, 99999.0));
			Element_NEUT::DeuteriumBurst(sim, q.life, nx, ny, PT_NEUT, burstTemp);
			sim->RemoveParticle(n);
		}
		break;
	default:
		break;
	}
	return false;
}
}

int Element_NEUT::Update(UPDATE_FUNC_ARGS)
{
	MergeWithPile(sim, i, x, y);

	ParticleRecord &self = parts[i];
	const unsigned r = pmap[y][x];
	const int t = TYP(r);
	ParticleRecord &under = parts[ID(r)];
	if (t == PT_ACEL || t == PT_DCEL || t == PT_CONV)
	{
		ApplyAcceleratorContact(sim, i, x, y, t, under);
		// A converter that turned it into nothing leaves a free slot, which nothing may
		// touch again; whatever else it became still meets the neighbourhood below.
		if (!self.type)
			return 0;
	}
	else if (!t)
	{
		// It ages only in empty space.
		if (self.life && !--self.life)
		{
			sim->RemoveParticle(i);
			return 1;
		}
	}
	else if (IsFuel(t, under, PT_PLUT))
		Fission(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap, under, 3, 3);
	else if (IsFuel(t, under, PT_URAN))
		Fission(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap, under, 5, 5);

	const Element &moderator = sim->elements[t];
	if (moderator.Enabled && moderator.NeutronSlowdown < 1.0f)
	{
		self.vx *= moderator.NeutronSlowdown;
		self.vy *= moderator.NeutronSlowdown;
	}

	// The neutron's own pixel too: the particle under it is met a second time.
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			const unsigned entry = pmap[y + dy][x + dx];
			if (entry && React(sim, i, x + dx, y + dy, entry))
				return 1;
		}
	}
	return 0;
}

void Element_NEUT::DeuteriumBurst(Simulation *sim, int strength, int x, int y, int type, float temperature)
{
	const int count = ReleaseDeuteriumBurst(sim, strength, x, y, type, temperature);
	sim->pressure[y / CELL][x / CELL] += float(count) * BURST_PRESSURE_PER_PARTICLE;
}

int Element_NEUT::Graphics(GRAPHICS_FUNC_ARGS)
{
	// A strength below 0 (set by hand) glows as 0 rather than as the square root of a
	// negative number.
	const double strength = std::max(cpart->tmp2, 0);
	*fireA = int(float(std::sqrt(strength)) * 9.0625f) + 80;
	*fireR = 10;
	*fireG = 80;
	*fireB = 120;
	*pixelMode |= FIRE_ADD;
	return 1;
}
