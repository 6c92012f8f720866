#pragma once
// "SIGN": a click on a sign opens the sign window to edit, move or delete it; a click
// anywhere else opens it for a new sign there, unless the field already holds 16.
// Only the click acts, when the button is released after a points stroke.
#include "game/Tool.h"

class GameModel;

class SignTool : public Tool
{
public:
	// As many as a save keeps.
	static constexpr int MaxSigns = 16;

	explicit SignTool(GameModel *model);

	void ApplyClick(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAt(Simulation *sim, Brush *brush, ui::XY point) override;
	void ApplyAlongLine(Simulation *sim, Brush *brush, ui::XY from, ui::XY to, bool dragging) override;
	void ApplyInBox(Simulation *sim, Brush *brush, ui::XY corner1, ui::XY corner2) override;
	void ApplyFlood(Simulation *sim, Brush *brush, ui::XY point) override;

	// The first sign whose box holds the point strictly inside its border; -1 when none.
	static int SignInside(Simulation *sim, ui::XY point);
	// The button's picture: the grey frame with a sign glyph.
	static PixelImage *Icon(int typeID, int width, int height);

	GameModel *Model() const { return gameModel; }

private:
	GameModel *gameModel;
};
