/*
 * Checks how ui::Slider turns a pointer position into a whole step, and how it draws the handle
 * and the colour track. The fixture puts a slider of 10 steps, 106 pixels wide, into a window and
 * feeds presses, moves and releases through the engine, while the recording action notes each
 * announced value. The plain tests call the slider directly for clamping and extreme sizes. The
 * paint tests fill the surface, call Paint and read pixels back.
 */
#include "UiTestHelpers.h"

#include "ui/Slider.h"
#include "ui/SliderAction.h"

#include <climits>
#include <vector>

namespace
{
class RecordingSliderAction : public ui::SliderAction
{
public:
	std::vector<int> &seen;
	explicit RecordingSliderAction(std::vector<int> &seen) : seen(seen) {}
	void ValueChanged(ui::Slider *sender) override { seen.push_back(sender->CurrentValue()); }
};

// The slider's left edge lies at surface x 110, its top at y 110.
class UiSliderTest : public uitest::EngineTest
{
protected:
	ui::Window *window = nullptr;
	ui::Slider *slider = nullptr;
	std::vector<int> changes;

	void SetUp() override
	{
		EngineTest::SetUp();
		window = Own(new ui::Window(ui::XY(100, 100), ui::XY(300, 100)));
		slider = new ui::Slider(ui::XY(10, 10), ui::XY(106, 16), 10);
		slider->Action = new RecordingSliderAction(changes);
		window->AddComponent(slider);
		Show(window);
	}

	void PressOn(int localX) { Press(110 + localX, 115); }
	void DragTo(int localX) { MoveTo(110 + localX, 115); }
	void ReleaseAt(int localX) { Release(110 + localX, 115); }
};

TEST_F(UiSliderTest, APressSetsTheValueFromItsPlaceAndOnlyAChangeIsAnnounced)
{
	struct Case
	{
		int x, value;
	};
	// The ends take 6 pixels, which leaves a track of 100, and the expected values follow (x - 3)
	// * 10 / 100, cut to a whole step and pinned to 0 to 10: 60 gives 5.7 and so 5. Repeated
	// values add nothing, so the action hears 5, 0, 10, 5.
	const Case cases[] = { {53, 5}, {3, 0}, {-20, 0}, {104, 10}, {105, 10}, {60, 5}, {57, 5} };
	std::vector<int> expected;
	int last = 0;
	for (const Case &c : cases)
	{
		PressOn(c.x);
		ReleaseAt(c.x);
		EXPECT_EQ(slider->CurrentValue(), c.value) << "press at " << c.x;
		if (c.value != last)
			expected.push_back(c.value);
		last = c.value;
	}
	EXPECT_EQ(changes, expected);
}

TEST_F(UiSliderTest, DraggingPastEitherEndPinsTheValueUntilTheRelease)
{
	PressOn(53);
	DragTo(400);
	EXPECT_EQ(slider->CurrentValue(), 10);
	DragTo(-300);
	EXPECT_EQ(slider->CurrentValue(), 0);
	DragTo(33);
	EXPECT_EQ(slider->CurrentValue(), 3);
	Release(110 + 33, 300); // off the slider, yet the drag ends
	// This move would give 10 if the drag were still on.
	DragTo(104);
	EXPECT_EQ(slider->CurrentValue(), 3);
	EXPECT_EQ(changes, (std::vector<int>{ 5, 10, 0, 3 }));
}

TEST(UiSliderValues, ValueAndStepCountStayInRangeWithoutTellingTheAction)
{
	std::vector<int> changes;
	ui::Slider slider(ui::XY(0, 0), ui::XY(106, 16), 10);
	slider.Action = new RecordingSliderAction(changes);
	slider.ChangeValue(12);
	EXPECT_EQ(slider.CurrentValue(), 10);
	slider.ChangeValue(-3);
	EXPECT_EQ(slider.CurrentValue(), 0);
	slider.ChangeValue(8);
	// The value is 8 at this point, so a lower step count has to pull it down to 6.
	slider.ChangeStepCount(6);
	EXPECT_EQ(slider.StepCount(), 6);
	EXPECT_EQ(slider.CurrentValue(), 6);
	slider.ChangeStepCount(-5);
	EXPECT_EQ(slider.StepCount(), 0);
	EXPECT_EQ(slider.CurrentValue(), 0);
	for (int x : { 0, 3, 53, 104, 500 })
	{
		slider.UpdateValueFromX(x);
		EXPECT_EQ(slider.CurrentValue(), 0) << "no steps, press at " << x;
	}
	EXPECT_TRUE(changes.empty());
}

TEST(UiSliderValues, NarrowSlidersAndHugeStepCountsGiveValuesInRange)
{
	// Widths around the 6 pixels of the ends divide by zero or by a negative track.
	for (int width : { 0, 1, 5, 6, 7, 8 })
		for (int steps : { 0, 1, 10, INT_MAX })
			for (int x : { -10, 0, 3, 4, 5, 6, 7, 100 })
			{
				ui::Slider slider(ui::XY(0, 0), ui::XY(width, 10), steps);
				slider.UpdateValueFromX(x);
				EXPECT_GE(slider.CurrentValue(), 0) << width << " " << steps << " " << x;
				EXPECT_LE(slider.CurrentValue(), steps) << width << " " << steps << " " << x;
				// The allowed range turns negative below 6 pixels: width 0 permits -6 to 0, width
				// 8 permits 0 to 2.
				EXPECT_GE(slider.HandleOffset(), std::min(0, width - 6));
				EXPECT_LE(slider.HandleOffset(), std::max(0, width - 6));
			}
	ui::Slider huge(ui::XY(0, 0), ui::XY(106, 16), INT_MAX);
	huge.UpdateValueFromX(104);
	// Needs exact arithmetic: a single-precision float rounds INT_MAX up to 2147483648, which no
	// longer fits in an int.
	EXPECT_EQ(huge.CurrentValue(), INT_MAX);
	EXPECT_EQ(huge.HandleOffset(), 100);
}

TEST_F(UiSliderTest, TheHandleSitsAtItsShareOfTheTrackAndAtTheLeftWithoutSteps)
{
	const Pixel32 rim = 0xC8C8C8, body = 0x141414, track = 0xFFFFFF;
	struct Case
	{
		int steps, value, handle;
	};
	// The offset is the value's share of the 100 pixel track, cut to whole pixels, so 1 of 3 gives
	// 33.
	for (const Case &c : { Case{10, 5, 50}, Case{10, 10, 100}, Case{10, 0, 0}, Case{0, 0, 0}, Case{3, 1, 33} })
	{
		// The step count goes first, as ChangeValue clamps to the count in force. Coming from the
		// case with 0 steps, value 1 of 3 would otherwise end up as 0.
		slider->ChangeStepCount(c.steps);
		slider->ChangeValue(c.value);
		Fill(0);
		slider->Paint(ui::XY(110, 110));
		EXPECT_EQ(At(110 + c.handle + 1, 111), rim) << c.steps << " " << c.value;
		EXPECT_EQ(At(110 + c.handle + 4, 124), rim);
		EXPECT_EQ(At(110 + c.handle + 2, 112), body);
		EXPECT_EQ(At(110 + c.handle + 3, 123), body);
		EXPECT_EQ(At(110 + c.handle + 5, 111), 0u) << "4 pixels wide";
	}
	// At 0 the handle covers columns 111 to 114, clear of the track points read below.
	slider->ChangeValue(0);
	Fill(0);
	slider->Paint(ui::XY(110, 110));
	// The track's rectangle runs from (113, 113) to (212, 122).
	EXPECT_EQ(At(163, 113), track);
	EXPECT_EQ(At(163, 122), track);
	EXPECT_EQ(At(212, 118), track);
	EXPECT_EQ(At(213, 118), 0u);
}

TEST_F(UiSliderTest, TheColourTrackRepeatsOneGradientInEveryRow)
{
	ui::Slider wide(ui::XY(0, 0), ui::XY(60, 20), 4);
	wide.SetColour(ui::Colour(255, 0, 0), ui::Colour(0, 0, 255));
	ASSERT_TRUE(wide.Gradient);
	EXPECT_EQ(wide.ColourLeft, ui::Colour(255, 0, 0));
	EXPECT_EQ(wide.ColourRight, ui::Colour(0, 0, 255));
	Fill(0x123456);
	wide.Paint(ui::XY(100, 100));
	// Rows 3 to 12 and columns 3 to 52 of the table, drawn 2 pixels further right and down.
	for (int row = 3; row < 13; ++row)
	{
		EXPECT_EQ(At(105, 100 + row + 2), 0xFF0000u) << "row " << row;
		const Pixel32 last = At(100 + 52 + 2, 100 + row + 2);
		// The last column comes close to pure blue without having to reach it, so the check leaves
		// some room in both channels.
		EXPECT_GT(last & 0xFF, 230u);
		EXPECT_LT(last >> 16, 25u);
		EXPECT_EQ(At(100 + 53 + 2, 100 + row + 2), 0x123456u) << "one entry per column, 53 of them";
	}
	EXPECT_EQ(At(106, 100 + 15 + 2), 0x123456u) << "the last row is 12";
	const Pixel32 middle = At(100 + 28 + 2, 108);
	EXPECT_GT(middle >> 16, 100u);
	EXPECT_GT(middle & 0xFF, 100u);

	ui::Slider low(ui::XY(0, 0), ui::XY(60, 10), 4);
	low.SetColour(ui::Colour(255, 0, 0), ui::Colour(0, 0, 255));
	Fill(0x123456);
	low.Paint(ui::XY(100, 100));
	EXPECT_EQ(At(108, 105), 0x123456u) << "10 pixels high shows no gradient";
}
}
