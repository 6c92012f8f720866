/*
 * Defines plasma, a hot gas that shares fire's per-frame update but has its own drawing routine,
 * which colours each particle by its remaining life.
 */
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/private/LifeRamp.h"

Element_PLSM::Element_PLSM()
{
	Identifier = "DEFAULT_PT_PLSM";
	Name = "PLSM";
	Colour = 0xBB99FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Plasma, extremely hot.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.9f, 0.04f, 0.97f, 0.2f, 0.0f, 0.0f, 0.6f, 0.001f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 10273.15f, 5);

	// Life counts down and the particle goes when it runs out, so life is both its lifetime and
	// its place on the colour ramp.
	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	GammaAbsorption = 10.0f;

	Update = &Element_FIRE::Update; // burns like fire
	Element::Graphics = &Element_PLSM::Graphics;
}

int Element_PLSM::Graphics(GRAPHICS_FUNC_ARGS)
{
	// The hooks can be null, so the gradient is read only after a check.
	const RendererHooks *hooks = HooksOf(ren);
	DrawFromLifeRamp(hooks ? hooks->plasmaGradient : nullptr,
		"PLSM graphics: the renderer has not installed its plasma gradient", cpart->life, colR, colG, colB, fireA,
		fireR, fireG, fireB);
	*pixelMode = FIRE_ADD | PMODE_ADD | PMODE_GLOW;
	// Zero keeps the result from being cached, since the colour changes with life.
	return 0;
}
