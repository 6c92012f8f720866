/*
 * Checks a progress bar by its values and by the pixels it paints. The painting tests go through
 * one helper, which fills the canvas with grey, paints the bar at a fixed place and turns one row
 * into runs of orange. Comparing runs checks position, width and number of pieces at once. The
 * sweep position is set directly for painting and advanced by Step in a test of its own.
 */
#include "UiTestHelpers.h"

#include "ui/ProgressBar.h"

#include <utility>
#include <vector>

namespace
{
constexpr Pixel32 Orange = 0xFFD820;

// The runs of orange in one row, as (offset from left, width).
std::vector<std::pair<int, int>> OrangeRuns(const uitest::EngineTest &, const Pixel32 *row, int left, int width)
{
	std::vector<std::pair<int, int>> runs;
	// A pixel joins the last run if that run ends right before it. Otherwise it opens a new one,
	// so a gap of one pixel already splits a run.
	for (int i = 0; i < width; ++i)
		if (row[left + i] == Orange)
		{
			if (!runs.empty() && runs.back().first + runs.back().second == i)
				++runs.back().second;
			else
				runs.emplace_back(i, 1);
		}
	return runs;
}

class UiProgressBarTest : public uitest::EngineTest
{
protected:
	// A bar 104 x 20 at (100, 100): its track is 100 pixels from x 102.
	std::vector<std::pair<int, int>> Painted(ui::ProgressBar &bar, int row = 105)
	{
		Fill(0x404040);
		bar.Paint(ui::XY(100, 100));
		return OrangeRuns(*this, canvas.Buffer + row * WINDOWW, 100, bar.Size.x);
	}
};

TEST(UiProgressBarValues, ProgressIsLimitedAbove100Only)
{
	ui::ProgressBar bar(ui::XY(0, 0), ui::XY(104, 20), 300, "Loading");
	EXPECT_EQ(bar.GetProgress(), 100);
	EXPECT_EQ(bar.GetStatus(), String("Loading"));
	// Negative values are kept as given, not raised to 0, since -1 selects the moving block.
	for (auto [given, kept] : { std::pair{250, 100}, {-1, -1}, {-7, -7}, {42, 42} })
	{
		bar.SetProgress(given);
		EXPECT_EQ(bar.GetProgress(), kept);
	}
	bar.SetStatus("Done");
	EXPECT_EQ(bar.GetStatus(), String("Done"));
}

TEST_F(UiProgressBarTest, FillsItsShareOfTheTrackInsideAWhiteFrame)
{
	using Runs = std::vector<std::pair<int, int>>;
	ui::ProgressBar bar(ui::XY(0, 0), ui::XY(104, 20), 0, String());
	struct Case
	{
		int progress;
		Runs runs;
	};
	// The track is 100 pixels wide, so the percentage is also the width. Unlike -1, a value of -5
	// paints no orange.
	const Case cases[] = { {100, {{2, 100}}}, {50, {{2, 50}}}, {1, {{2, 1}}}, {0, {}}, {-5, {}} };
	for (const Case &c : cases)
	{
		bar.SetProgress(c.progress);
		EXPECT_EQ(Painted(bar), c.runs) << "progress " << c.progress;
		EXPECT_EQ(Painted(bar, 102), c.runs) << "from the third row";
		EXPECT_EQ(Painted(bar, 117), c.runs) << "to the third row from the bottom";
		EXPECT_EQ(Painted(bar, 118), Runs{});
	}
	Painted(bar);
	EXPECT_EQ(At(100, 100), 0xFFFFFFu);
	EXPECT_EQ(At(203, 119), 0xFFFFFFu);
	EXPECT_EQ(At(101, 101), 0x404040u);
}

TEST_F(UiProgressBarTest, TheUnknownProgressBlockMovesAndWrapsAroundInTwoPieces)
{
	using Runs = std::vector<std::pair<int, int>>;
	ui::ProgressBar bar(ui::XY(0, 0), ui::XY(104, 20), -1, String());
	struct Case
	{
		float sweep;
		Runs runs;
	};
	// The block is 40 wide and may reach offset 102. At sweep 61 it just fits, from 63 to 102. At
	// 90 it has room for 11 pixels from 92, and the other 29 start again at offset 2.
	const Case cases[] = { {0, {{2, 40}}}, {50, {{52, 40}}}, {61, {{63, 40}}}, {90, {{2, 29}, {92, 11}}},
		{100, {{2, 39}, {102, 1}}} };
	for (const Case &c : cases)
	{
		bar.SweepPosition = c.sweep;
		EXPECT_EQ(Painted(bar), c.runs) << "sweep " << c.sweep;
	}
}

TEST(UiProgressBarValues, TheSweepAdvancesByTheTimeStepAndStartsOverPast100)
{
	ui::ProgressBar bar(ui::XY(0, 0), ui::XY(104, 20), 30, String());
	bar.Step(99.5f);
	EXPECT_FLOAT_EQ(bar.SweepPosition, 99.5f);
	bar.Step(0.5f);
	EXPECT_FLOAT_EQ(bar.SweepPosition, 100.0f);
	// Exactly 100 is kept. The next step passes it and starts at 0, not at the 0.25 left over.
	bar.Step(0.25f);
	EXPECT_FLOAT_EQ(bar.SweepPosition, 0.0f);
}

TEST_F(UiProgressBarTest, TheStatusTurnsFromWhiteToBlackAt50)
{
	ui::ProgressBar bar(ui::XY(0, 0), ui::XY(104, 20), 0, "MMMM");
	// Counts inside the frame only, since the frame is white itself and would hide whether the
	// text is.
	auto count = [&](Pixel32 colour) {
		int n = 0;
		for (int y = 101; y < 119; ++y)
			for (int x = 101; x < 203; ++x)
				n += At(x, y) == colour;
		return n;
	};
	// With -1 the text is white as for low progress; the sweep is set to 0 so that the block
	// stands still.
	for (auto [progress, white] : { std::pair{49, true}, {50, false}, {-1, true}, {100, false} })
	{
		bar.SetProgress(progress);
		bar.SweepPosition = 0;
		Painted(bar);
		EXPECT_EQ(count(0xFFFFFF) > 0, white) << progress;
		EXPECT_EQ(count(0x000000) > 0, !white) << progress;
	}
}
}
