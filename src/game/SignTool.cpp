/*
 * Opens a SignWindow for a click and leaves all changes to the signs to that dialog. SignInside
 * decides between editing and placing. The other stroke operations are overridden with empty
 * bodies, because the base class would otherwise apply typeID 0 to the simulation.
 */
#include "game/SignTool.h"
#include "core/PixelImage.h"
#include "game/SampleTool.h"
#include "game/SignWindow.h"
#include "graphics/PixelImageOps.h"
#include "simulation/Simulation.h"

SignTool::SignTool(GameModel *model) :
	Tool(0, "SIGN", "Sign. Displays text. Click on a sign to edit it or anywhere else to place a new one.", 0, 0, 0,
		"DEFAULT_UI_SIGN", &SignTool::Icon),
	gameModel(model)
{
}

int SignTool::SignInside(Simulation *sim, ui::XY point)
{
	for (std::size_t i = 0; i < sim->signs.size(); ++i)
	{
		const Sign &sign = sim->signs[i];
		int x0, y0, w, h;
		// The box is measured from the text as displayed, which is worked out from the simulation
		// at each call.
		sign.ScreenBox(sign.DisplayText(sim), x0, y0, w, h);
		// With x0 = 10 and w = 20, x from 11 to 29 hits.
		if (x0 < point.x && point.x < x0 + w && y0 < point.y && point.y < y0 + h)
			return int(i);
	}
	return -1;
}

void SignTool::ApplyClick(Simulation *sim, Brush *, ui::XY point)
{
	const int hit = SignInside(sim, point);
	// The limit is checked only for new signs, so a full field can still be edited.
	if (hit >= 0)
		new SignWindow(this, sim, hit, point);
	else if (int(sim->signs.size()) < MaxSigns)
		new SignWindow(this, sim, -1, point);
}

void SignTool::ApplyAt(Simulation *, Brush *, ui::XY)
{
}

void SignTool::ApplyAlongLine(Simulation *, Brush *, ui::XY, ui::XY, bool)
{
}

void SignTool::ApplyInBox(Simulation *, Brush *, ui::XY, ui::XY)
{
}

void SignTool::ApplyFlood(Simulation *, Brush *, ui::XY)
{
}

PixelImage *SignTool::Icon(int, int width, int height)
{
	PixelImage *icon = NewFramedIcon(width, height);
	const int x = width / 2 - 5, y = height / 2 - 5;
	PixelImageOps::DrawGlyphAdditive(*icon, x, y, 0xE021, 32, 64, 128, 255);
	PixelImageOps::DrawGlyph(*icon, x, y, 0xE020, 255, 255, 255, 255);
	return icon;
}
