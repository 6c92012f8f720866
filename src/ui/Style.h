#pragma once
// How a widget looks: caption alignment, colours per state, margins, border and icon.
#include "graphics/Icons.h"
#include "ui/Colour.h"

#include <memory>

class PixelImage;

namespace ui
{
// Four sides, in the order the style tables give them.
struct Edges
{
	int Top;
	int Right;
	int Bottom;
	int Left;
};

class Style
{
	// Copied with the style, so two widgets never share (and free) one picture.
	std::unique_ptr<PixelImage> picture;

public:
	int VerticalAlign = 1;   // 0 top, 1 middle, 2 bottom
	int HorizontalAlign = 1; // 0 left, 1 centre, 2 right
	Colour BackgroundHover{20, 20, 20, 255};
	Colour BackgroundNormal{0, 0, 0, 255};
	Colour BackgroundActive{255, 255, 255, 255};
	Colour BackgroundDisabled{10, 10, 10, 255};
	Colour TextHover{255, 255, 255, 255};
	Colour TextNormal{255, 255, 255, 255};
	Colour TextActive{0, 0, 0, 255};
	Colour TextDisabled{100, 100, 100, 255};
	Colour BorderHover{255, 255, 255, 255};
	Colour BorderNormal{200, 200, 200, 255};
	Colour BorderActive{235, 235, 235, 255};
	Colour BorderExtra{0, 0, 0, 0};
	Colour BorderDisabled{100, 100, 100, 255};
	Edges Margin{1, 4, 1, 4};
	Edges Border{1, 1, 1, 1};
	IconId Icon = IconNone;

	Style();
	Style(const Style &other);
	Style &operator=(const Style &other);
	Style(Style &&other) noexcept;
	Style &operator=(Style &&other) noexcept;
	~Style();

	// Keeps a copy of the picture (null clears it).
	void SetPicture(const PixelImage *newPicture);
	const PixelImage *Picture() const { return picture.get(); }
};
}
