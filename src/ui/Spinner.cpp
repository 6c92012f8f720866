/*
 * Advances an angle by counting steps and draws every stroke from that angle at paint time.
 */
#include "ui/Spinner.h"

#include "graphics/Canvas.h"

#include <cmath>

namespace ui
{
Spinner::Spinner(XY position, XY size) : Component(position, size)
{
}

void Spinner::Step(float)
{
	if (++TickCount == 4)
	{
		TickCount = 0;
		Angle += 0.25f;
	}
}

void Spinner::Paint(const XY &p)
{
	Canvas &g = *DrawingCanvas();
	const int cx = p.x + Size.x / 2, cy = p.y + Size.y / 2;
	const int inner = Size.x / 2, outer = Size.x / 2 + 3;
	for (int k = 0; k < 24; ++k)
	{
		// The strokes span 0 to 5.75 radians, just short of a full turn, and the grey rises with
		// them from 0 to 244.
		const float a = 0.25f * float(k);
		const double s = std::sin(double(a + Angle)), c = std::cos(double(a + Angle));
		const int grey = int(42.5f * a);
		g.DrawLine(int(cx + inner * s), int(cy + inner * c), int(cx + outer * s), int(cy + outer * c), grey, grey,
			grey, 255);
	}
}
}
