#pragma once
// The confirmation after an upload: the new save's id in a box that copies it. Placed
// over the simulation field rather than the whole surface.
#include "ui/Window.h"

class SaveIDMessage : public ui::Window
{
public:
	explicit SaveIDMessage(int saveID);

	void OnDraw() override;
	// Escape and a press outside close it as its button does.
	void OnTryExit(int method) override;
};
