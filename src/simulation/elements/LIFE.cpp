#include <iterator>
#include <mutex>
#include "simulation/ElementClasses.h"
#include "simulation/GolRules.h"
#include "simulation/GolTypes.h"

unsigned Element_LIFE::TypeColours[24] = {};

Element_LIFE::Element_LIFE()
{
	Identifier = "DEFAULT_PT_LIFE";
	Name = "LIFE";
	Colour = 0x0CAC00;
	MenuVisible = 0;
	MenuSection = SC_LIFE;
	Enabled = 1;
	Description = "Game Of Life! B3/S23";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 9000.0f, 40);

	Properties = TYPE_SOLID | PROP_LIFE;

	// Shared by every simulation; thumbnail renderers build element lists on worker threads.
	static std::once_flag filled;
	std::call_once(filled, [] {
		std::vector<GolTypeInfo> types = CreateGolTypeList();
		for (std::size_t type = 0; type < types.size() && type < std::size(TypeColours); ++type)
			TypeColours[type] = types[type].colour;
	});

	Element::Graphics = &Element_LIFE::Graphics;
}

namespace
{
struct Rgb
{
	int r, g, b;
};

// The decaying rules show a cell's stage; stage 0 and any stage out of the list take
// the last colour.
Rgb StageColour(int type, int stage)
{
	switch (type)
	{
	case 19: // LOTE
		return stage == 2 ? Rgb{ 255, 128, 0 } : stage == 1 ? Rgb{ 255, 255, 0 } : Rgb{ 255, 0, 0 };
	case 20: // FRG2
		return stage == 2 ? Rgb{ 0, 100, 50 } : Rgb{ 0, 255, 90 };
	case 21: // STAR
	{
		constexpr int blues[] = { 70, 230, 190, 150, 128 };
		return Rgb{ 0, 0, stage >= 1 && stage <= 4 ? blues[stage] : blues[0] };
	}
	case 22: // FROG
		return stage == 2 ? Rgb{ 0, 100, 0 } : Rgb{ 0, 255, 0 };
	default: // BRAN
		return stage == 1 ? Rgb{ 150, 150, 0 } : Rgb{ 255, 255, 0 };
	}
}
}

int Element_LIFE::Graphics(GRAPHICS_FUNC_ARGS)
{
	const int type = cpart->ctype;
	// A type outside the table keeps the element's own colour.
	if (type < 0 || type >= GOL_TYPES)
		return 0;
	if (type < 19)
	{
		const unsigned colour = TypeColours[type];
		*colR = int((colour >> 16) & 0xFF);
		*colG = int((colour >> 8) & 0xFF);
		*colB = int(colour & 0xFF);
		return 0;
	}
	const Rgb colour = StageColour(type, cpart->tmp);
	*colR = colour.r;
	*colG = colour.g;
	*colB = colour.b;
	return 0;
}
