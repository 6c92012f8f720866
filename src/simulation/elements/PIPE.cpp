#include <algorithm>
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/HeldParticle.h"

Element_PIPE::Element_PIPE()
{
	Identifier = "DEFAULT_PT_PIPE";
	Name = "PIPE";
	Colour = 0x444444;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the PIPE generates and is usable.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 273.15f, 0);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 10.0f;
	HighPressureTransition = PT_BRMT;

	GammaAbsorption = 50.0f;

	Element::Update = &Element_PIPE::Update;
	Element::Graphics = &Element_PIPE::Graphics;
}

namespace
{
// The eight neighbours in the one order every scan and random choice of the pipes
// uses: dx outer, dy inner, the centre skipped. Index 7 - k is the opposite of k.
constexpr int DIRECTION_X[8] = { -1, -1, -1, 0, 0, 1, 1, 1 };
constexpr int DIRECTION_Y[8] = { -1, 0, 1, -1, 1, -1, 0, 1 };

// Bits of a pipe's tmp.
constexpr int SINGLE_FILE = 0x100;
constexpr int FORWARD_VALID = 0x200;
constexpr int REVERSE_VALID = 0x2000;
constexpr int BUILT = 0x20000;
constexpr int MARK_MASK = 0xC0000;
constexpr int MARK_1 = 0x40000;
constexpr int MARK_2 = 0x80000;
constexpr int MARK_3 = 0xC0000;
constexpr int REVERSED = 0x1000000;
constexpr int OFF = 0x2000000;
constexpr int SWITCH_ON_NOW = 0x10000000;
constexpr int SWITCH_OFF_NOW = 0x8000000;
constexpr int REVERSE_NOW = 0x4000000;
constexpr int ACT_NOW = SWITCH_ON_NOW | SWITCH_OFF_NOW | REVERSE_NOW;
// In flags: received a particle this frame from a chain that started at a lower index.
constexpr unsigned SKIP_FORWARD = 0x10000;

constexpr int HELD_MASK = 0x1FF;

bool IsPipe(int t)
{
	return t == PT_PIPE || t == PT_PPIP;
}

int HeldType(const ParticleRecord &pipe)
{
	return pipe.ctype & HELD_MASK;
}

// Walls that stop every particle: an opening behind one is no opening.
bool StopsEverything(const Simulation *sim, int px, int py)
{
	const int cx = px / CELL;
	const int cy = py / CELL;
	switch (sim->walls[cy][cx])
	{
	case WL_CNDTW:
	case WL_WALL:
	case WL_AIR:
		return true;
	case WL_EWALL:
		return sim->electricWalls[cy][cx] == 0;
	default:
		return false;
	}
}

// The held particle goes into the first free record of a portal's group. false when
// all of them are in use.
bool FileIntoPortal(Simulation *sim, ParticleRecord &pipe, const ParticleRecord &portal, int hops)
{
	if (hops < 0 || hops >= PORTAL_DIRECTIONS)
		return false;
	const int channel = std::clamp(portal.tmp, 0, PORTAL_CHANNELS - 1);
	for (ParticleRecord &slot : sim->portalStore[channel][hops])
	{
		if (slot.type)
			continue;
		Element_PIPE::UnpackParticle(sim, pipe, slot, false);
		return true;
	}
	return false;
}

// Lets the held particle out onto the empty pixel (px, py); it stays held when it
// cannot be made there.
void LetOut(Simulation *sim, ParticleRecord &pipe, int px, int py)
{
	const int k = sim->CreateParticle(-1, px, py, HeldType(pipe), -1);
	if (k >= 0)
		Element_PIPE::UnpackParticle(sim, pipe, sim->parts[k], false);
}

// The pipe at (px, py) that takes a store from a pipe whose previous mark is prev, or
// -1.
int AcceptingPipe(const Simulation *sim, int px, int py, int prev)
{
	if (!InField(px, py))
		return -1;
	const unsigned entry = sim->pmap[py][px];
	if (!IsPipe(TYP(entry)))
		return -1;
	const ParticleRecord &q = sim->parts[ID(entry)];
	if ((q.tmp & MARK_MASK) == prev || HeldType(q))
		return -1;
	return ID(entry);
}

// The store of pipe i goes to pipe q, which carries it until its own update when the
// loop has not reached it yet.
void HandOn(Simulation *sim, int i, int q, int origin)
{
	Element_PIPE::PassContents(sim->parts[i], sim->parts[q], false);
	if (q > origin)
		sim->parts[q].flags |= SKIP_FORWARD;
}

// The bricks around a powered pipe show whether it is on.
void ShowPower(Simulation *sim, int x, int y, bool on)
{
	ScanNeighbours(sim->pmap, x, y, 2, [&](int, int, unsigned entry) {
		if (TYP(entry) == PT_BRCK)
			sim->parts[ID(entry)].tmp = on ? 1 : 0;
		return true;
	});
}

// Carries out the act-now bits the frame's start handed over from the pending ones.
void ActOnTrigger(Simulation *sim, ParticleRecord &p, int x, int y)
{
	const int before = p.tmp;
	int tmp = before;
	if (tmp & SWITCH_ON_NOW)
	{
		tmp &= ~OFF;
		if (before & OFF)
			ShowPower(sim, x, y, true);
	}
	else if (tmp & SWITCH_OFF_NOW)
	{
		tmp |= OFF;
		if (!(before & OFF))
			ShowPower(sim, x, y, false);
	}
	if (tmp & REVERSE_NOW)
	{
		// Marks 1 and 3 trade places, no mark becomes 2: the cycle runs the other way.
		tmp ^= REVERSED;
		if ((tmp & MARK_MASK) != MARK_2)
			tmp ^= MARK_2;
		if (tmp & SINGLE_FILE)
			tmp = (tmp & ~0x1FE00) | ((tmp >> 4) & 0x1E00) | ((tmp & 0x1E00) << 4);
	}
	p.tmp = tmp & ~ACT_NOW;
}

// Before the flow marks arrive: walls itself in, then waits for an opening.
void Build(Simulation *sim, int x, int y, ParticleRecord &p)
{
	if (!(p.tmp & (BUILT | MARK_MASK)) && p.life <= 10)
	{
		for (int dx = -2; dx <= 2; ++dx)
		{
			for (int dy = -2; dy <= 2; ++dy)
			{
				if ((!dx && !dy) || sim->pmap[y + dy][x + dx])
					continue;
				const int brick = sim->CreateParticle(-1, x + dx, y + dy, PT_BRCK, -1);
				if (brick >= 0 && p.type == PT_PPIP)
					sim->parts[brick].tmp = 1;
			}
		}
		if (p.life <= 1)
			p.tmp |= BUILT;
		return;
	}
	if (!(p.tmp & BUILT))
		return;
	switch (p.life)
	{
	case 0:
		for (int d = 0; d < 8; ++d)
		{
			const int px = x + DIRECTION_X[d];
			const int py = y + DIRECTION_Y[d];
			if (!sim->pmap[py][px] && !StopsEverything(sim, px, py))
				p.life = 50;
		}
		break;
	case 5:
	{
		bool joined = false;
		for (int d = 0; d < 8; ++d)
			joined = joined || IsPipe(TYP(sim->pmap[y + DIRECTION_Y[d]][x + DIRECTION_X[d]]));
		if (!joined)
			p.tmp |= SINGLE_FILE;
		break;
	}
	case 2:
		// This pixel starts a wave of flow marks.
		p.life = 6;
		p.tmp = (p.tmp & ~BUILT) | MARK_1;
		break;
	}
}

// Hands the marks on to the neighbouring pipe pixels, one pixel per three frames.
void SpreadMarks(Simulation *sim, int x, int y, ParticleRecord &p)
{
	const int prev = Element_PIPE::PreviousFlowMark(p.tmp);
	const int next = Element_PIPE::NextFlowMark(p.tmp);
	int counted = 0;
	int remembered = -1;
	for (int d = 0; d < 8; ++d)
	{
		const unsigned entry = sim->pmap[y + DIRECTION_Y[d]][x + DIRECTION_X[d]];
		if (!IsPipe(TYP(entry)))
			continue;
		ParticleRecord &q = sim->parts[ID(entry)];
		if (q.tmp & BUILT)
		{
			q.life = 6;
			q.tmp = (q.tmp | prev) & ~BUILT;
			if (p.tmp & SINGLE_FILE)
			{
				q.tmp |= FORWARD_VALID | (d << 10);
				p.tmp |= REVERSE_VALID | ((7 - d) << 14);
			}
		}
		else if ((q.tmp & MARK_MASK) == next)
		{
			continue;
		}
		counted++;
		remembered = ID(entry);
	}
	if (counted == 1)
		sim->parts[remembered].tmp |= SINGLE_FILE;
}

// Takes a particle in from the pixel of a random direction, or lets the held one out
// there.
void Exchange(Simulation *sim, int x, int y, int surroundSpace, ParticleRecord &p)
{
	const int j = SharedRandom().NextInt31() & 7;
	const int nx = x + DIRECTION_X[j];
	const int ny = y + DIRECTION_Y[j];
	const unsigned particle = sim->pmap[ny][nx];
	const unsigned photon = sim->photons[ny][nx];
	if (!particle && !photon && surroundSpace)
	{
		if (HeldType(p))
			LetOut(sim, p, nx, ny);
		return;
	}
	if (HeldType(p))
		return;
	const unsigned entry = particle ? particle : photon;
	if (!entry)
		return;
	const int c = ID(entry);
	ParticleRecord &candidate = sim->parts[c];
	if (!IsElementNumber(candidate.type))
		return;
	const int properties = sim->elements[candidate.type].Properties;
	const bool loose = (properties & (TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)) ||
		((properties & TYPE_SOLID) && candidate.tmp2 == LOOSENED_SOLID);
	if (loose)
	{
		if (candidate.type == PT_SOAP)
			Element_SOAP::Unlink(sim, c);
		Element_PIPE::PackParticle(candidate, p);
		sim->RemoveParticle(c);
	}
	else if (candidate.type == PT_STOR && sim->IsEnabledElement(candidate.tmp) &&
		(sim->elements[candidate.tmp].Properties & (TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY | TYPE_SOLID)))
	{
		Element_PIPE::PassContents(candidate, p, true);
	}
}
}

int Element_PIPE::NextFlowMark(int tmp)
{
	switch (tmp & MARK_MASK)
	{
	case MARK_1:
		return MARK_2;
	case MARK_2:
		return MARK_3;
	default:
		return MARK_1;
	}
}

int Element_PIPE::PreviousFlowMark(int tmp)
{
	switch (tmp & MARK_MASK)
	{
	case MARK_1:
		return MARK_3;
	case MARK_2:
		return MARK_1;
	default:
		return MARK_2;
	}
}

void Element_PIPE::PackParticle(const ParticleRecord &p, ParticleRecord &pipe)
{
	pipe.ctype = p.type;
	pipe.temp = p.temp;
	pipe.tmp2 = p.life;
	pipe.pavg0 = float(p.tmp);
	pipe.pavg1 = float(p.ctype);
}

void Element_PIPE::PassContents(ParticleRecord &from, ParticleRecord &to, bool typeFromTmp)
{
	int &held = typeFromTmp ? from.tmp : from.ctype;
	to.ctype = held;
	held = 0;
	to.temp = from.temp;
	to.pavg0 = from.pavg0;
	to.tmp2 = from.tmp2;
	to.pavg1 = from.pavg1;
}

void Element_PIPE::UnpackParticle(Simulation *sim, ParticleRecord &from, ParticleRecord &out, bool typeFromTmp)
{
	int &held = typeFromTmp ? from.tmp : from.ctype;
	const int t = held & HELD_MASK;
	held = 0;
	out.type = t;
	RestoreHeldFields(t, from, out);
	const Element &element = sim->elements[t];
	if (!(element.Properties & TYPE_ENERGY))
	{
		out.vx = 0.0f;
		out.vy = 0.0f;
	}
	out.flags = 0;
	out.tmp2 = 0;
	out.dcolour = 0;
	LoosenIfSolid(element, out);
}

void Element_PIPE::ForwardContents(Simulation *sim, int i, int hops, int origin)
{
	if (i < 0 || i >= NUM_PARTS)
		return;
	ParticleRecord &p = sim->parts[i];
	const int prev = PreviousFlowMark(p.tmp);
	if (!HeldType(p) || hops > 1)
		return;
	int x, y;
	if (!PixelOf(p, x, y))
		return;

	if (p.tmp & FORWARD_VALID)
	{
		const int k = 7 - ((p.tmp >> 10) & 7);
		const int tx = x + DIRECTION_X[k];
		const int ty = y + DIRECTION_Y[k];
		if (!InField(tx, ty))
			return;
		const unsigned entry = sim->pmap[ty][tx];
		if (const int q = AcceptingPipe(sim, tx, ty, prev); q >= 0)
		{
			HandOn(sim, i, q, origin);
			ForwardContents(sim, q, hops + 1, origin);
		}
		else if (TYP(entry) == PT_PRTI)
		{
			FileIntoPortal(sim, p, sim->parts[ID(entry)], hops);
		}
		else if (!entry)
		{
			LetOut(sim, p, tx, ty);
		}
		return;
	}

	// A random-direction pipe never lets a particle out here; every try is made, also
	// after a hand-on.
	int r = SharedRandom().NextInt31();
	for (int tries = 0; tries < 3; ++tries, r >>= 3)
	{
		const int j = r & 7;
		const int tx = x + DIRECTION_X[j];
		const int ty = y + DIRECTION_Y[j];
		if (!InField(tx, ty))
			continue;
		const unsigned entry = sim->pmap[ty][tx];
		if (const int q = AcceptingPipe(sim, tx, ty, prev); q >= 0)
		{
			HandOn(sim, i, q, origin);
			hops++;
			ForwardContents(sim, q, hops, origin);
		}
		else if (TYP(entry) == PT_PRTI && FileIntoPortal(sim, p, sim->parts[ID(entry)], hops))
		{
			hops++;
		}
	}
}

int Element_PIPE::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &p = sim->parts[i];
	if (p.ctype && !sim->elements[HeldType(p)].Enabled)
		p.ctype = 0;
	if (p.tmp & ACT_NOW)
		ActOnTrigger(sim, p, x, y);

	if (!(p.tmp & MARK_MASK) || (p.tmp & OFF))
	{
		Build(sim, x, y, p);
		return 0;
	}
	if (p.life == 3)
	{
		SpreadMarks(sim, x, y, p);
		return 0;
	}
	if (p.flags & SKIP_FORWARD)
		p.flags &= ~SKIP_FORWARD;
	else
		ForwardContents(sim, i, 0, i);

	if (otherNeighbours)
		Exchange(sim, x, y, surroundSpace, p);
	return 0;
}

int Element_PIPE::Graphics(GRAPHICS_FUNC_ARGS)
{
	const RendererHooks *hooks = HooksOf(ren);
	const Simulation *sim = hooks ? hooks->sim : nullptr;
	const int t = HeldType(*cpart);
	if (!sim || !t || !sim->elements[t].Enabled)
	{
		switch (cpart->tmp & MARK_MASK)
		{
		case MARK_1:
			*colR = 50;
			*colG = 1;
			*colB = 1;
			break;
		case MARK_2:
			*colR = 1;
			*colG = 50;
			*colB = 1;
			break;
		case MARK_3:
			*colR = 1;
			*colG = 1;
			*colB = 50;
			break;
		}
		return 0;
	}
	// A held figure shows as the bare pipe.
	if (IsStickFigure(t))
		return 0;
	if (const LookCacheEntry *look = LookCacheOf(ren, t); look && look->ready)
	{
		*pixelMode = look->pixelMode;
		*colA = look->colA;
		*colR = look->colR;
		*colG = look->colG;
		*colB = look->colB;
		*fireA = look->fireA;
		*fireR = look->fireR;
		*fireG = look->fireG;
		*fireB = look->fireB;
		return 0;
	}
	// The held particle as its own element draws it, from a record of this call only:
	// two renderers may draw at once.
	ParticleRecord held{};
	held.type = t;
	RestoreHeldFields(t, *cpart, held);
	const Element &element = sim->elements[t];
	*colR = (element.Colour >> 16) & 0xFF;
	*colG = (element.Colour >> 8) & 0xFF;
	*colB = element.Colour & 0xFF;
	const ElementGraphicsFn draw = element.Graphics ? element.Graphics : &Element::BaseGraphics;
	draw(ren, &held, nx, ny, pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB);
	return 0;
}
