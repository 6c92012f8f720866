#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/WaterFamily.h"

Element_CBNW::Element_CBNW()
{
	Identifier = "DEFAULT_PT_CBNW";
	Name = "BUBW";
	Colour = 0x2030D0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Carbonated water. Slowly releases CO2.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 5, 293.15f, 29);

	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS;

	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;

	GammaAbsorption = 15.0f;

	Element::Update = &Element_CBNW::Update;
	Element::Graphics = &Element_CBNW::Graphics;
}

namespace
{
constexpr int SHIMMER_REST = 20;

void GiveOffGas(Simulation *sim, int i, int x, int y, float pressureAdded)
{
	sim->ChangeType(i, x, y, PT_CO2);
	sim->parts[i].ctype = CARRIES_WATER;
	sim->pressure[y / CELL][x / CELL] += pressureAdded;
}

// A fizz countdown runs through touching carbonated water, one frame later in the
// particles the pass has yet to reach.
void ShareFizz(ParticleRecord &self, int i, ParticleRecord &n, int neighbour)
{
	if (!self.tmp && n.tmp)
		self.tmp = neighbour > i ? n.tmp - 1 : n.tmp;
	else if (self.tmp && !n.tmp)
		n.tmp = neighbour > i ? self.tmp + 1 : self.tmp;
}
}

int Element_CBNW::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	const float &p = sim->pressure[y / CELL][x / CELL];
	// Low pressure lets the gas out.
	if (p <= 3.0f && (p <= -0.5f || random.Trial(1, 4000)))
		GiveOffGas(sim, i, x, y, 0.5f);

	if (self.tmp2 == SHIMMER_REST)
	{
		if (random.Trial(1, 200))
			self.tmp2 = random.InRange(0, 39);
	}
	else
		self.tmp2 += self.tmp2 > SHIMMER_REST ? -1 : 1;

	if (self.tmp > 0)
	{
		if (self.tmp == 1 && random.Trial(3, 4))
			GiveOffGas(sim, i, x, y, 0.2f);
		self.tmp--;
	}

	const bool removed = !ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		const int t = TYP(r);
		const int properties = sim->elements[t].Properties;
		ParticleRecord &n = parts[ID(r)];
		if ((properties & TYPE_PART) && !self.tmp)
		{
			// Powder falling in makes it fizz.
			if (random.Trial(1, 83))
				self.tmp = random.InRange(0, 24);
		}
		else if ((properties & TYPE_SOLID) && t != PT_DMND && t != PT_GLAS && !self.tmp)
		{
			// Rough solids let bubbles form, unless the pressure holds the gas in.
			if (random.Trial(SaturateToInt(2.0f - p), 6667))
				GiveOffGas(sim, i, x, y, 0.2f);
		}
		switch (t)
		{
		case PT_CBNW:
			ShareFizz(self, i, n, ID(r));
			break;
		case PT_RBDM:
		case PT_LRBD:
			// The scan goes on even when the change of type removed the particle.
			if (RubidiumIgnites(sim, self, 285.15f, 166))
				BurstIntoFireOfWater(sim, i, x, y);
			break;
		case PT_FIRE:
			if (!IsFireOfWater(n))
				return !QuenchFire(sim, i, ID(r), 50);
			break;
		}
		return true;
	});
	return removed ? 1 : 0;
}

int Element_CBNW::Graphics(GRAPHICS_FUNC_ARGS)
{
	const int d = cpart->tmp2 - SHIMMER_REST;
	*colR += d;
	*colG += 2 * d;
	*colB += 8 * d;
	return 0;
}
