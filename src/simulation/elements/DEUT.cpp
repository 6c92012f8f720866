#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/AmountSharing.h"

Element_DEUT::Element_DEUT()
{
	Identifier = "DEFAULT_PT_DEUT";
	Name = "DEUT";
	Colour = 0x00153F;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Deuterium oxide. Volume changes with temp, radioactive with neutrons.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 31, 293.15f, 251);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	GammaAbsorption = 15.0f;

	Element::Update = &Element_DEUT::Update;
	Element::Graphics = &Element_DEUT::Graphics;
}

namespace
{
// The amount a particle aims to stand for: about 10000 / (T + 1) - 1, with the remainder
// as a chance, made up to five times larger by Newtonian gravity.
int TargetAmount(const Simulation *sim, float temperature, int x, int y)
{
	// A temperature below 0 K (a script or the property tool can set one) counts as 0 K,
	// one beyond the scale as its top, so neither divisor can be zero nor past int.
	const float t = ClampTemperature(temperature);
	int base = int(10000.0f / (t + 1.0f) - 1.0f);
	const int n = int(t + 1.0f);
	if (SharedRandom().Trial(10000 % n, unsigned(n)))
		base++;
	float gravity = 0.0f;
	if (sim->forceX && sim->forceY)
	{
		const int cx = x / CELL;
		const int cy = y / CELL;
		gravity = float(std::fabs(double(sim->forceY[cy][cx])) + std::fabs(double(sim->forceX[cy][cx])));
	}
	return int((5.0f - 8.0f / (gravity + 2.0f)) * float(base));
}
}

int Element_DEUT::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	const int target = TargetAmount(sim, self.temp, x, y);
	if (self.life < target)
	{
		// Cold: merge with neighbours while they fit.
		ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
			if (self.life >= target)
				return false;
			if (TYP(r) != PT_DEUT || !random.Trial(1, 3))
				return true;
			ParticleRecord &n = parts[ID(r)];
			if ((long long)n.life < (long long)target - self.life)
			{
				self.life += n.life + 1;
				sim->RemoveParticle(ID(r));
			}
			return true;
		});
	}
	else if (self.life > target)
	{
		// Hot: spread into free neighbouring pixels.
		ScanNeighbourPixels(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
			if (self.life <= target)
				return false;
			if (r || self.life < 1)
				return true;
			const int made = sim->CreateParticle(-1, x + rx, y + ry, PT_DEUT, -1);
			if (made >= 0)
			{
				self.life--;
				parts[made].temp = self.temp;
				parts[made].life = 0;
			}
			return true;
		});
	}
	for (int trade = 0; trade < 4; ++trade)
		ShareLifeWithRandomNeighbour(sim, self, x, y, PT_DEUT);
	return 0;
}

int Element_DEUT::Graphics(GRAPHICS_FUNC_ARGS)
{
	const int life = cpart->life;
	if (life >= 240)
	{
		*fireA = 60;
		*colR += 255;
		*colG += 255;
		*colB += 255;
		*fireR = *colR;
		*fireG = *colG;
		*fireB = *colB;
		*pixelMode |= PMODE_GLOW | FIRE_ADD;
		return 0;
	}
	if (life > 0)
	{
		*colR += life;
		*colG += 2 * life;
		*colB += 3 * life;
	}
	*pixelMode |= PMODE_BLUR;
	return 0;
}
