#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_BOYL::Element_BOYL()
{
	Identifier = "DEFAULT_PT_BOYL";
	Name = "BOYL";
	Colour = 0x0A3200;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Boyle, variable pressure gas. Expands when heated.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.18f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 1, 297.15f, 42);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	Element::Update = &Element_BOYL::Update;
}

int Element_BOYL::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// The gas pulls the air towards a pressure set by its temperature.
	const float target = 0.01f * self.temp;
	const int cx = x / CELL;
	const int cy = y / CELL;
	auto pull = [&](int dy, int dx, bool onlyUpwards) {
		if (cy + dy < 0 || cy + dy >= YCELLS || cx + dx < 0 || cx + dx >= XCELLS)
			return;
		float &p = sim->pressure[cy + dy][cx + dx];
		if (!onlyUpwards || p < target)
			p += (target - p) * 0.001f;
	};
	pull(0, 0, true);
	pull(1, 0, true);
	pull(-1, 0, true);
	pull(0, 1, false);
	pull(1, 1, false);
	pull(0, -1, false);
	pull(-1, -1, false);

	RandomGenerator &random = SharedRandom();
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		if (t == PT_WATR)
		{
			if (random.Trial(1, 30))
				sim->ChangeType(ID(r), x + rx, y + ry, PT_FOG);
		}
		else if (t == PT_O2 && random.Trial(1, 9))
		{
			// It burns the oxygen into water.
			sim->RemoveParticle(ID(r));
			sim->ChangeType(i, x, y, PT_WATR);
			sim->pressure[cy][cx] += 4.0f;
		}
		return true;
	});
	return 0;
}
