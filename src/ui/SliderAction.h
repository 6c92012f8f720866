#pragma once
// What a screen sets as a slider's action; the slider owns it.

namespace ui
{
class Slider;

class SliderAction
{
public:
	// The user moved the value.
	virtual void ValueChanged(Slider *) {}
	virtual ~SliderAction() = default;
};
}
