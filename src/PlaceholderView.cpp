/*
 * Builds a window of four text lines, the last of them blank until a save is read and its name is
 * put there.
 */
#include "PlaceholderView.h"
#include "client/save/SaveFile.h"
#include "graphics/Raster.h"
#include "ui/Label.h"

namespace
{
// The returned pointer is the same label the view now holds among its components, so a caller may
// change its text but must not delete it.
ui::Label *AddLine(ui::Window &view, int y, String text, ui::Colour colour)
{
	auto *label = new ui::Label(ui::XY(20, y), ui::XY(WINDOWW - 40, 16), std::move(text));
	label->TextColour = colour;
	label->Style.HorizontalAlign = 0;
	view.AddComponent(label);
	return label;
}
}

PlaceholderView::PlaceholderView() : ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH))
{
	AddLine(*this, 16, "The Velmora", ui::Colour{ 255, 216, 32, 255 });
	AddLine(*this, 40, "The game screen is not built yet: this window stands in for it.", ui::Colour{ 255, 255, 255, 255 });
	AddLine(*this, 56, "Close the window or press Ctrl+Q to quit.", ui::Colour{ 192, 192, 192, 255 });
	notice = AddLine(*this, 80, "", ui::Colour{ 140, 140, 255, 255 });
}

void PlaceholderView::UseSaveFile(const SaveFile &file)
{
	notice->ChangeText(String("Read the save \"") + file.DisplayName() +
		String("\", but there is no game screen to show it in yet."));
}

String PlaceholderView::Notice() const
{
	return notice->Text;
}
