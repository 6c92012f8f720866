/*
 * Defines TNT, a solid explosive whose particles run a fuse held in their tmp field. Heat or an
 * igniting neighbour lights an idle particle, and its next update floods the armed state through
 * the connected block. Two updates after arming, it adds pressure and turns into fire, smoke or an
 * ember, or vanishes.
 */
#include <cstddef>
#include "simulation/ElementClasses.h"
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "records/FieldDescriptor.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/Igniters.h"

Element_BANG::Element_BANG()
{
	Identifier = "DEFAULT_PT_BANG";
	Name = "TNT";
	Colour = 0xC05050;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "TNT, explodes all at once.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 88);

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_GAMMAPASS;

	Element::Update = &Element_BANG::Update;
}

namespace
{
// The fuse: idle, lit, and the two frames of the count-down.
constexpr int FUSE_IDLE = 0;
constexpr int FUSE_LIT = 1;
constexpr int FUSE_ARMED = 2;
constexpr int FUSE_LAST_FRAME = 3;
constexpr float IGNITION_TEMPERATURE = 673.0f;

}

int Element_BANG::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	switch (self.tmp)
	{
	case FUSE_IDLE:
		if (self.temp >= IGNITION_TEMPERATURE)
		{
			self.tmp = FUSE_LIT;
			return 0;
		}
		ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
			if (!LightsFuse(TYP(r)))
				return true;
			self.tmp = FUSE_LIT;
			return false;
		});
		return 0;
	case FUSE_LIT:
		// The whole connected block goes off together.
		if (pmap[y][x] && ID(pmap[y][x]) == i)
			sim->FloodSetProperty(x, y, offsetof(ParticleRecord, tmp), FUSE_ARMED, FieldDescriptor::Integer);
		// Set here as well because the flood is skipped when the position map shows another
		// particle in this cell; this one would otherwise stay lit.
		self.tmp = FUSE_ARMED;
		return 0;
	case FUSE_ARMED:
		self.tmp = FUSE_LAST_FRAME;
		return 0;
	// A tmp outside 0 to 2 lands here, so a particle given tmp 7 goes off at its next update.
	default:
		break;
	}

	RandomGenerator &random = SharedRandom();
	// Read before CreateParticle is handed this particle's own index, so the new heat builds on
	// the old.
	const float t0 = self.temp;
	sim->pressure[y / CELL][x / CELL] += 0.5f;
	self.tmp = FUSE_IDLE;
	// The chances come to 1/6 fire, 1/6 smoke, 2/3 * 1/15 = 2/45 ember and 28/45 removal.
	if (random.Trial(1, 3))
	{
		const bool fire = random.Trial(1, 2);
		if (sim->CreateParticle(i, x, y, fire ? PT_FIRE : PT_SMKE, -1) >= 0)
		{
			if (!fire)
				self.life = random.InRange(500, 549);
			self.temp = ClampTemperature(t0 + 24725.85f);
		}
	}
	else if (random.Trial(1, 15))
	{
		if (sim->CreateParticle(i, x, y, PT_EMBR, -1) >= 0)
		{
			self.tmp = 0;
			self.life = 50;
			self.temp = ClampTemperature(t0 + 33059.85f);
			self.vx = float(random.InRange(-10, 10));
			self.vy = float(random.InRange(-10, 10));
		}
	}
	else
	{
		sim->RemoveParticle(i);
	}
	return 1;
}
