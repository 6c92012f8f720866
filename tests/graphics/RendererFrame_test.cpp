/*
 * Checks whole frames and the overlay steps of the renderer against colours worked out in integer
 * arithmetic. A test sets up cells, particles, signs or renderer switches, blanks or fills the
 * canvas, runs either the full pass or a single draw method, and reads the surface back through At
 * and Changed. Cells are four pixels wide, so cell [7][9] is checked from pixel (36, 28). Switches
 * and simulation values last between renders within a test, so later checks build on what earlier
 * steps left set.
 */
#include <climits>
#include <cmath>
#include <vector>
#include "RendererTestSupport.h"
#include "core/MathHelpers.h"
#include "simulation/GravityGrid.h"

namespace
{
class Frame : public RendererTest
{
protected:
	void SetUp() override
	{
		RendererTest::SetUp();
		// The gravity zone overlay paints cells with a nonzero mask, so every cell is closed first
		// and only those a test opens can change the canvas.
		std::fill(&sim->gravityGrid->mask[0][0], &sim->gravityGrid->mask[0][0] + XCELLS * YCELLS, 0u);
	}

	void Render()
	{
		canvas->Blank();
		ren->RenderSimulation();
	}
};

TEST_F(Frame, StepsAreLaidInOrder)
{
	ren->EnableDisplayMode(DISPLAY_AIRP);
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
			sim->pressure[cy][cx] = 8.0f;
	sim->walls[5][5] = WL_WALL;
	sim->elements[PT_DMND].Graphics = nullptr;
	Put(PT_DMND, 22, 22);
	ren->fireGreen[20][20] = 100;
	sim->signs.emplace_back(String(U"A"), 300, 300, Sign::Left);
	Render();
	EXPECT_EQ(At(100, 100), 0xFF0000u) << "air";
	EXPECT_EQ(At(21, 21), sim->wallKinds[WL_WALL].colour) << "walls over the air";
	EXPECT_EQ(At(22, 22), ElementColour(*sim, PT_DMND)) << "particles over the walls";
	EXPECT_GE(At(81, 81) >> 16 & 0xFF, 0xFEu) << "fire over the air";
	EXPECT_NE(At(81, 81) >> 8 & 0xFF, 0u) << "fire adds";
	EXPECT_EQ(At(302, 284), 0u) << "signs over the rest";
}

TEST_F(Frame, AirDisplays)
{
	struct Case
	{
		unsigned mode;
		float vx, vy, p, h;
		Pixel32 colour;
	};
	// Scales a value to a byte with m as full scale. The cases pass magnitudes: the sign of a
	// velocity does not alter the colour, while that of a pressure picks red or blue.
	auto s = [](float v, float m) { return ScaleToByte(v, 0.0f, m); };
	const Pixel32 hot = HeatColours()[HeatIndex(500.0f)];
	const Case cases[] = {
		{ DISPLAY_AIRP, 0, 0, 4, 0, Raster::Rgb(s(4, 8), 0, 0) },
		{ DISPLAY_AIRP, 0, 0, -2, 0, Raster::Rgb(0, 0, s(2, 8)) },
		{ DISPLAY_AIRV, -3, 5, 1, 0, Raster::Rgb(s(3, 8), s(1, 8), s(5, 8)) },
		{ DISPLAY_AIRH, 0, 0, 0, 500,
			Raster::Rgb(int(float(hot >> 16 & 0xFF) * 0.7f), int(float(hot >> 8 & 0xFF) * 0.7f), int(float(hot & 0xFF) * 0.7f)) },
		{ DISPLAY_AIRC, 6, -4, -3, 0,
			Raster::Rgb(s(6, 24) + s(4, 20), s(6, 20) + s(4, 24), std::min(255, s(6, 24) + s(4, 20) + s(3, 16))) },
		{ DISPLAY_AIRC, 30, 30, 30, 0, Raster::Rgb(255, 255, 255) },
	};
	sim->ambientHeat = 1;
	for (const Case &c : cases)
	{
		ren->ReplaceDisplayModes({ c.mode });
		sim->velocityX[7][9] = c.vx;
		sim->velocityY[7][9] = c.vy;
		sim->pressure[7][9] = c.p;
		sim->ambientHeatMap[7][9] = c.h;
		Render();
		for (int r = 0; r < 4; ++r)
			for (int k = 0; k < 4; ++k)
				ASSERT_EQ(At(36 + k, 28 + r), c.colour) << "mode " << c.mode << " p " << c.p;
	}
	// The values of the last case are still set, so the cell was white; with a type highlighted
	// the air is dimmed to a tenth, 255 / 10 = 25.
	ren->highlightType = PT_DMND;
	Render();
	EXPECT_EQ(At(36, 28), Raster::Rgb(25, 25, 25));
	ren->highlightType = 0;

	sim->pressure[7][9] = 4;
	// Replacing the list allows two air displays at once, which enabling them one by one does not,
	// so their precedence can be tested.
	ren->ReplaceDisplayModes({ DISPLAY_AIRV, DISPLAY_AIRP });
	Render();
	EXPECT_EQ(At(36, 28), Raster::Rgb(s(4, 8), 0, 0)) << "pressure wins";

	// The velocities of 30 are still there, so black shows that the heat display does not fall
	// back to the velocity one.
	sim->ambientHeat = 0;
	ren->ReplaceDisplayModes({ DISPLAY_AIRH, DISPLAY_AIRV });
	Render();
	EXPECT_EQ(At(36, 28), 0u) << "no ambient heat, no air display at all";
}

TEST_F(Frame, GravityFieldLinesPointAgainstTheForce)
{
	ren->gravityFieldShown = true;
	// Cell [10][10] starts at pixel (40, 40). A force to the right draws its four pixels to the
	// left, the nearest being white at weight 40: 10200 >> 8 = 39.
	sim->forceX[10][10] = 2.0f;
	Render();
	const int a = (255 * 40) >> 8;
	EXPECT_EQ(Changed(), (Points{ { 39, 40 }, { 38, 40 }, { 37, 40 }, { 36, 40 } }));
	EXPECT_EQ(At(39, 40), Raster::Rgb(a, a, a));
	sim->forceX[10][10] = 1e30f;
	sim->forceY[10][10] = NAN;
	Render();
}

TEST_F(Frame, FireStampsItsKernelAndDecays)
{
	Modes({ unsigned(RENDER_FIRE) });
	ren->fireRed[0][0] = 200;
	ren->fireGreen[10][10] = 4;
	canvas->Blank();
	ren->DrawFire();
	// The 12 by 12 kernel starts four pixels up and left of its cell, so for cell [0][0] only
	// entries 4 to 11 reach the surface. With 141 at [4][4], as at intensity one, the red is 200 *
	// 141 >> 8 = 110.
	EXPECT_EQ(At(0, 0), Raster::Rgb((200 * ren->fireKernel[4][4]) >> 8, 0, 0)) << "the kernel's part at x, y >= 0";
	EXPECT_EQ(At(7, 7), Raster::Rgb((200 * ren->fireKernel[11][11]) >> 8, 0, 0));
	// A cell counts eight times in its own sum, which is divided by 16 and then loses 4: 1600 >> 4
	// is 100, leaving 96.
	EXPECT_EQ(ren->fireRed[0][0], (8 * 200 >> 4) - 4);
	EXPECT_EQ(ren->fireGreen[10][10], 0) << "8 x 4 = 32 < 64";
	// The map is updated in place, so the neighbour gets (96 >> 4) - 4 = 2; from the old 200 it
	// would get 8.
	EXPECT_EQ(ren->fireRed[0][1], (((8 * 200 >> 4) - 4) >> 4) - 4) << "the right neighbour reads the decayed cell";

	Modes({ RENDER_BASC });
	ren->fireRed[30][30] = 200;
	canvas->Blank();
	ren->DrawFire();
	EXPECT_TRUE(Changed().empty()) << "no fire mode, no fire pass";
}

TEST_F(Frame, EmpFlashIsCappedAtForty)
{
	Fill(0x102030);
	sim->empFlash = 40;
	ren->DrawEmpFlash();
	const Pixel32 forty = At(100, 100);
	Fill(0x102030);
	sim->empFlash = 100;
	ren->DrawEmpFlash();
	EXPECT_EQ(At(100, 100), forty);
	// The product 92.7 is cut to 92, so red becomes (100 * 92 + 16 * 163) >> 8 = 46.
	const int alpha = int(40 * 2.318181818181818);
	EXPECT_EQ(forty, Raster::Rgb((100 * alpha + 0x10 * (255 - alpha)) >> 8, (160 * alpha + 0x20 * (255 - alpha)) >> 8,
						 (255 * alpha + 0x30 * (255 - alpha)) >> 8));
	EXPECT_EQ(At(612, 0), 0x102030u) << "the field only";
	Modes({ RENDER_NONE });
	Fill(0x102030);
	ren->DrawEmpFlash();
	EXPECT_EQ(At(100, 100), 0x102030u) << "no effect mode, no flash";
}

TEST_F(Frame, GravityZonesShowTheOpenCells)
{
	ren->gravityZonesShown = true;
	sim->gravityGrid->mask[2][3] = 0xFFFFFFFF;
	Render();
	EXPECT_EQ(At(12, 8), Raster::Rgb((255 * 120) >> 8, (200 * 120) >> 8, 0));
	EXPECT_EQ(At(13, 8), Raster::Rgb((32 * 120) >> 8, (32 * 120) >> 8, (32 * 120) >> 8));
	EXPECT_EQ(Changed().size(), 16u);
}

TEST_F(Frame, SignsDrawBoxTextColourByLinkAndPointer)
{
	struct Case
	{
		const char32_t *text;
		Pixel32 textColour;
	};
	for (const Case c : { Case{ U"Plain", 0xFFFFFF }, Case{ U"{b|Button}", Raster::Rgb(211, 211, 40) },
			 Case{ U"{c:123|Save}", Raster::Rgb(0, 191, 255) }, Case{ U"{t:9|Thread}", Raster::Rgb(0, 191, 255) } })
	{
		sim->signs.assign(1, Sign(String(c.text), 200, 100, Sign::Left));
		Render();
		const String shown = sim->signs[0].DisplayText(sim.get());
		// The box is 14 rows high with its top 18 above the sign's point, so it spans y 82 to 96.
		// Its width follows the displayed text, not the markup.
		const int w = Canvas::TextWidth(shown) + 5;
		EXPECT_EQ(At(200, 82), 0xC0C0C0u) << "top left corner";
		EXPECT_EQ(At(200 + w, 82 + 14), 0xC0C0C0u) << "bottom right corner";
		EXPECT_EQ(At(200 + w + 1, 82), 0u);
		bool textSeen = false;
		for (auto [x, y] : Changed())
			textSeen |= At(x, y) == c.textColour && y > 82 && y < 96;
		EXPECT_TRUE(textSeen) << "text colour for " << shown.size();
		// Left justified: the pointer runs up and right from the sign's point.
		for (int k = 0; k < 4; ++k)
			EXPECT_EQ(At(200 + k, 100 - k), 0xC0C0C0u);
	}
	// Above this point the box would begin at 10 - 18 = -8, so it is drawn from y = 14 instead.
	sim->signs.assign(1, Sign(String(U"Low"), 100, 10, Sign::Right));
	Render();
	EXPECT_EQ(At(100, 14), 0xC0C0C0u) << "a sign near the top has its box below the point";
	for (int k = 0; k < 4; ++k)
		EXPECT_EQ(At(100 - k, 10 + k), 0xC0C0C0u) << "and its pointer going down";
	sim->signs.assign(1, Sign(String(U"Edge"), 625, 420, Sign::Middle));
	Render();
	sim->signs.assign(1, Sign(String(U""), 100, 100, Sign::Left));
	Render();
	EXPECT_TRUE(Changed().empty());
}

TEST_F(Frame, PersistentTrailFadesAndLeavesSignsAndFireOut)
{
	ren->EnableDisplayMode(DISPLAY_PERS);
	sim->elements[PT_DMND].Graphics = nullptr;
	const int i = Put(PT_DMND, 50, 50);
	sim->signs.emplace_back(String(U"S"), 300, 300, Sign::Left);
	Render();
	const Pixel32 own = ElementColour(*sim, PT_DMND);
	auto faded = [](Pixel32 p, int by) {
		int c[3] = { int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF) };
		for (int &v : c)
			v = std::max(0, v - by);
		return Raster::Rgb(c[0], c[1], c[2]);
	};
	// Moves the record alone; the particle pass goes by the position stored there, so the pixel at
	// x = 50 is now pure trail.
	sim->parts[i].x = 60;
	Render();
	EXPECT_EQ(At(50, 50), faded(own, 1));
	EXPECT_EQ(At(60, 50), own);
	Render();
	EXPECT_EQ(At(50, 50), faded(own, 2));
	EXPECT_EQ(ren->persistentFrame[std::size_t(300 - 18 + 1) * WINDOWW + 301], 0u) << "the sign is not kept";
}

TEST_F(Frame, WarpLensAddsTheFieldOverWhatTheCallerDrew)
{
	ren->ReplaceDisplayModes({ DISPLAY_WARP });
	sim->elements[PT_DMND].Graphics = nullptr;
	Put(PT_DMND, 50, 50);
	// A surface that is not black shows that the pass adds its field to the caller's pixels,
	// channel by channel and capped at 255.
	Fill(0x010101);
	ren->RenderSimulation();
	const Pixel32 own = ElementColour(*sim, PT_DMND);
	EXPECT_EQ(At(50, 50), Raster::Rgb(std::min(255, int(own >> 16 & 0xFF) + 1), std::min(255, int(own >> 8 & 0xFF) + 1),
							  std::min(255, int(own & 0xFF) + 1)));
	EXPECT_EQ(At(10, 10), 0x010101u);
	EXPECT_EQ(At(620, 10), 0x010101u) << "the tool column keeps what the caller drew";
	EXPECT_EQ(ren->frame, canvas->Buffer);

	// A force shifts the channels by different amounts: red least.
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
			sim->forceX[cy][cx] = 8.0f;
	Fill(0);
	ren->RenderSimulation();
	EXPECT_EQ(At(56, 50) >> 16 & 0xFF, own >> 16 & 0xFF);
	EXPECT_EQ(At(58, 50) & 0xFF, own & 0xFF);
}

TEST_F(Frame, ZoomWindowMagnifiesAndIsClipped)
{
	for (int y = 0; y < FIELDH; ++y)
		for (int x = 0; x < FIELDW; ++x)
			canvas->Buffer[y * WINDOWW + x] = Pixel32(x << 8 | y);
	ren->zoomOn = true;
	ren->zoomSourceX = 100;
	ren->zoomSourceY = 100;
	ren->zoomSourceSize = 4;
	ren->zoomFactor = 8;
	ren->zoomTargetX = 10;
	ren->zoomTargetY = 10;
	ren->DrawZoomWindow();
	EXPECT_EQ(At(10, 10), Pixel32(100 << 8 | 100));
	// A factor of 8 gives blocks of 7 pixels and a black line: 10 to 16 show source column 100,
	// and 18 + 8 = 26 falls in the third block, column 102.
	EXPECT_EQ(At(16, 16), Pixel32(100 << 8 | 100));
	EXPECT_EQ(At(17, 10), 0u) << "the grid line";
	EXPECT_EQ(At(18 + 8, 10), Pixel32(102 << 8 | 100));
	EXPECT_EQ(At(8, 8), 0xC0C0C0u);
	EXPECT_EQ(At(9, 9), 0u);

	ren->zoomFactor = 1;
	ren->DrawZoomWindow();
	EXPECT_EQ(At(10, 10), 0u) << "factor 1: empty blocks, the window stays black";

	// Scripts can set anything: nothing is read or written off the field and surface.
	struct Case
	{
		int sx, sy, size, factor, tx, ty;
	};
	for (const Case c : { Case{ -50, -50, 64, 8, 600, 400 }, Case{ 600, 380, 32, 8, -100, -100 },
			 Case{ 0, 0, 1 << 20, 1 << 20, 0, 0 }, Case{ 10, 10, -5, -3, 10, 10 },
			 Case{ 1 << 30, -(1 << 30), 32, 8, -(1 << 30), 1 << 30 } })
	{
		ren->zoomSourceX = c.sx;
		ren->zoomSourceY = c.sy;
		ren->zoomSourceSize = c.size;
		ren->zoomFactor = c.factor;
		ren->zoomTargetX = c.tx;
		ren->zoomTargetY = c.ty;
		ren->DrawZoomWindow();
	}
}

TEST_F(Frame, ZoomSourceSizeOutOfRangeDrawsAsItsClampedValue)
{
	auto draw = [this](int size) {
		for (int y = 0; y < WINDOWH; ++y)
			for (int x = 0; x < WINDOWW; ++x)
				canvas->Buffer[y * WINDOWW + x] = Pixel32(x << 8 | y);
		ren->zoomOn = true;
		ren->zoomSourceX = 5;
		ren->zoomSourceY = 7;
		ren->zoomSourceSize = size;
		// Unmagnified, the window is as wide as the source and its right edge on the surface.
		ren->zoomFactor = 1;
		ren->zoomTargetX = 10;
		ren->zoomTargetY = 10;
		ren->DrawZoomWindow();
		// Returned as a copy, because the next draw overwrites the surface.
		return std::vector<Pixel32>(canvas->Buffer, canvas->Buffer + WINDOWW * WINDOWH);
	};
	const std::pair<int, int> cases[] = { { 1 << 20, FIELDW }, { FIELDW + 1, FIELDW }, { -5, 0 }, { INT_MIN, 0 } };
	for (const auto &[size, clamped] : cases)
		EXPECT_TRUE(draw(size) == draw(clamped)) << size;
	EXPECT_FALSE(draw(FIELDW) == draw(FIELDW - 1)) << "the field's whole width is a size of its own";
}

TEST_F(Frame, DecorationFloodFillsByTheFrameTheRendererDrew)
{
	sim->elements[PT_DMND].Graphics = nullptr;
	sim->elements[PT_WATR].Graphics = nullptr;
	for (int x = 10; x < 30; ++x)
		Put(x == 20 ? PT_WATR : PT_DMND, float(x), 10);
	// The fill compares colours in the last drawn frame, so the row has to be rendered first; the
	// water at x = 20 is the barrier.
	Render();
	const Pixel32 own = ElementColour(*sim, PT_DMND);
	sim->FloodFillDecoration(ren->Handle(), 10, 10, 255, 0, 0, 255, int(own >> 16 & 0xFF), int(own >> 8 & 0xFF),
		int(own & 0xFF));
	EXPECT_NE(sim->parts[ID(sim->pmap[10][12])].dcolour, 0u);
	EXPECT_EQ(sim->parts[ID(sim->pmap[10][26])].dcolour, 0u) << "beyond what looked different on screen";
}
}
