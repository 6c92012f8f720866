/*
 * An immobile solid that scales the velocity of moving particles near it by a factor worked out
 * from its own life. The update and the drawing meet only through the particle's fields.
 */
#include "simulation/ElementClasses.h"
#include "simulation/private/Accelerators.h"

Element_DCEL::Element_DCEL()
{
	Identifier = "DEFAULT_PT_DCEL";
	Name = "DCEL";
	Colour = 0x99CC00;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Decelerator, slows down nearby elements.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	Element::Update = &Element_DCEL::Update;
	Element::Graphics = &Element_DCEL::Graphics;
}

int Element_DCEL::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	// Life serves as the strength setting here, so Properties leaves out PROP_LIFE_DEC, which
	// would count it down.
	ScaleMovingNeighbours(sim, self, x, y, DecelerationFactor(self.life));
	return 0;
}

int Element_DCEL::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *pixelMode, int *, int *, int *, int *,
	int *, int *, int *, int *)
{
	GlowWhilePushing(*cpart, pixelMode);
	return 0;
}
