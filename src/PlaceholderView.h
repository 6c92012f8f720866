#pragma once
// What the window shows until the game screen exists: the program's name and plainly
// that the game screen is still to come.
#include "core/String.h"
#include "ui/Window.h"

class SaveFile;

namespace ui
{
class Label;
}

class PlaceholderView : public ui::Window
{
public:
	PlaceholderView();

	// Stands in for the game screen's loading of a save: the save was read, but there
	// is nothing to show it in yet, and the view says so.
	void UseSaveFile(const SaveFile &file);
	String Notice() const;

private:
	ui::Label *notice; // one of Components
};
