#pragma once
// Pixel32 and PixelImage: completed by the core issue from the picture record's
// definition; this placeholder lets other layers name the types meanwhile.
#include <cstdint>
using Pixel32 = std::uint32_t;
class PixelImage;
