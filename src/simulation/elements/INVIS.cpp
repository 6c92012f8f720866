#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"

Element_INVIS::Element_INVIS()
{
	Identifier = "DEFAULT_PT_INVIS";
	Name = "INVS";
	Colour = 0x00CCCC;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
	Enabled = 1;
	Description = "Invisible to particles while under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 15, 100, 295.15f, 164);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	Element::Update = &Element_INVIS::Update;
	Element::Graphics = &Element_INVIS::Graphics;
}

int Element_INVIS::Update(UPDATE_FUNC_ARGS)
{
	// Only the look follows this flag; the move rule reads the pressure itself.
	ParticleRecord &self = parts[i];
	const float limit = InvisibleWallLimit(self);
	const float p = CellPressure(sim, x, y);
	self.tmp2 = p > limit || p < -limit ? 1 : 0;
	return 0;
}

int Element_INVIS::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Open, it shows as a faint tint; shut, as the element's plain colour.
	if (cpart->tmp2)
	{
		*colA = 100;
		*colR = 15;
		*colG = 0;
		*colB = 150;
		*pixelMode = PMODE_BLEND;
	}
	return 0;
}
