#pragma once
// The console's window: 629 x 150 over the top of the surface, the history rows above a
// borderless input line that shows the typed text highlighted. The grave key (not the
// tilde it types with Shift) and Escape close it at the next tick.
#include <vector>
#include "ui/Window.h"

class ConsoleController;
class ConsoleModel;

namespace ui
{
class Label;
class Textbox;
}

class ConsoleView : public ui::Window
{
public:
	static constexpr int Width = 629;
	static constexpr int Height = 150;
	static constexpr int LineTop = 134;
	static constexpr int RowHeight = 16;

	ConsoleView();

	void AttachController(ConsoleController *controller) { this->controller = controller; }
	ConsoleController *Controller() const { return controller; }
	void HistoryChanged(ConsoleModel *model);
	void PositionChanged(ConsoleModel *model);
	ui::Textbox *LineField() { return lineField; }
	const std::vector<ui::Label *> &RowLabels() const { return rowLabels; }

	void DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void DispatchTextInput(String text) override;
	void OnTick(float dt) override;
	void OnDraw() override;

private:
	ConsoleController *controller = nullptr;
	ui::Textbox *lineField;
	std::vector<ui::Label *> rowLabels;
	bool closePending = false;

	void ShowLine(const String &text);
};
