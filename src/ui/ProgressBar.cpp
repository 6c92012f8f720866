/*
 * Draws a bar that is filled by percentage or, at -1, swept by a moving block. Step() advances the
 * sweep and Paint() hands it to the shared track painter inside a 2-pixel margin.
 */
#include "ui/ProgressBar.h"

#include "graphics/Canvas.h"
#include "ui/Palette.h"
#include "ui/private/ProgressTrack.h"

#include <algorithm>

namespace ui
{
void PaintProgressTrack(Canvas &canvas, int x, int y, int trackWidth, int height, int progress, float sweep)
{
	const Colour fill = Palette::Orange;
	const auto paint = [&](int left, int width) {
		canvas.FillRect(left, y, width, height, fill.Red, fill.Green, fill.Blue, 255);
	};
	if (progress == -1)
	{
		const float length = float(trackWidth);
		const float offset = 0.01f * sweep * length;
		int width = 40, rest = 0;
		// The block is 40 wide and wraps round. On a track of 200 with the sweep at 90 the offset
		// is 180, so 21 are drawn from there and the other 19 at the left end.
		if (39 + offset > length)
		{
			width = int(length + 1 - offset);
			rest = 40 - width;
		}
		paint(int(float(x) + offset), width);
		if (rest != 0)
			paint(x, rest);
	}
	else if (progress > 0)
	{
		const float share = std::min(progress, 100) * 0.01f;
		// A track of 96 at 50 percent fills 48. The upper bound is kept at 0 or more because
		// std::clamp needs its bounds in order, even for a bar too small to hold a track.
		const float width = std::clamp(share * float(trackWidth), 0.0f, float(std::max(trackWidth, 0)));
		paint(x, int(width));
	}
}

ProgressBar::ProgressBar(XY position, XY size, int progress, String status)
	: Component(position, size), Progress(std::min(progress, 100)), Status(std::move(status))
{
}

void ProgressBar::Step(float dt)
{
	SweepPosition += dt;
	if (SweepPosition > 100)
		SweepPosition = 0;
}

void ProgressBar::Paint(const XY &p)
{
	Canvas &g = *DrawingCanvas();
	const int w = Size.x, h = Size.y;
	g.DrawRect(p.x, p.y, w, h, 255, 255, 255, 255);
	PaintProgressTrack(g, p.x + 2, p.y + 2, w - 4, h - 4, Progress, SweepPosition);
	// From 50 on the fill reaches the middle, where the text is centred, so the text turns black.
	const int shade = Progress > 49 ? 0 : 255;
	g.DrawText(p.x + (w - Canvas::TextWidth(Status)) / 2, p.y + (h - 8) / 2, Status, shade, shade, shade, 255);
}

void ProgressBar::SetProgress(int progress)
{
	// Only the top is limited, so -1 passes through and selects the sweep.
	Progress = std::min(progress, 100);
}

int ProgressBar::GetProgress()
{
	return Progress;
}

void ProgressBar::SetStatus(String status)
{
	Status = std::move(status);
}

String ProgressBar::GetStatus()
{
	return Status;
}
}
