#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_SOAP::Element_SOAP()
{
	Identifier = "DEFAULT_PT_SOAP";
	Name = "SOAP";
	Colour = 0xF5F5DC;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Soap. Creates bubbles, washes off deco color, and cures virus.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 35, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	GammaAbsorption = 20.0f;

	Element::Update = &Element_SOAP::Update;
	Element::Graphics = &Element_SOAP::Graphics;
}

namespace
{
// ctype bits.
constexpr int FILM = 1;
constexpr int FORWARD = 2; // the next particle of the chain is tmp
constexpr int BACKWARD = 4; // the previous one is tmp2
constexpr int CHAINED = FILM | FORWARD | BACKWARD;

constexpr float FREEZING = 248.15f;

// A link is followed only to a live SOAP particle inside the array; any other counts as
// broken (a pasted save keeps links whose partner it did not hold).
ParticleRecord *LiveSoap(ParticleRecord *parts, int index)
{
	if (index < 0 || index >= NUM_PARTS || parts[index].type != PT_SOAP)
		return nullptr;
	return &parts[index];
}

// The index a link of the given kind (FORWARD or BACKWARD) names.
int &LinkTarget(ParticleRecord &soap, int link)
{
	return link == FORWARD ? soap.tmp : soap.tmp2;
}

// Points a's link of the given kind at b and b's opposite one at a. A link of a that
// moves on leaves no partner pointing back at a.
void Join(ParticleRecord *parts, int a, int b, int link)
{
	const int back = link == FORWARD ? BACKWARD : FORWARD;
	ParticleRecord &first = parts[a];
	if (first.ctype & link)
		if (ParticleRecord *old = LiveSoap(parts, LinkTarget(first, link)); old && LinkTarget(*old, back) == a)
			old->ctype &= ~back;
	first.ctype |= link;
	LinkTarget(first, link) = b;
	parts[b].ctype |= back;
	LinkTarget(parts[b], back) = a;
}

bool BrokenLinks(ParticleRecord *parts, const ParticleRecord &soap)
{
	if (unsigned(soap.tmp) >= unsigned(NUM_PARTS) || unsigned(soap.tmp2) >= unsigned(NUM_PARTS))
		return true;
	return ((soap.ctype & FORWARD) && !LiveSoap(parts, soap.tmp)) ||
		((soap.ctype & BACKWARD) && !LiveSoap(parts, soap.tmp2));
}

// Pulls a and b towards each other (or apart) around the rest distance whose square is
// rest2; weight scales the pull on both.
void Spring(ParticleRecord &a, ParticleRecord &b, float rest2, float weight)
{
	const float dx = a.x - b.x;
	const float dy = a.y - b.y;
	const float f = rest2 / (dx * dx + dy * dy + rest2) - 0.5f;
	b.vx -= weight * dx * f;
	b.vy -= weight * dy * f;
	a.vx += weight * dx * f;
	a.vy += weight * dy * f;
}

// The forward partner of a film particle that has one, or null.
ParticleRecord *NextInChain(ParticleRecord *parts, const ParticleRecord &soap)
{
	if ((soap.ctype & (FILM | FORWARD)) != (FILM | FORWARD))
		return nullptr;
	return LiveSoap(parts, soap.tmp);
}

// Plain soap turns into film when the air presses it, and drags oil along.
void PlainSoap(Simulation *sim, int x, int y, ParticleRecord &soap)
{
	const float p = sim->pressure[y / CELL][x / CELL];
	if (p > 0.5f || p < -0.5f)
	{
		soap.life = 10;
		soap.ctype = FILM;
	}
	ScanNeighbours(sim->pmap, x, y, 2, [&](int, int, unsigned entry) {
		if (TYP(entry) != PT_OIL)
			return true;
		ParticleRecord &oil = sim->parts[ID(entry)];
		const float vx = (soap.vx * 0.5f + oil.vx) * 0.5f;
		const float vy = ((soap.vy - 0.1f) * 0.5f + oil.vy) * 0.5f;
		soap.vx = oil.vx = vx;
		soap.vy = oil.vy = vy;
		return true;
	});
}

// A spent film lets go of its open ends and of rings of two.
void LoseEnds(Simulation *sim, int i, ParticleRecord &soap)
{
	const int links = soap.ctype & (FORWARD | BACKWARD);
	if (links == FORWARD || links == BACKWARD)
	{
		Element_SOAP::Unlink(sim, links == FORWARD ? soap.tmp : soap.tmp2);
		soap.ctype = 0;
	}
	else if (links)
	{
		const ParticleRecord &next = sim->parts[soap.tmp];
		if ((next.ctype & (FORWARD | BACKWARD)) == (FORWARD | BACKWARD) && next.tmp == i)
			Element_SOAP::Unlink(sim, i);
	}
	else
	{
		soap.ctype = 0;
	}
}

// A spent film pops on walls and on anything but glass, soap or gas, and takes fresh
// film and crossing chains into its own. Stops once it has popped.
void TouchNeighbours(Simulation *sim, int i, int x, int y, ParticleRecord &soap)
{
	ParticleRecord *parts = sim->parts;
	const bool warm = soap.temp > FREEZING;
	for (int rx = -2; rx <= 2 && (soap.ctype & FORWARD); ++rx)
	{
		for (int ry = -2; ry <= 2 && (soap.ctype & FORWARD); ++ry)
		{
			if (!rx && !ry)
				continue;
			const int nx = x + rx;
			const int ny = y + ry;
			const unsigned entry = sim->pmap[ny][nx];
			const bool wall = sim->walls[ny / CELL][nx / CELL] != 0;
			if (!entry)
			{
				if (wall && warm)
					Element_SOAP::Unlink(sim, i);
				continue;
			}
			const int rt = TYP(entry);
			if (wall || (rt != PT_GLAS && rt != PT_SOAP && !(sim->elements[rt].Properties & TYPE_GAS)))
			{
				if (warm)
					Element_SOAP::Unlink(sim, i);
				continue;
			}
			if (rt != PT_SOAP)
				continue;
			const int n = ID(entry);
			ParticleRecord &other = parts[n];
			const int f = soap.tmp;
			if (other.ctype == FILM)
			{
				// Fresh film joins the chain right after this particle.
				soap.tmp = n;
				if (ParticleRecord *next = LiveSoap(parts, f))
					next->tmp2 = n;
				other.tmp = f;
				other.ctype = CHAINED;
				other.tmp2 = i;
			}
			else if (other.ctype == CHAINED && n != soap.tmp && n != soap.tmp2)
			{
				// Two chains touching are crossed over.
				const int before = other.tmp2;
				if (ParticleRecord *next = LiveSoap(parts, f))
					next->tmp2 = before;
				if (ParticleRecord *previous = LiveSoap(parts, before))
					previous->tmp = f;
				other.tmp2 = i;
				soap.tmp = n;
			}
		}
	}
}
}

void Element_SOAP::Link(ParticleRecord *parts, int a, int b)
{
	const ParticleRecord &second = parts[b];
	if (!(second.ctype & BACKWARD))
		Join(parts, a, b, FORWARD);
	else if (!(second.ctype & FORWARD))
		Join(parts, a, b, BACKWARD);
}

int Element_SOAP::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &soap = parts[i];
	if (!(soap.ctype & FILM))
	{
		PlainSoap(sim, x, y, soap);
	}
	else
	{
		if (BrokenLinks(parts, soap))
		{
			// Its partners let go of it too.
			Unlink(sim, i);
			soap.tmp = 0;
			soap.tmp2 = 0;
			return 0;
		}
		if (soap.temp > FREEZING)
		{
			if (soap.life < 1)
				LoseEnds(sim, i, soap);
			soap.vy = (soap.vy - 0.1f) * 0.5f;
			soap.vx *= 0.5f;
		}
		// A particle that has just stopped being film takes part in no chain.
		if (soap.ctype & FILM)
		{
			if (!(soap.ctype & FORWARD))
			{
				ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned entry) {
					const ParticleRecord &n = parts[ID(entry)];
					if (TYP(entry) == PT_SOAP && (n.ctype & FILM) && !(n.ctype & BACKWARD))
						Link(parts, i, ID(entry));
					return true;
				});
			}
			else if (soap.life < 1)
			{
				TouchNeighbours(sim, i, x, y, soap);
			}
			if (ParticleRecord *next = NextInChain(parts, soap))
			{
				Spring(soap, *next, 9.0f, 1.0f);
				ParticleRecord *after = NextInChain(parts, *next);
				if (ParticleRecord *far = after ? NextInChain(parts, *after) : nullptr)
					Spring(*far, *next, 81.0f, 0.5f);
			}
		}
	}

	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned entry) {
		if (TYP(entry) == PT_SOAP)
			return true;
		unsigned &colour = parts[ID(entry)].dcolour;
		unsigned faded = 0;
		for (int shift = 0; shift < 32; shift += 8)
			faded |= unsigned(float((colour >> shift) & 0xFF) * 0.85f) << shift;
		colour = faded;
		return true;
	});
	return 0;
}

int Element_SOAP::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode |= EFFECT_LINES | PMODE_BLUR;
	return 1;
}
