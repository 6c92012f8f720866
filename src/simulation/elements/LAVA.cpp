#include <algorithm>
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/private/ShadeOffset.h"

Element_LAVA::Element_LAVA()
{
	Identifier = "DEFAULT_PT_LAVA";
	Name = "LAVA";
	Colour = 0xE05010;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Molten lava. Ignites flammable materials. Generated when metals and other materials melt, solidifies when cold.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0003f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 2, 45, 1795.15f, 60);
	PhotonReflectWavelengths = 0x3FF00000;

	Properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_LIFE_DEC;

	LowTemperature = 99999.0f;
	LowTemperatureTransition = SPECIAL_TRANSITION;

	VapourTemperature = 3000.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 50.0f;

	Update = &Element_FIRE::Update; // burns like fire
	Element::Graphics = &Element_LAVA::Graphics;
}

int Element_LAVA::Graphics(GRAPHICS_FUNC_ARGS)
{
	// Brighter the longer it has to glow; dark lava (negative life) has no floor.
	const int life = ShadeOffset(cpart->life, 0, 1);
	*colR = std::min(2 * life + 224, 255);
	*colG = std::min(life + 80, 192);
	*colB = std::min(life / 2 + 16, 128);
	*fireA = 40;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	*pixelMode |= FIRE_ADD | PMODE_BLUR;
	return 0;
}
