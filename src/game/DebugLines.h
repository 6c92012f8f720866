#pragma once
// Overlay 4: while a line is being drawn, guide lines through both ends across the field
// with the ends' coordinates and the line's width and height.
#include "core/Composer.h"
#include "game/DebugInfo.h"

class GameController;
class GameView;

class DebugLines : public DebugInfo
{
public:
	static constexpr int Bit = 4;
	DebugLines(GameView *view, GameController *controller);
	void DrawOverlay() override;

private:
	GameView *view;
	GameController *controller;
	StringComposer composer;
	String label;

	// The label's text: a point as "x x y", or one number when second is negative.
	const String &Label(int first, int second);
};
