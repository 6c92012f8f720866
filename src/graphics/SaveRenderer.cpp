/*
 * Draws saves by loading them into one simulation, rendering that onto one canvas and copying the
 * pixels out into a new picture. Raw bytes are first parsed into a temporary save and then take
 * the same path. The canvas, simulation and renderer are reused from call to call, so each drawing
 * holds the lock and resets them before loading.
 */
#include "graphics/SaveRenderer.h"
#include <algorithm>
#include <exception>
#include "save/GameSave.h"
#include "graphics/Canvas.h"
#include "graphics/PixelImageOps.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

SaveRenderer::SaveRenderer() : canvas(new Canvas()), sim(new Simulation()), renderer(new Renderer(canvas, sim))
{
	renderer->decorationsOn = 1;
	renderer->decoBlackOnly = true;
}

PixelImage *SaveRenderer::RenderThumbnail(GameSave *save, bool decorations, bool fire)
{
	std::lock_guard<std::mutex> guard(lock);
	if (!save)
		return nullptr;
	// Asked before the load, which may itself decode the save and change the answer.
	const bool undecoded = save->NeedsDecode();
	canvas->BeginFrame();
	canvas->Blank();
	sim->Clear();
	PixelImage *picture = nullptr;
	if (!sim->LoadFromSave(save, true))
	{
		renderer->decorationsOn = 1;
		renderer->decoBlackOnly = !decorations;
		renderer->ResetEffectBuffers();
		if (fire)
		{
			// Settles the flames, so that the one frame shows them as they burn.
			for (int k = 0; k < 15; ++k)
			{
				renderer->DrawParticles();
				renderer->DrawFire();
				renderer->BlankFrame();
			}
		}
		renderer->RenderSimulation();
		renderer->DrawZoomWindow();
		// A save grown past the field by a transform shows only what the field holds.
		const int width = std::clamp(save->widthCells * CELL, 0, FIELDW);
		const int height = std::clamp(save->heightCells * CELL, 0, FIELDH);
		picture = new PixelImage(width, height);
		// Canvas rows lie WINDOWW pixels apart and picture rows only width, hence a copy for each
		// row.
		for (int y = 0; y < height; ++y)
			std::copy_n(canvas->Buffer + y * WINDOWW, width, picture->Buffer + y * width);
	}
	if (undecoded)
		save->DiscardDecoded();
	// Reached after a failed load too, so the frame begun above is closed either way.
	canvas->EndFrame();
	return picture;
}

PixelImage *SaveRenderer::RenderThumbnailFromData(const void *data, int size, bool decorations, bool fire)
{
	GameSave *save = nullptr;
	try
	{
		save = new GameSave(static_cast<const char *>(data), size);
	}
	catch (const std::exception &)
	{
		auto *cross = new PixelImage(64, 64);
		PixelImageOps::DrawGlyph(*cross, 32, 32, 'x', 255, 255, 255, 255);
		return cross;
	}
	PixelImage *picture = RenderThumbnail(save, decorations, fire);
	delete save;
	return picture;
}
