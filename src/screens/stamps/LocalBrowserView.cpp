/*
 * Lays out one page of stamps as a grid of tiles above a row of page controls, and swaps the page
 * number for Delete while stamps are selected. Widget actions and keys call the controller; the
 * model's notifications come back and rebuild the tiles and update the controls. A typed page
 * number isn't applied at once: an edit sets a deadline, and a tick after it sends the number on.
 * The controller must be attached before the first tick or input, since it is used without a null
 * check.
 */
#include "screens/stamps/LocalBrowserView.h"
#include <algorithm>
#include "core/Composer.h"
#include "graphics/Canvas.h"
#include "graphics/Raster.h"
#include "save/SaveFile.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Frontend.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/SaveButton.h"
#include "ui/SaveButtonAction.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
// Columns times Rows is 20, the model's PageSize; with a smaller grid the rest of a page would not
// be shown.
constexpr int Columns = 5;
constexpr int Rows = 4;

String Decimal(int value)
{
	return StringComposer().AppendInt(value).ToString();
}

// The whole text as a non-negative number; anything else is 0.
long long PageNumber(const String &text, bool &negative)
{
	negative = false;
	if (text.empty())
		return 0;
	long long value = 0;
	const ScanResult<String> scan = text.ParseInt64(0, value);
	// Text with a tail, such as "12a", counts as 0. For "-5" the result is -5 with the flag set,
	// so callers test the flag first.
	if (scan.end != text.size())
		return 0;
	negative = value < 0;
	return value;
}
}

LocalBrowserView::LocalBrowserView() : ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)), clock(&Frontend::Milliseconds)
{
	class RelativePageAction : public ui::ButtonAction
	{
	public:
		RelativePageAction(LocalBrowserView *view, int offset) : view(view), offset(offset) {}
		void Pressed(ui::Button *) override { view->controller->SetPageRelative(offset); }

	private:
		LocalBrowserView *view;
		int offset;
	};
	class UndeleteAction : public ui::ButtonAction
	{
	public:
		explicit UndeleteAction(LocalBrowserView *view) : view(view) {}
		void Pressed(ui::Button *) override { view->controller->RescanStamps(); }

	private:
		LocalBrowserView *view;
	};
	class RemoveSelectedAction : public ui::ButtonAction
	{
	public:
		explicit RemoveSelectedAction(LocalBrowserView *view) : view(view) {}
		void Pressed(ui::Button *) override { view->controller->RemoveSelected(); }

	private:
		LocalBrowserView *view;
	};
	class PageNumAction : public ui::TextboxAction
	{
	public:
		explicit PageNumAction(LocalBrowserView *view) : view(view) {}
		void TextChanged(ui::Textbox *) override { view->textChanged(); }

	private:
		LocalBrowserView *view;
	};

	String nextText("Next ");
	nextText.push_back(char32_t(0xE015));
	String previousText;
	previousText.push_back(char32_t(0xE016));
	previousText += String(" Prev");

	nextButton = new ui::Button(ui::XY(577, 406), ui::XY(50, 16), nextText);
	nextButton->Style.HorizontalAlign = 2;
	nextButton->AttachAction(new RelativePageAction(this, 1));
	AddComponent(nextButton);

	previousButton = new ui::Button(ui::XY(2, 406), ui::XY(50, 16), previousText);
	previousButton->Style.HorizontalAlign = 0;
	previousButton->AttachAction(new RelativePageAction(this, -1));
	AddComponent(previousButton);

	undeleteButton = new ui::Button(ui::XY(507, 406), ui::XY(60, 16), "Rescan");
	undeleteButton->AttachAction(new UndeleteAction(this));
	AddComponent(undeleteButton);

	pageLabel = new ui::Label(ui::XY(0, 406), ui::XY(30, 16), "Page");
	pageLabel->Style.HorizontalAlign = 2;
	AddComponent(pageLabel);

	pageCountLabel = new ui::Label(ui::XY(320, 406), ui::XY(50, 16), String());
	pageCountLabel->Style.HorizontalAlign = 0;
	AddComponent(pageCountLabel);

	pageTextbox = new ui::Textbox(ui::XY(283, 406), ui::XY(41, 16), String(), String());
	pageTextbox->RestrictInput(ui::Textbox::DigitsOnly);
	pageTextbox->Action = new PageNumAction(this);
	AddComponent(pageTextbox);

	// Delete overlaps the page box and the count label, so it starts hidden and is shown only
	// while they are hidden.
	removeSelected = new ui::Button(ui::XY(264, 406), ui::XY(100, 16), "Delete");
	removeSelected->Visible = false;
	removeSelected->AttachAction(new RemoveSelectedAction(this));
	AddComponent(removeSelected);
}

LocalBrowserView::~LocalBrowserView() = default;

void LocalBrowserView::textChanged()
{
	bool negative = false;
	const long long value = PageNumber(pageTextbox->CurrentText(), negative);
	// A number past the last page becomes the last page: 9 with 4 pages turns into 4. Empty text
	// and 0 are left alone, so the box can be cleared while typing.
	if (negative)
		pageTextbox->ChangeText("1");
	else if (pageCount < value)
		pageTextbox->ChangeText(Decimal(pageCount));
	changed = true;
	// Holds the time after which the entry is applied, not the time of the edit; each further edit
	// pushes it back.
	lastChanged = clock() + PageEntryDelay;
}

void LocalBrowserView::ShowPageControls(bool shown)
{
	pageTextbox->Visible = shown;
	pageCountLabel->Visible = shown;
	pageLabel->Visible = shown;
}

void LocalBrowserView::NotifyPageChanged(LocalBrowserModel *sender)
{
	pageCount = sender->GetPageCount();
	if (sender->GetSavesList().empty())
		ShowPageControls(false);
	else
	{
		const String countText = "of " + Decimal(pageCount);
		pageCountLabel->ChangeText(countText);
		const int width = Canvas::TextWidth(countText);
		// The box starts at 325 - width and is width - 4 wide, so its right edge stays at 321
		// however long the count is. With a width of 30 it runs from 295 to 321, and the label
		// before it, 30 wide, ends at 294.
		pageLabel->Position.x = 294 - width;
		pageTextbox->Position.x = 325 - width;
		pageTextbox->Size.x = width - 4;
		// While stamps are selected Delete keeps the place of the page controls.
		ShowPageControls(sender->GetSelected().empty());
		pageTextbox->ChangeText(Decimal(sender->GetPageNum()));
	}
	// With no stamps the page count is still 1, so on page 1 both buttons are hidden.
	previousButton->Visible = sender->GetPageNum() != 1;
	nextButton->Visible = sender->GetPageNum() != pageCount;
}

void LocalBrowserView::NotifySavesListChanged(LocalBrowserModel *sender)
{
	class SaveOpenAction : public ui::SaveButtonAction
	{
	public:
		explicit SaveOpenAction(LocalBrowserView *view) : view(view) {}
		void Opened(ui::SaveButton *sender) override
		{
			// This only stores a copy in the model; the browser closes at a later tick, once this
			// button's callback has returned.
			if (sender->File)
				view->controller->OpenSave(sender->File);
		}
		void SelectionToggled(ui::SaveButton *sender) override
		{
			if (sender->File)
				view->controller->Selected(sender->File->FileName(), sender->Selected);
		}

	private:
		LocalBrowserView *view;
	};

	for (ui::SaveButton *button : stampButtons)
	{
		// Taken out of the window before deletion, so the window keeps no pointer to a dead
		// button.
		RemoveComponent(button);
		delete button;
	}
	stampButtons.clear();

	const std::vector<SaveFile *> saves = sender->GetSavesList();
	const std::vector<ByteString> selected = sender->GetSelected();
	const int cellWidth = Size.x / Columns;
	const int cellHeight = (Size.y - 68) / Rows;
	for (std::size_t i = 0; i < saves.size() && i < std::size_t(Columns * Rows); ++i)
	{
		// Filled row by row: stamp 7 goes to column 2, row 1, all counted from 0.
		const int column = int(i) % Columns, row = int(i) / Columns;
		auto *button = new ui::SaveButton(ui::XY(2 + column * cellWidth, 52 + row * cellHeight),
			ui::XY(cellWidth - 4, cellHeight - 4), saves[i]);
		button->Selectable = true;
		// A page reached while stamps are selected shows which of its stamps they are.
		button->Selected = std::find(selected.begin(), selected.end(), saves[i]->FileName()) != selected.end();
		button->AttachAction(new SaveOpenAction(this));
		stampButtons.push_back(button);
		AddComponent(button);
	}
}

void LocalBrowserView::NotifySelectedChanged(LocalBrowserModel *sender)
{
	const std::vector<ByteString> selected = sender->GetSelected();
	for (ui::SaveButton *button : stampButtons)
		button->Selected = button->File &&
			std::find(selected.begin(), selected.end(), button->File->FileName()) != selected.end();
	if (!selected.empty())
	{
		removeSelected->Visible = true;
		ShowPageControls(false);
	}
	else if (removeSelected->Visible)
	{
		// When the last id is deselected, the page controls return only if the page has stamps.
		removeSelected->Visible = false;
		ShowPageControls(!sender->GetSavesList().empty());
	}
}

void LocalBrowserView::OnTick(float)
{
	controller->Update();
	if (changed && lastChanged < clock())
	{
		changed = false;
		bool negative = false;
		const long long value = PageNumber(pageTextbox->CurrentText(), negative);
		// A negative number, or one too large for an int, is sent as 0, which SetPage ignores, so
		// the current page stays.
		controller->SetPage(negative || value > 0x7fffffff ? 0 : int(value));
	}
}

void LocalBrowserView::OnMouseWheel(int, int, int delta)
{
	// A positive delta goes towards the first page. A large one stops at the first or last page,
	// as SetPageRelative clamps it.
	if (delta)
		controller->SetPageRelative(-delta);
}

// Holding Ctrl turns the model's move-to-front flag off and releasing it turns the flag on again,
// so a browser closed with Ctrl held leaves it off for the opener to read.
void LocalBrowserView::OnKeyPress(int key, int, bool repeat, bool, bool, bool)
{
	if (repeat)
		return;
	if (key == ui::keys::KeyEscape)
		controller->Exit();
	else if (key == ui::keys::KeyLeftCtrl || key == ui::keys::KeyRightCtrl)
		controller->SetMoveToFront(false);
}

void LocalBrowserView::OnKeyRelease(int key, int, bool repeat, bool, bool, bool)
{
	if (!repeat && (key == ui::keys::KeyLeftCtrl || key == ui::keys::KeyRightCtrl))
		controller->SetMoveToFront(true);
}
