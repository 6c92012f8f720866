/*
 * Holds the options and the index of the selected one, and paints that option's text. A press
 * creates a DropDownWindow from the current options; the pick comes back through SelectByText,
 * after which the list calls the action. The select functions find an option and share Select,
 * which stores the index and places the new text. Selecting from code therefore leaves the action
 * silent.
 */
#include "ui/DropDown.h"

#include "graphics/Canvas.h"
#include "ui/DropDownAction.h"
#include "ui/DropDownWindow.h"

#include <algorithm>

namespace ui
{
DropDown::DropDown(XY position, XY size) : Component(position, size)
{
}

DropDown::~DropDown()
{
	delete Action;
}

void DropDown::Paint(const XY &p)
{
	// Options and SelectedIndex are public, so the index is checked against the list before it is
	// used.
	const bool selected = SelectedIndex >= 0 && std::size_t(SelectedIndex) < Options.size();
	if (!TextPlaced)
	{
		if (selected)
			PlaceText(Options[SelectedIndex].first);
		// Set even with nothing selected; a later Select places the text itself.
		TextPlaced = true;
	}
	const Colour &background = Hovered ? Style.BackgroundHover : Style.BackgroundNormal;
	const Colour &border = Hovered ? Style.BorderHover : Style.BorderNormal;
	const Colour &text = Hovered ? Style.TextHover : Style.TextNormal;
	Canvas &g = *DrawingCanvas();
	g.FillRect(p.x - 1, p.y - 1, Size.x + 2, Size.y + 2, background.Red, background.Green, background.Blue,
		background.Alpha);
	g.DrawRect(p.x, p.y, Size.x, Size.y, border.Red, border.Green, border.Blue, border.Alpha);
	if (selected)
		g.DrawText(p.x + TextPosition.x, p.y + TextPosition.y, Options[SelectedIndex].first, text.Red, text.Green,
			text.Blue, text.Alpha);
}

void DropDown::MouseEntered(int, int)
{
	Hovered = true;
}

void DropDown::MouseLeft(int, int)
{
	Hovered = false;
}

void DropDown::MouseDownOn(int, int, unsigned)
{
	(new DropDownWindow(this))->Present();
}

void DropDown::AppendOption(Option option)
{
	// Both text and value must match to count as a duplicate: ("A", 1) and ("A", 2) can stand
	// together, but SelectByText("A") then finds just the first.
	if (std::find(Options.begin(), Options.end(), option) == Options.end())
		Options.push_back(std::move(option));
}

void DropDown::RemoveOption(const String &text)
{
	for (std::size_t i = 0; i < Options.size();)
	{
		if (Options[i].first != text)
		{
			++i;
			continue;
		}
		// The next option slides into slot i, so i is not advanced. With A, B, C and C selected at
		// 2, removing A lowers the index to 1, which is still C; removing C itself leaves -1.
		Options.erase(Options.begin() + std::ptrdiff_t(i));
		if (SelectedIndex == int(i))
			SelectedIndex = -1;
		else if (SelectedIndex > int(i))
			--SelectedIndex;
	}
}

DropDown::Option DropDown::SelectedOption() const
{
	if (SelectedIndex >= 0 && std::size_t(SelectedIndex) < Options.size())
		return Options[SelectedIndex];
	// An option may itself carry the value -1, so the value alone does not prove that nothing is
	// selected.
	return Option(String(), -1);
}

void DropDown::Select(std::size_t index)
{
	// The index must lie within Options; both callers pass one they have just found.
	SelectedIndex = int(index);
	PlaceText(Options[index].first);
}

void DropDown::SelectByValue(int value)
{
	auto it = std::find_if(Options.begin(), Options.end(), [value](const Option &o) { return o.second == value; });
	if (it != Options.end())
		Select(std::size_t(it - Options.begin()));
}

void DropDown::SelectByText(const String &text)
{
	auto it = std::find_if(Options.begin(), Options.end(), [&text](const Option &o) { return o.first == text; });
	if (it != Options.end())
		Select(std::size_t(it - Options.begin()));
}

void DropDown::AttachAction(DropDownAction *action)
{
	// Attaching the same action again must stop here, or the delete below would free the object
	// about to be kept.
	if (action == Action)
		return;
	delete Action;
	Action = action;
}
}
