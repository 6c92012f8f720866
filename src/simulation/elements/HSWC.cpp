#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FiltLines.h"
#include "simulation/private/PowerState.h"

Element_HSWC::Element_HSWC()
{
	Identifier = "DEFAULT_PT_HSWC";
	Name = "HSWC";
	Colour = 0x3B0A0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Heat switch. Conducts heat only when activated.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_GAMMAPASS;

	Element::Update = &Element_HSWC::Update;
	Element::Graphics = &Element_HSWC::Graphics;
}

int Element_HSWC::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!ActsWhileOn(self.life))
		return 0;
	HandPowerToNeighbours(sim, self, x, y, PT_HSWC);
	// In its filter mode a switch takes the temperature a touching FILT carries; the last
	// one of the scan wins.
	if (self.tmp == 1)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
			if (TYP(r) == PT_FILT)
				FiltTemperature(parts[ID(r)].ctype, self.temp);
			return true;
		});
	}
	return 0;
}

int Element_HSWC::Graphics(GRAPHICS_FUNC_ARGS)
{
	*colR += PowerGlow(cpart->life, 19);
	return 0;
}
