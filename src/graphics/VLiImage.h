#pragma once
// VLi files to and from pictures, through the canvas codec.
#include "core/PixelImage.h"

#include <vector>

// Empty when the picture cannot be compressed.
std::vector<char> EncodeVLiImage(const PixelImage &image);
// A new picture the caller owns, or null when the bytes do not decode.
PixelImage *DecodeVLiImage(const std::vector<char> &data);
