#include <algorithm>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/SparkHeating.h"

Element_SPRK::Element_SPRK()
{
	Identifier = "DEFAULT_PT_SPRK";
	Name = "SPRK";
	Colour = 0xFFFF80;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Electricity. The basis of all electronics in VLM, travels along wires and other conductive elements.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.001f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);
	PhotonReflectWavelengths = 0x00000000;

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_LIFE_DEC;

	GammaAbsorption = 50.0f;

	Element::Update = &Element_SPRK::Update;
	Element::Graphics = &Element_SPRK::Graphics;
}

namespace
{
// The life a conductor comes back with from a spark, during which it cannot be
// sparked again.
int RefractoryLife(int conductor)
{
	switch (conductor)
	{
	case PT_WATR:
		return 64;
	case PT_SLTW:
		return 54;
	case PT_SWCH:
		return 14;
	default:
		return 4;
	}
}

// The spark has run out: the carrier comes back, or METL for a carrier that is no
// element. 1 when the particle was removed instead.
int EndSpark(Simulation *sim, int i, int x, int y, ParticleRecord &self, int ct)
{
	switch (ct)
	{
	case PT_WATR:
	case PT_SLTW:
	case PT_PSCN:
	case PT_NSCN:
	case PT_ETRD:
	case PT_INWR:
		self.temp = 295.15f;
		break;
	}
	int carrier = PT_METL;
	if (sim->IsEnabledElement(ct))
		carrier = ct;
	self.ctype = 0;
	self.life = RefractoryLife(carrier == ct ? ct : 0);
	return sim->ChangeType(i, x, y, carrier);
}

// n at (nx, ny) becomes a spark carried by its own type rt; false when it was removed.
bool Spark(Simulation *sim, int n, int nx, int ny, int rt, int life)
{
	// The type first, while the old type's bookkeeping (an idle electrode) still sees
	// the conductor idle.
	if (sim->ChangeType(n, nx, ny, PT_SPRK))
		return false;
	ParticleRecord &part = sim->parts[n];
	part.life = life;
	part.ctype = rt;
	return true;
}

bool IsSemiconductor(int t)
{
	return t == PT_NTCT || t == PT_PTCT;
}

bool ElectrodePasses(int rt)
{
	switch (rt)
	{
	case PT_METL:
	case PT_BMTL:
	case PT_BRMT:
	case PT_PSCN:
	case PT_NSCN:
	case PT_RBDM:
	case PT_LRBD:
		return true;
	default:
		return false;
	}
}

bool SwitchPasses(int rt, const ParticleRecord &self)
{
	switch (rt)
	{
	case PT_WATR:
	case PT_SLTW:
	case PT_PSCN:
	case PT_NSCN:
	case PT_NTCT:
	case PT_PTCT:
	case PT_INWR:
	case PT_INST:
	case PT_QRTZ:
		return false;
	case PT_NBLE:
		return !(self.tmp & 1);
	default:
		return true;
	}
}

// One scan of a spark over its 5 x 5 block.
class SparkScan
{
public:
	SparkScan(Simulation *sim, int i, int x, int y, int ct)
		: sim(sim), parts(sim->parts), self(sim->parts[i]), i(i), x(x), y(y), ct(ct)
	{
	}

	// false when the spark itself was removed.
	bool Run()
	{
		return ScanNeighbours(sim->pmap, x, y, 2, [this](int rx, int ry, unsigned entry) {
			return Visit(rx, ry, entry);
		});
	}

private:
	Simulation *sim;
	ParticleRecord *parts;
	ParticleRecord &self;
	const int i;
	const int x;
	const int y;
	const int ct;

	bool Insulated(int n) const
	{
		return sim->MidpointType(n, i, PT_INSL) == PT_INSL;
	}

	float CellPressure(int px, int py) const
	{
		return sim->pressure[py / CELL][px / CELL];
	}

	bool Visit(int rx, int ry, unsigned entry)
	{
		const int rt = TYP(entry);
		const int n = ID(entry);
		const int nx = x + rx;
		const int ny = y + ry;
		ParticleRecord &neighbour = parts[n];
		switch (rt)
		{
		case PT_HSWC:
		case PT_PUMP:
		case PT_PBCN:
		case PT_GPMP:
			if (self.life <= 3)
			{
				if (ct == PT_PSCN)
					neighbour.life = 10;
				else if (ct == PT_NSCN && neighbour.life > 9)
					neighbour.life = 9;
			}
			return true;
		case PT_ASPR:
			if (ct == PT_PSCN && self.life == 3 && Spark(sim, n, nx, ny, PT_ASPR, 3))
				neighbour.tmp2 = 0;
			return true;
		case PT_EMP:
			if (neighbour.life == 0 && self.life >= 1 && self.life <= 3)
			{
				sim->empTrigger++;
				sim->empFlash = std::min(sim->empFlash + 3, 40);
				neighbour.life = 220;
			}
			return true;
		case PT_SPRK:
			if (self.life <= 3 && !Insulated(n))
				MeetSpark(n, nx, ny, neighbour);
			return true;
		case PT_NTCT:
		case PT_PTCT:
		case PT_INWR:
			if (ct == PT_METL && self.life <= 3 && !Insulated(n))
			{
				neighbour.temp = 473.0f;
				if (rt != PT_INWR)
					return true;
				return Conduct(rx, ry, rt, n, nx, ny, neighbour);
			}
			break;
		case PT_PPIP:
			if (self.life == 3 && (ct == PT_PSCN || ct == PT_NSCN || ct == PT_INST) && !Insulated(n))
				Element_PPIP::MarkConnected(sim, nx, ny, ct);
			return true;
		case PT_SWCH:
			if (Insulated(n))
				return true;
			if (self.life <= 3)
			{
				if (ct == PT_PSCN && neighbour.life <= 9)
					neighbour.life = 10;
				else if (ct == PT_NSCN)
				{
					neighbour.life = 9;
					neighbour.ctype = 0;
				}
			}
			if (sim->elements[PT_SWCH].Properties & PROP_CONDUCTS)
				return Pair(rt, n, nx, ny, neighbour);
			return true;
		case PT_LCRY:
			if (std::abs(rx) <= 1 && std::abs(ry) <= 1 && self.life <= 3)
			{
				if (ct == PT_PSCN && neighbour.tmp == 0)
					neighbour.tmp = 2;
				else if (ct == PT_NSCN && neighbour.tmp == 3)
					neighbour.tmp = 1;
			}
			return true;
		}
		if (Insulated(n))
			return true;
		return Conduct(rx, ry, rt, n, nx, ny, neighbour);
	}

	// Another spark next to this one: switches and sprayers are turned back, hot
	// semiconductors heated.
	void MeetSpark(int n, int nx, int ny, ParticleRecord &neighbour)
	{
		const int carrier = neighbour.ctype;
		if (carrier == PT_SWCH && ct == PT_NSCN)
		{
			if (!sim->ChangeType(n, nx, ny, PT_SWCH))
			{
				neighbour.life = 9;
				neighbour.ctype = 0;
			}
		}
		else if (IsSemiconductor(carrier) && ct == PT_METL)
		{
			neighbour.temp = 473.0f;
		}
		else if (carrier == PT_ASPR && ct == PT_NSCN && self.life == 3)
		{
			if (!sim->ChangeType(n, nx, ny, PT_ASPR))
			{
				neighbour.life = 0;
				neighbour.ctype = 0;
				neighbour.tmp2 = 1;
			}
		}
	}

	// The general rule from the conductivity test on (the insulation test is done).
	bool Conduct(int rx, int ry, int rt, int n, int nx, int ny, ParticleRecord &neighbour)
	{
		if (!(sim->elements[rt].Properties & PROP_CONDUCTS) && rt != PT_INST && rt != PT_QRTZ)
			return true;
		if (std::abs(rx) + std::abs(ry) == 4 && ct != PT_SWCH && rt != PT_SWCH)
			return true;
		return Pair(rt, n, nx, ny, neighbour);
	}

	// Whether the carrier passes to this neighbour, and the pass.
	bool Pair(int rt, int n, int nx, int ny, ParticleRecord &neighbour)
	{
		if (rt == ct && rt != PT_INST && rt != PT_QRTZ)
			return Pass(rt, n, nx, ny, neighbour);
		bool passes = false;
		switch (ct)
		{
		case PT_ETRD:
			passes = ElectrodePasses(rt);
			break;
		case PT_NTCT:
			passes = rt == PT_PSCN || (rt == PT_NSCN && self.temp > 373.0f);
			break;
		case PT_PTCT:
			passes = rt == PT_PSCN || (rt == PT_NSCN && self.temp < 373.0f);
			break;
		case PT_INWR:
			passes = rt == PT_PSCN || rt == PT_NSCN;
			break;
		case PT_INST:
			passes = rt == PT_NSCN;
			break;
		case PT_SWCH:
			passes = SwitchPasses(rt, self);
			break;
		default:
			switch (rt)
			{
			case PT_NBLE:
				passes = !(self.tmp & 1);
				break;
			case PT_INST:
				if (ct == PT_PSCN && neighbour.life == 0 && self.life <= 3)
					sim->FloodSpark(nx, ny, PT_SPRK, PT_INST);
				return true;
			case PT_QRTZ:
				passes = (ct == PT_METL || ct == PT_PSCN || ct == PT_NSCN || ct == PT_QRTZ) &&
					(neighbour.temp < 173.15f || CellPressure(nx, ny) > 8.0f);
				break;
			case PT_INWR:
				passes = ct == PT_PSCN || ct == PT_NSCN;
				break;
			case PT_NTCT:
				passes = ct == PT_NSCN || (ct == PT_PSCN && neighbour.temp > 373.0f);
				break;
			case PT_PTCT:
				passes = ct == PT_NSCN || (ct == PT_PSCN && neighbour.temp < 373.0f);
				break;
			case PT_PSCN:
				passes = ct != PT_NSCN;
				break;
			default:
				passes = true;
				break;
			}
			break;
		}
		return passes ? Pass(rt, n, nx, ny, neighbour) : true;
	}

	// Water takes the spark a frame later and keeps it longer; everything else takes
	// it at once. false when the spark itself was removed.
	bool Pass(int rt, int n, int nx, int ny, ParticleRecord &neighbour)
	{
		if (rt == PT_WATR || rt == PT_SLTW)
		{
			if (neighbour.life == 0 && self.life <= 2)
				Spark(sim, n, nx, ny, rt, rt == PT_WATR ? 6 : 5);
			return true;
		}
		if (neighbour.life != 0)
			return true;
		if (self.life <= 3)
		{
			if (Spark(sim, n, nx, ny, rt, 4))
				WarmSparkedConductor(neighbour, rt, sim->legacyMode);
		}
		else if (ct == PT_ETRD && self.life == 5)
		{
			// An arc's far electrode hands the spark on and rests.
			self.life = 20;
			if (sim->ChangeType(i, x, y, PT_ETRD))
				return false;
			self.ctype = 0;
			Spark(sim, n, nx, ny, rt, 4);
		}
		return true;
	}
};

// An electrode spark in its last frame arcs to the nearest idle electrode that no
// insulator separates from it. false when the particle was removed.
bool ArcToElectrode(Simulation *sim, int i, int x, int y, ParticleRecord &self, bool &arced)
{
	arced = false;
	const int j = Element_ETRD::FindNearestIdle(sim, i);
	if (j < 0 || sim->MidpointType(i, j, PT_INSL) == PT_INSL)
		return true;
	int jx, jy;
	if (!PixelOf(sim->parts[j], jx, jy))
		return true;
	sim->CreateParticleLine(x, y, jx, jy, PT_PLSM);
	self.life = 20;
	if (sim->ChangeType(i, x, y, PT_ETRD))
		return false;
	self.ctype = 0;
	Spark(sim, j, jx, jy, PT_ETRD, 9);
	arced = true;
	return true;
}

// A noble-gas spark in its last frame becomes plasma. false when it was removed.
bool Ionise(Simulation *sim, int i, int x, int y, ParticleRecord &self)
{
	self.life = SharedRandom().InRange(50, 199);
	if (sim->ChangeType(i, x, y, PT_PLSM))
		return false;
	self.ctype = PT_NBLE;
	if (self.temp > 5273.15f)
		self.tmp |= 4;
	self.temp = 3500.0f;
	sim->pressure[y / CELL][x / CELL] += 1.0f;
	return true;
}

// Electrolysis: water around sparked iron gives off oxygen and hydrogen.
void Electrolyse(Simulation *sim, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	ScanNeighbours(sim->pmap, x, y, 1, [&](int rx, int ry, unsigned entry) {
		const int rt = TYP(entry);
		if (rt != PT_WATR && rt != PT_DSTW && rt != PT_SLTW)
			return true;
		const int r = random.NextInt31() % 100;
		if (r == 0)
			sim->ChangeType(ID(entry), x + rx, y + ry, PT_O2);
		else if (r < 3)
			sim->ChangeType(ID(entry), x + rx, y + ry, PT_H2);
		return true;
	});
}

// A Tesla coil's spark throws lightning into the empty pixels around it.
void ThrowLightning(Simulation *sim, int x, int y, ParticleRecord &self)
{
	RandomGenerator &random = SharedRandom();
	self.tmp = std::min(self.tmp, 300);
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if (!dx && !dy)
				continue;
			const int size = self.tmp;
			if (sim->pmap[y + dy][x + dx] || size <= 4 || !random.Trial(1, unsigned(size * size / 20 + 6)))
				continue;
			const int k = sim->CreateParticle(-1, x + 2 * dx, y + 2 * dy, PT_LIGH, -1);
			if (k < 0)
				continue;
			ParticleRecord &bolt = sim->parts[k];
			bolt.life = random.InRange(0, size / 15 + 2) + size / 7;
			if (self.life > 60)
				self.life = 60;
			bolt.tmp2 = 1;
			bolt.temp = float(bolt.life) * float(size) * 0.4f;
			bolt.tmp = int(std::atan2(-double(dy), double(dx)) * 114.59155902616465);
			self.temp = self.temp - 0.2f * self.temp - 2.0f * float(size);
			float &p = sim->pressure[y / CELL][x / CELL];
			if (p != 0.0f)
			{
				if (std::fabs(p) <= 0.5f)
					p = 0.0f;
				else
					p += p > 0.0f ? -0.5f : 0.5f;
			}
		}
	}
}
}

int Element_SPRK::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	int ct = self.ctype;
	Element_FIRE::Update(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
	if (self.life <= 0)
		return EndSpark(sim, i, x, y, self, ct);

	switch (ct)
	{
	case PT_SPRK:
		sim->RemoveParticle(i);
		return 1;
	case PT_NTCT:
	case PT_PTCT:
		Element_NTCT::Update(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
		break;
	case PT_ETRD:
		if (self.life == 1)
		{
			bool arced;
			if (!ArcToElectrode(sim, i, x, y, self, arced))
				return 1;
			if (arced)
				ct = 0;
		}
		break;
	case PT_NBLE:
		if (self.life == 1 && !(self.tmp & 1) && !Ionise(sim, i, x, y, self))
			return 1;
		break;
	case PT_IRON:
		Electrolyse(sim, x, y);
		break;
	case PT_TESC:
		ThrowLightning(sim, x, y, self);
		break;
	case PT_TUNG:
		if (self.temp < 3595.0f)
			self.temp += float(SharedRandom().InRange(-4, 15));
		break;
	case PT_ASPR:
		return 0;
	}

	// Only a spark of life 3 or less passes anything on, and an arc's far electrode at
	// life 5; the scan draws no random numbers, so skipping it changes nothing else.
	if (self.life > 3 && !(self.life == 5 && ct == PT_ETRD))
		return 0;
	SparkScan scan(sim, i, x, y, ct);
	return scan.Run() ? 0 : 1;
}

int Element_SPRK::Graphics(GRAPHICS_FUNC_ARGS)
{
	*fireA = 60;
	*fireR = *colR / 2;
	*fireG = *colG / 2;
	*fireB = *colB / 2;
	*pixelMode |= FIRE_SPARK;
	return 1;
}
