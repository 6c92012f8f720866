#include "simulation/ElementClasses.h"
#include <algorithm>
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/AmountSharing.h"

Element_MERC::Element_MERC()
{
	Identifier = "DEFAULT_PT_MERC";
	Name = "MERC";
	Colour = 0x8C8285;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Mercury. Volume changes with temperature, Conductive.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.8f, 0.0f, 0.3f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 60, 295.15f, 251);

	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTABSORB | PROP_LIFE_DEC | PROP_GAMMAPASS;

	VapourTemperature = 630.15f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	BoilingHeat = 75.0f;
	GammaAbsorption = 120.0f;

	Element::Update = &Element_MERC::Update;
}

namespace
{
constexpr int MOST_HELD = 10000;

// The most mercury a particle holds at its temperature: less the hotter it is, with the
// fraction the division drops restored by chance. Below 0 K (and NaN), which only a script
// can set, counts as 0 K, where the chance would otherwise divide by zero.
int MostHeldAt(ParticleRecord &self)
{
	int most;
	if (!(self.temp >= 0.0f))
	{
		self.temp = 0.0f;
		most = 9999;
	}
	else
		most = SaturateToInt(10000.0f / (self.temp + 1.0f) - 1.0f);
	const long long whole = (long long)SaturateToInt(self.temp) + 1;
	const int numerator = int(10000 % whole);
	const int denominator = SaturateToInt(self.temp + 1.0f);
	if (SharedRandom().Trial(numerator, unsigned(denominator)))
		++most;
	return most;
}
}

int Element_MERC::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int most = MostHeldAt(self);
	self.tmp = std::clamp(self.tmp, 0, MOST_HELD);
	RandomGenerator &random = SharedRandom();
	if (most > self.tmp)
	{
		// Contracting: touching mercury is swallowed while there is room.
		ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
			if (most > self.tmp && TYP(r) == PT_MERC && random.Trial(1, 3))
			{
				// The neighbour's amount is not clamped yet: summed wide.
				const long long together = (long long)self.tmp + parts[ID(r)].tmp;
				if (together < most)
				{
					self.tmp = int(together + 1);
					sim->RemoveParticle(ID(r));
				}
			}
			return true;
		});
	}
	else
	{
		// Expanding: the surplus goes out into empty pixels, one unit each.
		const int keep = std::max(most, 0);
		ScanNeighbourPixels(pmap, x, y, 1, [&](int dx, int dy, unsigned r) {
			if (r || self.tmp <= keep)
				return true;
			const int n = sim->CreateParticle(-1, x + dx, y + dy, PT_MERC, -1);
			if (n >= 0)
			{
				--self.tmp;
				parts[n].tmp = 0;
				parts[n].temp = self.temp;
				parts[n].dcolour = self.dcolour;
			}
			return true;
		});
	}
	for (int k = 0; k < 4; ++k)
	{
		const int dx = random.InRange(-2, 2);
		const int dy = random.InRange(-2, 2);
		if (!dx && !dy)
			continue;
		const unsigned r = pmap[y + dy][x + dx];
		if (TYP(r) == PT_MERC)
			ShareHalfTheDifference(self.tmp, parts[ID(r)].tmp);
	}
	return 0;
}
