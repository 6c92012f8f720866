#include "PlaceholderView.h"
#include "client/save/SaveFile.h"
#include "graphics/Canvas.h"

PlaceholderView::PlaceholderView() : ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH))
{
}

void PlaceholderView::UseSaveFile(const SaveFile &file)
{
	notice = String("Read the save \"") + file.DisplayName() + String("\", but the game screen that shows saves is not built yet.");
}

void PlaceholderView::OnDraw()
{
	Canvas &canvas = *DrawingCanvas();
	canvas.DrawText(20, 20, "The Velmora", 255, 216, 32, 255);
	canvas.DrawText(20, 44, "The game screen is not built yet: this window stands in for it.", 255, 255, 255, 255);
	canvas.DrawText(20, 58, "Close the window or press Ctrl+Q to quit.", 192, 192, 192, 255);
	if (!notice.empty())
		canvas.DrawText(20, 82, notice, 140, 140, 255, 255);
}
