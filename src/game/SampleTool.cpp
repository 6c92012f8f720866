/*
 * Turns a press into a change of the game model, either its decoration colour or the tool in slot
 * 0, and leaves the simulation untouched. The colour selector is tested first, so while it is
 * shown the field is not looked at. Otherwise the type found in the photon or particle map is
 * looked up among the model's tools. The icon code below also supplies the framed ground that
 * SignTool's icon is drawn on.
 */
#include "game/SampleTool.h"
#include "core/PixelImage.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "graphics/PixelImageOps.h"
#include "graphics/Raster.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

SampleTool::SampleTool(GameModel *model) :
	Tool(0, "SMPL", "Sample an element on the screen.", 0, 0, 0, "DEFAULT_UI_SAMPLE", &SampleTool::Icon),
	gameModel(model)
{
}

void SampleTool::ApplyAt(Simulation *sim, Brush *, ui::XY point)
{
	if (gameModel->ColourSelectorShown())
	{
		// What the renderer last drew under the pointer.
		const Pixel32 drawn = gameModel->CurrentRenderer()->sampledColour;
		// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x6496FF gives 100, 150,
		// 255. Alpha is always set to full.
		gameModel->SetDecorationColour(
			ui::Colour((drawn >> 16) & 0xFF, (drawn >> 8) & 0xFF, drawn & 0xFF, 255));
		return;
	}
	// Both maps are indexed by the point, so this test must come before them.
	if (!InField(point.x, point.y))
		return;
	const unsigned photon = sim->photons[point.y][point.x];
	const unsigned particle = sim->pmap[point.y][point.x];
	const int type = photon ? TYP(photon) : TYP(particle);
	if (!type)
		return;
	if (type == PT_LIFE)
	{
		// PT_LIFE alone does not tell the rule; that is in the particle's ctype, matched against
		// the bits of typeID above PMAPBITS.
		const int rule = sim->parts[ID(particle)].ctype;
		for (Tool *tool : gameModel->Menus()[GameModel::LifeMenu]->Tools())
			if ((tool->typeID >> PMAPBITS) == rule)
				gameModel->PutToolInSlot(0, tool);
		return;
	}
	if (Tool *tool = gameModel->ElementToolById(type))
		gameModel->PutToolInSlot(0, tool);
}

void SampleTool::ApplyAlongLine(Simulation *, Brush *, ui::XY, ui::XY, bool)
{
}

void SampleTool::ApplyInBox(Simulation *, Brush *, ui::XY, ui::XY)
{
}

void SampleTool::ApplyFlood(Simulation *, Brush *, ui::XY)
{
}

PixelImage *NewFramedIcon(int width, int height)
{
	auto *icon = new PixelImage(width, height);
	// With a height of 0 the bottom row's index would be negative, so an empty picture is returned
	// undrawn.
	if (width <= 0 || height <= 0)
		return icon;
	const Pixel32 grey = Raster::Rgb(159, 159, 159);
	for (int x = 0; x < width; ++x)
	{
		icon->Buffer[x] = grey;
		icon->Buffer[(height - 1) * width + x] = grey;
	}
	for (int y = 0; y < height; ++y)
	{
		icon->Buffer[y * width] = grey;
		icon->Buffer[y * width + width - 1] = grey;
	}
	return icon;
}

PixelImage *SampleTool::Icon(int, int width, int height)
{
	PixelImage *icon = NewFramedIcon(width, height);
	PixelImageOps::DrawGlyphAdditive(*icon, width / 2 - 5, height / 2 - 5, 0xE066, 255, 255, 255, 255);
	// The tip has fixed coordinates while the glyph is centred, so small pictures drop the pixels
	// that fall outside: a width of 11 keeps only x = 10.
	for (const ui::XY tip : { ui::XY(10, 9), ui::XY(11, 8), ui::XY(12, 7) })
		if (tip.x < width && tip.y < height)
			icon->Buffer[tip.y * width + tip.x] = Raster::Rgb(100, 180, 255);
	return icon;
}
