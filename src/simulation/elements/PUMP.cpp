#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FiltLines.h"
#include "simulation/private/PowerState.h"

Element_PUMP::Element_PUMP()
{
	Identifier = "DEFAULT_PT_PUMP";
	Name = "PUMP";
	Colour = 0x0A0A3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Pressure pump. Changes pressure to its temp when activated. (use HEAT/COOL).";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 10, 100, 273.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_PUMP::Update;
	Element::Graphics = &Element_PUMP::Graphics;
}

namespace
{
// The temperatures a pump that is on is held between: pressures -256 to 256.
constexpr double PUMP_COLDEST = 17.15;
constexpr double PUMP_HOTTEST = 529.15;
// A tmp of 1 copies pressures out of the filters around instead of pumping.
constexpr int PUMP_READS_FILT = 1;
}

int Element_PUMP::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!ActsWhileOn(self.life))
		return 0;
	if (double(self.temp) >= PUMP_HOTTEST)
		self.temp = float(PUMP_HOTTEST);
	else if (double(self.temp) <= PUMP_COLDEST)
		self.temp = float(PUMP_COLDEST);

	if (self.tmp == PUMP_READS_FILT)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
			float p;
			if (TYP(r) == PT_FILT && FiltPressure(parts[ID(r)].ctype, p))
				CellPressure(sim, x + rx, y + ry) = p;
			return true;
		});
	}
	else
	{
		// Its own cell and the four beside it go a tenth of the way to its temperature in
		// degrees Celsius each frame.
		const int cx = x / CELL, cy = y / CELL;
		const int cells[5][2] = { { cx - 1, cy }, { cx, cy - 1 }, { cx, cy }, { cx, cy + 1 }, { cx + 1, cy } };
		for (const auto &c : cells)
		{
			float &p = sim->pressure[c[1]][c[0]];
			p = float(p + (double(self.temp) - p - 273.15) * double(0.1f));
		}
	}
	HandPowerToNeighbours(sim, self, x, y, PT_PUMP);
	return 0;
}

int Element_PUMP::Graphics(GRAPHICS_FUNC_ARGS)
{
	*colB += PowerGlow(cpart->life, 19);
	return 0;
}
