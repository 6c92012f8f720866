/*
 * Writes the button's text to the clipboard as UTF-8 on a press and shows that through its own
 * colours and the linked label. Each override runs the Button version first, so ordinary press and
 * hover handling still takes place. Entering and leaving recolour the label, so the two light up
 * together.
 */
#include "ui/CopyTextButton.h"

#include "ui/Frontend.h"
#include "ui/Label.h"
#include "ui/Palette.h"

namespace ui
{
namespace
{
constexpr Colour Copied{180, 230, 180, 255};
constexpr Colour LabelHovered{230, 230, 230, 255};
constexpr Colour LabelAtRest{150, 150, 150, 255};
}

CopyTextButton::CopyTextButton(XY position, XY size, String text, Label *copyLabel)
	: Button(position, size, std::move(text), String()), CopyLabel(copyLabel)
{
	Style.HorizontalAlign = 1;
	Style.VerticalAlign = 1;
	Style.BackgroundActive = Palette::Black;
	Style.TextNormal = Colour(150, 150, 150, 255);
	Style.TextActive = Colour(230, 255, 230, 255);
	Style.BorderActive = Colour(230, 255, 230, 255);
}

void CopyTextButton::MouseDownOn(int x, int y, unsigned button)
{
	Button::MouseDownOn(x, y, button);
	Frontend::ClipboardWrite(Text.EncodeUtf8());
	if (CopyLabel)
		CopyLabel->ChangeText("Copied!");
	// Stays green-tinted from the first copy on.
	Style.TextHover = Style.TextNormal = Style.BorderHover = Style.BorderNormal = Copied;
}

void CopyTextButton::MouseEntered(int x, int y)
{
	Button::MouseEntered(x, y);
	if (CopyLabel)
		CopyLabel->TextColour = LabelHovered;
}

void CopyTextButton::MouseLeft(int x, int y)
{
	Button::MouseLeft(x, y);
	if (CopyLabel)
		CopyLabel->TextColour = LabelAtRest;
}
}
