#include "simulation/ElementClasses.h"
#include <cstdlib>
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/SensorSparks.h"

Element_BTRY::Element_BTRY()
{
	Identifier = "DEFAULT_PT_BTRY";
	Name = "BTRY";
	Colour = 0x858505;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Battery. Generates infinite electricity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 2273.0f;
	HighTemperatureTransition = PT_PLSM;

	GammaAbsorption = 75.0f;

	Element::Update = &Element_BTRY::Update;
}

int Element_BTRY::Update(UPDATE_FUNC_ARGS)
{
	// The 5 x 5 block without its corners.
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		if (std::abs(rx) + std::abs(ry) == 4)
			return true;
		const int n = ID(r);
		if (sim->MidpointType(i, n, PT_INSL) != PT_INSL && AcceptsSensorSpark(*sim, r))
			SparkIdleConductor(*sim, n, x + rx, y + ry);
		return true;
	});
	return 0;
}
