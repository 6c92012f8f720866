#include "simulation/ElementClasses.h"
#include <algorithm>
#include <cmath>
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

Element_FWRK::Element_FWRK()
{
	Identifier = "DEFAULT_PT_FWRK";
	Name = "FWRK";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Original version of fireworks, activated by heat/neutrons.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.01f, 0.99f, 0.95f, 0.0f, 0.4f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 97, 295.15f, 100);

	Properties = TYPE_PART | PROP_LIFE_DEC;

	GammaAbsorption = 30.0f;

	Element::Update = &Element_FWRK::Update;
}

namespace
{
// ctype 1: primed by a neutron, the rocket goes at the next chance.
constexpr int PRIMED = 1;
constexpr float SELF_LAUNCH_TEMPERATURE = 400.0f;
constexpr float LAUNCH_SPEED = 15.0f;
// A life above this is none a launch gave: the rocket waits again.
constexpr int LONGEST_FLIGHT = 44;

bool Launches(const ParticleRecord &self, int surroundSpace)
{
	if (surroundSpace && self.temp > SELF_LAUNCH_TEMPERATURE &&
		SharedRandom().Trial(SaturateToInt(self.temp * 0.025 + 9), 100000))
		return true;
	return self.ctype == PRIMED;
}

int Channel()
{
	return SharedRandom().InRange(11, 255);
}
}

int Element_FWRK::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!self.life)
	{
		if (!Launches(self, surroundSpace))
			return 0;
		float gx, gy;
		if (!Element_FIRW::LaunchDirection(sim, PT_FWRK, x, y, gx, gy))
			return 0;
		const float most = std::max(std::fabs(gx), std::fabs(gy));
		if (!sim->TestMove(PT_FWRK, int(x + 0.5f - gx / most), int(y + 0.5f - gy / most), nullptr, i))
			return 0;
		const float speed = LAUNCH_SPEED / std::sqrt(gx * gx + gy * gy);
		// About a fifth faster or slower, and turned a little.
		const int faster = SharedRandom().InRange(-100, 100);
		gx += gx * 0.002f * faster;
		gy += gy * 0.002f * faster;
		const int turn = SharedRandom().InRange(-100, 100);
		gx -= 0.005f * turn * gy;
		gy += 0.005f * turn * gx;
		self.life = SharedRandom().InRange(18, 27);
		self.ctype = 0;
		self.vx -= gx * speed;
		self.vy -= gy * speed;
		return 0;
	}
	if (self.life == 1 || self.life == 2)
	{
		const int red = Channel();
		const int green = Channel();
		const int blue = Channel();
		return Element_FIRW::Burst(sim, i, x, y, red << 16 | green << 8 | blue);
	}
	if (self.life > LONGEST_FLIGHT)
		self.life = 0;
	return 0;
}
