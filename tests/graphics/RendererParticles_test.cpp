/*
 * Drives only the particle pass and checks which particles it draws, in what colour, and how often
 * it asks an element's graphics function. Many tests plant GraphicsProbe as that function: it
 * counts its calls and hands back a chosen mode and colour, so caching, fallbacks, tints and
 * clamping show up in the call count or in a few pixels. Changing an element after a draw needs
 * its look cache entry cleared, or the stored look may be used again. The last test draws one
 * scene with two renderers and compares their surfaces.
 */
#include <cmath>
#include "RendererTestSupport.h"

namespace
{
class Particles : public RendererTest
{
protected:
	void SetUp() override
	{
		RendererTest::SetUp();
		Modes({ RENDER_BASC });
	}

	void Probe(int type, int mode, int cacheable)
	{
		// Resets the probe, counter included, and makes it the type's graphics function. The look
		// cache is left alone, so a test that has already drawn must clear the entry itself.
		GraphicsProbe::Reset(mode, cacheable);
		sim->elements[type].Graphics = &GraphicsProbe::Graphics;
	}

	void Draw()
	{
		canvas->Blank();
		ren->DrawParticles();
	}
};

TEST_F(Particles, BasicColourModeNeverCallsAGraphicsFunction)
{
	// A glow would spread to the neighbours if the function were asked, so a single changed pixel
	// backs up the zero count.
	Probe(PT_DMND, PMODE_GLOW, 0);
	Put(PT_DMND, 10, 10);
	ren->ChooseColourMode(COLOUR_BASC);
	Draw();
	EXPECT_EQ(GraphicsProbe::calls, 0);
	EXPECT_EQ(At(10, 10), ElementColour(*sim, PT_DMND));
	EXPECT_EQ(Changed().size(), 1u);
}

TEST_F(Particles, CacheableResultsRunOncePerTypeOthersOncePerParticle)
{
	for (int x = 10; x < 15; ++x)
		Put(PT_DMND, float(x), 10);
	Probe(PT_DMND, PMODE_FLAT, 1);
	Draw();
	Draw();
	EXPECT_EQ(GraphicsProbe::calls, 1);
	EXPECT_EQ(ren->lookCache[PT_DMND].ready, 1);

	// Five particles drawn twice give one call while the result is stored, and 5 * 2 = 10 once the
	// probe declines caching. The entry is emptied first because a ready one would keep the probe
	// from being called.
	ren->lookCache[PT_DMND].ready = 0;
	Probe(PT_DMND, PMODE_FLAT, 0);
	Draw();
	Draw();
	EXPECT_EQ(GraphicsProbe::calls, 10);
	EXPECT_EQ(ren->lookCache[PT_DMND].ready, 0);
}

TEST_F(Particles, MaterialCarriersDrawInTheirContentsColour)
{
	struct Case
	{
		int type;
		int ctype;
		int shownAs;
	};
	const Case cases[] = {
		{ PT_LIQUID, PT_WATR, PT_WATR }, { PT_LIQUID, 0, PT_LIQUID }, { PT_GASEOUS, PT_DMND, PT_DMND },
		{ PT_SOLID, PT_WATR, PT_WATR }, { PT_PLSM, PT_DMND, PT_DMND },
		// Not element numbers: never an index, the carrier's own colour.
		{ PT_LIQUID, -7, PT_LIQUID }, { PT_LIQUID, 512, PT_LIQUID }, { PT_LIQUID, 100000, PT_LIQUID },
	};
	ren->ChooseColourMode(COLOUR_BASC);
	ren->ChooseColourMode(COLOUR_DEFAULT);
	for (const Case &c : cases)
	{
		sim->Clear();
		std::fill(ren->lookCache, ren->lookCache + PT_NUM, LookCacheEntry{});
		sim->elements[c.type].Graphics = nullptr;
		const int i = Put(c.type, 20, 20);
		sim->parts[i].ctype = c.ctype;
		sim->parts[i].dcolour = 0;
		Draw();
		EXPECT_EQ(At(20, 20), ElementColour(*sim, c.shownAs)) << c.type << " holding " << c.ctype;
	}
}

TEST_F(Particles, PhotonsHideWhatLiesUnderThemButNotFigures)
{
	sim->elements[PT_PHOT].Graphics = nullptr;
	Put(PT_DMND, 30, 30);
	Put(PT_PHOT, 30, 30);
	Put(PT_STKM, 40, 30);
	Put(PT_PHOT, 40, 30);
	// The photon has to be in its own map above the figure, or the count below would prove
	// nothing.
	ASSERT_NE(sim->photons[30][40], 0u);
	Probe(PT_DMND, PMODE_FLAT, 0);
	sim->elements[PT_STKM].Graphics = &GraphicsProbe::Graphics;
	Draw();
	EXPECT_EQ(GraphicsProbe::calls, 1) << "the figure only: the diamond under the photon is skipped";
	EXPECT_EQ(At(30, 30), ElementColour(*sim, PT_PHOT));
}

TEST_F(Particles, OnlyTheFirstThreeAndTheLastOfAPileAreDrawn)
{
	int pile[6];
	for (int &i : pile)
		i = Put(PT_DMND, 50, 50);
	// The pile as the particle pass lists it.
	sim->frameStamp = 7;
	// Each link holds the pass number, the next particle or -1 at the end, and the place in the
	// pile. Places 0, 1, 2 and the one ending in -1 are drawn, four of six.
	for (int k = 0; k < 6; ++k)
		sim->stackLinks[pile[k]] = { 7, k < 5 ? pile[k + 1] : -1, k };
	Probe(PT_DMND, PMODE_FLAT, 0);
	Draw();
	EXPECT_EQ(GraphicsProbe::calls, 4);
	// Lists of an older pass do not count.
	sim->frameStamp = 8;
	GraphicsProbe::calls = 0;
	Draw();
	EXPECT_EQ(GraphicsProbe::calls, 6);
}

TEST_F(Particles, ParticlesOffTheFieldOrNotFiniteAreNotDrawn)
{
	Probe(PT_DMND, PMODE_FLAT, 0);
	// Each is placed on the field first and moved afterwards; 611.6 rounds to column 612, one past
	// the last.
	const int edge = Put(PT_DMND, 611, 10);
	sim->parts[edge].x = 611.6f;
	const int lost = Put(PT_DMND, 12, 10);
	sim->parts[lost].y = NAN;
	const int far = Put(PT_DMND, 14, 10);
	sim->parts[far].x = INFINITY;
	Put(PT_DMND, 16, 10);
	Draw();
	EXPECT_EQ(GraphicsProbe::calls, 1);
	EXPECT_EQ(Changed(), (Points{ { 16, 10 } }));
}

TEST_F(Particles, DecorationsTintUnlessTheModeRefuses)
{
	sim->elements[PT_DMND].Graphics = nullptr;
	const int i = Put(PT_DMND, 60, 60);
	sim->parts[i].dcolour = 0x7F000000 | 0xFF0000;
	const Pixel32 own = ElementColour(*sim, PT_DMND);
	// An alpha of 0x7F gives a weight of 128, so a channel of 200 under a red of 255 becomes (200
	// * 128 + 255 * 128) >> 8 = 227.
	const int w = 0x7F + 1;
	auto tint = [w](int c, int d) { return (c * (256 - w) + d * w) >> 8; };
	Draw();
	EXPECT_EQ(At(60, 60), Raster::Rgb(tint(int(own >> 16) & 0xFF, 255), tint(int(own >> 8) & 0xFF, 0), tint(int(own) & 0xFF, 0)));

	ren->decorationsOn = 0;
	Draw();
	EXPECT_EQ(At(60, 60), own);
	ren->decorationsOn = 1;

	// The draws above may have stored a look for the type, and a ready entry would bypass the
	// probe.
	ren->lookCache[PT_DMND].ready = 0;
	Probe(PT_DMND, PMODE_FLAT | NO_DECO, 1);
	Draw();
	EXPECT_EQ(At(60, 60), own);
}

TEST_F(Particles, BlackOnlyDecorationsDrawNearBlackAsBlackAndDropTheRest)
{
	sim->elements[PT_DMND].Graphics = nullptr;
	ren->decoBlackOnly = true;
	const int dark = Put(PT_DMND, 10, 10);
	// Alpha 0xFA is just enough and 0xF9 too little, even for pure black; channels of 4 still
	// count as black and come out as 0.
	sim->parts[dark].dcolour = 0xFA040404;
	const int white = Put(PT_DMND, 12, 10);
	sim->parts[white].dcolour = 0xFFFFFFFF;
	const int faint = Put(PT_DMND, 14, 10);
	sim->parts[faint].dcolour = 0xF9000000;
	Draw();
	EXPECT_EQ(At(10, 10), 0u);
	EXPECT_EQ(At(12, 10), ElementColour(*sim, PT_DMND));
	EXPECT_EQ(At(14, 10), ElementColour(*sim, PT_DMND));
}

TEST_F(Particles, HighlightShowsOneTypeAndCountsIt)
{
	sim->elements[PT_DMND].Graphics = nullptr;
	sim->elements[PT_WATR].Graphics = nullptr;
	Put(PT_DMND, 10, 10);
	Put(PT_DMND, 11, 10);
	Put(PT_WATR, 12, 10);
	ren->highlightType = PT_DMND;
	Draw();
	EXPECT_EQ(At(10, 10), 0xFF0000u);
	EXPECT_EQ(ren->highlightCount, 2);
	const Pixel32 water = ElementColour(*sim, PT_WATR);
	EXPECT_EQ(At(12, 10), Raster::Rgb(int(water >> 16 & 0xFF) / 10, int(water >> 8 & 0xFF) / 10, int(water & 0xFF) / 10));

	ren->highlightType = PT_SAND;
	Draw();
	EXPECT_EQ(ren->highlightCount, 0);
}

TEST_F(Particles, ColoursAreClampedAfterTheGraphics)
{
	Probe(PT_DMND, PMODE_FLAT, 0);
	GraphicsProbe::keepColour = false;
	// Alpha first, then red, green and blue, then the four fire values; 400 is cut to 255 and -20
	// raised to 0.
	const int look[8] = { 900, 400, -20, 128, 0, 0, 0, 0 };
	std::copy(look, look + 8, GraphicsProbe::look);
	Put(PT_DMND, 10, 10);
	Draw();
	EXPECT_EQ(At(10, 10), Raster::Rgb(255, 0, 128));
}

TEST_F(Particles, ModesNoEnabledRenderModeCarriesFallBack)
{
	// What a graphics function asks for, under which render modes, and what is drawn:
	// at the particle and at its right-hand neighbour, over a grey field.
	struct Case
	{
		const char *what;
		std::vector<unsigned> modes;
		int asked;
		// A 0 here or in the next field asks only that the pixel differs from the grey, for glows
		// and blobs whose exact strength is not pinned down.
		Pixel32 centre;
		Pixel32 beside;
	};
	const Pixel32 grey = 0x404040;
	const int c = 0xC0; // the probe's colour is the diamond's; alpha 128 below
	// Weights of 128 and 127 with a shift by 8: a channel of 200 over 0x40 gives (25600 + 8128) >>
	// 8 = 131.
	auto blend = [](int colour, int old) { return (colour * 128 + old * 127) >> 8; };
	const Pixel32 own = ElementColour(*sim, PT_DMND);
	const Pixel32 blended = Raster::Rgb(blend(int(own >> 16 & 0xFF), 0x40), blend(int(own >> 8 & 0xFF), 0x40),
		blend(int(own & 0xFF), 0x40));
	(void)c;
	const Case cases[] = {
		{ "glow and fire under none", { RENDER_NONE }, PMODE_FLAT | PMODE_GLOW | FIRE_ADD, own, grey },
		{ "fire blend becomes blur, then flat", { RENDER_BASC }, FIRE_BLEND, own, grey },
		{ "glow becomes blend", { RENDER_BASC }, PMODE_GLOW, blended, grey },
		{ "glow stays glow", { RENDER_GLOW }, PMODE_GLOW, 0, 0 },
		{ "blob everywhere under blob", { RENDER_BLOB }, PMODE_FLAT, own, 0 },
		{ "an unlisted bit is not drawn", { RENDER_BASC }, PMODE_SPARK, grey, grey },
	};
	for (const Case &k : cases)
	{
		sim->Clear();
		Modes(k.modes);
		std::fill(ren->lookCache, ren->lookCache + PT_NUM, LookCacheEntry{});
		Probe(PT_DMND, k.asked, 0);
		GraphicsProbe::keepColour = false;
		const int look[8] = { 128, int(own >> 16 & 0xFF), int(own >> 8 & 0xFF), int(own & 0xFF), 0, 0, 0, 0 };
		std::copy(look, look + 8, GraphicsProbe::look);
		Put(PT_DMND, 100, 100);
		Fill(grey);
		ren->DrawParticles();
		if (k.centre)
			EXPECT_EQ(At(100, 100), k.centre) << k.what;
		else
			EXPECT_NE(At(100, 100), grey) << k.what;
		if (k.beside)
			EXPECT_EQ(At(101, 100), k.beside) << k.what;
		else
			EXPECT_NE(At(101, 100), grey) << k.what;
	}
}

TEST_F(Particles, ColourModes)
{
	sim->elements[PT_DMND].Graphics = nullptr;
	const int i = Put(PT_DMND, 10, 10);
	sim->parts[i].temp = 1000.0f;
	sim->parts[i].life = 16;
	ren->ChooseColourMode(COLOUR_HEAT);
	Draw();
	EXPECT_EQ(At(10, 10), HeatColours()[HeatIndex(1000.0f)] & 0xFFFFFF);
	sim->parts[i].temp = NAN;
	Draw();
	EXPECT_EQ(At(10, 10), HeatColours()[HeatIndex(NAN)] & 0xFFFFFF);

	ren->ChooseColourMode(COLOUR_LIFE);
	Draw();
	// Life 16 enters the sine as 4: sin(1.6) * 100 + 128 is cut to 227.
	const int g = int(std::sin(4 * 0.4) * 100 + 128);
	EXPECT_EQ(At(10, 10), Raster::Rgb(g, g, g));

	ren->ChooseColourMode(COLOUR_GRAD);
	// 31 past the gradient's offset of 40 is close to the top of the sine: sin(1.55) * 16 adds
	// almost 16 to each channel before the clamp.
	sim->parts[i].temp = 40.0f + 31.0f;
	Draw();
	const Pixel32 own = ElementColour(*sim, PT_DMND);
	const double s = std::sin(31 * 0.05) * 16;
	auto shade = [s](int v) { return std::clamp(int(v + s), 0, 255); };
	EXPECT_EQ(At(10, 10), Raster::Rgb(shade(int(own >> 16 & 0xFF)), shade(int(own >> 8 & 0xFF)), shade(int(own & 0xFF))));
	sim->parts[i].temp = INFINITY;
	Draw();
}

TEST_F(Particles, HotGlowTintsFromItsThresholdUp)
{
	sim->elements[PT_DMND].Graphics = nullptr;
	Element &dmnd = sim->elements[PT_DMND];
	dmnd.Properties |= PROP_HOT_GLOW;
	dmnd.HighTemperature = 1000.0f;
	const int i = Put(PT_DMND, 10, 10);
	dmnd.Colour = 0x000000;
	sim->parts[i].temp = 1000.0f;
	ren->lookCache[PT_DMND] = {};
	Draw();
	// The glow begins 800 below HighTemperature, here at 200, and 1000 lies 800 above that. q is
	// then about 1.396 and the red sin(q) * 226 is cut to 222, while green and blue fall just
	// below 0 and are clamped there.
	const float q = float(3.1415 / double(1800.0f)) * 800.0f;
	EXPECT_EQ(At(10, 10), Raster::Rgb(std::clamp(int(std::sin(double(q)) * 226), 0, 255),
							  std::clamp(int(std::sin(double(q) * 4.55 + 3.14) * 34), 0, 255),
							  std::clamp(int(std::sin(double(q) * 2.22 + 3.14) * 64), 0, 255)));
	// The glow has to follow the particle's temperature at each draw; one kept with the type's
	// look would still be red here.
	sim->parts[i].temp = 199.0f;
	Draw();
	EXPECT_EQ(At(10, 10), 0u);
}

TEST_F(Particles, ScriptGraphicsRunWhereTheHostFlagsATypeAndGetTheIndex)
{
	// The lambda below captures nothing and can reach these only because they are static. They
	// outlive a run of the test, hence the explicit reset.
	static int scriptCalls, lastIndex;
	scriptCalls = 0;
	lastIndex = -1;
	sim->hooks.scriptGraphics.hook = [](Renderer *, ParticleRecord *, int, int, int *mode, int *, int *r, int *g, int *b,
										 int *, int *, int *, int *, int i) {
		++scriptCalls;
		lastIndex = i;
		*mode = PMODE_FLAT;
		*r = 1, *g = 2, *b = 3;
		return 0;
	};
	Probe(PT_DMND, PMODE_FLAT, 0);
	Put(PT_DMND, 10, 10);
	const int j = Put(PT_DMND, 11, 10);
	Draw();
	EXPECT_EQ(scriptCalls, 0);
	sim->hooks.scriptGraphics.flags[PT_DMND] = 1;
	GraphicsProbe::calls = 0;
	Draw();
	EXPECT_EQ(scriptCalls, 2);
	EXPECT_EQ(lastIndex, j);
	EXPECT_EQ(GraphicsProbe::calls, 0);
	EXPECT_EQ(At(10, 10), 0x010203u);
}

TEST_F(Particles, GridIsGreyBlendedEveryFourCellsApart)
{
	ren->gridSpacing = 2;
	Draw();
	const Pixel32 line = Raster::Rgb(8000 >> 8, 8000 >> 8, 8000 >> 8);
	EXPECT_EQ(At(0, 5), line);
	EXPECT_EQ(At(8, 5), line);
	EXPECT_EQ(At(5, 16), line);
	EXPECT_EQ(At(5, 5), 0u);
	// The lines run to the field's last column and row, and no further.
	EXPECT_EQ(At(611, 8), line);
	EXPECT_EQ(At(8, 383), line);
	// 611 is no multiple of 8, so the last column is lit only where a horizontal line reaches it.
	// Row 0 is a line itself, yet it stops before 612.
	EXPECT_EQ(At(611, 5), 0u);
	EXPECT_EQ(At(612, 0), 0u);
}
}

namespace
{
// The shortcut for plain-pixel types draws what the general rule draws: a scene of every
// element, decorated, under photons and in piles, drawn both ways in several modes.
TEST(PlainPixelShortcut, DrawsWhatTheGeneralRuleDraws)
{
	auto sim = std::make_unique<Simulation>();
	sim->sandEffect = 1;
	int k = 0;
	for (int t = 1; t < PT_NUM; ++t)
	{
		if (!sim->elements[t].Enabled)
			continue;
		// k runs on across the types, so successive particles lie 7 pixels apart and each wrap of
		// the width moves 3 rows down.
		for (int n = 0; n < 40; ++n, ++k)
		{
			const int i = sim->CreateParticle(-3, (k * 7) % XRES, (k * 7) / XRES * 3 % YRES, t, -1);
			// Half-weight red and near-black alternate, so the black-only case meets both kinds.
			// The contents below alternate too, between water and -3, which is no element number.
			if (i >= 0 && n % 3 == 0)
				sim->parts[i].dcolour = n % 2 ? 0x80FF0000u : 0xFF020202u;
			if (i >= 0 && n % 5 == 0)
				sim->parts[i].ctype = n % 10 ? PT_WATR : -3;
		}
	}
	for (int x = 0; x < 50; ++x)
		sim->CreateParticle(-3, x, 200, PT_PHOT, -1);
	struct Case
	{
		std::vector<unsigned> modes;
		unsigned colour;
		bool blackOnly;
		int highlight;
	};
	const Case cases[] = {
		{ { unsigned(RENDER_FIRE), unsigned(RENDER_EFFE), RENDER_BASC }, COLOUR_DEFAULT, false, 0 },
		{ { RENDER_BASC }, COLOUR_DEFAULT, true, 0 },
		{ { RENDER_NONE }, COLOUR_DEFAULT, false, PT_WATR },
		{ { RENDER_BLOB }, COLOUR_GRAD, false, 0 },
		{ { RENDER_GLOW, RENDER_BLUR }, COLOUR_HEAT, false, 0 },
	};
	for (const Case &c : cases)
	{
		Pixel32 *frames[2];
		Canvas canvases[2];
		std::unique_ptr<Renderer> renderers[2];
		for (int way = 0; way < 2; ++way)
		{
			renderers[way] = std::make_unique<Renderer>(&canvases[way], sim.get());
			Renderer &ren = *renderers[way];
			ren.plainParticleLoop = way == 1;
			ren.ReplaceRenderModes(c.modes);
			ren.ChooseColourMode(c.colour);
			ren.decoBlackOnly = c.blackOnly;
			ren.highlightType = c.highlight;
			// Equal seeds, because looks that draw random numbers could otherwise differ between
			// the two surfaces; only plainParticleLoop may set the renderers apart.
			ren.random.s0 = 0x1234;
			ren.random.s1 = 0x5678;
			canvases[way].Blank();
			ren.DrawParticles();
			ren.DrawParticles(); // the second frame with the cache filled
			frames[way] = canvases[way].Buffer;
		}
		ASSERT_EQ(renderers[0]->highlightCount, renderers[1]->highlightCount);
		int differing = 0;
		for (int p = 0; p < WINDOWW * WINDOWH; ++p)
			differing += frames[0][p] != frames[1][p];
		EXPECT_EQ(differing, 0) << "modes " << c.modes[0] << " colour " << c.colour;
	}
}
}
