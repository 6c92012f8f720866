#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cstdlib>
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

Element_GRAV::Element_GRAV()
{
	Identifier = "DEFAULT_PT_GRAV";
	Name = "GRAV";
	Colour = 0x202020;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Very light dust. Changes colour based on velocity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(10, 0, 0, 30, 85, 295.15f, 70);

	Properties = TYPE_PART | PROP_LIFE_DEC;

	Element::Update = &Element_GRAV::Update;
	Element::Graphics = &Element_GRAV::Graphics;
}

int Element_GRAV::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// Moving dust now and then lights up for a while.
	if (self.vx * self.vx + self.vy * self.vy >= 0.1f && SharedRandom().Trial(1, 512) && !self.life)
		self.life = 48;
	return 0;
}

namespace
{
// |F % period - period / 2|, the remainder taking the sign of F, worked wide so no frame
// number overflows.
int TriangleWave(long long frame, int period)
{
	return int(std::llabs(frame % period - period / 2));
}

// A channel plus wave x velocity, summed in float and truncated; a velocity a script made
// NaN adds nothing, one far out is held where no colour is.
void AddWave(int *channel, int wave, float velocity)
{
	const float sum = float(*channel) + float(wave) * velocity;
	if (sum == sum)
		*channel = ShadeOffset(double(sum));
}
}

int Element_GRAV::Graphics(GRAPHICS_FUNC_ARGS)
{
	const long long f = HooksOf(ren)->sim->frameCount;
	const int w1 = TriangleWave(f, 120), w2 = TriangleWave(f + 60, 120), w3 = TriangleWave(f + 120, 120);
	const float vx = cpart->vx, vy = cpart->vy;
	*colR = *colG = *colB = 20;
	if (vx > 0)
	{
		AddWave(colR, w1, vx);
		AddWave(colG, w2, vx);
		AddWave(colB, w3, vx);
	}
	if (vy > 0)
	{
		AddWave(colR, w2, vy);
		AddWave(colG, w3, vy);
		AddWave(colB, w1, vy);
	}
	if (vx < 0)
	{
		AddWave(colR, w3, -vx);
		AddWave(colG, w1, -vx);
		AddWave(colB, w2, -vx);
	}
	if (vy < 0)
	{
		AddWave(colR, TriangleWave(f, 60), -vy);
		AddWave(colG, TriangleWave(f + 30, 60), -vy);
		AddWave(colB, TriangleWave(f + 60, 60), -vy);
	}
	if (cpart->life)
	{
		*pixelMode = FIRE_ADD | PMODE_ADD | PMODE_FLARE | PMODE_GLOW;
		*fireR = std::min(3 * *colR, 255);
		*fireG = std::min(3 * *colG, 255);
		*fireB = std::min(3 * *colB, 255);
		*fireA = *colA = ShadeOffset(cpart->life, -15, 4);
	}
	else
		*pixelMode = PMODE_ADD;
	return 0;
}
