#pragma once
// An information text with one "Dismiss" button, optionally in a large window. It shows
// itself when made and deletes itself when dismissed.
#include "ui/Window.h"

class InformationMessage : public ui::Window
{
public:
	InformationMessage(String title, String message, bool large);

	void OnDraw() override;
};
