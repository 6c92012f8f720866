#pragma once
// The two things the graphics layer fills in for the whole process: the interface
// font's text measure (sign boxes) and the wall icon painter (the icon function of
// every row of the process-wide wall table). Both are pure functions of their
// arguments. The graphics layer installs them once at start-up (InstallGraphicsHooks),
// before any thread starts; they are atomics so that a reader on another thread sees
// either null or the function, never a torn value.
#include <atomic>
#include "core/String.h"

class PixelImage;

// The width in pixels of the text drawn in the interface font.
using SignTextWidthFn = int (*)(const String &text);
// A new picture of the wall's menu button (owned by the caller); null for a number
// outside the table.
using WallIconFn = PixelImage *(*)(int wall, int width, int height);

struct ProcessHooks
{
	std::atomic<SignTextWidthFn> signTextWidth{ nullptr };
	std::atomic<WallIconFn> wallIconPainter{ nullptr };
};
inline ProcessHooks processHooks;
