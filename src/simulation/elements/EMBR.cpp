#include "simulation/ElementClasses.h"
#include <algorithm>
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

Element_EMBR::Element_EMBR()
{
	Identifier = "DEFAULT_PT_EMBR";
	Name = "EMBR";
	Colour = 0xFFF288;
	MenuVisible = 0;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Sparks. Formed by explosions.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.001f, 0.99f, 0.9f, 0.0f, 0.07f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 30, 773.15f, 29);

	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL | PROP_SPARKSETTLE;

	Element::Update = &Element_EMBR::Update;
	Element::Graphics = &Element_EMBR::Graphics;
}

namespace
{
// The plain, the firework and the flat bright spark.
constexpr int FIREWORK_SPARK = 1;
constexpr int FLAT_SPARK = 2;
// A colour dimmer than this in its brightest channel is scaled up to it.
constexpr int DIMMEST = 60;

// What puts an ember out: powders, liquids and solids, but not what sparks settle on.
bool PutsOut(const Element &element)
{
	return (element.Properties & (TYPE_PART | TYPE_LIQUID | TYPE_SOLID)) && !(element.Properties & PROP_SPARKSETTLE);
}

int BlendChannel(int decoration, int channel, int alpha)
{
	return (decoration * alpha + channel * (255 - alpha)) >> 8;
}
}

int Element_EMBR::Update(UPDATE_FUNC_ARGS)
{
	const bool touches = !ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		return !PutsOut(sim->elements[TYP(r)]);
	});
	if (!touches)
		return 0;
	sim->RemoveParticle(i);
	return 1;
}

int Element_EMBR::Graphics(GRAPHICS_FUNC_ARGS)
{
	const int colour = cpart->ctype & 0xFFFFFF;
	if (colour)
	{
		*colR = (colour >> 16) & 0xFF;
		*colG = (colour >> 8) & 0xFF;
		*colB = colour & 0xFF;
		const int brightest = std::max({ *colR, *colG, *colB });
		if (brightest < DIMMEST)
		{
			const float scale = float(DIMMEST) / float(brightest);
			for (int *channel : { colR, colG, colB })
				*channel = int(float(*channel) * scale);
		}
	}
	else if (cpart->tmp)
	{
		*colR = *colG = *colB = 255;
	}
	const RendererHooks *hooks = HooksOf(ren);
	if ((!hooks || hooks->decorationsOn) && cpart->dcolour)
	{
		const int alpha = int(cpart->dcolour >> 24);
		*colR = BlendChannel(int((cpart->dcolour >> 16) & 0xFF), *colR, alpha);
		*colG = BlendChannel(int((cpart->dcolour >> 8) & 0xFF), *colG, alpha);
		*colB = BlendChannel(int(cpart->dcolour & 0xFF), *colB, alpha);
	}
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
	switch (cpart->tmp)
	{
	case FIREWORK_SPARK:
		// Glows while young and fades as its life runs out.
		*pixelMode = FIRE_ADD | PMODE_BLEND | PMODE_GLOW;
		*fireA = ShadeOffset(cpart->life, 15, 4);
		*colA = ShadeOffset(cpart->life, -15, 4);
		break;
	case FLAT_SPARK:
		*pixelMode = FIRE_ADD | PMODE_FLAT;
		*fireA = 255;
		break;
	default:
		*pixelMode = PMODE_ADD | PMODE_SPARK;
		if (cpart->life <= 63)
			*colA = ShadeOffset(cpart->life, 0, 4);
		break;
	}
	return 0;
}
