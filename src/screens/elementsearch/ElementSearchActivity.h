#pragma once
// Finds a tool by part of its name and puts it on a mouse button, into the replace-mode
// slot or among the favourites. Shows itself when made and deletes itself once a choice
// is made or it is closed; nobody keeps it.
#include <vector>
#include "core/String.h"
#include "ui/Activity.h"

class GameController;
class Tool;
class ToolButton;

namespace ui
{
class Textbox;
}

class ElementSearchActivity : public WindowActivity
{
public:
	static constexpr int Width = 236;
	static constexpr int Height = 302;

	// tools: those of every menu in menu order, then those outside the menus; not owned.
	ElementSearchActivity(GameController *controller, std::vector<Tool *> tools);
	~ElementSearchActivity() override;

	void DisplayTooltip(ui::XY position, String text) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	void ShowMatches(String query);
	void ChooseTool(int slot, Tool *tool);

	const std::vector<ToolButton *> &ResultButtons() const { return toolButtons; }
	Tool *FirstResult() const { return firstResult; }
	ui::Textbox *SearchField() const { return searchField; }
	int ToolTipPresence() const { return toolTipPresence; }

	class ToolAction;

private:
	Tool *firstResult = nullptr;
	GameController *gameController;
	std::vector<Tool *> tools;
	ui::Textbox *searchField;
	std::vector<ToolButton *> toolButtons;
	String toolTip;
	int toolTipPresence = 0;
	bool shiftPressed = false, ctrlPressed = false, altPressed = false;
	bool toolTipFadingIn = false;
	bool exit = false;
};
