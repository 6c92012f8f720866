#pragma once
// What element graphics functions need of the renderer: the pixel-mode words they
// return and the renderer type they receive. The renderer itself lives above the
// engine and includes this header.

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

// Graphics functions receive the renderer as an opaque pointer, since the renderer
// lives above the engine. What they read of it goes through these hooks, which the
// renderer fills in when it is made.
struct RendererHooks
{
	// The simulation the renderer draws (its element records, figures and maps).
	const Simulation *(*simulation)(const Renderer *ren) = nullptr;
	// The frame the renderer drew last: WINDOWW x WINDOWH (629 x 424) pixels, 0x00RRGGBB,
	// row by row, the field at its top left. Decoration reads it to find what looks alike
	// on screen and never writes it. Null while there is none.
	const unsigned *(*lastFrame)(const Renderer *ren) = nullptr;
	// The fire gradient: 200 colours of three bytes (red, green, blue), entry by a
	// flame's life. Null while there is none.
	const unsigned char *(*fireGradient)(const Renderer *ren) = nullptr;
	// The renderer's look-cache entry of element type (0-511), or null while it holds
	// none for it. PIPE draws what it holds from it.
	const LookCacheEntry *(*lookCache)(const Renderer *ren, int type) = nullptr;
};
inline RendererHooks rendererHooks;
