#pragma once
// The rotating busy mark: 24 strokes from black to light grey around a circle.
#include "ui/Component.h"

namespace ui
{
class Spinner : public Component
{
public:
	float Angle = 0; // radians
	int TickCount = 0;

	Spinner(XY position, XY size);

	// A quarter radian every fourth frame, tied to the frame rate rather than to dt.
	void Step(float dt) override;
	void Paint(const XY &screenPosition) override;
};
}
