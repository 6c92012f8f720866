#include <algorithm>
#include <climits>
#include <cstdlib>
#include "simulation/ElementClasses.h"
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_GLOW::Element_GLOW()
{
	Identifier = "DEFAULT_PT_GLOW";
	Name = "GLOW";
	Colour = 0x445464;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Glow, Glows under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.3f, 0.02f, 0.98f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 2, 40, 315.15f, 44);

	Properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_LIFE_DEC;

	GammaAbsorption = 30.0f;

	Element::Update = &Element_GLOW::Update;
	Element::Graphics = &Element_GLOW::Graphics;
}

int Element_GLOW::Update(UPDATE_FUNC_ARGS)
{
	RandomGenerator &random = SharedRandom();
	bool spent = false;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (TYP(r) != PT_WATR || !random.Trial(1, 400))
			return true;
		// Glow spends itself making heavy water of the water it touches.
		sim->RemoveParticle(i);
		if (!sim->ChangeType(ID(r), x + rx, y + ry, PT_DEUT))
			parts[ID(r)].life = 10;
		spent = true;
		return false;
	});
	if (spent)
		return 1;
	ParticleRecord &self = parts[i];
	// Pressure and motion light it; velocities a script wrote may be anything, so each
	// part is pinned to int and the sum worked wide.
	const int cx = x / CELL, cy = y / CELL;
	self.ctype = SaturateToInt(CellPressure(sim, x, y) * 16.0f);
	const long long wind = SaturateToInt((sim->velocityX[cy][cx] + sim->velocityY[cy][cx]) * 16.0f);
	const long long motion = SaturateToInt((self.vx + self.vy) * 64.0f);
	self.tmp = int(std::min<long long>(std::llabs(wind) + std::llabs(motion), INT_MAX));
	return 0;
}

int Element_GLOW::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Warmth reddens it, pressure greens it, motion blues it; each also lends a little fire.
	const float pressureShade = float(cpart->ctype);
	const float motionShade = float(cpart->tmp);
	*colR = int(ClampFloat(cpart->temp - 243.13f, 0.0f, 255.0f));
	*colG = int(ClampFloat(pressureShade + 64.0f, 0.0f, 255.0f));
	*colB = int(ClampFloat(motionShade + 64.0f, 0.0f, 255.0f));
	*fireR = int(ClampFloat(cpart->temp - 307.13f, 0.0f, 128.0f) * 0.02f);
	*fireG = int(ClampFloat(pressureShade, 0.0f, 128.0f) * 0.02f);
	*fireB = int(ClampFloat(motionShade, 0.0f, 128.0f) * 0.02f);
	*pixelMode |= FIRE_ADD;
	return 0;
}
