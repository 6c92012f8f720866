#pragma once
// Sign boxes are measured in the interface font, which the graphics layer owns. It
// installs its measuring function here when it starts (a test may install its own);
// the engine never links the graphics layer itself.
#include "core/String.h"

// The width in pixels of the text drawn in the interface font.
using SignTextWidthFn = int (*)(const String &text);
inline SignTextWidthFn signTextWidth = nullptr;
