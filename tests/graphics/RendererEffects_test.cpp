/*
 * Checks how particles are drawn from the mode bits and the look that a graphics function hands
 * back. The tests put a probe in place of an element's own function, load it with a mode and often
 * a look, place a particle, call DrawParticles and compare pixels or fire cells with values worked
 * out on the spot. Probe, simulation and renderer keep their state between the cases of a test, so
 * what a case depends on is set again before it draws.
 */
#include <cmath>
#include "RendererTestSupport.h"
#include "simulation/StickmanState.h"

namespace
{
// Every mode bit but the blob, which would otherwise be added to every particle.
constexpr unsigned EVERYTHING = ~unsigned(PMODE_BLOB);

class Effects : public RendererTest
{
protected:
	void SetUp() override
	{
		RendererTest::SetUp();
		Modes({ EVERYTHING });
	}

	// One particle at (x, y) drawn with exactly this mode and look.
	void DrawOne(int type, int x, int y, int mode, std::array<int, 8> look, Pixel32 background = 0)
	{
		sim->elements[type].Graphics = &GraphicsProbe::Graphics;
		GraphicsProbe::Reset(mode, 0);
		GraphicsProbe::keepColour = false;
		// The eight numbers are alpha, red, green and blue of the pixel, then the same four for
		// the fire map.
		std::copy(look.begin(), look.end(), GraphicsProbe::look);
		Put(type, float(x), float(y));
		Fill(background);
		ren->DrawParticles();
	}

	Points Offsets(int x, int y, Pixel32 background = 0) const
	{
		Points offsets;
		for (auto [px, py] : Changed(background))
			offsets.insert({ px - x, py - y });
		return offsets;
	}
};

constexpr Pixel32 GREY = 0x404040;

TEST_F(Effects, SinglePixelModesStoreBlendAndAdd)
{
	// For red 200 over 64 at alpha 128, blend gives (25600 + 8128) >> 8 = 131 and add gives (25600
	// + 16320) >> 8 = 163. The flat mode stores 200 whatever the alpha.
	auto blend = [](int c, int old, int a) { return (c * a + old * (255 - a)) >> 8; };
	auto add = [](int c, int old, int a) { return std::min(255, (c * a + old * 255) >> 8); };
	struct Case
	{
		int mode;
		Pixel32 centre;
	};
	const Case cases[] = {
		{ PMODE_FLAT, Raster::Rgb(200, 100, 50) },
		{ PMODE_BLEND, Raster::Rgb(blend(200, 64, 128), blend(100, 64, 128), blend(50, 64, 128)) },
		{ PMODE_ADD, Raster::Rgb(add(200, 64, 128), add(100, 64, 128), add(50, 64, 128)) },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		DrawOne(PT_DMND, 50, 50, c.mode, { 128, 200, 100, 50, 0, 0, 0, 0 }, GREY);
		EXPECT_EQ(At(50, 50), c.centre) << c.mode;
		EXPECT_EQ(Changed(GREY).size(), 1u) << c.mode;
	}
	sim->Clear();
	// The fixture masks the blob out, so it is let in here. It stores the centre flat, then blends
	// the four sides at 223 and the four corners at 112 instead of the look's 128. Red beside the
	// centre is (200 * 223 + 64 * 32) >> 8 = 182.
	Modes({ ~0u });
	DrawOne(PT_DMND, 50, 50, PMODE_BLOB, { 128, 200, 100, 50, 0, 0, 0, 0 }, GREY);
	EXPECT_EQ(At(50, 50), Raster::Rgb(200, 100, 50));
	EXPECT_EQ(At(51, 50), Raster::Rgb(blend(200, 64, 223), blend(100, 64, 223), blend(50, 64, 223)));
	EXPECT_EQ(At(49, 49), Raster::Rgb(blend(200, 64, 112), blend(100, 64, 112), blend(50, 64, 112)));
	EXPECT_EQ(Changed(GREY).size(), 9u);
}

TEST_F(Effects, GlowAndBlurReach)
{
	DrawOne(PT_DMND, 100, 100, PMODE_GLOW, { 255, 255, 255, 255, 0, 0, 0, 0 });
	// The rim of the disc: (5, 2) gives 29 and is in, (4, 4) gives 32 and is out.
	Points glow;
	for (int dy = -5; dy <= 5; ++dy)
		for (int dx = -5; dx <= 5; ++dx)
			if (dx * dx + dy * dy <= 29)
				glow.insert({ dx, dy });
	EXPECT_EQ(Offsets(100, 100), glow);
	// Two additive layers meet beside the centre: 95 from the strong one, then alpha 5 lifts it to
	// (95 * 255 + 255 * 5) >> 8 = 99. The centre gets the strong layer alone, 191.
	const int centre = 255 * 192 >> 8, side = 255 * 96 >> 8;
	EXPECT_EQ(At(100, 100), Raster::Rgb(centre, centre, centre));
	const int sideThenFaint = (side * 255 + 255 * 5) >> 8;
	EXPECT_EQ(At(101, 100), Raster::Rgb(sideThenFaint, sideThenFaint, sideThenFaint));

	sim->Clear();
	DrawOne(PT_DMND, 100, 100, PMODE_BLUR, { 255, 255, 255, 255, 0, 0, 0, 0 });
	Points blur;
	for (int dy = -3; dy <= 3; ++dy)
		for (int dx = -3; dx <= 3; ++dx)
			if (std::abs(dx) + std::abs(dy) <= 3)
				blur.insert({ dx, dy });
	EXPECT_EQ(Offsets(100, 100), blur);
	EXPECT_EQ(At(100, 100), Raster::Rgb(255 * 30 >> 8, 255 * 30 >> 8, 255 * 30 >> 8));
}

TEST_F(Effects, SparksAndFlaresTakeTheirSizeFromTheRenderersGenerator)
{
	struct Case
	{
		int mode;
		int life;
		float vx;
	};
	for (const Case c : { Case{ PMODE_SPARK, 0, 0 }, Case{ PMODE_SPARK, 10, 0 }, Case{ PMODE_FLARE, 0, 0 },
			 Case{ PMODE_FLARE, 0, 3 }, Case{ PMODE_LFLARE, 0, 1 } })
	{
		sim->Clear();
		ren->random.s0 = 0x1234567 + c.life;
		ren->random.s1 = 0x89ABCDEF;
		// A copy taken before drawing yields the same next number the renderer will take, so the
		// random part, 0 to 19, is known here.
		RandomGenerator replay = ren->random;
		const int drawn = int(replay.NextUInt() % 20);
		sim->elements[PT_DMND].Graphics = &GraphicsProbe::Graphics;
		GraphicsProbe::Reset(c.mode, 0);
		GraphicsProbe::keepColour = false;
		const int look[8] = { 255, 255, 255, 255, 0, 0, 0, 0 };
		std::copy(look, look + 8, GraphicsProbe::look);
		const int i = Put(PT_DMND, 300, 200);
		sim->parts[i].life = c.life;
		sim->parts[i].vx = c.vx;
		canvas->Blank();
		ren->DrawParticles();
		// The rays' length: the last r whose alpha still shows white on black (2 or more).
		int reach = -1;
		if (c.mode == PMODE_SPARK)
		{
			// The strength starts at 4 * life plus the random part and loses a third per pixel.
			// Alpha 1 does not show, because 255 * 1 >> 8 is 0. From 40 the whole parts 40, 26,
			// 17, 11, 7, 5, 3 and 2 count, so reach ends at 7 with the centre as step 0. A start
			// below 2 leaves -1, meaning no pixel at all.
			for (float g = float(4 * c.life + drawn); g > 0.5f; g *= 0.6666667f)
			{
				if (int(g) >= 2)
					++reach;
			}
		}
		else
		{
			const float g = float(double(std::fabs(c.vx)) * 17.0 + drawn);
			// The count starts at 0 here because the centre has its own strength, and the first
			// ray pixel takes the undimmed start value.
			reach = 0;
			for (float m = std::min(g, 255.0f); m > 0.5f; m *= c.mode == PMODE_FLARE ? 0.8333333f : 0.990099f)
			{
				if (int(m) >= 2)
					++reach;
			}
			const int core = int(std::min(4 * g, 255.0f));
			EXPECT_EQ(int(At(300, 200) & 0xFF), core == 255 ? 255 : core * 255 >> 8) << c.mode;
		}
		Points expected;
		if (reach >= 0)
			expected.insert({ 0, 0 });
		for (int r = 1; r <= reach; ++r)
			for (auto [dx, dy] : { std::pair{ r, 0 }, { -r, 0 }, { 0, r }, { 0, -r } })
				expected.insert({ dx, dy });
		if (c.mode != PMODE_SPARK && int(std::min(float(double(std::fabs(c.vx)) * 17.0 + drawn), 255.0f)) >= 2)
			for (auto [dx, dy] : { std::pair{ 1, 1 }, { 1, -1 }, { -1, 1 }, { -1, -1 } })
				expected.insert({ dx, dy });
		// A long flare starts at 17 or more and loses about one percent per pixel, so from row 200
		// its upward ray runs off the surface.
		std::erase_if(expected, [](auto p) { return !Raster::OnSurface(300 + p.first, 200 + p.second); });
		Points seen = Offsets(300, 200);
		EXPECT_EQ(seen, expected) << "mode " << c.mode << " life " << c.life << " random part " << drawn;
		if (c.mode == PMODE_LFLARE)
		{
			EXPECT_GT(reach, 100);
		}
	}
	// Drawing advanced the renderer's own generator and nothing else's.
	const RandomGenerator shared = SharedRandom();
	sim->Clear();
	DrawOne(PT_DMND, 10, 10, PMODE_SPARK, { 255, 255, 255, 255, 0, 0, 0, 0 });
	EXPECT_EQ(SharedRandom().s0, shared.s0);
}

TEST_F(Effects, FireMapsTakeHalfThenAnEighthThenAQuarter)
{
	struct Case
	{
		int mode;
		int cell;
	};
	const int fire = 200;
	// Each fire mode shrinks the alpha left by the one before: 255 halves to 127, an eighth of
	// that is 15, a quarter of that is 3. With all three the cell goes 99, 110, then (110 * 252 +
	// 200 * 3) >> 8 = 110. A mode on its own starts from 255, hence 31 and 63.
	const int blended = (fire * 127) >> 8;
	const Case cases[] = {
		{ FIRE_BLEND, blended },
		{ FIRE_ADD, (fire * 31) >> 8 },
		{ FIRE_BLEND | FIRE_ADD, blended + ((fire * 15) >> 8) },
		{ FIRE_SPARK, (fire * 63) >> 8 },
		{ FIRE_BLEND | FIRE_ADD | FIRE_SPARK, ((blended + ((fire * 15) >> 8)) * 252 + fire * 3) >> 8 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// Fire cells outlast a drawing, so without this reset a case would blend onto the heat of
		// the last one.
		ren->ResetEffectBuffers();
		DrawOne(PT_DMND, 41, 22, c.mode, { 255, 0, 0, 0, 255, fire, fire, fire });
		EXPECT_EQ(ren->fireRed[22 / 4][41 / 4], c.cell) << c.mode;
		EXPECT_EQ(ren->fireBlue[22 / 4][41 / 4], c.cell) << c.mode;
	}
	sim->Clear();
	ren->ResetEffectBuffers();
	DrawOne(PT_DMND, 41, 22, FIRE_BLEND, { 255, 0, 0, 0, 1, fire, fire, fire });
	EXPECT_EQ(ren->fireRed[5][10], 0) << "an alpha halved to nothing writes nothing";
}

class Figures : public Effects
{
protected:
	void SetUp() override
	{
		Effects::SetUp();
		sim->elements[PT_STKM].Graphics = nullptr;
		sim->elements[PT_STKM2].Graphics = nullptr;
		sim->elements[PT_FIGH].Graphics = nullptr;
	}

	// The figure with its knees 3 below and feet 6 below its head, drawn alone.
	int DrawFigure(int type, StickmanState &state)
	{
		sim->elements[type].Graphics = &GraphicsProbe::Graphics;
		GraphicsProbe::Reset(PSPEC_STICKMAN, 0);
		// Creating the particle may rewrite its record, so what the caller set beforehand is kept
		// here and put back after Put.
		const int element = state.element, fan = state.fan, boots = state.rocketBoots, commands = state.commands;
		const int i = Put(type, 100, 100);
		state.element = element, state.fan = static_cast<unsigned char>(fan);
		state.rocketBoots = static_cast<unsigned char>(boots), state.commands = static_cast<unsigned char>(commands);
		// Four joints of four floats each, with x and y first: knee and foot of one leg, then knee
		// and foot of the other.
		const float legs[16] = { 98, 103, 0, 0, 97, 106, 0, 0, 102, 103, 0, 0, 103, 106, 0, 0 };
		std::copy(legs, legs + 16, state.legs);
		canvas->Blank();
		ren->DrawParticles();
		return i;
	}
};

TEST_F(Figures, HeadLegsAndColours)
{
	sim->stickman1.element = PT_DMND;
	DrawFigure(PT_STKM, sim->stickman1);
	const Pixel32 head = ElementColour(*sim, PT_DMND);
	for (int x = 98; x <= 102; ++x)
	{
		EXPECT_EQ(At(x, 98), head);
		EXPECT_EQ(At(x, 102), head);
	}
	EXPECT_EQ(At(101, 101), 0u) << "the head is hollow";
	EXPECT_EQ(At(97, 106), 0xFFFFFFu);
	EXPECT_EQ(At(103, 106), 0xFFFFFFu);

	sim->Clear();
	sim->stickman2.element = PT_DMND;
	sim->stickman2.fan = 1;
	DrawFigure(PT_STKM2, sim->stickman2);
	EXPECT_EQ(At(98, 98), Raster::Rgb(128, 128, 255));
	EXPECT_EQ(At(97, 106), Raster::Rgb(100, 100, 255));

	sim->Clear();
	ren->highlightType = PT_STKM2;
	DrawFigure(PT_STKM2, sim->stickman2);
	EXPECT_EQ(At(98, 98), 0xFF0000u);
	EXPECT_EQ(At(97, 106), 0xFF0000u);
}

TEST_F(Figures, FightersAreDrawnOnlyFromARecordThatExists)
{
	const float legs[16] = { 98, 103, 0, 0, 97, 106, 0, 0, 102, 103, 0, 0, 103, 106, 0, 0 };
	// tmp is the fighter's index into the records. Only 3 names the one filled in below; for the
	// others even the flat pixel must be left out, not just the figure.
	for (const int tmp : { 3, 100, -1, 1 << 30 })
	{
		sim->Clear();
		sim->fighters[3].element = PT_DMND;
		std::copy(legs, legs + 16, sim->fighters[3].legs);
		sim->elements[PT_FIGH].Graphics = &GraphicsProbe::Graphics;
		GraphicsProbe::Reset(PSPEC_STICKMAN | PMODE_FLAT, 0);
		const int i = sim->CreateParticle(-3, 100, 100, PT_FIGH, -1);
		ASSERT_GE(i, 0);
		sim->parts[i].tmp = tmp;
		canvas->Blank();
		ren->DrawParticles();
		if (tmp == 3)
		{
			EXPECT_EQ(At(100, 102), ElementColour(*sim, PT_DMND)) << "the diamond head";
			EXPECT_EQ(At(100, 100), ElementColour(*sim, PT_FIGH)) << "then its pixel";
		}
		else
			EXPECT_TRUE(Changed().empty()) << tmp;
	}
}

TEST_F(Figures, LifeLabelUnderTheCursorAndRocketBoots)
{
	struct Case
	{
		int life;
		int shift;
	};
	for (const Case c : { Case{ 5, 12 }, Case{ 42, 10 }, Case{ 150, 8 } })
	{
		sim->Clear();
		ren->cursorX = 101;
		ren->cursorY = 99;
		const int i = DrawFigure(PT_STKM, sim->stickman1);
		sim->parts[i].life = c.life;
		canvas->Blank();
		ren->DrawParticles();
		// Starting past the right edge makes a missing label fail the upper bound. Rows from 95
		// down are ignored because the head begins at row 98.
		int left = WINDOWW;
		for (auto [x, y] : Changed())
			if (y < 95)
				left = std::min(left, x);
		EXPECT_GE(left, 101 - c.shift) << c.life;
		EXPECT_LE(left, 101 - c.shift + 1) << c.life;
	}
	ren->cursorX = ren->cursorY = 0;

	sim->Clear();
	sim->stickman1.rocketBoots = 1;
	sim->stickman1.commands = 1;
	DrawFigure(PT_STKM, sim->stickman1);
	EXPECT_EQ(At(97, 106), 0x00FF00u) << "foot 0 fires with command 1";
	EXPECT_EQ(At(103, 106), 0xFF0000u);
	EXPECT_EQ(At(104, 106), Raster::Rgb((255 * 223) >> 8, 0, (255 * 223) >> 8));
	// The flags are read afresh at each draw, so the same figure is drawn again with the other
	// foot firing.
	sim->stickman1.commands = 4;
	canvas->Blank();
	ren->DrawParticles();
	EXPECT_EQ(At(103, 106), 0x00FF00u);
}

TEST_F(Effects, SoapLinksGoOnlyToLiveParticles)
{
	sim->elements[PT_SOAP].Graphics = nullptr;
	const int other = Put(PT_DMND, 120, 100);
	struct Case
	{
		int ctype;
		int tmp;
		bool line;
	};
	const int dead = other + 100;
	// A link needs both the right ctype and a live target. The last three rows try no target, an
	// unused slot and the first index past the end of the particle array.
	for (const Case c : { Case{ 3, other, true }, Case{ 1, other, false }, Case{ 3, -1, false },
			 Case{ 3, dead, false }, Case{ 3, NUM_PARTS, false } })
	{
		sim->elements[PT_SOAP].Graphics = &GraphicsProbe::Graphics;
		GraphicsProbe::Reset(EFFECT_LINES, 0);
		GraphicsProbe::keepColour = false;
		const int look[8] = { 255, 255, 255, 255, 0, 0, 0, 0 };
		std::copy(look, look + 8, GraphicsProbe::look);
		const int soap = sim->CreateParticle(-3, 100, 100, PT_SOAP, -1);
		sim->parts[soap].ctype = c.ctype;
		sim->parts[soap].tmp = c.tmp;
		sim->elements[PT_DMND].Graphics = nullptr;
		std::fill(ren->lookCache, ren->lookCache + PT_NUM, LookCacheEntry{});
		canvas->Blank();
		ren->DrawParticles();
		EXPECT_EQ(At(110, 100) == 0xFFFFFFu, c.line) << c.ctype << " " << c.tmp;
		// The link is taken off first, so the removal does not meet an index outside the array.
		sim->parts[soap].tmp = -1;
		sim->RemoveParticle(soap);
	}
}

TEST_F(Effects, OrbitDotsCircleThePortalAndSkipTheFieldEdge)
{
	// Four dots: distance 32 (2 px) at angles 0, a quarter turn and so on.
	const int quarter = int(std::lround(1.5707963 / 0.024609141870553557));
	// life packs four distances and ctype four angles, one byte per dot. A quarter turn rounds to
	// 64 steps, so the largest angle, 192, still fits.
	const unsigned life = 32u | 32u << 8 | 32u << 16 | 32u << 24;
	const unsigned ctype = 0u | unsigned(quarter) << 8 | unsigned(2 * quarter) << 16 | unsigned(3 * quarter) << 24;
	sim->elements[PT_PRTI].Graphics = &GraphicsProbe::Graphics;
	GraphicsProbe::Reset(EFFECT_GRAVIN, 0);
	GraphicsProbe::keepColour = false;
	const int look[8] = { 255, 255, 255, 255, 0, 0, 0, 0 };
	std::copy(look, look + 8, GraphicsProbe::look);
	const int i = Put(PT_PRTI, 200, 200);
	sim->parts[i].life = int(life);
	sim->parts[i].ctype = int(ctype);
	canvas->Blank();
	ren->DrawParticles();
	// Only the first dot shows the full 2 pixels. 64 steps come to slightly more than a quarter
	// turn, so the others reach about 1.9999 and truncate towards zero to 1.
	EXPECT_EQ(Offsets(200, 200), (Points{ { 2, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 } }));

	sim->Clear();
	const int edge = Put(PT_PRTI, 2, 0);
	// Zero distances put all four dots on the portal itself, in row 0.
	sim->parts[edge].life = 0;
	sim->parts[edge].ctype = 0;
	canvas->Blank();
	ren->DrawParticles();
	EXPECT_TRUE(Changed().empty()) << "row 0 holds no dots";
}
}

namespace
{
TEST_F(Effects, PortalLinksUnderTheCursorJoinTheSameChannel)
{
	sim->elements[PT_PRTO].Graphics = nullptr;
	const int in = Put(PT_PRTI, 100, 100);
	const int out = Put(PT_PRTO, 150, 100);
	const int elsewhere = Put(PT_PRTO, 100, 150);
	sim->parts[in].temp = sim->parts[out].temp = 373.15f; // channel 4
	sim->parts[elsewhere].temp = 1073.15f;
	struct Case
	{
		bool hud;
		int cursorX;
		unsigned display;
		bool linked;
	};
	// Each row after the first changes one condition: the HUD is off, the cursor is one pixel
	// beside the portal, or a display mode is set. Any of them must suppress the link.
	for (const Case c : { Case{ true, 100, 0, true }, Case{ false, 100, 0, false }, Case{ true, 101, 0, false },
			 Case{ true, 100, DISPLAY_PERS, false } })
	{
		ren->debugHud = c.hud;
		ren->cursorX = c.cursorX;
		ren->cursorY = 100;
		ren->ReplaceDisplayModes(c.display ? std::vector<unsigned>{ c.display } : std::vector<unsigned>{});
		sim->elements[PT_PRTI].Graphics = &GraphicsProbe::Graphics;
		GraphicsProbe::Reset(EFFECT_DBGLINES, 0);
		canvas->Blank();
		ren->DrawParticles();
		EXPECT_EQ(At(125, 100) == 0xC0C0C0u, c.linked) << c.hud << " " << c.cursorX << " " << c.display;
		EXPECT_EQ(At(100, 125), 0u) << "another channel is not linked";
	}
}
}

namespace
{
TEST_F(Effects, ASparkOfHugeLifeSaturatesWithoutOverflow)
{
	sim->elements[PT_DMND].Graphics = &GraphicsProbe::Graphics;
	GraphicsProbe::Reset(PMODE_SPARK, 0);
	GraphicsProbe::keepColour = false;
	const int look[8] = { 255, 1, 0, 0, 0, 0, 0, 0 };
	std::copy(look, look + 8, GraphicsProbe::look);
	const int i = Put(PT_DMND, 300, 200);
	// Four times this life is 8000000000, beyond a 32-bit int, so the strength has to be worked
	// out in floating point. After twenty steps of two thirds it is still about 2.4 million, and a
	// red of 1 needs only 65280 to reach 255.
	sim->parts[i].life = 2000000000;
	canvas->Blank();
	ren->DrawParticles();
	EXPECT_EQ(At(300, 200), 0xFF0000u);
	EXPECT_EQ(At(320, 200), 0xFF0000u) << "twenty pixels out, still saturated";
}
}
