/*
 * Shows a message in a fixed large window or in a small one that grows with the text.
 */
#include "ui/InformationMessage.h"

#include "ui/private/DialogParts.h"
#include "ui/Button.h"
#include "ui/Palette.h"

using namespace ui;

InformationMessage::InformationMessage(String title, String message, bool large)
	: Window(XY(-1, -1), XY(200, 35))
{
	if (large)
	{
		// 400 x 250 whatever the message; a long one scrolls.
		Size += XY(200, 215);
		dialog::AddScrolledMessage(*this, std::move(message), Size.x - 28, false);
	}
	else
	{
		Size.y += dialog::AddScrolledMessage(*this, std::move(message), Size.x - 8, true) + 12;
	}
	dialog::AddLabel(*this, XY(4, 5), XY(Size.x - 8, 16), std::move(title), Palette::Blue);
	// Placed from the bottom edge, so both branches must have settled the height first: the large
	// form has 35 + 215 = 250, which puts the button at 234.
	OkayButton = CancelButton = dialog::AddButton(*this, XY(0, Size.y - 16), XY(Size.x, 16), "Dismiss",
		new dialog::CloseAction(this, nullptr));
	Present();
}

void InformationMessage::OnDraw()
{
	dialog::DrawFrame(*this);
}
