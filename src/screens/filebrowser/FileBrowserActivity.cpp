/*
 * Shows a folder's saves as tiles and carries out opening, renaming and deleting. LoadDirectory
 * clears the view and launches a LoadFilesTask; NotifyTaskFinished takes its records into
 * pendingFiles; OnTick turns one record per tick into a tile in queuedButtons, and when none are
 * left moves all the tiles into the scroll list. Rename and delete end by listing the folder
 * again. A tile's owner changes on the way, from queuedButtons to the list, and placedButtons
 * keeps plain pointers so that tiles can be taken out later.
 */
#include "screens/filebrowser/FileBrowserActivity.h"
#include <algorithm>
#include <cstdio>
#include "client/Client.h"
#include "graphics/Canvas.h"
#include "save/SaveFile.h"
#include "screens/filebrowser/FileSelectedCallback.h"
#include "screens/filebrowser/LoadFilesTask.h"
#include "screens/filebrowser/MoveWithoutReplacing.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"
#include "ui/SaveButtonAction.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
// The file's own name, as the user would find it in the folder.
String OwnName(const ByteString &path)
{
	return LoadFilesTask::FileNameOf(path).DecodeUtf8(true);
}

// Passes a tile's events to the browser along with the tile's own record, which is only valid
// while that tile lives.
class SaveSelectedAction : public ui::SaveButtonAction
{
public:
	explicit SaveSelectedAction(FileBrowserActivity *browser) : browser(browser) {}
	void Opened(ui::SaveButton *sender) override { browser->SelectSave(sender->File); }
	void SecondaryChosen(ui::SaveButton *sender) override { browser->RenameSave(sender->File); }
	void TertiaryChosen(ui::SaveButton *sender) override { browser->DeleteSave(sender->File); }

private:
	FileBrowserActivity *browser;
};
}

FileBrowserActivity::FileBrowserActivity(ByteString directory, FileSelectedCallback *callback) :
	FileBrowserActivity(std::move(directory), callback, &Client::ReadFileBytes)
{
}

// The directory is copied into the member, not moved, because the body still hands the parameter
// to LoadDirectory.
FileBrowserActivity::FileBrowserActivity(ByteString directory, FileSelectedCallback *callback, ReadSaveFile read) :
	WindowActivity(ui::XY(-1, -1), ui::XY(450, 300)), read(std::move(read)), callback(callback), directory(directory)
{
	class SearchAction : public ui::TextboxAction
	{
	public:
		explicit SearchAction(FileBrowserActivity *browser) : browser(browser) {}
		void TextChanged(ui::Textbox *sender) override { browser->DoSearch(sender->CurrentText().EncodeUtf8()); }

	private:
		FileBrowserActivity *browser;
	};

	const int w = Size.x, h = Size.y;
	auto *title = new ui::Label(ui::XY(4, 5), ui::XY(w - 8, 18), "Save Browser");
	title->SetTextColour(ui::Colour(255, 216, 32, 255));
	title->Style.HorizontalAlign = 0;
	AddComponent(title);

	searchBox = new ui::Textbox(ui::XY(8, 25), ui::XY(w - 16, 16), String(), "[search]");
	searchBox->Style.HorizontalAlign = 0;
	searchBox->Action = new SearchAction(this);
	AddComponent(searchBox);
	GiveFocus(searchBox);

	itemList = new ui::ScrollPanel(ui::XY(4, 45), ui::XY(w - 8, h - 53));
	itemList->Visible = false;
	AddComponent(itemList);

	// The progress bar and the "No saves found" label share this spot, at (125, 162) in the 450 by
	// 300 window, so only one of them should be visible at a time.
	const ui::XY middle((w - 200) / 2, (h - 66) / 2 + 45);
	progressBar = new ui::ProgressBar(middle, ui::XY(200, 17), 0, String());
	AddComponent(progressBar);
	infoLabel = new ui::Label(middle, ui::XY(200, 17), "No saves found");
	AddComponent(infoLabel);

	listWidth = itemList->Size.x;
	listHeight = itemList->Size.y;
	// Spacing is kept on both sides of a tile. The list is 442 by 247, so a tile is 442 / 4 - 4 =
	// 106 wide and 247 / 3 - 4 = 78 high, and tiles repeat every 110 and 82 pixels.
	buttonWidth = listWidth / ButtonsPerRow - Spacing * 2;
	buttonHeight = listHeight / RowsPerView - Spacing * 2;
	// Has to come last, as it uses the list, the label and the progress bar.
	LoadDirectory(directory, "");
}

FileBrowserActivity::~FileBrowserActivity()
{
	// A running listing is waited for; its records go with it.
	loadFiles.reset();
	// Looks through the list's children, so it must run while the list still exists.
	DeletePlacedButtons();
}

bool FileBrowserActivity::InItemList(ui::Component *button) const
{
	return std::find(itemList->Children.begin(), itemList->Children.end(), button) != itemList->Children.end();
}

void FileBrowserActivity::DeletePlacedButtons()
{
	// Tiles still in the list are left for the list to delete; deleting them here as well would
	// free them twice.
	for (ui::Component *button : placedButtons)
		if (!InItemList(button))
			delete button;
	placedButtons.clear();
}

void FileBrowserActivity::LoadDirectory(ByteString directory, ByteString search)
{
	// A rename or delete runs inside one of these buttons: they are only taken out now
	// and deleted when the new listing's result arrives.
	for (ui::Component *button : placedButtons)
		itemList->DropChild(button);
	// Tiles and records left from an unfinished build are dropped, or OnTick would mix them into
	// the new listing.
	queuedButtons.clear();
	pendingFiles.clear();

	infoLabel->Visible = false;
	itemList->Visible = false;
	progressBar->Visible = true;
	progressBar->SetProgress(-1);
	progressBar->SetStatus("Loading files");

	loadFiles = std::make_unique<LoadFilesTask>(directory, search, read);
	// The listener is attached before the launch, so that even a very short listing has someone to
	// report to.
	loadFiles->AttachListener(this);
	loadFiles->Launch();
}

void FileBrowserActivity::DoSearch(ByteString query)
{
	if (!loadFiles)
		LoadDirectory(directory, query);
}

void FileBrowserActivity::SelectSave(SaveFile *file)
{
	// The receiver gets a copy because the original stays with its tile.
	if (callback)
		callback->FileChosen(new SaveFile(*file));
	Finish();
}

void FileBrowserActivity::RenameSave(SaveFile *file)
{
	const ByteString newName = TextPrompt::Blocking("Rename", "Change save name", file->DisplayName(), "", false).EncodeUtf8();
	if (newName.empty())
	{
		ErrorMessage::Blocking("Error", "No save name given");
		return;
	}
	// The name the user typed must not reach out of the folder.
	if (!Client::IsSafeSaveName(newName))
	{
		ErrorMessage::Blocking("Error", "Could not rename file");
		return;
	}
	const ByteString from = file->FileName();
	const ByteString to = directory + "/" + newName + ".svf";
	// When source and target are the same file there is nothing to move, and the user is not asked
	// about replacing a save with itself.
	if (SameFile(from, to))
		return;
	// The first attempt never overwrites. Only TargetTaken leads to the question below; a plain
	// failure goes on to the error message.
	MoveOutcome outcome = MoveWithoutReplacing(from, to);
	if (outcome == MoveOutcome::TargetTaken)
	{
		// Another save already has that name: it goes only when the user says so.
		if (!ConfirmPrompt::Blocking("Rename",
				"A file named " + OwnName(to) + String(" is already there. Do you want to replace it?"), "Replace"))
			return;
		// On POSIX systems std::rename replaces an existing target, so it may run only after the
		// user has agreed.
		outcome = std::rename(from.c_str(), to.c_str()) == 0 ? MoveOutcome::Moved : MoveOutcome::Failed;
	}
	if (outcome != MoveOutcome::Moved)
	{
		ErrorMessage::Blocking("Error", "Could not rename file");
		return;
	}
	LoadDirectory(directory, "");
}

void FileBrowserActivity::DeleteSave(SaveFile *file)
{
	// Asks with the file's own name, extension included. Display names stop at the first dot, so
	// "a.1.svf" and "a.2.svf" would both read "a".
	const String message = "Are you sure you want to delete " + OwnName(file->FileName()) + String("?");
	if (!ConfirmPrompt::Blocking("Delete Save", message, "Confirm"))
		return;
	std::remove(file->FileName().c_str());
	LoadDirectory(directory, "");
}

void FileBrowserActivity::NotifyTaskFinished(Task *)
{
	column = 0;
	row = 0;
	// The records are moved out before the task is destroyed. The total is noted now because
	// pendingFiles shrinks with each tile, and the percentage needs the starting count.
	pendingFiles = loadFiles->TakeResult();
	totalFiles = int(pendingFiles.size());
	loadFiles.reset();
	// With saves to show, the progress bar stays up until OnTick has placed the tiles.
	if (pendingFiles.empty())
	{
		progressBar->Visible = false;
		infoLabel->Visible = true;
	}
	else
		itemList->Visible = true;
	// The tiles that LoadDirectory took out are no longer children of the list, so this is where
	// they are deleted.
	DeletePlacedButtons();
}

void FileBrowserActivity::NotifyTaskProgress(Task *task)
{
	progressBar->SetProgress(task->CurrentProgress());
}

void FileBrowserActivity::OnTick(float dt)
{
	if (loadFiles)
		loadFiles->SyncFromWorker();
	if (!pendingFiles.empty())
	{
		// The task sorts in descending order, so taking from the back yields the alphabetically
		// first save without shifting the rest.
		std::unique_ptr<SaveFile> file = std::move(pendingFiles.back());
		pendingFiles.pop_back();
		// Wrapping before a tile is placed, not after, keeps row at the last row in use: four
		// saves end with row 0, five with row 1.
		if (column == ButtonsPerRow)
		{
			column = 0;
			++row;
		}
		// The second tile of the second row lands at (2 + 110, 2 + 82) = (112, 84).
		const ui::XY position(Spacing + originX + column * (Spacing * 2 + buttonWidth),
			Spacing + originY + row * (buttonHeight + Spacing * 2));
		auto button = std::make_unique<ui::SaveButton>(position, ui::XY(buttonWidth, buttonHeight), file.release());
		button->BuildContextMenu(1);
		button->Step(dt);
		button->AttachAction(new SaveSelectedAction(this));
		progressBar->SetStatus("Rendering thumbnails");
		// Counts the record just taken: of eight, the first shows 12 and the last 100.
		progressBar->SetProgress(
			int(float(totalFiles - int(pendingFiles.size())) / float(totalFiles) * 100.0f));
		queuedButtons.push_back(std::move(button));
		++column;
	}
	else if (!queuedButtons.empty())
	{
		for (std::unique_ptr<ui::Component> &button : queuedButtons)
		{
			// The pointer is noted before release passes the tile to the list.
			placedButtons.push_back(button.get());
			itemList->InsertChild(button.release());
		}
		queuedButtons.clear();
		// Makes the scroll area fit all rows: eight saves end with row 1, giving 82 * 2 = 164.
		itemList->InnerSize.y = (buttonHeight + Spacing * 2) * (row + 1);
		progressBar->Visible = false;
	}
}

void FileBrowserActivity::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->EraseRect(Position.x - 2, Position.y - 2, Size.x + 4, Size.y + 4);
	canvas->DrawRect(Position.x, Position.y, Size.x, Size.y, 255, 255, 255, 255);
}

void FileBrowserActivity::OnTryExit(int)
{
	Finish();
}

void FileBrowserActivity::OnMouseDown(int x, int y, unsigned)
{
	// The comparisons are strict: with the left edge at 100, x from 101 to 549 is inside, and a
	// press at 100 closes the window.
	const bool inside = x > Position.x && y > Position.y && x < Position.x + Size.x && y < Position.y + Size.y;
	if (!inside)
		Finish();
}
