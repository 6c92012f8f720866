#pragma once
// Paints decoration colour over particles in one of the simulation's seven blending
// modes (typeID is the mode). The flood spreads over what looks alike in the frame the
// renderer drew. The strength is not used.
#include "game/Tool.h"
#include "ui/Colour.h"

class Renderer;

class DecorationTool : public Tool
{
public:
	// The game model copies its decoration colour in.
	ui::Colour colour = ui::Colour(0, 0, 0, 0);
	// The renderer's handle, as the engine's decoration flood takes it.
	Renderer *renderer;

	DecorationTool(Renderer *renderer, int mode, ByteString name, String description, int red, int green, int blue,
		ByteString identifier);
	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;
};
