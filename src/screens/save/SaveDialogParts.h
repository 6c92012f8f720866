#pragma once
// What the two save dialogs draw and build alike.
#include "core/PixelImage.h"
#include "graphics/Canvas.h"
#include "ui/Point.h"

namespace savedialog
{
template<class Widget>
Widget *LeftAligned(Widget *widget)
{
	widget->Style.HorizontalAlign = 0;
	return widget;
}

// The picture brightens the dimmed screen beside the dialog: added at 0.7.
constexpr float PictureAlpha = 0.7f;

// The dialog's cleared box in its white frame.
inline void DrawFrame(Canvas &canvas, ui::XY position, ui::XY size)
{
	canvas.EraseRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	canvas.DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
}

// The thumbnail, opaque, in its grey frame.
inline void DrawThumbnail(Canvas &canvas, const PixelImage &thumbnail, int x, int y)
{
	canvas.BlitImage(thumbnail, x, y, 255);
	canvas.DrawRect(x, y, thumbnail.Width, thumbnail.Height, 180, 180, 180, 255);
}
}
