#include "simulation/ElementClasses.h"
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/AmountSharing.h"

Element_EXOT::Element_EXOT()
{
	Identifier = "DEFAULT_PT_EXOT";
	Name = "EXOT";
	Colour = 0x247BFE;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0003f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 2, 46, 293.15f, 250);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	GammaAbsorption = 100.0f;

	Element::Update = &Element_EXOT::Update;
	Element::Graphics = &Element_EXOT::Graphics;
}

namespace
{
// tmp counts down from CYCLE_TOP and starts over; its top few frames are the moments
// exotic matter may turn into what lies beside it.
constexpr int CYCLE_TOP = 250;
constexpr int CYCLE_COPYING = 245;
// Above this life the matter copies its neighbours in those moments.
constexpr int COPYING_LIFE = 1337;
// Above this life it no longer raises the pressure.
constexpr int INERT_LIFE = 1000;
// The life an exotic neighbour may hand on.
constexpr int HANDED_LIFE = 1500;
constexpr int CHARGE_TOP = 6000;
constexpr int OVERCHARGED = 10000;
constexpr int LOWEST_CHARGE = 1;
constexpr float WARP_PRESSURE = 200.0f;
constexpr float WARP_TEMPERATURE = 9000.0f;
constexpr float FREEZING = 273.15f;
// A proton-touched blob cools to this and then becomes cold flame.
constexpr float PROTON_COLD_END = 50.0f;

constexpr bool NeverCopied(int t)
{
	return t == PT_EXOT || t == PT_DMND || t == PT_CLNE || t == PT_VOID || t == PT_NBHL || t == PT_PCLN ||
		t == PT_WARP || t == PT_PRTI || t == PT_PRTO || t == PT_BREC;
}

enum class NeighbourResult
{
	Carry,
	Removed // the exotic particle is gone or re-created
};

NeighbourResult MeetNeighbours(Simulation *sim, int i, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	ParticleRecord &self = sim->parts[i];
	NeighbourResult result = NeighbourResult::Carry;
	ScanNeighbours(sim->pmap, x, y, 2, [&](int, int, unsigned r) {
		const int t = TYP(r);
		ParticleRecord &other = sim->parts[ID(r)];
		switch (t)
		{
		case PT_WARP:
			if (other.tmp2 > 2000 && random.Trial(1, 100))
				self.tmp2 = SaturatingAdd(self.tmp2, 100);
			break;
		case PT_EXOT:
			if (other.ctype == PT_PROT)
				self.ctype = PT_PROT;
			if (other.life == HANDED_LIFE && random.Trial(1, 1000))
			{
				self.life = HANDED_LIFE;
				return true;
			}
			break;
		case PT_LAVA:
			// Exotic matter in molten titanium or gold makes it vibranium.
			if (other.ctype == PT_TTAN || other.ctype == PT_GOLD)
			{
				if (random.Trial(1, 10))
				{
					other.ctype = PT_VIBR;
					sim->RemoveParticle(i);
					result = NeighbourResult::Removed;
					return false;
				}
			}
			else if (other.ctype == PT_VIBR && random.Trial(1, 1000))
			{
				sim->RemoveParticle(i);
				result = NeighbourResult::Removed;
				return false;
			}
			break;
		}
		if (self.tmp > CYCLE_COPYING && self.life > COPYING_LIFE && !NeverCopied(t))
		{
			sim->CreateParticle(i, x, y, t, -1);
			result = NeighbourResult::Removed;
			return false;
		}
		return true;
	});
	return result;
}

// One try of up to nine at an exotic particle within two pixels with less charge, but
// none below 0, to even the charge with.
void ShareCharge(Simulation *sim, ParticleRecord &self, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	for (int k = 0; k < 9; ++k)
	{
		const int dx = random.InRange(-2, 2);
		const int dy = random.InRange(-2, 2);
		if (!dx && !dy)
			continue;
		const unsigned r = sim->pmap[y + dy][x + dx];
		if (TYP(r) != PT_EXOT)
			continue;
		ParticleRecord &other = sim->parts[ID(r)];
		if (other.tmp2 < 0 || other.tmp2 >= self.tmp2)
			continue;
		ShareHalfTheDifference(self.tmp2, other.tmp2);
		return;
	}
}

int BecomeWarp(Simulation *sim, int i, int x, int y)
{
	sim->ChangeType(i, x, y, PT_WARP);
	return 1;
}

bool HotAndCompressed(Simulation *sim, const ParticleRecord &self, int x, int y)
{
	return CellPressure(sim, x, y) > WARP_PRESSURE && self.temp > WARP_TEMPERATURE;
}
}

int Element_EXOT::Update(UPDATE_FUNC_ARGS)
{
	if (MeetNeighbours(sim, i, x, y) == NeighbourResult::Removed)
		return 1;
	ParticleRecord &self = parts[i];
	const int cycle = self.tmp;
	self.tmp = cycle >= 2 && cycle <= CYCLE_TOP + 1 ? cycle - 1 : CYCLE_TOP;
	const int charge = SaturatingAdd(self.tmp2, -1);
	self.tmp2 = charge;

	bool share = false;
	if (charge <= 0)
	{
		self.tmp2 = LOWEST_CHARGE;
	}
	else if (charge <= CHARGE_TOP)
	{
		// The charge raises the pressure until the matter is inert.
		float &pressure = CellPressure(sim, x, y);
		if (self.life <= INERT_LIFE)
			pressure = float(pressure + charge * 0.00000625);
		if (charge > 200 && HotAndCompressed(sim, self, x, y))
		{
			self.tmp2 = CHARGE_TOP;
			return BecomeWarp(sim, i, x, y);
		}
		share = charge > 100;
	}
	else
	{
		self.tmp2 = OVERCHARGED;
		if (self.life <= INERT_LIFE)
			return BecomeWarp(sim, i, x, y);
		if (HotAndCompressed(sim, self, x, y))
		{
			self.tmp2 = CHARGE_TOP;
			return BecomeWarp(sim, i, x, y);
		}
		share = true;
	}
	if (share)
		ShareCharge(sim, self, x, y);

	if (self.ctype != PT_PROT)
	{
		// Cold exotic matter stops and draws the air in.
		if (self.temp < FREEZING)
		{
			self.vx = 0.0f;
			self.vy = 0.0f;
			CellPressure(sim, x, y) -= 0.01f;
			self.tmp--;
		}
		return 0;
	}
	if (self.temp >= PROTON_COLD_END)
	{
		self.temp -= 1.0f;
		return 0;
	}
	sim->CreateParticle(i, x, y, PT_CFLM, -1);
	return 1;
}

int Element_EXOT::Graphics(GRAPHICS_FUNC_ARGS)
{
	// A script may have set any temperature, NaN too.
	const int q = SaturateToInt(cpart->temp);
	if (cpart->life > INERT_LIFE)
	{
		const float phase = float(q) * 0.013f + 6.0f;
		const int v = int(std::sin(double(phase)) * 127.0 + cpart->tmp * 0.3448275862068966 + 80.0);
		*colR = *colG = *colB = v;
	}
	else
	{
		RendererHooks *hooks = HooksOf(ren);
		if (hooks && hooks->random.Trial(SaturatingAdd(cpart->tmp2, -1), 1000))
		{
			// A flash whose colour follows the charge.
			const float h = float(cpart->tmp2) * 0.04045f;
			*colR = int(std::sin(double(h + 4.0f)) * 127.0 + 150.0);
			*colG = int(std::sin(double(h + 6.0f)) * 127.0 + 150.0);
			*colB = int(std::sin(double(h + 8.0f)) * 127.0 + 150.0);
			*fireA = 100;
			*fireR = *fireG = *fireB = 0;
			*pixelMode |= PMODE_FLARE | PMODE_FLAT;
			return 0;
		}
		const float d = float(q) * 0.00045f;
		const double k = cpart->tmp * 0.5882352941176471;
		*colR = int(std::sin(double(d + 4.0f)) * 127.0 + k);
		*colG = int(std::sin(double(d + 6.0f)) * 127.0 + k);
		*colB = int(std::sin(double(d + 8.0f)) * 127.0 + k);
	}
	*colA = *fireA = cpart->tmp / 6;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode |= FIRE_ADD | PMODE_BLUR;
	return 0;
}
