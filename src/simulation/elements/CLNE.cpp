#include "simulation/ElementClasses.h"
#include "simulation/private/Clones.h"

Element_CLNE::Element_CLNE()
{
	Identifier = "DEFAULT_PT_CLNE";
	Name = "CLNE";
	Colour = 0xFFD010;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Clone. Duplicates any particles it touches.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW;

	Element::Update = &Element_CLNE::Update;
}

int Element_CLNE::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!CloneLearnedElement(sim, self, x, y))
		LearnCloneElement(sim, self, x, y);
	return 0;
}
