#pragma once
// The list a drop-down opens over itself; it deletes itself once an option is picked
// or it is dismissed.
#include "core/String.h"
#include "ui/ButtonAction.h"
#include "ui/Style.h"
#include "ui/Window.h"

namespace ui
{
class DropDown;

class DropDownWindow : public Window
{
public:
	DropDown *Owner; // not owned
	ui::Style ListStyle;

	class ItemSelectedAction : public ButtonAction
	{
		DropDownWindow *list;
		String text;

	public:
		ItemSelectedAction(DropDownWindow *list, String text) : list(list), text(std::move(text)) {}
		void Pressed(Button *) override;
	};

	explicit DropDownWindow(DropDown *owner);

	void OnDraw() override;
	// A press outside the list or Escape closes it.
	void OnTryExit(int method) override;
};
}
