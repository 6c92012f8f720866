/*
 * Defines a motionless solid that acts on moving particles around it. Each update turns the
 * particle's own life into a factor and hands it to the shared accelerator code, which also
 * handles the glow.
 */
#include "simulation/ElementClasses.h"
#include "simulation/private/Accelerators.h"

Element_ACEL::Element_ACEL()
{
	Identifier = "DEFAULT_PT_ACEL";
	Name = "ACEL";
	Colour = 0x0099CC;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Accelerator, speeds up nearby elements.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	// The Element:: prefix selects the inherited pointer; plain Update would name this class's own
	// function.
	Element::Update = &Element_ACEL::Update;
	Element::Graphics = &Element_ACEL::Graphics;
}

int Element_ACEL::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	ScaleMovingNeighbours(sim, self, x, y, AccelerationFactor(self.life));
	return 0;
}

int Element_ACEL::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *pixelMode, int *, int *, int *, int *,
	int *, int *, int *, int *)
{
	GlowWhilePushing(*cpart, pixelMode);
	return 0;
}
