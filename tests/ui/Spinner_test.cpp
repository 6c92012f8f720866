/*
 * Checks that ui::Spinner advances by counting calls to Step, not by the time passed to it, and
 * that its painted strokes turn with the angle.
 */
#include "UiTestHelpers.h"

#include "ui/Spinner.h"

#include <cmath>

namespace
{
TEST(UiSpinner, TurnsAQuarterRadianEveryFourthFrameWhateverTheTimeStep)
{
	struct Case
	{
		int frames;
		float angle;
		int ticks;
	};
	for (const Case &c : { Case{0, 0, 0}, Case{3, 0, 3}, Case{4, 0.25f, 0}, Case{7, 0.25f, 3}, Case{8, 0.5f, 0},
			 Case{100, 6.25f, 0} })
	{
		ui::Spinner spinner(ui::XY(0, 0), ui::XY(20, 20));
		// Mixes long and short time steps, which must make no difference; 100 frames give 25 turns
		// of 0.25, so 6.25.
		for (int i = 0; i < c.frames; ++i)
			spinner.Step(i % 2 ? 0.1f : 7.0f);
		EXPECT_FLOAT_EQ(spinner.Angle, c.angle) << c.frames << " frames";
		EXPECT_EQ(spinner.TickCount, c.ticks) << c.frames << " frames";
	}
}

class UiSpinnerPaint : public uitest::EngineTest
{
};

TEST_F(UiSpinnerPaint, StrokesFadeFromBlackToLightGreyAndTurnWithTheAngle)
{
	ui::Spinner spinner(ui::XY(0, 0), ui::XY(20, 20));
	for (int turn = 0; turn < 2; ++turn)
	{
		Fill(0x808080);
		spinner.Paint(ui::XY(100, 100));
		// The outer ends of the first (black) and the last (grey 244) stroke.
		for (int k : { 0, 23 })
		{
			const double a = 0.25 * k + spinner.Angle;
			const int x = int(110 + 13 * std::sin(a)), y = int(110 + 13 * std::cos(a));
			// Stroke 23 gives 42.5 * 0.25 * 23 = 244.375, cut to 244; stroke 0 gives black.
			const Pixel32 grey = Pixel32(int(42.5f * 0.25f * k));
			EXPECT_EQ(At(x, y), grey << 16 | grey << 8 | grey) << "stroke " << k << " after " << turn << " turns";
		}
		EXPECT_EQ(At(110, 110), 0x808080u) << "the middle stays clear";
		for (int i = 0; i < 4; ++i)
			spinner.Step(1);
	}
}
}
