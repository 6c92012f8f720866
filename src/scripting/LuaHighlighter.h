#pragma once
// The console's colouring of a Lua line: keywords, constants, names, numbers, strings
// and comments, each in its colour and followed by white; everything else is copied as
// it is, so the line without the colour codes is the line itself.
#include "core/String.h"

String HighlightLua(const String &line);
