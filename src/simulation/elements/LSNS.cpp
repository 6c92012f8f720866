/*
 * Watches a square around the sensor for a particle whose life exceeds the sensor's temperature in
 * Celsius. The sensor's own life is the flag that carries a sighting over to its next update,
 * where it is cleared and sparks the conductors around.
 */
#include "simulation/ElementClasses.h"
#include <algorithm>
#include "simulation/Simulation.h"
#include "simulation/private/SensorSparks.h"

Element_LSNS::Element_LSNS()
{
	Identifier = "DEFAULT_PT_LSNS";
	Name = "LSNS";
	Colour = 0x336699;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;
	Description = "Life sensor, creates a spark when there's a nearby particle with a life higher than its temperature.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 277.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_LSNS::Update;
}

namespace
{
constexpr int MAX_RADIUS = 25;
}

int Element_LSNS::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// tmp2 is the radius: 25 covers 51 by 51 pixels, while 0 or less finds nothing.
	self.tmp2 = std::min(self.tmp2, MAX_RADIUS);
	const int r = self.tmp2;
	// What was seen last frame sparks the circuit now.
	if (self.life)
	{
		self.life = 0;
		SparkConductorsAround(sim, i, x, y);
	}
	// At 283.15 K the threshold is about 10: life 11 is seen, life 9 is not.
	const double threshold = double(self.temp) - 273.15;
	for (int dx = -r; dx <= r; ++dx)
	{
		for (int dy = -r; dy <= r; ++dy)
		{
			if ((!dx && !dy) || !InField(x + dx, y + dy))
				continue;
			// The photon map is consulted only where pmap is empty.
			unsigned v = pmap[y + dy][x + dx];
			if (!v)
				v = sim->photons[y + dy][x + dx];
			if (v && double(parts[ID(v)].life) > threshold)
				self.life = 1;
		}
	}
	return 0;
}
