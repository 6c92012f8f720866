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

int Element_BCLN::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// Once loose it drifts until its life runs out.
	DriftIfLoose(sim, self, self.life, x, y);
	if (!CloneLearnedElement(sim, self, x, y))
		LearnCloneElement(sim, self, x, y);
	return 0;
}
