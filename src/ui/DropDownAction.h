#pragma once
// What a screen attaches to a drop-down list; the drop-down owns it.
#include "core/String.h"

#include <utility>

namespace ui
{
class DropDown;

class DropDownAction
{
public:
	virtual ~DropDownAction() = default;
	virtual void OptionChanged(DropDown *, std::pair<String, int>) {}
};
}
