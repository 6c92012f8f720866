#include "simulation/ElementClasses.h"
#include "simulation/private/Clones.h"

Element_BCLN::Element_BCLN()
{
	Identifier = "DEFAULT_PT_BCLN";
	Name = "BCLN";
	Colour = 0xFFD040;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Breakable Clone.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 12, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW | PROP_GAMMAPASS;

	Element::Update = &Element_BCLN::Update;
}

namespace
{
// Above this pressure a breakable clone comes loose.
constexpr float BREAKING_PRESSURE = 4.0f;
}

int Element_BCLN::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const int cx = x / CELL;
	const int cy = y / CELL;
	if (!self.life && sim->pressure[cy][cx] > BREAKING_PRESSURE)
		self.life = SharedRandom().InRange(80, 119);
	// Once loose it drifts with the air until its life runs out.
	if (self.life)
	{
		self.vx += 0.1f * sim->velocityX[cy][cx];
		self.vy += 0.1f * sim->velocityY[cy][cx];
	}
	if (!CloneLearnedElement(sim, self, x, y))
		LearnCloneElement(sim, self, x, y);
	return 0;
}
