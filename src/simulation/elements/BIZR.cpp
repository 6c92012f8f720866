#include "simulation/ElementClasses.h"
#include <cmath>
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/Wavelengths.h"

Element_BIZR::Element_BIZR()
{
	Identifier = "DEFAULT_PT_BIZR";
	Name = "BIZR";
	Colour = 0x00FF77;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Bizarre... contradicts the normal state changes. Paints other elements with its deco color.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 30, 295.15f, 29);

	Properties = TYPE_LIQUID;

	LowTemperature = 100.0f;
	LowTemperatureTransition = PT_BIZRG;
	HighTemperature = 400.0f;
	HighTemperatureTransition = PT_BIZRS;

	Element::Update = &Element_BIZR::Update;
	Element::Graphics = &Element_BIZR::Graphics;
}

namespace
{
bool IsBizarre(int t)
{
	return t == PT_BIZR || t == PT_BIZRG || t == PT_BIZRS;
}

// Each 8-bit channel moves a twentieth of the way to the painter's, in float as the
// painting always was (0.050000012 is 1 - 0.95 there).
unsigned BlendDecoration(unsigned painted, unsigned paint)
{
	unsigned result = 0;
	for (int shift = 0; shift < 32; shift += 8)
	{
		const float own = float((painted >> shift) & 0xFFu);
		const float added = float((paint >> shift) & 0xFFu);
		result |= unsigned(own * 0.95f + added * 0.050000012f) << shift;
	}
	return result;
}
}

int Element_BIZR::Update(UPDATE_FUNC_ARGS)
{
	const unsigned paint = parts[i].dcolour;
	if (!paint)
		return 0;
	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned r) {
		if (!IsBizarre(TYP(r)))
			parts[ID(r)].dcolour = BlendDecoration(parts[ID(r)].dcolour, paint);
		return true;
	});
	return 0;
}

int Element_BIZR::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->ctype & FULL_WAVELENGTHS)
		PaintWavelengthColour(cpart->ctype, colR, colG, colB);
	// Moving bizarre matter glows with its speed.
	const float speed = std::fabs(cpart->vx) + std::fabs(cpart->vy);
	if (speed > 0.0f)
	{
		const float d = speed * 0.2f;
		*fireA = 255;
		*fireR = int(float(*colR) * d);
		*fireG = int(float(*colG) * d);
		*fireB = int(float(*colB) * d);
		*pixelMode |= FIRE_ADD | PMODE_BLUR;
	}
	else
		*pixelMode |= PMODE_BLUR;
	return 0;
}
