/*
 * Draws the console strip and turns keys into calls on the controller. Typed text passes through
 * the field's action to be highlighted, while the model calls back to rebuild the rows or change
 * the input line. Closing is only noted on a key press and carried out at the next tick, so that
 * the text belonging to that key can be dropped first.
 */
#include "scripting/ConsoleView.h"
#include "graphics/Canvas.h"
#include "scripting/ConsoleController.h"
#include "scripting/ConsoleModel.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
ui::Label *LeftLabel(ui::XY position, ui::XY size, const String &text)
{
	auto *label = new ui::Label(position, size, String());
	label->Style.HorizontalAlign = 0;
	label->Style.VerticalAlign = 1;
	label->ChangeText(text);
	return label;
}
}

ConsoleView::ConsoleView() : ui::Window(ui::XY(0, 0), ui::XY(Width, Height))
{
	class CommandHighlighter : public ui::TextboxAction
	{
	public:
		explicit CommandHighlighter(ConsoleView *view) : view(view) {}
		void TextChanged(ui::Textbox *field) override { view->ShowLine(field->BackingText); }

	private:
		ConsoleView *view;
	};
	lineField = new ui::Textbox(ui::XY(0, LineTop), ui::XY(Width, RowHeight), String(), String());
	lineField->Border = false;
	lineField->Style.HorizontalAlign = 0;
	lineField->Style.VerticalAlign = 1;
	lineField->ChangeText(String());
	lineField->Action = new CommandHighlighter(this);
	AddComponent(lineField);
	GiveFocus(lineField);
}

void ConsoleView::ShowLine(const String &text)
{
	// Changes only what is shown; the text that Return submits stays in BackingText.
	lineField->ChangeShownText(controller && !text.empty() ? controller->HighlightLine(text) : String());
}

void ConsoleView::HistoryChanged(ConsoleModel *model)
{
	for (ui::Label *label : rowLabels)
	{
		// Out of the window first, so that it never holds a deleted label.
		RemoveComponent(label);
		delete label;
	}
	rowLabels.clear();
	const std::deque<ConsoleEntry> entries = model->Entries();
	// The newest entry sits just above the input line, at 150 - 32 = 118; older ones go up by 16
	// to y = 6, which makes eight rows.
	int y = Height - 2 * RowHeight;
	for (auto entry = entries.rbegin(); entry != entries.rend() && y > 0; ++entry, y -= RowHeight)
	{
		for (ui::Label *label : { LeftLabel(ui::XY(Width / 2, y), ui::XY(Width / 2, RowHeight), entry->resultText),
				 LeftLabel(ui::XY(0, y), ui::XY(Width / 2, RowHeight), entry->line) })
		{
			AddComponent(label);
			rowLabels.push_back(label);
		}
	}
}

void ConsoleView::PositionChanged(ConsoleModel *model)
{
	const String line = model->EntryAtPosition().line;
	lineField->ChangeText(line);
	ShowLine(line);
}

void ConsoleView::DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	namespace keys = ui::keys;
	// A tilde from the same key is left to the input line.
	if (scan == keys::ConsoleScanCode && key != '~')
	{
		// A held key repeats, and must not close the console again.
		if (!repeat)
			closePending = true;
		return;
	}
	if (key == keys::KeyReturn || key == keys::KeyKeypadEnter)
	{
		// Copied out before the field is cleared, since the controller needs the line afterwards.
		const String line = lineField->BackingText;
		lineField->ChangeText(String());
		ShowLine(String());
		if (controller)
			controller->SubmitLine(line);
		return;
	}
	if (key == keys::KeyEscape)
	{
		if (!repeat)
			closePending = true;
		return;
	}
	if (key == keys::KeyUp)
	{
		if (controller)
			controller->StepHistoryBack();
		return;
	}
	if (key == keys::KeyDown)
	{
		if (controller)
			controller->StepHistoryForward();
		return;
	}
	ui::Window::DispatchKeyPress(key, scan, repeat, shift, ctrl, alt);
}

void ConsoleView::DispatchTextInput(String text)
{
	// A real tilde was typed, so a pending close is called off and the character goes in.
	if (text == String("~"))
		closePending = false;
	else if (closePending)
		return;
	ui::Window::DispatchTextInput(text);
}

void ConsoleView::OnTick(float)
{
	if (!closePending)
		return;
	// Cleared before hiding, so the console does not close by itself when shown again.
	closePending = false;
	if (controller)
		controller->HideWindow();
}

void ConsoleView::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	if (!canvas)
		return;
	canvas->FillRect(Position.x, Position.y, Width, Height, 0, 0, 0, 110);
	canvas->DrawLine(Position.x, Position.y + LineTop, Position.x + Width - 1, Position.y + LineTop, 255, 255, 255, 160);
	canvas->DrawLine(Position.x, Position.y + Height, Position.x + Width - 1, Position.y + Height, 255, 255, 255, 200);
}
