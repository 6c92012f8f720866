#include <iterator>
#include <mutex>
#include "simulation/ElementClasses.h"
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

	Graphics = nullptr;

	// Shared by every simulation; thumbnail renderers build element lists on worker threads.
	static std::once_flag filled;
	std::call_once(filled, [] {
		std::vector<GolTypeInfo> types = CreateGolTypeList();
		for (std::size_t type = 0; type < types.size() && type < std::size(TypeColours); ++type)
			TypeColours[type] = types[type].colour;
	});
}
