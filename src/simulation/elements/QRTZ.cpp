#include "simulation/ElementClasses.h"
#include <climits>
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/PressureMemory.h"
#include "simulation/private/ShadeOffset.h"

Element_QRTZ::Element_QRTZ()
{
	Identifier = "DEFAULT_PT_QRTZ";
	Name = "QRTZ";
	Colour = 0xAADDDD;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 3);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 5000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	GammaAbsorption = 40.0f;

	Element::Update = &Element_QRTZ::Update;
	Element::Graphics = &Element_QRTZ::Graphics;
}

namespace
{
// A crystal that neither takes up salt nor grows any more.
constexpr int SPENT = -1;
constexpr int MAX_LIFE = 5;

// Quartz breaks when its cell's pressure moves faster than its temperature allows:
// the colder, the more brittle. False when the change of type removed it.
bool ShatterIfStressed(Simulation *sim, int i, int x, int y, ParticleRecord &self)
{
	const double change = RememberCellPressure(sim, self, x, y);
	const double tolerance = 0.05 * self.temp;
	if (change > tolerance || change < -tolerance)
	{
		if (sim->ChangeType(i, x, y, PT_PQRT))
			return false;
		self.life = MAX_LIFE;
	}
	return true;
}

// Each touching salt water may be soaked up, one chance each.
void TakeUpSalt(Simulation *sim, ParticleRecord &self, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	ScanNeighbours(sim->pmap, x, y, 1, [&](int, int, unsigned r) {
		if (TYP(r) == PT_SLTW && random.Trial(1, 500))
		{
			sim->RemoveParticle(ID(r));
			if (self.tmp < INT_MAX)
				++self.tmp;
		}
		return true;
	});
}
}

int Element_QRTZ::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int type = self.type;
	if (type == PT_QRTZ)
	{
		if (!ShatterIfStressed(sim, i, x, y, self))
			return 1;
	}
	else if (self.life > MAX_LIFE)
		self.life = MAX_LIFE;
	if (self.tmp == SPENT)
		return 0;
	TakeUpSalt(sim, self, x, y);
	if (self.tmp <= 0 || self.vx * self.vx + self.vy * self.vy >= 0.2f || self.life > 0)
		return 0;

	RandomGenerator &random = SharedRandom();
	bool grown = false;
	for (int attempt = 0; attempt < 9; ++attempt)
	{
		const int r = random.NextInt31() % 1023;
		const int ax = r % 5 - 2, ay = (r >> 3) % 5 - 2;
		const int gx = r % 3 - 1, gy = (r >> 3) % 3 - 1;
		if (!ax && !ay)
			continue;
		if (!grown && !pmap[y + gy][x + gx] && self.tmp)
		{
			const int n = sim->CreateParticle(-1, x + gx, y + gy, PT_QRTZ, -1);
			if (n >= 0)
			{
				parts[n].temp = self.temp;
				parts[n].tmp2 = self.tmp2;
				--self.tmp;
				// Powder that grows a crystal is quartz again.
				if (type == PT_PQRT && sim->ChangeType(i, x, y, PT_QRTZ))
					return 1;
				if (random.Trial(1, 2))
					parts[n].tmp = SPENT;
				else if (!self.tmp && random.Trial(1, 15))
					self.tmp = SPENT;
				grown = true;
			}
		}
		// Salt goes to poorer quartz close by; the first such share ends the turn.
		const unsigned near = pmap[y + ay][x + ax];
		if (near && TYP(near) == PT_QRTZ)
		{
			int &theirs = parts[ID(near)].tmp;
			if (theirs >= 0 && theirs < self.tmp)
			{
				const int difference = self.tmp - theirs;
				const int share = difference == 1 ? 1 : difference / 2;
				theirs += share;
				self.tmp -= share;
				return 0;
			}
		}
	}
	return 0;
}

int Element_QRTZ::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Each pixel keeps the shade it was made with.
	AddToChannels(ShadeOffset(cpart->tmp2, 5, 16), colR, colG, colB);
	return 0;
}
