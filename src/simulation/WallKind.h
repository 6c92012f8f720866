#pragma once
// Wall numbers of the coarse cell layer and the row type of the wall table.
#include <vector>
#include "core/String.h"
#include "simulation/ProcessHooks.h"

class PixelImage;

constexpr int WL_ERASE = 0;
constexpr int WL_CNDTW = 1;
constexpr int WL_EWALL = 2;
constexpr int WL_DTECT = 3;
constexpr int WL_STRM = 4;
constexpr int WL_FAN = 5;
constexpr int WL_LIQD = 6;
constexpr int WL_ABSRB = 7;
constexpr int WL_WALL = 8;
constexpr int WL_AIR = 9;
constexpr int WL_POWDR = 10;
constexpr int WL_CNDTR = 11;
constexpr int WL_EHOLE = 12;
constexpr int WL_GAS = 13;
constexpr int WL_GRVTY = 14;
constexpr int WL_ENRGY = 15;
constexpr int WL_NOAIR = 16;
constexpr int WL_ERASEA = 17;
constexpr int WL_STASIS = 18;
constexpr int WL_COUNT = 19;


struct WallKind
{
	unsigned colour; // 0xRRGGBB
	unsigned glowColour; // 0xRRGGBB
	int drawStyle; // 0 to 4
	WallIconFn iconFunction;
	String name;
	ByteString identifier; // "DEFAULT_WL_" and a tag
	String description;
};

// The wall table in wall-number order.
std::vector<WallKind> CreateWallKindList();

// The process-wide copy of the table, built at start-up, which the icon painter reads.
// Until the graphics layer installs its painter (ProcessHooks) every row's icon
// function answers null.
const std::vector<WallKind> &ProcessWallKinds();
