/*
 * Defines the table of wall kinds and keeps one shared copy of it for the whole process. The rows
 * are built during static initialisation, because startUpTable calls ProcessWallKinds, and later
 * calls return that same vector. Icon requests go through a hook that is looked up at each call,
 * so a painter installed after the table was built still takes effect.
 */
#include "simulation/WallKind.h"

namespace
{
// Every row's icon function: the engine cannot draw, so it hands the request on.
PixelImage *PaintWallIcon(int wall, int width, int height)
{
	// A single load into a local makes the null test and the call use the same pointer, even if
	// another thread changes the hook in between.
	const WallIconFn painter = processHooks.wallIconPainter.load(std::memory_order_acquire);
	return painter ? painter(wall, width, height) : nullptr;
}

// Built at program start, as the icon painter expects it to be there.
const std::vector<WallKind> &startUpTable = ProcessWallKinds();
}

std::vector<WallKind> CreateWallKindList()
{
	// A row carries no number; its position is its wall number, so FAN, the sixth row, is WL_FAN,
	// 5. A row inserted in the middle would shift those after it away from their constants, and
	// the 19 rows must match WL_COUNT.
	return {
		{ 0x808080, 0x000000, 0, PaintWallIcon, "ERASE", "DEFAULT_WL_ERASE", "Erases walls." },
		{ 0xC0C0C0, 0x101010, 0, PaintWallIcon, "CONDUCTIVE WALL", "DEFAULT_WL_CNDTW",
			"Blocks everything. Conductive." },
		{ 0x808080, 0x808080, 0, PaintWallIcon, "EWALL", "DEFAULT_WL_EWALL",
			"E-Wall. Becomes transparent when electricity is connected." },
		{ 0xFF8080, 0xFF2008, 1, PaintWallIcon, "DETECTOR", "DEFAULT_WL_DTECT",
			"Detector. Generates electricity when a particle is inside." },
		{ 0x808080, 0x000000, 0, PaintWallIcon, "STREAMLINE", "DEFAULT_WL_STRM",
			"Streamline. Set start point of a streamline." },
		{ 0x8080FF, 0x000000, 1, PaintWallIcon, "FAN", "DEFAULT_WL_FAN",
			"Fan. Accelerates air. Use the line tool to set direction and strength." },
		{ 0xC0C0C0, 0x101010, 2, PaintWallIcon, "LIQUID WALL", "DEFAULT_WL_LIQD",
			"Allows liquids, blocks all other particles. Conductive." },
		{ 0x808080, 0x000000, 1, PaintWallIcon, "ABSORB WALL", "DEFAULT_WL_ABSRB",
			"Absorbs particles but lets air currents through." },
		{ 0x808080, 0x000000, 3, PaintWallIcon, "WALL", "DEFAULT_WL_WALL", "Basic wall, blocks everything." },
		{ 0x3C3C3C, 0x000000, 1, PaintWallIcon, "AIRONLY WALL", "DEFAULT_WL_AIR",
			"Allows air, but blocks all particles." },
		{ 0x575757, 0x000000, 1, PaintWallIcon, "POWDER WALL", "DEFAULT_WL_POWDR",
			"Allows powders, blocks all other particles." },
		{ 0xFFFF22, 0x101010, 2, PaintWallIcon, "CONDUCTOR", "DEFAULT_WL_CNDTR",
			"Conductor. Allows all particles to pass through and conducts electricity." },
		{ 0x242424, 0x101010, 0, PaintWallIcon, "EHOLE", "DEFAULT_WL_EHOLE",
			"E-Hole. absorbs particles, releases them when powered." },
		{ 0x579777, 0x000000, 1, PaintWallIcon, "GAS WALL", "DEFAULT_WL_GAS",
			"Allows gases, blocks all other particles." },
		{ 0xFFEE00, 0xAA9900, 4, PaintWallIcon, "GRAVITY WALL", "DEFAULT_WL_GRVTY",
			"Gravity wall. Newtonian Gravity has no effect inside a box drawn with this." },
		{ 0xFFAA00, 0xAA5500, 4, PaintWallIcon, "ENERGY WALL", "DEFAULT_WL_ENRGY",
			"Allows energy particles, blocks all other particles." },
		{ 0xDCDCDC, 0x000000, 1, PaintWallIcon, "AIRBLOCK WALL", "DEFAULT_WL_NOAIR",
			"Allows all particles, but blocks air." },
		{ 0x808080, 0x000000, 0, PaintWallIcon, "ERASEALL", "DEFAULT_WL_ERASEA",
			"Erases walls, particles, and signs." },
		{ 0x800080, 0x000000, 0, PaintWallIcon, "STASIS WALL", "DEFAULT_WL_STASIS",
			"Freezes particles inside the wall in place until powered." },
	};
}

const std::vector<WallKind> &ProcessWallKinds()
{
	// A local static is built on the first call, so initialisers in other source files can use the
	// table whatever order they run in.
	static const std::vector<WallKind> table = CreateWallKindList();
	return table;
}
