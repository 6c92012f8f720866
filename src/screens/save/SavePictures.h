#pragma once
// The pictures the two save dialogs draw beside themselves: 200 x 200, a width byte, a
// height byte, then red, green, blue and alpha row by row, as Canvas::BlitRGBA reads them.
#include <cstddef>

namespace SavePictures
{
constexpr int Side = 200;
constexpr std::size_t Length = 2 + std::size_t(Side) * Side * 4;
// A grey cloud, a green arrow up out of it, above a framed picture.
const unsigned char *Upload();
// A film frame with a fiery picture, a green arrow down, a grey disc below.
const unsigned char *LocalSave();
}
