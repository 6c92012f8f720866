#pragma once
// Shows the selected option of a list of (text, value) pairs; a press opens the list
// over it, and picking an option selects it and tells the action.
#include "ui/Component.h"

#include <utility>
#include <vector>

namespace ui
{
class DropDownAction;

class DropDown : public Component
{
public:
	using Option = std::pair<String, int>;

	bool Hovered = false;
	int SelectedIndex = -1; // into Options, -1 for none
	DropDownAction *Action = nullptr; // owned
	std::vector<Option> Options; // in insertion order

	DropDown(XY position, XY size);
	~DropDown() override;

	void Paint(const XY &screenPosition) override;
	void MouseEntered(int x, int y) override;
	void MouseLeft(int x, int y) override;
	void MouseDownOn(int x, int y, unsigned button) override;

	// Nothing when an option with the same text and value is already there.
	void AppendOption(Option option);
	// Every option with the text.
	void RemoveOption(const String &text);
	// ("", -1) when nothing is selected.
	Option SelectedOption() const;
	// The first match; no match leaves the selection. Neither calls the action.
	void SelectByValue(int value);
	void SelectByText(const String &text);
	// Deletes the previous action.
	void AttachAction(DropDownAction *action);

private:
	void Select(std::size_t index);
};
}
