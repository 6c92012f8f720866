/*
 * Builds the renderer's tables and buffers, keeps its mode settings and passes drawing calls on to
 * the Raster functions with its own frame. The render and display mode lists are the source of
 * truth, and the bit masks used while drawing are the OR of their entries, so each change to a
 * list has to rebuild its mask. Taking away fire or the persistent display also clears the effect
 * buffers. The heat table and its index function stand apart from any renderer and turn a
 * temperature into a colour.
 */
#include "graphics/Renderer.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include "core/MathHelpers.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"

namespace
{
// The heat spectrum at every 32nd entry (and the last), blue-violet to magenta; the
// entries between are interpolated.
constexpr int heatStops[33][3] = {
	{ 43, 0, 255 }, { 0, 135, 255 }, { 0, 222, 251 }, { 0, 255, 212 }, { 0, 255, 140 }, { 0, 255, 78 },
	{ 0, 255, 25 }, { 28, 255, 6 }, { 70, 255, 1 }, { 106, 255, 0 }, { 142, 255, 0 }, { 176, 255, 0 },
	{ 204, 251, 0 }, { 227, 242, 0 }, { 245, 227, 0 }, { 255, 207, 0 }, { 255, 182, 0 }, { 255, 152, 0 },
	{ 255, 123, 0 }, { 255, 94, 0 }, { 255, 65, 0 }, { 255, 37, 0 }, { 255, 11, 0 }, { 255, 0, 4 },
	{ 255, 0, 23 }, { 255, 0, 48 }, { 255, 0, 76 }, { 255, 0, 102 }, { 255, 0, 126 }, { 255, 0, 152 },
	{ 255, 0, 177 }, { 255, 0, 198 }, { 255, 0, 212 },
};

// Filled once at start-up. Entry 16 lies halfway between the first two stops: red is 43 + (-43 *
// 16 + 16) / 32 = 22 and green (135 * 16 + 16) / 32 = 68.
const std::array<Pixel32, HEAT_COLOURS> heatColours = [] {
	std::array<Pixel32, HEAT_COLOURS> table{};
	for (int i = 0; i < HEAT_COLOURS; ++i)
	{
		// The limit of 31 keeps stop + 1 inside the 33 rows. The last stretch ends at the table's
		// final entry, so the last stop lands exactly there.
		const int stop = std::min(i / 32, 31);
		const int from = stop * 32;
		const int to = stop == 31 ? HEAT_COLOURS - 1 : from + 32;
		int channel[3];
		for (int c = 0; c < 3; ++c)
		{
			const int a = heatStops[stop][c], b = heatStops[stop + 1][c];
			channel[c] = a + ((b - a) * (i - from) + (to - from) / 2) / (to - from);
		}
		table[std::size_t(i)] = Raster::Rgb(channel[0], channel[1], channel[2]);
	}
	return table;
}();

unsigned OrOf(const std::vector<unsigned> &list)
{
	unsigned bits = 0;
	for (unsigned mode : list)
		bits |= mode;
	return bits;
}

// The arrays hold eight stops, so no caller may pass more. The ramp belongs to the caller, who
// releases it with std::free.
unsigned char *Gradient(std::initializer_list<std::pair<Pixel32, float>> stops)
{
	Pixel32 colours[8];
	float positions[8];
	int count = 0;
	for (const auto &[colour, position] : stops)
	{
		colours[count] = colour;
		positions[count++] = position;
	}
	unsigned char *ramp = Canvas::BuildGradient(colours, positions, count, 200);
	if (!ramp)
		throw std::bad_alloc();
	return ramp;
}
}

// The scale is logarithmic, which gives low temperatures more of the table than high ones. 0 maps
// to 0, 1100 to ln 2 * 226.29 = 156, and 99999 to the top; anything below zero counts as 0.
int HeatIndex(float temperature)
{
	// ClampFloat takes a NaN to its maximum, so no temperature leaves the table.
	const float scaled = ClampFloat(temperature, 0.0f, 99999.0f) * 0.0009090909f + 1.0f;
	const int index = int(ClampFloat(float(std::log(double(scaled)) * 226.2878875732422), 0.0f, 1023.0f));
	return std::clamp(index, 0, HEAT_COLOURS - 1);
}

const Pixel32 *HeatColours()
{
	return heatColours.data();
}

// Frame and lastFrame point into the canvas, which must therefore outlive the renderer's drawing.
// A null canvas leaves the frame null, and such a renderer cannot draw.
Renderer::Renderer(Canvas *canvas, Simulation *sim) :
	canvas(canvas), frame(canvas ? canvas->Buffer : nullptr), persistentFrame(std::size_t(WINDOWW) * FIELDH, 0),
	warpFrame(std::size_t(WINDOWW) * WINDOWH, 0)
{
	InstallGraphicsHooks();
	this->sim = sim;
	lastFrame = frame;
	EnableRenderMode(RENDER_BASC);
	EnableRenderMode(unsigned(RENDER_FIRE));
	EnableRenderMode(RENDER_SPARK_FIRE);
	const unsigned effe = unsigned(RENDER_EFFE), fire = unsigned(RENDER_FIRE);
	// Each row gives a name, the render modes, the display modes and one colour mode. An empty
	// display list means the preset turns no display mode on.
	const RenderPreset table[RENDERER_PRESETS] = {
		{ "Alternative Velocity Display", { effe, RENDER_BASC }, { DISPLAY_AIRC }, COLOUR_DEFAULT },
		{ "Velocity Display", { effe, RENDER_BASC }, { DISPLAY_AIRV }, COLOUR_DEFAULT },
		{ "Pressure Display", { effe, RENDER_BASC }, { DISPLAY_AIRP }, COLOUR_DEFAULT },
		{ "Persistent Display", { effe, RENDER_BASC }, { DISPLAY_PERS }, COLOUR_DEFAULT },
		{ "Fire Display", { fire, RENDER_SPARK_FIRE, effe, RENDER_BASC }, {}, COLOUR_DEFAULT },
		{ "Blob Display", { fire, RENDER_SPARK_FIRE, effe, RENDER_BLOB }, {}, COLOUR_DEFAULT },
		{ "Heat Display", { RENDER_BASC }, { DISPLAY_AIRH }, COLOUR_HEAT },
		{ "Fancy Display", { fire, RENDER_SPARK_FIRE, RENDER_GLOW, RENDER_BLUR, effe, RENDER_BASC }, { DISPLAY_WARP },
			COLOUR_DEFAULT },
		{ "Nothing Display", { RENDER_BASC }, {}, COLOUR_DEFAULT },
		{ "Heat Gradient Display", { RENDER_BASC }, {}, COLOUR_GRAD },
		{ "Life Gradient Display", { RENDER_BASC }, {}, COLOUR_LIFE },
	};
	std::copy(std::begin(table), std::end(table), presets);
	// Zeroed memory matters: every entry starts with ready at 0, so no look is used before
	// DrawParticles has worked it out.
	lookCache = static_cast<LookCacheEntry *>(std::calloc(PT_NUM, sizeof(LookCacheEntry)));
	if (!lookCache)
		throw std::bad_alloc();
	flameGradient = Gradient({ { 0xAF9F0F, 1.0f }, { 0xDFBF6F, 0.9f }, { 0x60300F, 0.5f }, { 0x000000, 0.0f } });
	// The two top stops share a colour, so the ramp stays level from 0.9 to 1.
	plasmaGradient = Gradient(
		{ { 0xAFFFFF, 1.0f }, { 0xAFFFFF, 0.9f }, { 0x301060, 0.5f }, { 0x301040, 0.25f }, { 0x000000, 0.0f } });
	BuildFireKernel(1.0f);
}

// All three blocks are released with free, so they must go on coming from the C allocator, not
// from new.
Renderer::~Renderer()
{
	std::free(lookCache);
	std::free(flameGradient);
	std::free(plasmaGradient);
}

// For changes that may remove modes. The old mask is kept just long enough to notice that fire has
// gone.
void Renderer::RecomputeRenderBits()
{
	const unsigned old = renderModeBits;
	renderModeBits = OrOf(renderModeList);
	// Fire that no mode draws any longer must not come back stale.
	if ((old & unsigned(FIREMODE)) && !(renderModeBits & unsigned(FIREMODE)))
		ResetEffectBuffers();
}

void Renderer::RecomputeDisplayBits()
{
	const unsigned old = displayModeBits;
	displayModeBits = OrOf(displayModeList);
	// Leaving the persistent display wipes its stored picture, which would otherwise reappear when
	// the mode is next enabled. The reset clears the fire cells as well.
	if ((old & DISPLAY_PERS) && !(displayModeBits & DISPLAY_PERS))
		ResetEffectBuffers();
}

// Adding a mode can set bits but not clear them, so fire cannot drop out and the mask is rebuilt
// without the reset check. A mode already listed is ignored.
void Renderer::EnableRenderMode(unsigned mode)
{
	if (std::find(renderModeList.begin(), renderModeList.end(), mode) != renderModeList.end())
		return;
	renderModeList.push_back(mode);
	renderModeBits = OrOf(renderModeList);
}

// The mask is rebuilt from the remaining list, since a bit of the removed mode may also belong to
// another one and must then stay set.
void Renderer::DisableRenderMode(unsigned mode)
{
	std::erase(renderModeList, mode);
	RecomputeRenderBits();
}

// The list is taken as given, repeats included; they make no difference to the OR.
void Renderer::ReplaceRenderModes(const std::vector<unsigned> &modes)
{
	renderModeList = modes;
	RecomputeRenderBits();
}

// A mode already listed changes nothing. Otherwise every listed air view is dropped before the new
// mode goes in, so two air views enabled one after the other do not pile up.
void Renderer::EnableDisplayMode(unsigned mode)
{
	if (std::find(displayModeList.begin(), displayModeList.end(), mode) != displayModeList.end())
		return;
	std::erase_if(displayModeList, [](unsigned listed) { return listed & DISPLAY_AIR; });
	displayModeList.push_back(mode);
	RecomputeDisplayBits();
}

void Renderer::DisableDisplayMode(unsigned mode)
{
	std::erase(displayModeList, mode);
	RecomputeDisplayBits();
}

// Unlike EnableDisplayMode this does not sort out air views, so the caller's list must already be
// the wanted combination.
void Renderer::ReplaceDisplayModes(const std::vector<unsigned> &modes)
{
	displayModeList = modes;
	RecomputeDisplayBits();
}

// Each fire grid is one contiguous block, so it is filled through a flat pointer across its rows.
void Renderer::ResetEffectBuffers()
{
	std::fill(&fireRed[0][0], &fireRed[0][0] + YCELLS * XCELLS, 0);
	std::fill(&fireGreen[0][0], &fireGreen[0][0] + YCELLS * XCELLS, 0);
	std::fill(&fireBlue[0][0], &fireBlue[0][0] + YCELLS * XCELLS, 0);
	std::fill(persistentFrame.begin(), persistentFrame.end(), 0);
}

// Sums the falloff around each of a cell's 4 by 4 pixels into a 12 by 12 patch, which reaches into
// the neighbouring cells. Offsets run from -4 to 3, so the indices stay within 0 to 10 and the
// last row and column remain 0.
void Renderer::BuildFireKernel(float intensity)
{
	float table[12][12] = {};
	for (int sx = 0; sx < 4; ++sx)
		for (int sy = 0; sy < 4; ++sy)
			for (int j = -4; j < 4; ++j)
				for (int i = -4; i < 4; ++i)
					table[sy + j + 4][sx + i + 4] += std::exp(float(i * i + j * j) * -0.1f);
	// 15.9375 is 255 / 16: the sum over 16 source pixels is averaged and brought to the byte
	// scale.
	const float factor = intensity * 15.9375f;
	for (int row = 0; row < 12; ++row)
		for (int column = 0; column < 12; ++column)
			fireKernel[row][column] = int(table[row][column] * factor);
}

// The colour is stored now, so it reflects what has been drawn up to this call.
void Renderer::PickColourAt(int x, int y)
{
	sampledColour = GetPixel(x, y);
}

// Off the surface the result is 0, which cannot be told apart from a black pixel.
Pixel32 Renderer::GetPixel(int x, int y) const
{
	return Raster::OnSurface(x, y) ? frame[y * WINDOWW + x] : 0;
}

void Renderer::BlankFrame()
{
	canvas->Blank();
}

// Copied row by row, because a frame row is WINDOWW pixels long and a picture row FIELDW. The
// caller owns the returned image.
PixelImage *Renderer::CaptureSimArea() const
{
	auto *picture = new PixelImage(FIELDW, FIELDH);
	for (int y = 0; y < FIELDH; ++y)
		std::copy_n(frame + y * WINDOWW, FIELDW, picture->Buffer + y * FIELDW);
	return picture;
}

// This and the drawing methods after it add nothing but the frame, so coordinates, clipping and
// blending follow the Raster function of the same name.
int Renderer::DrawGlyph(int x, int y, int codePoint, int r, int g, int b, int a)
{
	return Raster::DrawGlyph(frame, x, y, codePoint, r, g, b, a);
}

int Renderer::DrawGlyphAdditive(int x, int y, int codePoint, int r, int g, int b, int a)
{
	return Raster::DrawGlyphAdditive(frame, x, y, codePoint, r, g, b, a);
}

void Renderer::DrawText(int x, int y, const String &text, int r, int g, int b, int a)
{
	Raster::DrawText(frame, x, y, text, r, g, b, a);
}

void Renderer::DrawFormattedText(int x, int y, const String &text, int r, int g, int b, int a)
{
	Raster::DrawFormattedText(frame, x, y, text, r, g, b, a);
}

void Renderer::DrawTextOutlined(int x, int y, const String &text, int r, int g, int b, int a)
{
	Raster::DrawTextOutlined(frame, x, y, text, r, g, b, a);
}

void Renderer::DrawContrastLine(int x1, int y1, int x2, int y2)
{
	Raster::DrawContrastLine(frame, x1, y1, x2, y2);
}

void Renderer::DrawContrastRect(int x, int y, int w, int h)
{
	Raster::DrawContrastRect(frame, x, y, w, h);
}

void Renderer::DrawContrastBitmap(const char *mask, int x, int y, int w, int h)
{
	Raster::DrawContrastBitmap(frame, mask, x, y, w, h);
}

void Renderer::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	Raster::DrawLine(frame, x1, y1, x2, y2, r, g, b, a);
}

void Renderer::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Raster::DrawRect(frame, x, y, w, h, r, g, b, a);
}

void Renderer::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Raster::FillRect(frame, x, y, w, h, r, g, b, a);
}

void Renderer::DrawCircle(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
	Raster::DrawCircle(frame, x, y, rx, ry, r, g, b, a);
}

void Renderer::FillCircle(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
	Raster::FillCircle(frame, x, y, rx, ry, r, g, b, a);
}

void Renderer::EraseRect(int x, int y, int w, int h)
{
	Raster::EraseRect(frame, x, y, w, h);
}

void Renderer::BlitPixels(const Pixel32 *pixels, int x, int y, int w, int h, int a)
{
	Raster::BlitPixels(frame, pixels, x, y, w, h, a);
}

void Renderer::BlitImage(const PixelImage &picture, int x, int y, int a)
{
	Raster::BlitPixels(frame, picture.Buffer, x, y, picture.Width, picture.Height, a);
}

// A null picture draws nothing, so callers need not test for it.
void Renderer::BlitImage(const PixelImage *picture, int x, int y, int a)
{
	if (picture)
		BlitImage(*picture, x, y, a);
}

void Renderer::DrawHalo(int x, int y, int r, int g, int b)
{
	for (int dy = -1; dy <= 1; ++dy)
		for (int dx = -1; dx <= 1; ++dx)
		{
			// The centre is left out to keep the pixel the halo belongs to at its full colour.
			if (!dx && !dy)
				continue;
			Raster::DrawPixel(frame, x + dx, y + dy, r, g, b, dx && dy ? 64 : 112);
		}
}
