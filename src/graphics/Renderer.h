#pragma once
// Draws a Simulation into the 629 x 424 canvas: the mode lists and presets that decide
// what is drawn and how, the effect buffers that carry state from frame to frame, and
// the frame itself (air, walls, particles, fire, effects, signs, the zoom window).
// What element graphics functions read of it is its RendererHooks base, which it hands
// them as the opaque Renderer pointer; a renderer is used by one thread at a time.
#include <vector>
#include "core/Composer.h"
#include "core/String.h"
#include "core/PixelImage.h"
#include "graphics/Raster.h"
#include "simulation/ElementGraphics.h"
#include "records/ParticleRecord.h"

class Canvas;
class Simulation;

constexpr unsigned RENDER_GLOW = 0xF388;
constexpr unsigned RENDER_BLUR = 0xF384;
constexpr unsigned RENDER_BLOB = 0xF382;
constexpr unsigned RENDER_BASC = 0x400F381;
constexpr unsigned RENDER_NONE = 0xF201;
// The quarter-alpha fire bit with the option, stick-figure, add and blend bits.
constexpr unsigned RENDER_SPARK_FIRE = 0x4F380;

constexpr unsigned COLOUR_DEFAULT = 0;
constexpr unsigned COLOUR_HEAT = 1;
constexpr unsigned COLOUR_LIFE = 2;
constexpr unsigned COLOUR_GRAD = 4;
constexpr unsigned COLOUR_BASC = 8;

constexpr unsigned DISPLAY_AIRC = 0x1;
constexpr unsigned DISPLAY_AIRP = 0x2;
constexpr unsigned DISPLAY_AIRV = 0x4;
constexpr unsigned DISPLAY_AIRH = 0x8;
constexpr unsigned DISPLAY_AIR = 0xF;
constexpr unsigned DISPLAY_WARP = 0x10;
constexpr unsigned DISPLAY_PERS = 0x20;
constexpr unsigned DISPLAY_EFFE = 0x40;

constexpr int RENDERER_PRESETS = 11;
constexpr int HEAT_COLOURS = 1024;

struct RenderPreset
{
	String name;
	std::vector<unsigned> renderModeList;
	std::vector<unsigned> displayModeList;
	unsigned colourMode;
};

// The heat colour table's entry for a temperature in kelvin (any float, NaN included).
int HeatIndex(float temperature);
// 1024 colours 0x00RRGGBB, cold to hot.
const Pixel32 *HeatColours();

// A new picture of the wall kind's menu button, or null outside the 19 kinds.
PixelImage *WallIcon(int wall, int width, int height);

class Renderer : public RendererHooks
{
public:
	Canvas *canvas;
	std::vector<unsigned> renderModeList;
	unsigned renderModeBits = 0;
	unsigned colourMode = COLOUR_DEFAULT;
	std::vector<unsigned> displayModeList;
	unsigned displayModeBits = 0;
	RenderPreset presets[RENDERER_PRESETS];
	// Fire colour per 4 x 4 cell, written by the particles, drawn and decayed by the fire pass.
	unsigned char fireRed[YCELLS][XCELLS] = {};
	unsigned char fireGreen[YCELLS][XCELLS] = {};
	unsigned char fireBlue[YCELLS][XCELLS] = {};
	int fireKernel[12][12] = {};
	bool gravityZonesShown = false;
	bool gravityFieldShown = false;
	bool debugHud = false;
	Pixel32 sampledColour = 0xFFFFFFFF;
	int highlightType = 0;
	int highlightCount = 0;
	int cursorX = 0;
	int cursorY = 0;
	int zoomTargetX = 0;
	int zoomTargetY = 0;
	int zoomSourceX = 0;
	int zoomSourceY = 0;
	int zoomSourceSize = 32;
	bool zoomOn = false;
	int zoomFactor = 8;
	// Where every drawing operation writes (stride 629): the canvas pixels, or warpFrame
	// during a frame with DISPLAY_WARP.
	Pixel32 *frame;
	std::vector<Pixel32> persistentFrame;
	std::vector<Pixel32> warpFrame;
	int gridSpacing = 0;
	// Draws every particle by the general rule, bypassing the per-type shortcut of the
	// plain-pixel types; the tests and the benchmark compare the two.
	bool plainParticleLoop = false;

	Renderer(Canvas *canvas, Simulation *sim);
	~Renderer();
	Renderer(const Renderer &) = delete;
	Renderer &operator=(const Renderer &) = delete;

	// The pointer graphics functions receive for this renderer, and this renderer from it.
	Renderer *Handle()
	{
		return RendererHandle(*this);
	}
	static Renderer *FromHandle(Renderer *handle)
	{
		return static_cast<Renderer *>(HooksOf(handle));
	}

	void EnableRenderMode(unsigned mode);
	void DisableRenderMode(unsigned mode);
	void ReplaceRenderModes(const std::vector<unsigned> &modes);
	std::vector<unsigned> CurrentRenderModes() const
	{
		return renderModeList;
	}
	void EnableDisplayMode(unsigned mode);
	void DisableDisplayMode(unsigned mode);
	void ReplaceDisplayModes(const std::vector<unsigned> &modes);
	std::vector<unsigned> CurrentDisplayModes() const
	{
		return displayModeList;
	}
	void ChooseColourMode(unsigned mode)
	{
		colourMode = mode;
	}
	unsigned CurrentColourMode() const
	{
		return colourMode;
	}
	void ResetEffectBuffers();
	void BuildFireKernel(float intensity);
	void PickColourAt(int x, int y);
	Pixel32 GetPixel(int x, int y) const;
	void BlankFrame();
	PixelImage *CaptureSimArea() const;

	// The frame (and its steps).
	void RenderSimulation();
	void DrawZoomWindow();
	void DrawAir();
	void DrawGravityField();
	void DrawWalls();
	void DrawParticles();
	void DrawFire();
	void DrawEmpFlash();
	void DrawGravityZones();
	void DrawSigns();
	void DrawWarpLens(const Pixel32 *source);

	// The canvas primitives, drawing on frame.
	int DrawGlyph(int x, int y, int codePoint, int r, int g, int b, int a);
	int DrawGlyphAdditive(int x, int y, int codePoint, int r, int g, int b, int a);
	void DrawText(int x, int y, const String &text, int r, int g, int b, int a);
	void DrawFormattedText(int x, int y, const String &text, int r, int g, int b, int a);
	void DrawTextOutlined(int x, int y, const String &text, int r, int g, int b, int a);
	void DrawPixel(int x, int y, int r, int g, int b, int a)
	{
		Raster::DrawPixel(frame, x, y, r, g, b, a);
	}
	void DrawPixelAdditive(int x, int y, int r, int g, int b, int a)
	{
		Raster::DrawPixelAdditive(frame, x, y, r, g, b, a);
	}
	void DrawContrastLine(int x1, int y1, int x2, int y2);
	void DrawContrastRect(int x, int y, int w, int h);
	void DrawContrastBitmap(const char *mask, int x, int y, int w, int h);
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void DrawCircle(int x, int y, int rx, int ry, int r, int g, int b, int a);
	void FillCircle(int x, int y, int rx, int ry, int r, int g, int b, int a);
	void EraseRect(int x, int y, int w, int h);
	void BlitPixels(const Pixel32 *pixels, int x, int y, int w, int h, int a);
	void BlitImage(const PixelImage &picture, int x, int y, int a);
	void BlitImage(const PixelImage *picture, int x, int y, int a);
	// Blends into the eight neighbours of (x, y), not (x, y) itself.
	void DrawHalo(int x, int y, int r, int g, int b);

private:
	// Per type, for this frame's modes: the particle is one flat pixel of this colour
	// (before its decoration), so the general rule need not run for it.
	struct PlainPixelLook
	{
		bool ready;
		bool tinted; // decorations tint it
		Pixel32 colour;
	};
	PlainPixelLook plainLooks[PT_NUM] = {};
	// Which rows of the photon layer hold anything, found once per frame's particle pass.
	bool photonRows[YRES] = {};
	void RefreshPlainPixelLook(int t);

	// Each sign's shown text, composed anew every frame into kept storage.
	StringComposer signText;
	String signLine;

	// The zoom window's source square, read before the magnified copy is written.
	std::vector<Pixel32> zoomScratch = std::vector<Pixel32>(std::size_t(FIELDW) * FIELDH);

	void RecomputeRenderBits();
	void RecomputeDisplayBits();
	// One particle's last step: links, figure, pixel modes, effects and the fire maps.
	void DrawParticle(int i, ParticleRecord &part, int t, int nx, int ny, int pixelMode, int colA, int colR,
		int colG, int colB, int fireA, int fireR, int fireG, int fireB);
	bool DrawStickman(ParticleRecord &part, int t, int nx, int ny, int colR, int colG, int colB);
	void DrawOrbits(ParticleRecord &part, int nx, int ny, int skipType, int colR, int colG, int colB);
	void DrawPortalLinks(int i, ParticleRecord &part, int nx, int ny);
	void DrawStreamLine(int cx, int cy);
	bool Skipped(int i) const;
};
