#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/private/PressureMemory.h"

Element_GLAS::Element_GLAS()
{
	Identifier = "DEFAULT_PT_GLAS";
	Name = "GLAS";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Glass. Meltable. Shatters under pressure, and refracts photons.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 150);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_SPARKSETTLE;

	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	MeltingHeat = 15.6f;
	BoilingHeat = 420.0f;
	GammaAbsorption = 30.0f;

	Element::Update = &Element_GLAS::Update;
}

int Element_GLAS::Update(UPDATE_FUNC_ARGS)
{
	// Glass takes any pressure, but not a sudden change of it.
	const float change = RememberCellPressure(sim, parts[i], x, y);
	if (change > 0.25f || change < -0.25f)
		sim->ChangeType(i, x, y, PT_BGLA);
	return 0;
}
