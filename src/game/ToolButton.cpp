/*
 * Draws a tool's button and turns a mouse release into a slot choice followed by the button's
 * action. SetSlot keeps the slot number and the normal border colour in step, and Paint relies on
 * both. Whether the tool is a favourite is looked up at each paint, so a change shows without
 * telling the button.
 */
#include "game/ToolButton.h"

#include "game/FavouriteTools.h"
#include "graphics/Canvas.h"

namespace
{
const ui::Colour FavouriteStarColour(255, 255, 0, 255);
constexpr char32_t FavouriteStarGlyph = 0xE068;
}

ToolButton::ToolButton(ui::XY position, ui::XY size, ByteString name, ByteString identifier, String toolTip)
	: ui::Button(position, size, name.DecodeLatin1(), std::move(toolTip)), boundIdentifier(std::move(identifier))
{
	// Slot -1 means that no slot holds the tool, which gives the black border.
	Style.BorderNormal = SlotColour(-1);
	Style.BorderHover = ui::Colour(255, 0, 0, 255);
	PlaceText(Text);
	TextPlaced = true;
}

void ToolButton::PlaceText(const String &caption)
{
	// An eight-letter name loses its last letter; shorter names stay whole.
	ShownText = caption.substr(0, std::min(caption.size(), ShownNameLength));
	Component::PlaceText(ShownText);
}

ui::Colour ToolButton::SlotColour(int slot)
{
	switch (slot)
	{
	case 0:
		return ui::Colour(255, 0, 0, 255);
	case 1:
		return ui::Colour(0, 0, 255, 255);
	case 2:
		return ui::Colour(0, 255, 0, 255);
	case 3:
		return ui::Colour(0, 255, 255, 255);
	default:
		return ui::Colour(0, 0, 0, 255);
	}
}

ui::Colour ToolButton::TextColourOn(const ui::Colour &background)
{
	// The weighted sum runs from 0 to 1530, with green counting most. Pure red gives 510 and gets
	// white text, pure green gives 765 and gets black.
	if (2 * background.Red + 3 * background.Green + background.Blue > 543)
		return ui::Colour(0, 0, 0, 255);
	return ui::Colour(255, 255, 255, 255);
}

void ToolButton::SetSlot(int slot)
{
	shownSlot = slot;
	Style.BorderNormal = SlotColour(slot);
}

void ToolButton::Paint(const ui::XY &p)
{
	if (!TextPlaced)
	{
		PlaceText(Text);
		TextPlaced = true;
	}
	Canvas &g = *DrawingCanvas();
	const ui::Colour &background = Style.BackgroundNormal;
	if (const PixelImage *picture = Style.Picture())
		g.BlitImage(*picture, p.x + 2, p.y + 2, 255);
	else
		g.FillRect(p.x + 2, p.y + 2, Size.x - 4, Size.y - 4, background.Red, background.Green, background.Blue,
			background.Alpha);

	// The hover colour shows only on a button without a slot, so a slot's colour is never hidden
	// by the pointer.
	const ui::Colour &border = Hovered && shownSlot == -1 ? Style.BorderHover : Style.BorderNormal;
	g.DrawRect(p.x, p.y, Size.x, Size.y, border.Red, border.Green, border.Blue, border.Alpha);

	if (FavouriteTools::Instance().Contains(boundIdentifier))
		g.DrawText(p.x, p.y, String(1, FavouriteStarGlyph), FavouriteStarColour.Red, FavouriteStarColour.Green,
			FavouriteStarColour.Blue, FavouriteStarColour.Alpha);

	const ui::Colour text = TextColourOn(background);
	g.DrawText(p.x + TextPosition.x, p.y + TextPosition.y, ShownText, text.Red, text.Green, text.Blue, text.Alpha);
}

// Forgets the press wherever the button is released.
void ToolButton::MouseUpAnywhere(int, int, unsigned)
{
	pressed = false;
}

void ToolButton::MouseDownOn(int, int, unsigned)
{
	pressed = true;
}

void ToolButton::MouseUpOn(int, int, unsigned button)
{
	// A release counts only if the press was made on this button.
	if (!pressed)
		return;
	pressed = false;
	// Any other mouse button leaves the slot as it was but still runs the action.
	if (button == 1)
		SetSlot(0);
	else if (button == 3)
		SetSlot(1);
	else if (button == 2)
		SetSlot(2);
	FireAction();
}
