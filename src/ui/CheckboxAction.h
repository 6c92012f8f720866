#pragma once
// What a screen attaches to a check box; the check box owns it.

namespace ui
{
class Checkbox;

class CheckboxAction
{
public:
	virtual ~CheckboxAction() = default;
	virtual void Toggled(Checkbox *) {}
};
}
