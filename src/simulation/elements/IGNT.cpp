#include "simulation/ElementClasses.h"
#include "core/MathHelpers.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/Igniters.h"

Element_IGNT::Element_IGNT()
{
	Identifier = "DEFAULT_PT_IGNT";
	Name = "IGNC";
	Colour = 0xC0B050;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Ignition cord. Burns slowly with fire and sparks.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 88);

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_KILL | PROP_SPARKSETTLE | PROP_GAMMAPASS;

	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;

	Element::Update = &Element_IGNT::Update;
}

namespace
{
// What lights a cord: what lights any fuse, or the next bit of cord as it is about to
// burn out, so that the flame creeps along.
bool LightsCord(const ParticleRecord *parts, unsigned r)
{
	if (TYP(r) == PT_IGNT)
		return parts[ID(r)].life == 1;
	return LightsFuse(TYP(r));
}
}

int Element_IGNT::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!self.tmp)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
			if (!LightsCord(parts, r))
				return true;
			self.tmp = 1;
			return false;
		});
		return 0;
	}
	if (self.life <= 0)
		return 0; // burnt out: the engine removes it
	RandomGenerator &random = SharedRandom();
	const bool ember = random.Trial(2, 3);
	const int dy = random.InRange(-1, 1);
	const int dx = random.InRange(-1, 1);
	if (ember)
	{
		const int n = sim->CreateParticle(-1, x + dx, y + dy, PT_EMBR, -1);
		if (n >= 0)
		{
			ParticleRecord &e = parts[n];
			e.tmp = 0;
			e.life = 30;
			e.vx = float(random.InRange(-10, 10));
			e.vy = float(random.InRange(-10, 10));
			e.temp = ClampFloat(self.temp + 126.85f, 0.0f, 99999.0f);
		}
	}
	else
		sim->CreateParticle(-1, x + dx, y + dy, PT_FIRE, -1);
	self.life--;
	return 0;
}
