#pragma once
// What a save browser attaches to a save tile; the tile owns it.

namespace ui
{
class SaveButton;

class SaveButtonAction
{
public:
	virtual void Opened(SaveButton *) {}
	virtual void SecondaryChosen(SaveButton *) {}
	virtual void TertiaryChosen(SaveButton *) {}
	virtual void SelectionToggled(SaveButton *) {}
	virtual ~SaveButtonAction() = default;
};
}
