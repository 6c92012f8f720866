/*
 * Draws the debug overlays onto the fixture's canvas and reads single pixels back, then drives the
 * particle stepper through key presses and checks it by the log and the simulation's debugIndex.
 * Some tests construct an overlay directly, while the others switch overlays on through the
 * controller's flag bits and let EndOfFrame or the key handler reach them. The simulation is
 * shared state: counts, slots and highestIndex are often written by hand before drawing and put
 * back afterwards. Stepping depends on order, since a paused tick has to count new particles
 * before the key can walk them.
 */
#include <cstring>
#include <gtest/gtest.h>
#include "game/DebugLines.h"
#include "game/DebugParts.h"
#include "game/ElementPopulationDebug.h"
#include "game/GameScreenTestSupport.h"
#include "game/ParticleDebug.h"
#include "graphics/Raster.h"
#include "simulation/FrameTestSupport.h"
#include "ui/KeyCodes.h"

namespace
{
using namespace ui::keys;

class DebugOverlaysTest : public GameScreenTest
{
protected:
	// The top byte is masked off, so comparisons look at the three colour channels alone.
	Pixel32 At(int x, int y) { return canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF; }
	int Place(int x, int y, int type) { return Sim().CreateParticle(-3, x, y, type, -1); }
	// The key as it reaches the controller from the view.
	bool PressF(bool shift = false, bool ctrl = false, bool alt = false)
	{
		// The answer is false when an overlay took the key and true when the key may go on to
		// others.
		return controller->ViewKeyPress('f', 0, false, shift, ctrl, alt);
	}
	std::string NewestLog()
	{
		const std::deque<String> lines = Model().LogLines();
		return lines.empty() ? std::string() : std::string(lines.front().EncodeUtf8());
	}
	// The element's place among the enabled ones, which is its bar's.
	int BarX(int type)
	{
		// Disabled elements get no bar, so the type number can't serve as the column. Counting the
		// enabled elements below it gives the place, and the first bar stands at x 10.
		int k = 0;
		for (int t = 0; t < type; ++t)
			k += Sim().elements[t].Enabled ? 1 : 0;
		return k + 10;
	}
	Pixel32 ColourOf(int type) { return Pixel32(Sim().elements[type].Colour) & 0xFFFFFF; }
};

// Each flag is a separate bit, so 15 must show the combined effect of 1, 2, 4 and 8. F belongs to
// bit 8 alone.
TEST_F(DebugOverlaysTest, TheFlagsChooseWhichOverlaysDrawAndTakeTheKey)
{
	struct Case
	{
		int flags;
		bool occupancy, population, takesF;
	};
	const Case cases[] = {
		{ 0, false, false, false },
		{ 1, true, false, false },
		{ 2, false, true, false },
		{ 4, false, false, false }, // no line is being drawn
		{ 8, false, false, true },
		{ 15, true, true, true },
	};
	for (const Case &c : cases)
	{
		controller->SetDebugFlags(c.flags);
		EXPECT_EQ(controller->DebugFlags(), c.flags);
		// A white canvas makes both drawing and darkening visible as a change from 0xFFFFFF, which
		// the count below relies on.
		canvas.FillRect(0, 0, WINDOWW, WINDOWH, 255, 255, 255, 255);
		controller->EndOfFrame();
		// The occupancy cross lies through the top-left pixel of an empty field.
		EXPECT_EQ(At(300, 0) == Raster::Rgb(0, 255, 120), c.occupancy) << c.flags;
		// The population panel darkens its corner.
		EXPECT_EQ((At(6, 112) & 0xFF) < 128, c.population) << c.flags;
		int lit = 0;
		for (int y = 0; y < WINDOWH; ++y)
			for (int x = 0; x < WINDOWW; ++x)
				lit += At(x, y) != 0xFFFFFF;
		EXPECT_EQ(lit > 0, c.occupancy || c.population) << c.flags;
		// The run starts unpaused so that a pause afterwards can be put down to the key.
		Model().SetPauseState(false);
		EXPECT_EQ(PressF(), !c.takesF) << c.flags;
		EXPECT_EQ(Model().IsPaused(), c.takesF) << c.flags;
		Model().SetPauseState(true);
		// A plain F asks for one frame to be run. The request is dropped here so it can't carry
		// over into the next case.
		Sim().framesToRender = 0;
	}
}

// Slot i is shown at column i % XRES and row i / XRES, and the total of 235008 is 612 times 384.
// The cross marks the highest slot in use.
TEST_F(DebugOverlaysTest, TheOccupancyMapShowsEachSlotAndTheHighestOne)
{
	DebugParts parts(&Sim());
	canvas.Blank();
	parts.DrawOverlay();
	EXPECT_EQ(parts.Text(), String("0/235008 (0.00%)"));
	EXPECT_EQ(At(0, 200), Raster::Rgb(0, 255, 120));
	EXPECT_GT(At(0, 0) >> 16, 200u) << "the red mark at slot 0";

	// The records are written directly, without a map entry, so highestIndex has to be raised by
	// hand as well.
	Sim().parts[5].type = PT_DUST;
	Sim().parts[23500].type = PT_DUST;
	Sim().highestIndex = 23500;
	canvas.Blank();
	parts.DrawOverlay();
	EXPECT_EQ(parts.Text(), String("23500/235008 (10.00%)"));
	EXPECT_NE(At(5, 0), 0u) << "a used slot is lit";
	EXPECT_EQ(At(6, 0), 0u) << "an empty one is not";
	// With 612 columns, slot 23500 lies at column 244 and row 38, because 38 * 612 = 23256 and 244
	// remain.
	const int xn = 23500 % XRES, yn = 23500 / XRES;
	EXPECT_EQ(At(xn, 300), Raster::Rgb(0, 255, 120));
	EXPECT_EQ(At(500, yn), Raster::Rgb(0, 255, 120));
	EXPECT_NE(At(xn + 1, yn) >> 16, 0u);
	// The count's box and text at the bottom left.
	bool text = false;
	for (int x = 10; x < 60; ++x)
		text = text || At(x, 366) == 0xFFFFFF;
	EXPECT_TRUE(text);
	Sim().parts[5].type = Sim().parts[23500].type = 0;
	Sim().highestIndex = 0;
}

TEST_F(DebugOverlaysTest, PopulationBarsFollowTheCountsAndMarkOnesFarAboveTheScale)
{
	ElementPopulationDebug population(&Sim());
	// The counts below are invented and match no particles on the field. Recounting is switched
	// off while they are in use and on again at the end.
	Sim().recountTypes = false;
	std::fill(std::begin(Sim().typeCounts), std::end(Sim().typeCounts), 0);
	Sim().typeCounts[PT_DUST] = 100;
	canvas.Blank();
	population.DrawOverlay();
	// A count of 100 would pull the average down, but 255 is its floor, so the scale stays at 1.
	EXPECT_FLOAT_EQ(population.MaximumAverage(), 255.0f) << "at least 255";
	const int dust = BarX(PT_DUST);
	// Scale 1: a bar of 99 pixels with its white tip above, and the colour key below.
	EXPECT_EQ(At(dust, 374), ColourOf(PT_DUST));
	EXPECT_EQ(At(dust, 275), ColourOf(PT_DUST));
	EXPECT_NE(At(dust, 274), ColourOf(PT_DUST));
	EXPECT_NE(At(dust, 273), 0u) << "the tip";
	EXPECT_EQ(At(dust, 377), ColourOf(PT_DUST));
	EXPECT_EQ(At(BarX(PT_WATR), 370), 0u) << "no particles, no bar";

	Sim().typeCounts[PT_WATR] = 100000;
	canvas.Blank();
	population.DrawOverlay();
	// The average moves 1.5% of the way towards the new maximum with each draw: 251.175 + 1500 =
	// 1751.175.
	const float average = 0.985f * 255.0f + 0.015f * 100000.0f;
	EXPECT_FLOAT_EQ(population.MaximumAverage(), average);
	const int water = BarX(PT_WATR);
	for (const int y : { 111, 113, 115, 118, 300, 374 })
		EXPECT_EQ(At(water, y), ColourOf(PT_WATR)) << y;
	// Row 116 is a gap between coloured rows, which sets the mark for an overlong bar apart from a
	// plain full column.
	EXPECT_NE(At(water, 116), ColourOf(PT_WATR));
	// The scale is now 255 / 1751.175, about 0.146, so h is int(14.56 - 0.5) = 14. The dust bar
	// shrinks from 99 to 14 and its top moves from row 275 to row 360.
	const int h = int(100.0f * (255.0f / average) - 0.5f);
	EXPECT_EQ(At(dust, 374 - h), ColourOf(PT_DUST));
	EXPECT_NE(At(dust, 373 - h), ColourOf(PT_DUST));
	Sim().recountTypes = true;
}

TEST_F(DebugOverlaysTest, GuideLinesAndLabelsShowOnlyWhileALineIsHeld)
{
	DebugLines lines(&View(), controller.get());
	controller->AssignTool(0, FindTool("DEFAULT_PT_SAND"));
	canvas.Blank();
	lines.DrawOverlay();
	int lit = 0;
	for (int i = 0; i < WINDOWW * WINDOWH; ++i)
		lit += (canvas.Buffer[i] & 0xFFFFFF) != 0;
	EXPECT_EQ(lit, 0) << "no line held";

	// Shift has to be down before the button, so that the press begins a line, which is draw mode
	// 1.
	engine.KeyPressed(KeyLeftShift, 0, false, true, false, false);
	uitest::PressAt(engine, 100, 100);
	engine.MouseMovedTo(150, 200);
	ASSERT_EQ(View().CurrentDrawMode(), 1);
	canvas.Blank();
	lines.DrawOverlay();
	// The held line runs from (100, 100) to (150, 200), so the guides are the columns 100 and 150
	// and the rows 100 and 200. Each point tested lies on just one of them.
	for (const ui::XY guide : { ui::XY(400, 100), ui::XY(100, 300), ui::XY(400, 200), ui::XY(150, 300) })
		EXPECT_NE(At(guide.x, guide.y), 0u) << guide.x << "," << guide.y;
	EXPECT_EQ(At(400, 150), 0u);
	// Pixels on the four guides are skipped, since a guide crossing the searched box would
	// otherwise pass for a label.
	const auto anyLit = [&](int x0, int y0, int x1, int y1) {
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				if (At(x, y) != 0 && x != 100 && x != 150 && y != 100 && y != 200)
					return true;
		return false;
	};
	EXPECT_TRUE(anyLit(153, 203, 190, 213)) << "the end's label right of and below it";
	EXPECT_TRUE(anyLit(40, 90, 97, 99)) << "the start's label left of and above it";
	EXPECT_TRUE(anyLit(110, 140, 140, 160) || anyLit(40, 145, 97, 160)) << "the height label";
	uitest::ReleaseAt(engine, 150, 200);
	engine.KeyReleased(KeyLeftShift, 0, false, false, false, false);
}

TEST_F(DebugOverlaysTest, TheStepperWalksTheParticlesAndSaysWhatItUpdated)
{
	controller->SetDebugFlags(ParticleDebug::Bit);
	Model().SetPauseState(false);
	// The log size is kept because a refused step must add no line, which the newest line alone
	// couldn't show.
	const std::size_t logged = Model().LogLines().size();
	EXPECT_FALSE(PressF(false, false, true));
	EXPECT_TRUE(Model().IsPaused());
	EXPECT_EQ(Model().LogLines().size(), logged) << "no particle: not even a log line";
	Model().SetPauseState(false);
	EXPECT_TRUE(PressF(false, true, false)) << "Ctrl lets the key pass";
	EXPECT_TRUE(Model().IsPaused()) << "but pauses first";

	const int a = Place(100, 100, PT_GLAS), b = Place(200, 100, PT_GLAS), c = Place(300, 100, PT_GLAS);
	// The log names particles by slot number, so the messages expected below hold only if the
	// three took slots 0, 1 and 2.
	ASSERT_EQ(std::tuple(a, b, c), std::tuple(0, 1, 2));
	controller->AdvanceFrame(); // the paused tick counts them
	for (const int i : { a, b, c })
	{
		EXPECT_FALSE(PressF(false, false, true));
		EXPECT_EQ(NewestLog(), "Updated particle #" + std::to_string(i));
		EXPECT_EQ(Sim().debugIndex, i + 1);
	}
	// After #2 the index is 3, past the last particle. This press finishes the frame and sets the
	// index back to 0.
	PressF(false, false, true);
	EXPECT_EQ(NewestLog(), "End of particles reached, updated sim");
	EXPECT_EQ(Sim().debugIndex, 0);
	PressF(false, false, true);
	EXPECT_EQ(NewestLog(), "Updated particle #0") << "a new frame from the start";

	// Shift: up to the particle under the pointer, or the rest when there is none.
	engine.MouseMovedTo(300, 100);
	// The step before left the index at 1 and the pointer is on particle 2, so both 1 and 2 are
	// updated.
	EXPECT_FALSE(PressF(true, false, false));
	EXPECT_EQ(NewestLog(), "Updated particles #1 through #2");
	EXPECT_EQ(Sim().debugIndex, 3);
	engine.MouseMovedTo(100, 100);
	PressF(true, false, false);
	EXPECT_EQ(NewestLog(), "Updated particles from #3 to end, updated sim") << "a particle already updated";
	EXPECT_EQ(Sim().debugIndex, 0);
	// One single step opens a new frame and leaves the index at 1, which is why the next message
	// starts from #1.
	PressF(false, false, true);
	engine.MouseMovedTo(50, 300);
	PressF(true, false, false);
	EXPECT_EQ(NewestLog(), "Updated particles from #1 to end, updated sim") << "an empty pixel";

	// Plain: the rest of a stepped frame, or one whole frame while staying paused.
	PressF(false, false, true);
	EXPECT_FALSE(PressF());
	EXPECT_EQ(NewestLog(), "Updated particles from #1 to end, updated sim");
	EXPECT_EQ(Sim().debugIndex, 0);
	// With no frame half done, plain F requests one frame. The first tick uses the request up, and
	// the second must not advance the count.
	const int frames = Sim().frameCount;
	EXPECT_FALSE(PressF());
	EXPECT_EQ(Sim().framesToRender, 1);
	controller->AdvanceFrame();
	controller->AdvanceFrame();
	EXPECT_EQ(Sim().frameCount, frames + 1) << "exactly one frame";
	EXPECT_TRUE(Model().IsPaused());
}

TEST_F(DebugOverlaysTest, AFrameSteppedToItsEndEqualsOnePlainFrame)
{
	std::vector<ParticleRecord> results[2];
	for (const bool stepped : { true, false })
	{
		// Each pass gets its own controller and the same seed before any particle is placed, so
		// both runs start alike and draw the same random numbers.
		MakeController();
		engine.PushWindow(&View());
		Model().SetPauseState(true);
		controller->SetDebugFlags(ParticleDebug::Bit);
		SeedGenerators();
		for (int x = 100; x < 160; ++x)
		{
			Place(x, 100, PT_SAND);
			Place(x, 110, PT_WATR);
		}
		controller->AdvanceFrame();
		if (stepped)
		{
			// The index is 0 before the first step as well as after the last, so the test has to
			// come after the press.
			do
				PressF(false, false, true);
			while (Sim().debugIndex != 0);
			EXPECT_EQ(NewestLog(), "End of particles reached, updated sim");
		}
		else
		{
			PressF();
			controller->AdvanceFrame();
		}
		// The bool serves as the index: the stepped run goes to 1 and the plain run to 0.
		results[stepped].assign(Sim().parts, Sim().parts + NUM_PARTS);
	}
	// The whole table is compared byte by byte, unused slots included, so even a float differing
	// in its last bit would fail.
	EXPECT_EQ(std::memcmp(results[0].data(), results[1].data(), sizeof(ParticleRecord) * NUM_PARTS), 0);
}
}
