#pragma once
// What element graphics functions need of the renderer: the pixel-mode words they
// return and the renderer type they receive. The renderer itself lives above the
// engine and includes this header.

#include "core/RandomGenerator.h"

class Renderer;

constexpr int PMODE = 0x00000FFF;
constexpr int PMODE_NONE = 0;
constexpr int PMODE_FLAT = 0x1;
constexpr int PMODE_BLOB = 0x2;
constexpr int PMODE_BLUR = 0x4;
constexpr int PMODE_GLOW = 0x8;
constexpr int PMODE_SPARK = 0x10;
constexpr int PMODE_FLARE = 0x20;
constexpr int PMODE_LFLARE = 0x40;
constexpr int PMODE_ADD = 0x80;
constexpr int PMODE_BLEND = 0x100;
constexpr int PSPEC_STICKMAN = 0x200;
constexpr int OPTIONS = 0x0000F000;
constexpr int NO_DECO = 0x1000;
constexpr int DECO_FIRE = 0x2000;
constexpr int FIREMODE = 0x00FF0000;
constexpr int FIRE_ADD = 0x10000;
constexpr int FIRE_BLEND = 0x20000;
constexpr int FIRE_SPARK = 0x40000; // blended into the fire maps at a quarter alpha
constexpr int EFFECT = int(0xFF000000u);
constexpr int EFFECT_GRAVIN = 0x1000000;
constexpr int EFFECT_GRAVOUT = 0x2000000;
constexpr int EFFECT_LINES = 0x4000000;
constexpr int EFFECT_DBGLINES = 0x8000000;
constexpr int RENDER_EFFE = int(0xFF00F270u);
constexpr int RENDER_FIRE = 0x3F380;

class Simulation;

// What the renderer keeps per element type (0-511) once a graphics function has
// answered non-zero: the result depends on the element alone, so the function is not
// called again for that type until the entry is cleared (after an element record
// changes). ready is non-zero once filled.
struct LookCacheEntry
{
	int ready;
	int pixelMode;
	int colA;
	int colR;
	int colG;
	int colB;
	int fireA;
	int fireR;
	int fireG;
	int fireB;
};

// What graphics functions (and the decoration flood) may read of the renderer that
// calls them. The renderer lives above the engine: it derives from this record and
// hands graphics functions the record's address as the opaque Renderer pointer
// (RendererHandle), so each renderer answers with its own simulation, gradients, frame
// and generator, and two renderers on two threads share nothing. A test fills one of
// these alone and passes its handle.
struct RendererHooks
{
	// The simulation drawn (its element records, figures and maps).
	Simulation *sim = nullptr;
	// One entry per element type (512) once the renderer has its cache; PIPE's graphics
	// reads the entry of the element a pipe holds. Null while there is none.
	LookCacheEntry *lookCache = nullptr;
	// 200 colours of three bytes (red, green, blue); FIRE reads the flame ramp by a
	// flame's life, PLSM the plasma ramp. Null while there is none.
	unsigned char *flameGradient = nullptr;
	unsigned char *plasmaGradient = nullptr;
	// Decoration colours are drawn; with decoBlackOnly (thumbnails without decorations)
	// only near-black decorations, as black.
	int decorationsOn = 1;
	bool decoBlackOnly = false;
	// The frame drawn last: WINDOWW x WINDOWH (629 x 424) pixels, 0x00RRGGBB, row by row,
	// the field at its top left. Decoration reads it to find what looks alike on screen
	// and never writes it. Null while there is none.
	const unsigned *lastFrame = nullptr;
	// Chances of drawing (sparks, flares, element graphics) come from the renderer's own
	// generator: the engine's and the process's are not for other threads.
	RandomGenerator random;
};

// The opaque pointer graphics functions receive for a hooks record, and the record
// back from it (null stays null).
inline Renderer *RendererHandle(RendererHooks &hooks)
{
	return reinterpret_cast<Renderer *>(&hooks);
}

inline RendererHooks *HooksOf(Renderer *ren)
{
	return reinterpret_cast<RendererHooks *>(ren);
}

inline const RendererHooks *HooksOf(const Renderer *ren)
{
	return reinterpret_cast<const RendererHooks *>(ren);
}

// The look-cache entry of an element type, or null when the renderer keeps no cache or
// the type is not an element number.
inline const LookCacheEntry *LookCacheOf(const Renderer *ren, int type)
{
	const RendererHooks *hooks = HooksOf(ren);
	if (!hooks || !hooks->lookCache || type < 0 || type >= 512)
		return nullptr;
	return &hooks->lookCache[type];
}
