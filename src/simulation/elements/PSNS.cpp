#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/private/FiltLines.h"
#include "simulation/private/SensorSparks.h"

Element_PSNS::Element_PSNS()
{
	Identifier = "DEFAULT_PT_PSNS";
	Name = "PSNS";
	Colour = 0xDB2020;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;
	Description = "Pressure sensor, creates a spark when the pressure is greater than its temperature.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 277.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_PSNS::Update;
}

namespace
{
// The modes of a pressure sensor, kept in tmp.
constexpr int PSNS_ABOVE = 0;
constexpr int PSNS_WRITES_FILT = 1;
constexpr int PSNS_BELOW = 2;
}

int Element_PSNS::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const float p = CellPressure(sim, x, y);
	// Its temperature in degrees Celsius is the pressure it watches for.
	const float threshold = self.temp - 273.15f;
	switch (self.tmp)
	{
	case PSNS_ABOVE:
	case PSNS_BELOW:
		if (self.tmp == PSNS_ABOVE ? p > threshold : p < threshold)
		{
			self.life = 0;
			SparkConductorsAround(sim, i, x, y);
		}
		return 0;
	case PSNS_WRITES_FILT:
	{
		self.life = 0;
		const int number = FiltPressureNumber(p);
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
				SetFiltLine(sim, x, y, dx, dy, number);
		return 0;
	}
	default:
		return 0;
	}
}
