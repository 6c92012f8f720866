#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"

Element_GOO::Element_GOO()
{
	Identifier = "DEFAULT_PT_GOO";
	Name = "GOO";
	Colour = 0x804000;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Deforms and disappears under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 12, 100, 295.15f, 75);
	PhotonReflectWavelengths = 0x3FFAAA00;

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_GAMMAPASS;

	Element::Update = &Element_GOO::Update;
}

int Element_GOO::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!self.life)
	{
		// Set going by pressure: from then on it drifts and is dissolving.
		if (!(CellPressure(sim, x, y) > 1.0f))
			return 0;
		self.life = SharedRandom().InRange(300, 379);
	}
	self.vx += 0.1f * sim->velocityX[y / CELL][x / CELL];
	self.vy += 0.1f * sim->velocityY[y / CELL][x / CELL];
	return 0;
}
