#pragma once
// The stamps browser's full-surface window: a 5 x 4 grid of selectable stamp tiles, the
// page controls (Prev, Next, the page box and its labels), Rescan, and Delete while
// stamps are selected; the wheel pages, Ctrl held keeps a picked stamp's place in the
// index, Escape leaves.
#include <vector>
#include "ui/Window.h"

class LocalBrowserController;
class LocalBrowserModel;

namespace ui
{
class Button;
class Label;
class SaveButton;
class Textbox;
}

class LocalBrowserView : public ui::Window
{
public:
	static constexpr unsigned PageEntryDelay = 600;

	LocalBrowserView();
	~LocalBrowserView() override;

	void AttachController(LocalBrowserController *newController) { controller = newController; }

	void NotifySavesListChanged(LocalBrowserModel *sender);
	void NotifyPageChanged(LocalBrowserModel *sender);
	void NotifySelectedChanged(LocalBrowserModel *sender);
	// An edit of the page box: corrected at once, loaded once typing has paused.
	void textChanged();

	void OnTick(float dt) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	// The page box's clock; the front end's milliseconds unless a test sets its own.
	void SetClock(unsigned (*newClock)()) { clock = newClock; }

	const std::vector<ui::SaveButton *> &StampButtons() const { return stampButtons; }
	ui::Button *RescanButton() const { return undeleteButton; }
	ui::Button *PreviousButton() const { return previousButton; }
	ui::Button *NextButton() const { return nextButton; }
	ui::Label *PageLabel() const { return pageLabel; }
	ui::Label *PageCountLabel() const { return pageCountLabel; }
	ui::Textbox *PageBox() const { return pageTextbox; }
	ui::Button *DeleteButton() const { return removeSelected; }

private:
	LocalBrowserController *controller = nullptr;
	std::vector<ui::SaveButton *> stampButtons;
	ui::Button *undeleteButton;
	ui::Button *previousButton;
	ui::Button *nextButton;
	ui::Label *pageLabel;
	ui::Label *pageCountLabel;
	ui::Textbox *pageTextbox;
	ui::Button *removeSelected;
	bool changed = false;
	unsigned lastChanged = 0;
	int pageCount = 0;
	unsigned (*clock)();

	void ShowPageControls(bool shown);
};
