#pragma once
// The options screen's window: the physics switches and modes of the running simulation
// above a line, the window settings and avatars below it, "Open Data Folder" and "OK".
// Every widget change is written at once; the widgets then show what was stored.
#include "ui/Window.h"

class OptionsController;
class OptionsModel;

namespace ui
{
class Button;
class Checkbox;
class DropDown;
}

class OptionsView : public ui::Window
{
public:
	OptionsView();
	~OptionsView() override = default;

	void AttachController(OptionsController *controller) { this->controller = controller; }
	// Sets every widget from the model without running its action.
	virtual void NotifySettingsChanged(OptionsModel *sender);

	void OnDraw() override;
	// Escape and a press outside close the screen.
	void OnTryExit(int method) override;

	OptionsController *Controller() const { return controller; }

	// The widgets, for the screen's tests.
	ui::Checkbox *heatSimulation;
	ui::Checkbox *ambientHeat;
	ui::Checkbox *newtonianGravity;
	ui::Checkbox *waterEqualisation;
	ui::DropDown *airMode;
	ui::DropDown *gravityMode;
	ui::DropDown *edgeMode;
	ui::DropDown *scale;
	ui::Checkbox *resizable;
	ui::Checkbox *fullscreen;
	ui::Checkbox *altFullscreen;
	ui::Checkbox *fastQuit;
	ui::Checkbox *showAvatars;
	ui::Button *dataFolder;
	ui::Button *okButton;

	static constexpr int Width = 300;
	static constexpr int Height = 369;

	// The window scale factors the usable desktop holds: 1 always, then while one more
	// factor fits both ways; a current scale not among them is added as "current".
	static void FillScaleOptions(ui::DropDown &list, int currentScale, int screenWidth, int screenHeight,
		int maxWidth, int maxHeight);
	// "xdg-open" on the working directory's absolute path, one argument, no shell; its
	// result does not matter.
	static void OpenDataFolder();

private:
	OptionsController *controller = nullptr;
};
