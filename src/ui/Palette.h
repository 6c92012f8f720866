/*
 * Gathers compile-time colours for dialogs and widgets to share, such as the red of error titles
 * and the orange of progress bars. All are fully opaque.
 */
#pragma once
// The shared accent colours of dialogs and screens.
#include "ui/Colour.h"

namespace ui
{
struct Palette
{
	static constexpr Colour Black{0, 0, 0, 255};
	static constexpr Colour DarkGrey{50, 50, 50, 255};
	static constexpr Colour Grey{100, 100, 100, 255};
	static constexpr Colour White{255, 255, 255, 255};
	static constexpr Colour Yellow{255, 255, 50, 255};
	static constexpr Colour Red{255, 64, 32, 255};
	static constexpr Colour Orange{255, 216, 32, 255};
	static constexpr Colour Blue{140, 140, 255, 255};
};
}
