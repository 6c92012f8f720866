#pragma once
// The window's built-in icon.
#include <array>
#include <cstdint>

namespace Frontend
{
constexpr int WindowIconSize = 48;

// 48 x 48 pixels row by row, each word holding red in its lowest byte, then green,
// blue and alpha: a heap of sand under a falling stream, on a dark rounded tile.
std::array<std::uint32_t, WindowIconSize * WindowIconSize> BuildWindowIcon();
}
