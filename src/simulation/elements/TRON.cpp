#include <mutex>
#include "core/ColourHelpers.h"
#include "simulation/ElementClasses.h"

unsigned Element_TRON::HeadColours[32];

Element_TRON::Element_TRON()
{
	Identifier = "DEFAULT_PT_TRON";
	Name = "TRON";
	Colour = 0xA9FF00;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Smart particles, Travels in straight lines and avoids obstacles. Grows with time.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 0.0f, 40);

	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;

	// Filled once: element lists are also built on worker threads, for thumbnails.
	static std::once_flag filled;
	std::call_once(filled, [] {
		// The same three channels go through every call: hues of 360 and more leave them
		// as they were, so the last entries repeat the colour of hue 352.
		int red = 0, green = 0, blue = 0;
		for (int k = 0; k < 32; ++k)
		{
			ConvertHsvToRgb(16 * k, 255, 255, &red, &green, &blue);
			HeadColours[k] = unsigned(red) << 16 | unsigned(green) << 8 | unsigned(blue);
		}
	});
}
