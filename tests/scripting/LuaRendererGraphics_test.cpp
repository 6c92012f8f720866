// The ren and gfx modules through the real host: mode lists round-trip and show in the
// renderer's pixels; drawing lands on the engine's canvas, clipped, and colours pack.
#include "LuaSimModuleTestSupport.h"
#include "graphics/Renderer.h"

namespace
{
class LuaRendererGraphics : public LuaModuleTest
{
protected:
	Renderer &Ren() { return *Model().CurrentRenderer(); }

	// Draws a new frame and returns one pixel of it. The blanking makes a pixel that nothing draws
	// read 0 instead of what an earlier call left, and the mask drops the top byte, so that
	// results compare as 0xRRGGBB.
	unsigned Rendered(int x, int y)
	{
		Ren().BlankFrame();
		Ren().RenderSimulation();
		return Ren().GetPixel(x, y) & 0xFFFFFF;
	}
};

TEST_F(LuaRendererGraphics, RendererRowsRoundTripAndRefuseWhatTheyCannotTake)
{
	// A setter gives no value, so `set(...) or get()` goes on to the reading. Rows run in order on
	// one state: the bare ren.grid() still gives -1 after two refused sizes because ren.grid(nil)
	// set it earlier. An explicit nil is thus a value to set. 0 turns decorations on, since only
	// nil and false are false in Lua.
	ExpectLines({
		{ "ren.renderModes({ ren.RENDER_EFFE }) or table.concat(ren.renderModes(), ',')", "4278252144" },
		{ "ren.renderModes({ ren.RENDER_BASC, 'x', ren.RENDER_FIRE }) or table.concat(ren.renderModes(), ',')",
			"67171201,0,258944" },
		{ "ren.renderModes(5)", "error: test:1: bad argument #1 to 'renderModes' (table expected, got number)" },
		{ "ren.displayModes({ ren.DISPLAY_AIRP }) or table.concat(ren.displayModes(), ',')", "2" },
		{ "ren.displayModes({}) or #ren.displayModes()", "0" },
		{ "ren.colourMode(ren.COLOUR_HEAT) or ren.colorMode()", "1" },
		{ "ren.colorMode('x')", "error: test:1: bad argument #1 to 'colorMode' (number expected, got string)" },
		{ "ren.colourMode(0) or ren.colourMode()", "0" },
		{ "ren.decorations(0) or ren.decorations()", "true" },
		{ "ren.decorations(false) or ren.decorations()", "false" },
		{ "ren.decorations(1) or ren.decorations(nil) or ren.decorations()", "false" },
		{ "ren.grid(3) or ren.grid()", "3" },
		{ "ren.grid(nil) or ren.grid()", "-1" },
		{ "ren.grid(2^30)", "error: test:1: Invalid grid size (1073741824)" },
		{ "ren.grid(2^31 - 1)", "error: test:1: Invalid grid size (2147483647)" },
		{ "ren.grid()", "-1" },
		{ "ren.grid(0) or ren.grid()", "0" },
		{ "ren.debugHUD()", "0" },
		{ "ren.debugHUD(1) or ren.debugHUD()", "1" },
		{ "ren.debugHUD(0) or type(ren.debugHUD())", "number" },
		{ "ren.debugHUD(true)", "error: test:1: bad argument #1 to 'debugHUD' (number expected, got boolean)" },
		{ "ren.depth3d(1)", "error: test:1: This feature is no longer supported" },
		{ "ren.EFFECT .. ' ' .. ren.PMODE .. ' ' .. ren.RENDER_NONE", "4278190080 4095 61953" },
		{ "ren.colorMode == ren.colourMode and renderer == ren and graphics == gfx", "true" },
	});
}

TEST_F(LuaRendererGraphics, ModesShowInTheRenderedPixels)
{
	const int metal = Sim().CreateParticle(-1, 100, 100, PT_METL, -1);
	ASSERT_EQ(Run("ren.renderModes({ ren.RENDER_BASC }) ren.colourMode(0) ren.displayModes({})"), "");
	const unsigned plain = Rendered(100, 100);
	EXPECT_NE(plain, 0u);
	// Without a pixel mode in the list nothing of the particle is drawn.
	ASSERT_EQ(Run("ren.renderModes({})"), "");
	EXPECT_EQ(Rendered(100, 100), 0u);
	ASSERT_EQ(Run("ren.renderModes({ ren.RENDER_BASC })"), "");
	// Heat colours tell a hot dust from a cold one; the default colours do not.
	const int dust = Sim().CreateParticle(-1, 200, 100, PT_DUST, -1);
	const unsigned cold = Rendered(200, 100);
	Sim().parts[dust].temp = 3000.0f;
	EXPECT_EQ(Rendered(200, 100), cold);
	ASSERT_EQ(Run("ren.colourMode(ren.COLOUR_HEAT)"), "");
	const unsigned hot = Rendered(200, 100);
	Sim().parts[dust].temp = 20.0f;
	EXPECT_NE(Rendered(200, 100), hot);
	ASSERT_EQ(Run("ren.colourMode(0)"), "");

	// Decorations.
	Sim().parts[metal].dcolour = 0xFF0000FF;
	// In 0xFF0000FF the top byte is full opacity and the rest is blue, so the decoration replaces
	// the metal's own colour completely.
	ASSERT_EQ(Run("ren.decorations(true)"), "");
	EXPECT_EQ(Rendered(100, 100), 0x0000FFu);
	ASSERT_EQ(Run("ren.decorations(false)"), "");
	EXPECT_EQ(Rendered(100, 100), plain);

	// Air display: a pressure cell shows only while its mode is on.
	Sim().pressure[10][10] = 100.0f;
	// Cells are 4 pixels wide, so pixel 41 lies in cell 41 / 4 = 10. The pressure is already set
	// here, yet the pixel stays black until the mode is on.
	EXPECT_EQ(Rendered(41, 41), 0u);
	ASSERT_EQ(Run("ren.displayModes({ ren.DISPLAY_AIRP })"), "");
	EXPECT_NE(Rendered(41, 41), 0u);
	ASSERT_EQ(Run("ren.displayModes({})"), "");

	// Grid lines every 4 x n pixels.
	ASSERT_EQ(Run("ren.grid(3)"), "");
	// ren.grid(3) puts a line at each multiple of 12: (12, 300) is on one, as 300 = 25 x 12, while
	// (13, 301) is one pixel past it both ways.
	EXPECT_NE(Rendered(12, 300), 0u);
	EXPECT_EQ(Rendered(13, 301), 0u);
	ASSERT_EQ(Run("ren.grid(0)"), "");
	EXPECT_EQ(Rendered(12, 300), 0u);
}

TEST_F(LuaRendererGraphics, GraphicsRowsDrawClipAndPack)
{
	// getColors takes 0xAARRGGBB apart and returns red, green, blue, alpha: 0x80FF0010 gives 255,
	// 0, 16, 128. getHexColor does not clamp: green 256 carries into red as 256 x 256 = 65536, and
	// 2^31 - 1 in all four channels adds up to 0x7EFEFEFF in 32 bits. An alpha left out counts as
	// 0.
	ExpectLines({
		{ "gfx.getColors(0x80FF0010)", "255,0,16,128" },
		{ "gfx.getColors(-1)", "255,255,255,255" },
		{ "gfx.getHexColor(255, 0, 0)", "16711680" },
		{ "gfx.getHexColor(255, 0, 0, 255)", "4294901760" },
		{ "gfx.getHexColor(0, 256, 0)", "65536" },
		{ "gfx.getHexColor(2^31 - 1, 2^31 - 1, 2^31 - 1, 2^31 - 1)", "2130640639" },
		{ "gfx.textSize('')", "0,10" },
		{ "select(2, gfx.textSize('a\\nb'))", "22" },
		{ "gfx.textSize('ab') > 0", "true" },
		{ "gfx.WIDTH .. 'x' .. gfx.HEIGHT", "629x424" },
		{ "gfx.fillRect(0, 0, 10, 10, 'x')", "error: test:1: bad argument #5 to 'fillRect' (number expected, got string)" },
	});
	canvas.Blank();
	// Unlike getHexColor, drawing clamps each channel: 300 becomes 255 and -5 becomes 0, which
	// leaves pure red.
	ASSERT_EQ(Run("gfx.fillRect(0, 0, 10, 10, 300, -5, 0)"), "");
	EXPECT_EQ(CanvasPixel(0, 0), 0xFF0000u);
	EXPECT_EQ(CanvasPixel(9, 9), 0xFF0000u);
	EXPECT_EQ(CanvasPixel(10, 10), 0u);
	ASSERT_EQ(Run("gfx.drawText(100, 100, 'Hello', 0, 255, 0)"), "");
	// Which pixels the letters cover depends on the font, so one fully green pixel anywhere in the
	// box is enough.
	bool lettered = false;
	for (int x = 100; x < 130; ++x)
		for (int y = 100; y < 110; ++y)
			lettered |= CanvasPixel(x, y) == 0x00FF00u;
	EXPECT_TRUE(lettered);
	ASSERT_EQ(Run("gfx.drawRect(200, 200, 5, 5, 0, 0, 255) gfx.drawCircle(400, 300, -3, 3, 255, 255, 0)"), "");
	EXPECT_EQ(CanvasPixel(200, 204), 0x0000FFu);
	EXPECT_EQ(CanvasPixel(202, 202), 0u);
	EXPECT_EQ(CanvasPixel(397, 300), 0xFFFF00u) << "the radius made non-negative";

	// Far-off lines and the largest circles are cut to the canvas and return.
	canvas.Blank();
	// The ends lie at the limits of int, where a length such as 2^31 - 1 - (-2^31) no longer fits
	// 32 bits, and walking the whole line pixel by pixel would take billions of steps.
	ASSERT_EQ(Run("gfx.drawLine(-2^31, 5, 2^31 - 1, 5, 255, 0, 0) gfx.drawLine(-2^31, -2^31, 2^31, 2^31, 0, 255, 0) "
				  "gfx.drawCircle(300, 200, 2^31 - 1, 2^31 - 1) gfx.drawCircle(300, 200, -2^31, -2^31) "
				  "gfx.drawLine(-2^31, -2^31, -2^31 + 9, -2^31, 0, 0, 255)"),
		"");
	EXPECT_EQ(CanvasPixel(0, 5), 0xFF0000u);
	EXPECT_EQ(CanvasPixel(628, 5), 0xFF0000u);
	EXPECT_EQ(CanvasPixel(300, 300), 0x00FF00u);
	EXPECT_EQ(CanvasPixel(300, 100), 0u);
	ASSERT_EQ(Run("gfx.fillCircle(300, 200, 2^31 - 1, 2^31 - 1, 0, 0, 255)"), "");
	EXPECT_EQ(CanvasPixel(0, 0), 0x0000FFu);
	EXPECT_EQ(CanvasPixel(628, 423), 0x0000FFu);
}
}
