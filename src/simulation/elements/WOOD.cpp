#include "simulation/ElementClasses.h"
#include <algorithm>
#include "core/MathHelpers.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameSupport.h"

Element_WOOD::Element_WOOD()
{
	Identifier = "DEFAULT_PT_WOOD";
	Name = "WOOD";
	Colour = 0xC0A040;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Wood, flammable.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 15, 100, 295.15f, 164);

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_GAMMAPASS;

	HighTemperature = 873.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.99f;

	Element::Update = &Element_WOOD::Update;
	Element::Graphics = &Element_WOOD::Graphics;
}

namespace
{
// Above this it chars, and remembers its hottest in tmp.
constexpr float CHARS_ABOVE = 450.0f;
}

int Element_WOOD::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.temp > CHARS_ABOVE && self.temp > float(self.tmp))
		self.tmp = SaturateToInt(self.temp);
	return 0;
}

int Element_WOOD::Graphics(GRAPHICS_FUNC_ARGS)
{
	// The hottest it has been darkens it for good; cold frosts it.
	const float c = std::max(float(cpart->tmp), cpart->temp);
	if (c > 400.0f)
	{
		const float d = c - 400.0f;
		*colR -= int(ClampFloat(d * 0.33333334f, 0.0f, 172.0f));
		*colG -= int(ClampFloat(0.25f * d, 0.0f, 140.0f));
		*colB -= int(ClampFloat(d * 0.05f, 0.0f, 44.0f));
	}
	if (c < 273.0f)
	{
		const float d = 273.0f - c;
		*colR -= int(ClampFloat(d * 0.2f, 0.0f, 40.0f));
		*colG += int(ClampFloat(0.25f * d, 0.0f, 40.0f));
		*colB += int(ClampFloat(d * 0.6666667f, 0.0f, 150.0f));
	}
	return 0;
}
