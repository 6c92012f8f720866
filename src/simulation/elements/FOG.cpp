#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_FOG::Element_FOG()
{
	Identifier = "DEFAULT_PT_FOG";
	Name = "FOG";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Fog, created when an electric current is passed through RIME.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.8f, 0.0f, 0.4f, 0.7f, -0.1f, 0.0f, 0.99f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 1, 243.15f, 100);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighTemperature = 373.15f;
	HighTemperatureTransition = PT_WTRV;

	GammaAbsorption = 10.0f;

	Element::Update = &Element_FOG::Update;
}

int Element_FOG::Update(UPDATE_FUNC_ARGS)
{
	bool removed = false;
	ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		const int t = TYP(r);
		if (sim->elements[t].Properties & TYPE_SOLID)
		{
			// Charged fog does not freeze, and clones alone give it nothing to settle on.
			if (SharedRandom().Trial(1, 10) && !parts[i].life && t != PT_CLNE && t != PT_PCLN &&
				sim->ChangeType(i, x, y, PT_RIME))
			{
				removed = true;
				return false;
			}
		}
		if (t == PT_SPRK)
			parts[i].life = SaturatingAdd(parts[i].life, SharedRandom().InRange(0, 19));
		return true;
	});
	return removed ? 1 : 0;
}
