#include "ui/Slider.h"

#include "graphics/Canvas.h"
#include "ui/SliderAction.h"

#include <algorithm>

namespace ui
{
namespace
{
Pixel32 Packed(Colour colour)
{
	return (Pixel32(colour.Red) << 16) | (Pixel32(colour.Green) << 8) | Pixel32(colour.Blue);
}
}

Slider::Slider(XY position, XY size, int steps) : Component(position, size), Steps(steps)
{
}

Slider::~Slider()
{
	delete Action;
}

void Slider::ChangeValue(int value)
{
	Value = std::clamp(value, 0, std::max(Steps, 0));
}

void Slider::ChangeStepCount(int steps)
{
	steps = std::max(steps, 0);
	if (steps < Value)
		Value = steps;
	Steps = steps;
}

void Slider::SetColour(Colour left, Colour right)
{
	ColourLeft = left;
	ColourRight = right;
	Pixel32 colours[2] = { Packed(left), Packed(right) };
	float positions[2] = { 0.0f, 1.0f };
	Gradient.reset(Canvas::BuildGradient(colours, positions, 2, Size.x - 7));
}

void Slider::UpdateValueFromX(int x)
{
	x = std::max(x, 3);
	float fraction = 1;
	// A slider 6 pixels wide has no track to divide: its one position is the left end.
	if (x < Size.x - 2)
		fraction = Size.x > 6 ? float(x - 3) / float(Size.x - 6) : 0.0f;
	const float scaled = float(Steps) * fraction;
	// The product may round up past the largest int for huge step counts.
	const int value = scaled >= float(Steps) ? Steps : int(scaled);
	if (value == Value)
		return;
	Value = value;
	if (Action)
		Action->ValueChanged(this);
}

int Slider::HandleOffset() const
{
	// Without steps there is nothing to divide the track by: the handle rests at the left end.
	if (Steps == 0)
		return 0;
	return int(float(Size.x - 6) / float(Steps) * float(Value));
}

void Slider::Paint(const XY &p)
{
	Canvas &g = *DrawingCanvas();
	const int w = Size.x, h = Size.y;
	if (Gradient && h > 10 && w > 10)
		for (int i = 3; i < h - 7; ++i)
			for (int j = 3; j < w - 7; ++j)
			{
				const unsigned char *rgb = &Gradient[std::size_t(j - 3) * 3];
				g.DrawPixel(p.x + j + 2, p.y + i + 2, rgb[0], rgb[1], rgb[2], 255);
			}
	g.DrawRect(p.x + 3, p.y + 3, w - 6, h - 6, 255, 255, 255, 255);
	const int k = HandleOffset();
	g.FillRect(p.x + k + 1, p.y + 1, 4, h - 2, 20, 20, 20, 255);
	g.DrawRect(p.x + k + 1, p.y + 1, 4, h - 2, 200, 200, 200, 255);
}

void Slider::MouseDownOn(int x, int, unsigned)
{
	Dragging = true;
	UpdateValueFromX(x);
}

void Slider::MouseMoved(int x, int, int, int)
{
	if (Dragging)
		UpdateValueFromX(x);
}

void Slider::MouseUpAnywhere(int, int, unsigned)
{
	Dragging = false;
}
}
