#include "simulation/ElementClasses.h"
#include <algorithm>
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/Occupant.h"

Element_FRAY::Element_FRAY()
{
	Identifier = "DEFAULT_PT_FRAY";
	Name = "FRAY";
	Colour = 0x00BBFF;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Force Emitter. Pushes or pulls objects based on its temperature. Use like ARAY.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 293.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_FRAY::Update;
}

namespace
{
// The line pushed when tmp sets none.
constexpr int DEFAULT_LENGTH = 10;
}

int Element_FRAY::Update(UPDATE_FUNC_ARGS)
{
	const ParticleRecord &self = parts[i];
	// len + 1 cells are pushed; a length a script pushed past the field is the field.
	const int cells = self.tmp > 0 ? std::min(self.tmp, XRES + YRES) + 1 : DEFAULT_LENGTH + 1;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned spark) {
		if (TYP(spark) != PT_SPRK)
			return true;
		// Hot pushes away from the spark, cold pulls toward it.
		const double force = (double(self.temp) - 273.15) * 0.1;
		int px = x - rx;
		int py = y - ry;
		for (int k = 0; k < cells && InField(px, py); ++k, px -= rx, py -= ry)
		{
			const unsigned r = OccupantAt(*sim, px, py);
			if (!r || (sim->elements[TYP(r)].Properties & TYPE_SOLID))
				continue;
			ParticleRecord &pushed = parts[ID(r)];
			pushed.vx = float(double(pushed.vx) - rx * force);
			pushed.vy = float(double(pushed.vy) - ry * force);
		}
		return true;
	});
	return 0;
}
