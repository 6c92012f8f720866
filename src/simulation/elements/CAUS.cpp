#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/Dissolving.h"

Element_CAUS::Element_CAUS()
{
	Identifier = "DEFAULT_PT_CAUS";
	Name = "CAUS";
	Colour = 0x80FFA0;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Caustic Gas, acts like ACID.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 1.5f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 295.15f, 70);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_DEADLY;

	GammaAbsorption = 10.0f;

	Element::Update = &Element_CAUS::Update;
}

namespace
{
// Caustic gas leaves its own kind, acid and the refrigerants alone.
bool CausticLeavesAlone(int t)
{
	return t == PT_ACID || t == PT_CAUS || t == PT_RFRG || t == PT_RFGL;
}
}

int Element_CAUS::Update(UPDATE_FUNC_ARGS)
{
	bool removed = false;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		const int nx = x + rx;
		const int ny = y + ry;
		if (t == PT_GAS)
		{
			// Compressed, the two react into refrigerant.
			if (sim->pressure[ny / CELL][nx / CELL] > 3.0f)
			{
				sim->ChangeType(ID(r), nx, ny, PT_RFRG);
				if (sim->ChangeType(i, x, y, PT_RFRG))
				{
					removed = true;
					return false;
				}
			}
			return true;
		}
		if (CausticLeavesAlone(t))
			return true;
		removed = CorrodeNeighbour(sim, i, r, WeaknessTest::AfterTheChance);
		return !removed;
	});
	return removed ? 1 : 0;
}
