#include "simulation/ElementClasses.h"
#include <algorithm>
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FrozenWaterCooling.h"

Element_FRZW::Element_FRZW()
{
	Identifier = "DEFAULT_PT_FRZW";
	Name = "FRZW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "Freeze water. Hybrid liquid formed when Freeze powder melts.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 30, 120.0f, 29);

	Properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_LIFE_DEC;

	LowTemperature = 53.0f;
	LowTemperatureTransition = PT_ICEI;

	GammaAbsorption = 20.0f;

	Element::Update = &Element_FRZW::Update;
}

namespace
{
// The cold freezing gives off.
constexpr float FREEZING_COLD = 200.0f;

// Freeze water freezes by chance once its life has run down: 1 in 192 at 0, and
// (100 - life) in 50000 as it runs. A life a script set far below 0 is a sure chance
// already, so it is held where the subtraction cannot overflow.
bool FreezesNow(int life)
{
	if (!life && SharedRandom().Trial(1, 192))
		return true;
	return SharedRandom().Trial(100 - std::max(life, -50000), 50000);
}
}

int Element_FRZW::Update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (TYP(r) == PT_WATR && SharedRandom().Trial(1, 14))
			sim->ChangeType(ID(r), x + rx, y + ry, PT_FRZW);
		return true;
	});
	if (!FreezesNow(parts[i].life))
		return 0;
	if (sim->ChangeType(i, x, y, PT_ICEI))
		return 1;
	// The ice melts back into freeze water.
	parts[i].ctype = PT_FRZW;
	CoolBy(parts[i], FREEZING_COLD);
	return 0;
}
