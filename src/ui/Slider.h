#pragma once
// A horizontal slider with an integer value from 0 to its step count, set by pressing
// and dragging, optionally over a colour track.
#include "ui/Colour.h"
#include "ui/Component.h"

#include <cstdlib>
#include <memory>

namespace ui
{
class SliderAction;

class Slider : public Component
{
	struct FreeDeleter
	{
		void operator()(unsigned char *table) const { std::free(table); }
	};

public:
	int Steps;
	int Value = 0;
	bool Dragging = false;
	std::unique_ptr<unsigned char[], FreeDeleter> Gradient; // RGB triples, Size.x - 7 of them
	SliderAction *Action = nullptr; // owned; set by the owner
	Colour ColourLeft{0, 0, 0, 0};
	Colour ColourRight{0, 0, 0, 0};

	Slider(XY position, XY size, int steps);
	~Slider() override;

	void Paint(const XY &screenPosition) override;
	void MouseMoved(int x, int y, int dx, int dy) override;
	void MouseUpAnywhere(int x, int y, unsigned button) override;
	void MouseDownOn(int x, int y, unsigned button) override;

	int CurrentValue() const { return Value; }
	// Limited to 0 ... Steps; the action is not told.
	void ChangeValue(int value);
	int StepCount() const { return Steps; }
	// A negative count becomes 0; the value follows it down. The action is not told.
	void ChangeStepCount(int steps);
	void SetColour(Colour left, Colour right);
	void UpdateValueFromX(int x);
	// The handle's left offset from the track at the current value.
	int HandleOffset() const;
};
}
