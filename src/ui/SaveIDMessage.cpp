/*
 * Builds its whole content in the constructor and calls Present as the last step, so that the
 * window is complete by then; the overrides only draw the frame and close it.
 */
#include "ui/SaveIDMessage.h"

#include "core/Composer.h"
#include "graphics/Canvas.h"
#include "ui/private/DialogParts.h"
#include "ui/Button.h"
#include "ui/CopyTextButton.h"
#include "ui/Label.h"
#include "ui/Palette.h"

using namespace ui;

namespace
{
// Room a label of this text takes: its width and 20 more.
int LabelWidth(const String &text)
{
	return Canvas::TextWidth(text) + 20;
}
}

SaveIDMessage::SaveIDMessage(int saveID) : Window(XY(184, 147), XY(244, 90))
{
	const String title = "Save ID", saved = "Saved Successfully!", hint = "Click the box below to copy the save id";
	dialog::AddLabel(*this, XY(4, 5), XY(LabelWidth(title), 16), title, Palette::Blue);
	dialog::AddLabel(*this, XY(4, 24), XY(LabelWidth(saved), 16), saved, Colour(255, 255, 255, 255), dialog::Left,
		dialog::Top);
	Label *hintLabel = dialog::AddLabel(*this, XY((Size.x - LabelWidth(hint)) / 2, 35), XY(LabelWidth(hint), 16), hint,
		Colour(150, 150, 150, 255), dialog::Centre);

	const String id = StringComposer().AppendInt(saveID).ToString();
	// The box is 10 pixels wider than the id's text and placed from that width, which keeps an id
	// of any length centred.
	const int idWidth = Canvas::TextWidth(id) + 10;
	AddComponent(new CopyTextButton(XY((Size.x - idWidth) / 2, 50), XY(idWidth, 18), id, hintLabel));

	// One button fills both roles, so confirming and cancelling run the same action.
	OkayButton = CancelButton = dialog::AddButton(*this, XY(0, Size.y - 16), XY(Size.x, 16), "OK",
		new dialog::CloseAction(this, nullptr));
	Present();
}

void SaveIDMessage::OnDraw()
{
	dialog::DrawFrame(*this);
}

void SaveIDMessage::OnTryExit(int)
{
	dialog::Close(*this, nullptr);
}
