/*
 * Checks the renderer's state rather than its finished frames: the mode lists and the bit words
 * derived from them, the presets, the tables for fire, gradients and heat, and reading pixels
 * back. The mode tests change the lists through the enable, disable and replace methods and watch
 * the list and its combined bits, along with the fire maps and trail that some removals wipe. The
 * last part runs a recording graphics function under two live renderers, so state shared between
 * them would show up.
 */
#include <cmath>
#include "RendererTestSupport.h"

namespace
{
using ModeList = std::vector<unsigned>;

TEST_F(RendererTest, StartsWithTheDefaultModesAndSwitches)
{
	Renderer fresh(canvas.get(), sim.get());
	EXPECT_EQ(fresh.CurrentRenderModes(), (ModeList{ RENDER_BASC, unsigned(RENDER_FIRE), RENDER_SPARK_FIRE }));
	EXPECT_EQ(fresh.renderModeBits, RENDER_BASC | unsigned(RENDER_FIRE) | RENDER_SPARK_FIRE);
	EXPECT_TRUE(fresh.CurrentDisplayModes().empty());
	EXPECT_EQ(fresh.displayModeBits, 0u);
	EXPECT_EQ(fresh.CurrentColourMode(), COLOUR_DEFAULT);
	EXPECT_EQ(fresh.decorationsOn, 1);
	EXPECT_FALSE(fresh.decoBlackOnly);
	EXPECT_EQ(fresh.sampledColour, 0xFFFFFFFFu);
	EXPECT_EQ(fresh.zoomSourceSize, 32);
	EXPECT_EQ(fresh.zoomFactor, 8);
	EXPECT_FALSE(fresh.zoomOn);
	EXPECT_EQ(fresh.frame, canvas->Buffer);
	EXPECT_EQ(fresh.lastFrame, canvas->Buffer);
	EXPECT_EQ(fresh.sim, sim.get());
	// The handle must lead to the hooks base and back to the full object. The cast compares with
	// the base part, whose address may differ from the renderer's own.
	EXPECT_EQ(HooksOf(fresh.Handle()), static_cast<RendererHooks *>(&fresh));
	EXPECT_EQ(Renderer::FromHandle(fresh.Handle()), &fresh);
	for (int t = 0; t < PT_NUM; ++t)
		ASSERT_EQ(fresh.lookCache[t].ready, 0);
}

TEST_F(RendererTest, PresetsAreTheElevenNamedModeSets)
{
	const unsigned effe = unsigned(RENDER_EFFE), fire = unsigned(RENDER_FIRE);
	const RenderPreset expected[RENDERER_PRESETS] = {
		{ "Alternative Velocity Display", { effe, RENDER_BASC }, { DISPLAY_AIRC }, COLOUR_DEFAULT },
		{ "Velocity Display", { effe, RENDER_BASC }, { DISPLAY_AIRV }, COLOUR_DEFAULT },
		{ "Pressure Display", { effe, RENDER_BASC }, { DISPLAY_AIRP }, COLOUR_DEFAULT },
		{ "Persistent Display", { effe, RENDER_BASC }, { DISPLAY_PERS }, COLOUR_DEFAULT },
		{ "Fire Display", { fire, 0x4F380, effe, RENDER_BASC }, {}, COLOUR_DEFAULT },
		{ "Blob Display", { fire, 0x4F380, effe, RENDER_BLOB }, {}, COLOUR_DEFAULT },
		{ "Heat Display", { RENDER_BASC }, { DISPLAY_AIRH }, COLOUR_HEAT },
		{ "Fancy Display", { fire, 0x4F380, RENDER_GLOW, RENDER_BLUR, effe, RENDER_BASC }, { DISPLAY_WARP },
			COLOUR_DEFAULT },
		{ "Nothing Display", { RENDER_BASC }, {}, COLOUR_DEFAULT },
		{ "Heat Gradient Display", { RENDER_BASC }, {}, COLOUR_GRAD },
		{ "Life Gradient Display", { RENDER_BASC }, {}, COLOUR_LIFE },
	};
	for (int k = 0; k < RENDERER_PRESETS; ++k)
	{
		EXPECT_EQ(ren->presets[k].name, expected[k].name) << k;
		EXPECT_EQ(ren->presets[k].renderModeList, expected[k].renderModeList) << k;
		EXPECT_EQ(ren->presets[k].displayModeList, expected[k].displayModeList) << k;
		EXPECT_EQ(ren->presets[k].colourMode, expected[k].colourMode) << k;
	}
	// The words the script module exports.
	EXPECT_EQ(unsigned(RENDER_EFFE), 0xFF00F270u);
	EXPECT_EQ(unsigned(RENDER_FIRE), 0x3F380u);
	EXPECT_EQ(RENDER_BASC, 0x400F381u);
	EXPECT_EQ(RENDER_NONE, 0xF201u);
}

TEST_F(RendererTest, RenderModesAreListedOnceAndRemovedEveryCopy)
{
	ren->EnableRenderMode(RENDER_BASC);
	EXPECT_EQ(ren->CurrentRenderModes().size(), 3u);
	ren->ReplaceRenderModes({ RENDER_GLOW, RENDER_BLUR, RENDER_GLOW });
	EXPECT_EQ(ren->CurrentRenderModes().size(), 3u);
	EXPECT_EQ(ren->renderModeBits, RENDER_GLOW | RENDER_BLUR);
	// Replacing keeps duplicates as given, hence the three entries above. Removal must take both
	// copies: one left in the list would keep its bits in the word.
	ren->DisableRenderMode(RENDER_GLOW);
	EXPECT_EQ(ren->CurrentRenderModes(), ModeList{ RENDER_BLUR });
	EXPECT_EQ(ren->renderModeBits, RENDER_BLUR);
	ren->ReplaceRenderModes({});
	EXPECT_EQ(ren->renderModeBits, 0u);
}

TEST_F(RendererTest, FireMapsAndTrailAreClearedOnlyWhenTheLastFireBitGoes)
{
	auto mark = [this] {
		ren->fireRed[5][5] = 200;
		ren->persistentFrame[100] = 0x123456;
	};
	mark();
	ren->DisableRenderMode(unsigned(RENDER_FIRE));
	EXPECT_EQ(ren->fireRed[5][5], 200) << "0x4F380 keeps a fire bit";
	// What remains is RENDER_BASC, 0x400F381, which shares 0xF380 with both fire words. Those
	// common bits therefore do not count as fire, and the maps are wiped.
	ren->DisableRenderMode(RENDER_SPARK_FIRE);
	EXPECT_EQ(ren->fireRed[5][5], 0);
	EXPECT_EQ(ren->persistentFrame[100], 0u);

	ren->EnableDisplayMode(DISPLAY_PERS);
	// Marked again because the wipe above emptied both places. Adding a mode must not touch them;
	// dropping the persistent one clears the fire map along with the trail.
	mark();
	ren->EnableDisplayMode(DISPLAY_WARP);
	EXPECT_EQ(ren->fireRed[5][5], 200);
	ren->DisableDisplayMode(DISPLAY_PERS);
	EXPECT_EQ(ren->fireRed[5][5], 0);
	EXPECT_EQ(ren->persistentFrame[100], 0u);
}

TEST_F(RendererTest, OneAirDisplayAtATime)
{
	ren->EnableDisplayMode(DISPLAY_AIRP);
	ren->EnableDisplayMode(DISPLAY_PERS);
	// Takes the place of the pressure display but leaves the persistent mode, which is no air
	// display. The warp mode below pushes out an air display in the same way.
	ren->EnableDisplayMode(DISPLAY_AIRV);
	EXPECT_EQ(ren->CurrentDisplayModes(), (ModeList{ DISPLAY_PERS, DISPLAY_AIRV }));
	ren->EnableDisplayMode(DISPLAY_AIRV);
	EXPECT_EQ(ren->CurrentDisplayModes().size(), 2u);
	ren->EnableDisplayMode(DISPLAY_WARP);
	EXPECT_EQ(ren->CurrentDisplayModes(), (ModeList{ DISPLAY_PERS, DISPLAY_WARP }));
	EXPECT_EQ(ren->displayModeBits, DISPLAY_PERS | DISPLAY_WARP);
	// Replacing takes the list as given, so here two air displays do stand side by side.
	ren->ReplaceDisplayModes({ DISPLAY_AIRP, DISPLAY_AIRV });
	EXPECT_EQ(ren->displayModeBits, DISPLAY_AIRP | DISPLAY_AIRV);
}

TEST_F(RendererTest, FireKernelAtIntensityOne)
{
	// The peak of 193 fills rows and columns 5 and 6, the table equals its own transpose, and the
	// last row and column are 0, so the stamp is not centred on the peak.
	const int expected[12][12] = {
		{ 0, 1, 4, 7, 9, 11, 11, 9, 6, 3, 1, 0 },
		{ 1, 5, 12, 21, 28, 33, 33, 28, 19, 10, 3, 0 },
		{ 4, 12, 26, 44, 60, 70, 70, 60, 40, 21, 8, 0 },
		{ 7, 21, 44, 75, 103, 121, 121, 103, 68, 37, 14, 0 },
		{ 9, 28, 60, 103, 141, 165, 165, 141, 94, 51, 19, 0 },
		{ 11, 33, 70, 121, 165, 193, 193, 165, 109, 59, 22, 0 },
		{ 11, 33, 70, 121, 165, 193, 193, 165, 109, 59, 22, 0 },
		{ 9, 28, 60, 103, 141, 165, 165, 141, 94, 51, 19, 0 },
		{ 6, 19, 40, 68, 94, 109, 109, 94, 62, 34, 12, 0 },
		{ 3, 10, 21, 37, 51, 59, 59, 51, 34, 18, 6, 0 },
		{ 1, 3, 8, 14, 19, 22, 22, 19, 12, 6, 2, 0 },
		{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
	};
	for (int row = 0; row < 12; ++row)
		for (int column = 0; column < 12; ++column)
			EXPECT_EQ(ren->fireKernel[row][column], expected[row][column]) << row << ", " << column;
	ren->BuildFireKernel(0.0f);
	EXPECT_EQ(ren->fireKernel[5][5], 0);
	ren->BuildFireKernel(2.0f);
	// Twice the truncated 193 is 386, but the fraction lost at intensity one may add 1, so only a
	// lower bound is fixed. Entries must therefore hold more than a byte.
	EXPECT_GE(ren->fireKernel[5][5], 2 * 193);
}

TEST_F(RendererTest, GradientsRunFromBlackThroughTheirStops)
{
	// Entries are three bytes, red first, so channel c of an entry sits at 3 * entry + c. The
	// tolerance of 4 leaves room for rounding near the stops.
	auto near = [](const unsigned char *ramp, int entry, Pixel32 colour) {
		for (int c = 0; c < 3; ++c)
			EXPECT_NEAR(ramp[3 * entry + c], int(colour >> (16 - 8 * c)) & 0xFF, 4) << entry << " channel " << c;
	};
	ASSERT_NE(ren->flameGradient, nullptr);
	ASSERT_NE(ren->plasmaGradient, nullptr);
	near(ren->flameGradient, 0, 0x000000);
	near(ren->flameGradient, 100, 0x60300F);
	near(ren->flameGradient, 180, 0xDFBF6F);
	near(ren->flameGradient, 199, 0xAF9F0F);
	near(ren->plasmaGradient, 0, 0x000000);
	near(ren->plasmaGradient, 50, 0x301040);
	near(ren->plasmaGradient, 100, 0x301060);
	near(ren->plasmaGradient, 190, 0xAFFFFF);
}

TEST_F(RendererTest, PickColourAtTheEdges)
{
	canvas->Buffer[0] = 0x010203;
	// The last pixel of the 629 by 424 surface; one step further must give 0, not a pixel of
	// another row or memory past the end.
	canvas->Buffer[423 * WINDOWW + 628] = 0x0A0B0C;
	struct Case
	{
		int x, y;
		Pixel32 colour;
	};
	for (const Case c : { Case{ 0, 0, 0x010203 }, Case{ 628, 423, 0x0A0B0C }, Case{ 629, 0, 0 }, Case{ -1, 0, 0 },
			 Case{ 0, 424, 0 }, Case{ 0, -1, 0 } })
	{
		// Starts from a value that no case expects, so a pick that writes nothing off the surface
		// cannot pass for one that writes 0.
		ren->sampledColour = 0xFFFFFFFF;
		ren->PickColourAt(c.x, c.y);
		EXPECT_EQ(ren->sampledColour, c.colour) << c.x << ", " << c.y;
		EXPECT_EQ(ren->GetPixel(c.x, c.y), c.colour);
	}
}

TEST_F(RendererTest, CaptureSimAreaTakesTheFieldOnly)
{
	Fill(0xFF0000);
	// x stays below 1000, so each field pixel gets a number of its own and a shifted or wrongly
	// strided copy is noticed; the red around the field must not turn up.
	for (int y = 0; y < FIELDH; ++y)
		for (int x = 0; x < FIELDW; ++x)
			canvas->Buffer[y * WINDOWW + x] = Pixel32(x + y * 1000);
	std::unique_ptr<PixelImage> shot(ren->CaptureSimArea());
	ASSERT_EQ(shot->Width, 612);
	ASSERT_EQ(shot->Height, 384);
	for (int y = 0; y < FIELDH; ++y)
		for (int x = 0; x < FIELDW; ++x)
			ASSERT_EQ(shot->Buffer[y * FIELDW + x], Pixel32(x + y * 1000)) << x << ", " << y;
}

TEST(HeatColours, SpectrumAndIndexStayInsideTheTable)
{
	const Pixel32 *heat = HeatColours();
	EXPECT_EQ(heat[0], 0x2B00FFu);
	EXPECT_EQ(heat[352], Raster::Rgb(176, 255, 0));
	EXPECT_EQ(heat[736], Raster::Rgb(255, 0, 4));
	EXPECT_EQ(heat[1023], Raster::Rgb(255, 0, 212));
	EXPECT_EQ(HeatIndex(0.0f), 0);
	EXPECT_EQ(HeatIndex(-500.0f), 0);
	// log(99999 * 0.000909 + 1) * 226.29 comes to about 1023, the last entry, and hotter values
	// share it.
	EXPECT_EQ(HeatIndex(99999.0f), HeatIndex(1e30f));
	EXPECT_LE(HeatIndex(99999.0f), 1023);
	EXPECT_EQ(HeatIndex(295.15f), int(std::log(double(295.15f * 0.0009090909f + 1.0f)) * 226.2878875732422));
	for (float odd : { NAN, INFINITY, -INFINITY })
	{
		// NaN fails every ordered comparison and would slip through a plain clamp, so only the
		// range of the index is required here.
		const int index = HeatIndex(odd);
		EXPECT_GE(index, 0);
		EXPECT_LT(index, HEAT_COLOURS);
	}
}
}

namespace
{
// What a graphics function reads of the renderer that calls it, as a small one records it.
struct SeenThroughHooks
{
	// The fields are static because the graphics function has no object to store into; each call
	// overwrites them, so they describe the latest one.
	static inline const Simulation *sim;
	static inline const unsigned char *flame, *plasma;
	static inline int decorationsOn;
	static inline bool blackOnly;
	static inline const LookCacheEntry *heldEntry;
	static inline unsigned drawn;

	static int Graphics(GRAPHICS_FUNC_ARGS)
	{
		(void)cpart, (void)nx, (void)ny, (void)pixelMode, (void)colA, (void)colR, (void)colG, (void)colB;
		(void)fireA, (void)fireR, (void)fireG, (void)fireB;
		RendererHooks *hooks = HooksOf(ren);
		sim = hooks->sim;
		flame = hooks->flameGradient;
		plasma = hooks->plasmaGradient;
		decorationsOn = hooks->decorationsOn;
		blackOnly = hooks->decoBlackOnly;
		heldEntry = LookCacheOf(ren, PT_WATR);
		drawn = hooks->random.NextUInt();
		return 0;
	}
};

TEST_F(RendererTest, GraphicsFunctionsReadTheirOwnRenderersHooks)
{
	auto other = std::make_unique<Simulation>();
	Canvas otherCanvas;
	Renderer second(&otherCanvas, other.get());
	for (Simulation *s : { sim.get(), other.get() })
	{
		s->elements[PT_DMND].Graphics = &SeenThroughHooks::Graphics;
		s->CreateParticle(-1, 10, 10, PT_DMND, -1);
	}
	ren->decoBlackOnly = true;
	second.decorationsOn = 0;
	ren->random.s0 = second.random.s0 = 1;
	ren->random.s1 = second.random.s1 = 2;
	// A copy stepped once gives the number the function must draw. Comparing the state afterwards
	// shows that this one draw was taken from the renderer's own generator.
	RandomGenerator replay = ren->random;
	const unsigned expected = replay.NextUInt();

	ren->DrawParticles();
	EXPECT_EQ(SeenThroughHooks::sim, sim.get());
	EXPECT_EQ(SeenThroughHooks::flame, ren->flameGradient);
	EXPECT_EQ(SeenThroughHooks::plasma, ren->plasmaGradient);
	EXPECT_EQ(SeenThroughHooks::decorationsOn, 1);
	EXPECT_TRUE(SeenThroughHooks::blackOnly);
	EXPECT_EQ(SeenThroughHooks::heldEntry, &ren->lookCache[PT_WATR]);
	EXPECT_EQ(SeenThroughHooks::drawn, expected);
	EXPECT_EQ(ren->random.s0, replay.s0) << "the draw came from this renderer's generator";

	second.DrawParticles();
	EXPECT_EQ(SeenThroughHooks::sim, other.get());
	EXPECT_EQ(SeenThroughHooks::flame, second.flameGradient);
	EXPECT_EQ(SeenThroughHooks::decorationsOn, 0);
	EXPECT_FALSE(SeenThroughHooks::blackOnly);
	EXPECT_EQ(SeenThroughHooks::heldEntry, &second.lookCache[PT_WATR]);
	// A type outside 0 to PT_NUM - 1 or a null handle gives null, so a caller with an unchecked
	// type must test the result.
	EXPECT_EQ(LookCacheOf(second.Handle(), -1), nullptr);
	EXPECT_EQ(LookCacheOf(second.Handle(), PT_NUM), nullptr);
	EXPECT_EQ(LookCacheOf(nullptr, PT_WATR), nullptr);
}
}
