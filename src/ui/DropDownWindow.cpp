/*
 * Builds one button per option of the owner and places itself over the owner when constructed. A
 * pick selects the option in the owner, tells the owner's action and then schedules this window's
 * destruction; leaving through OnTryExit does the last step without a selection. The buttons are
 * made once, so options added while the list is open do not appear in it.
 */
#include "ui/DropDownWindow.h"

#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"

#include <algorithm>

namespace ui
{
namespace
{
constexpr int ItemHeight = 16;
}

DropDownWindow::DropDownWindow(DropDown *owner)
	: Window(XY(0, 0), XY(0, 0)), Owner(owner), ListStyle(owner->Style)
{
	ListStyle.SetPicture(nullptr);
	// Panel offsets are not added: the list opens at the owner's place in its window.
	const XY windowPosition = owner->ParentWindow ? owner->ParentWindow->Position : XY(0, 0);
	const int count = int(owner->Options.size());
	Position = XY(windowPosition.x + owner->Position.x - 5, windowPosition.y + owner->Position.y - 3);
	// Five pixels wider than the owner on each side. Three options give a height of 49: buttons
	// start at 1, 17 and 33, and the last ends at 49.
	Size = XY(owner->Size.x + 10, ItemHeight * count + 1);
	for (int i = 0; i < count; ++i)
	{
		const String &text = owner->Options[i].first;
		auto *button = new Button(XY(1, 1 + ItemHeight * i), XY(Size.x - 2, ItemHeight), text);
		button->Style = ListStyle;
		// The lines between options are not doubled.
		if (i > 0)
			button->Style.Border = Edges{0, 1, 1, 1};
		button->AttachAction(new ItemSelectedAction(this, text));
		AddComponent(button);
	}
}

void DropDownWindow::ItemSelectedAction::Pressed(Button *)
{
	list->DismissIfTop();
	DropDown *owner = list->Owner;
	// Selected before the action runs, so OptionChanged already sees the new selection. The option
	// is looked up again by text because the list keeps no index.
	owner->SelectByText(text);
	if (owner->Action)
	{
		auto it = std::find_if(owner->Options.begin(), owner->Options.end(),
			[this](const DropDown::Option &o) { return o.first == text; });
		if (it != owner->Options.end())
			owner->Action->OptionChanged(owner, *it);
	}
	// Last, since this action and its text belong to a button of the list.
	list->ScheduleDestroy();
}

void DropDownWindow::OnDraw()
{
	DrawingCanvas()->EraseRect(Position.x, Position.y, Size.x, Size.y);
}

void DropDownWindow::OnTryExit(int)
{
	DismissIfTop();
	ScheduleDestroy();
}
}
