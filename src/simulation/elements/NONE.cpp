#include "simulation/ElementClasses.h"
#include "core/PixelImage.h"

Element_NONE::Element_NONE()
{
	Identifier = "DEFAULT_PT_NONE";
	Name = "";
	Colour = 0x000000;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Erases particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = 0;

	MenuIconMaker = &Element_NONE::MakeIcon;
}

PixelImage *Element_NONE::MakeIcon(int, int width, int height)
{
	auto *icon = new PixelImage(width, height);
	const int k = (width - 4) / 2;
	if (k <= 3)
		return icon;
	constexpr Pixel32 red = 0xFE0000;
	auto paint = [&](int column, int row) {
		if (column >= 0 && column < width)
			icon->Buffer[row * width + column] = red;
	};
	// Two strokes two pixels thick, one down to the right and one down to the left.
	for (int d = 3; d < k && d < height; ++d)
	{
		paint(d + 6, d);
		paint(d + 7, d);
		paint(19 - d, d);
		paint(20 - d, d);
	}
	return icon;
}
