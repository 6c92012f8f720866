#include "simulation/ElementClasses.h"
#include <algorithm>
#include <climits>
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/AmountSharing.h"
#include "simulation/private/ShadeOffset.h"

Element_SPNG::Element_SPNG()
{
	Identifier = "DEFAULT_PT_SPNG";
	Name = "SPNG";
	Colour = 0xFFBE30;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Sponge, absorbs water. Is not a moving solid.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 30, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 2730.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.985f;

	Element::Update = &Element_SPNG::Update;
	Element::Graphics = &Element_SPNG::Graphics;
}

namespace
{
// The water it holds, in life.
constexpr int FULL = 50;
// It soaks only in still air and below this; from it on, it steams.
constexpr float PRESSED = 3.0f;
constexpr float STEAMS_FROM = 374.0f;
// Each unit given off as steam cools it so much.
constexpr float STEAM_COOLING = 20.0f;

// The odds against each soak grow as it fills: 500 when dry, 10,300 when one short of
// full. Worked wide and never below 1, as a script may set any life.
unsigned SoakOdds(int life)
{
	return unsigned(std::clamp<long long>((long long)life * 10000 / 50 + 500, 1, UINT_MAX));
}

// Takes in what touches it while it has room.
void Soak(Simulation *sim, ParticleRecord &self, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	const unsigned odds = SoakOdds(self.life);
	ScanNeighbours(sim->pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int n = ID(r);
		const int nx = x + rx;
		const int ny = y + ry;
		ParticleRecord &liquid = sim->parts[n];
		switch (TYP(r))
		{
		case PT_WATR:
		case PT_DSTW:
		case PT_SLTW:
			if (!random.Trial(50, odds))
				break;
			if (random.Trial(liquid.tmp, 2147483647))
			{
				// The salt stays behind; the slot is left alone when salt is disabled.
				if (!sim->ChangeType(n, nx, ny, PT_SALT))
					liquid.tmp = 0;
			}
			else
			{
				sim->RemoveParticle(n);
				self.life += 1;
			}
			break;
		case PT_CBNW:
			if (random.Trial(100, odds))
			{
				self.life += 1;
				sim->ChangeType(n, nx, ny, PT_CO2);
			}
			break;
		case PT_FRZW:
			if (random.Trial(500, odds))
			{
				self.life += 1;
				sim->RemoveParticle(n);
			}
			break;
		case PT_PSTE:
			if (random.Trial(20, odds))
			{
				self.life += 1;
				sim->CreateParticle(n, nx, ny, PT_CLST, -1);
			}
			break;
		default:
			break;
		}
		return self.life < FULL;
	});
}

// One particle of type into each empty neighbour while it holds water; made(index) for
// each one made.
template<class Made>
void GiveOff(Simulation *sim, ParticleRecord &self, int x, int y, int type, Made &&made)
{
	ScanNeighbourPixels(sim->pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (self.life <= 0)
			return false;
		if (!r)
		{
			const int n = sim->CreateParticle(-1, x + rx, y + ry, type, -1);
			if (n >= 0)
				made(n);
		}
		return true;
	});
}

// Evens the water out with one sponge picked nearby, the first found that holds less.
void ShareWithNearbySponge(Simulation *sim, ParticleRecord &self, int x, int y)
{
	RandomGenerator &random = SharedRandom();
	for (int k = 0; k < 9; ++k)
	{
		const int rx = random.InRange(-2, 2);
		const int ry = random.InRange(-2, 2);
		if (!rx && !ry)
			continue;
		const unsigned r = sim->pmap[y + ry][x + rx];
		if (TYP(r) != PT_SPNG)
			continue;
		ParticleRecord &other = sim->parts[ID(r)];
		if (std::max(other.life, 0) < self.life)
		{
			ShareHalfTheDifference(self.life, other.life);
			return;
		}
	}
}

// Fire around a wet sponge is damped, and the sponge dries by a third; the steam it then
// owes, or -1 when no fire touches it.
int DampFires(Simulation *sim, ParticleRecord &self, int x, int y)
{
	int fires = 0;
	ScanNeighbours(sim->pmap, x, y, 1, [&](int, int, unsigned r) {
		if (TYP(r) != PT_FIRE)
			return true;
		++fires;
		int &flame = sim->parts[ID(r)].life;
		if (flame > 60)
			flame -= flame / 60;
		else if (flame > 2)
			flame -= 1;
		return true;
	});
	if (!fires)
		return -1;
	if (self.life > 3)
		self.life -= self.life / 3;
	return fires == 1 ? 1 : fires >> 1;
}
}

int Element_SPNG::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const float pressure = CellPressure(sim, x, y);
	if (self.life < FULL && pressure >= -PRESSED && pressure <= PRESSED && self.temp <= STEAMS_FROM)
		Soak(sim, self, x, y);
	else
		GiveOff(sim, self, x, y, PT_DSTW, [&](int) { self.life -= 1; });

	ShareWithNearbySponge(sim, self, x, y);

	int steam = self.life >= 1 ? DampFires(sim, self, x, y) : -1;
	if (steam < 0)
	{
		if (self.temp < STEAMS_FROM)
			return 0;
		steam = 0;
	}
	GiveOff(sim, self, x, y, PT_WTRV, [&](int n) {
		parts[n].temp = self.temp;
		self.life -= 1;
		self.temp -= STEAM_COOLING;
		steam -= 1;
	});
	if (steam > 0)
		self.life = std::max(self.life - steam, 0);
	return 0;
}

int Element_SPNG::Graphics(GRAPHICS_FUNC_ARGS)
{
	// The wetter, the darker, to a floor.
	AddToChannels(-ShadeOffset(cpart->life, 0, 15), colR, colG, colB);
	*colR = std::max(*colR, 50);
	*colG = std::max(*colG, 50);
	*colB = std::max(*colB, 20);
	return 0;
}
