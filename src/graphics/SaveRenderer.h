#pragma once
// Draws a save into a picture: the save is loaded into a private simulation and one
// frame is rendered by a private renderer on a private canvas. The request broker's
// worker and the main thread both use it; one save is drawn at a time.
#include <mutex>
#include "core/Singleton.h"

class Canvas;
class GameSave;
class PixelImage;
class Renderer;
class Simulation;

class SaveRenderer : public Singleton<SaveRenderer>
{
public:
	// A new picture of 4 x the save's size in cells (at most the field), owned by the
	// caller; null when the save does not load. A save that was undecoded is undecoded
	// again afterwards.
	PixelImage *RenderThumbnail(GameSave *save, bool decorations, bool fire);
	// The same from a save's bytes; bytes that are no save give a 64 x 64 picture of an "x".
	PixelImage *RenderThumbnailFromData(const void *data, int size, bool decorations, bool fire);

	// Does nothing: the canvas, simulation and renderer live until the process ends, so
	// a thread still drawing at exit never finds them gone.
	~SaveRenderer() override {}

private:
	friend class Singleton<SaveRenderer>;
	SaveRenderer();

	Canvas *canvas;
	Simulation *sim;
	Renderer *renderer;
	std::mutex lock;
};
