#pragma once
// The button of one tool: its picture or colour, the first letters of its name, a border
// in the colour of the selection slot that holds the tool, and a star for a favourite.
// A release with a mouse button puts that button's slot into the button before its
// action runs, so the action knows which slot to fill.
#include "core/String.h"
#include "ui/Button.h"

class ToolButton : public ui::Button
{
public:
	// Names longer than this are cut, without an ellipsis.
	static constexpr std::size_t ShownNameLength = 7;

	ByteString boundIdentifier;
	int shownSlot = -1;

	ToolButton(ui::XY position, ui::XY size, ByteString name, ByteString identifier, String toolTip);

	// The caption cut to ShownNameLength, without the ellipsis of a plain button.
	void PlaceText(const String &caption) override;
	void Paint(const ui::XY &screenPosition) override;
	void MouseUpAnywhere(int x, int y, unsigned button) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void MouseUpOn(int x, int y, unsigned button) override;

	// Slots 0 to 3 have their colours; any other slot a black border.
	void SetSlot(int slot);
	int Slot() const
	{
		return shownSlot;
	}
	// The colour of the name on that background: black on bright ones, else white.
	static ui::Colour TextColourOn(const ui::Colour &background);
	static ui::Colour SlotColour(int slot);

private:
	bool pressed = false;
};
