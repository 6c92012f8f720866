#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"
#include "simulation/private/FiltLines.h"
#include "simulation/private/SensorSparks.h"

Element_TSNS::Element_TSNS()
{
	Identifier = "DEFAULT_PT_TSNS";
	Name = "TSNS";
	Colour = 0xFD00D5;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;
	Description = "Temperature sensor, creates a spark when there's a nearby particle with a greater temperature.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_TSNS::Update;
}

namespace
{
constexpr int TSNS_MAX_RANGE = 25;

enum SensorMode
{
	SENSE_HOTTER = 0,
	SENSE_WRITE_FILT = 1,
	SENSE_COLDER = 2,
};
}

int Element_TSNS::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.tmp2 > TSNS_MAX_RANGE)
		self.tmp2 = TSNS_MAX_RANGE;
	const int range = self.tmp2;
	// What it saw last frame sparks now.
	if (self.life)
	{
		self.life = 0;
		SparkConductorsAround(sim, i, x, y);
	}

	const int mode = self.tmp;
	if (mode != SENSE_HOTTER && mode != SENSE_COLDER && mode != SENSE_WRITE_FILT)
		return 0;
	bool seen = false;
	int value = 0;
	for (int rx = -range; rx <= range; ++rx)
	{
		for (int ry = -range; ry <= range; ++ry)
		{
			const int px = x + rx;
			const int py = y + ry;
			if ((!rx && !ry) || !InField(px, py))
				continue;
			unsigned r = pmap[py][px];
			if (!r)
				r = sim->photons[py][px];
			const int t = TYP(r);
			if (!r || t == PT_TSNS)
				continue;
			const float temp = parts[ID(r)].temp;
			if (mode == SENSE_WRITE_FILT)
			{
				// The last particle of the scan gives the value.
				if (t != PT_FILT)
				{
					value = SaturateToInt(temp);
					seen = true;
				}
			}
			// Metal is ignored, so that the conductors it sparks do not set it off again.
			else if (t != PT_METL && (mode == SENSE_HOTTER ? temp > self.temp : temp < self.temp))
			{
				// One is enough: the rest of the scan could only say the same.
				self.life = 1;
				return 0;
			}
		}
	}
	if (seen)
	{
		const int number = FiltNumber(FILT_NUMBER_BASE, value);
		for (int rx = -1; rx <= 1; ++rx)
			for (int ry = -1; ry <= 1; ++ry)
				SetFiltLine(sim, x, y, rx, ry, number);
	}
	return 0;
}
