#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_ANAR::Element_ANAR()
{
	Identifier = "DEFAULT_PT_ANAR";
	Name = "ANAR";
	Colour = 0xFFFFEE;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Anti-air. Very light dust, which behaves opposite gravity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(-0.7f, -0.02f, 0.96f, 0.8f, 0.1f, -0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 85, 295.15f, 70);

	Properties = TYPE_PART;

	Element::Update = &Element_ANAR::Update;
}

int Element_ANAR::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	RandomGenerator &random = SharedRandom();
	ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		if (TYP(r) == PT_CFLM && random.Trial(1, 4))
		{
			// Cold flame spreads into the dust and takes the heat of both.
			sim->ChangeType(i, x, y, PT_CFLM);
			self.life = random.InRange(50, 199);
			self.temp = 0.0f;
			parts[ID(r)].temp = 0.0f;
			sim->pressure[y / CELL][x / CELL] -= 0.5f;
		}
		return true;
	});
	return 0;
}
