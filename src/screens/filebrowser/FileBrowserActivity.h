#pragma once
// The local save browser: the saves of one folder as a grid of tiles, narrowed by a
// search text, each opened, renamed or deleted from its tile. The listing runs on a
// task; the tiles are then made one per frame and put into the grid together. The
// window shows itself when made and deletes itself when it closes.
#include <memory>
#include <vector>
#include "core/String.h"
#include "screens/filebrowser/LoadFilesTask.h"
#include "ui/Activity.h"
#include "ui/Task.h"

class FileSelectedCallback;
class SaveFile;

namespace ui
{
class Component;
class Label;
class ProgressBar;
class ScrollPanel;
class Textbox;
}

class FileBrowserActivity : public TaskListener, public WindowActivity
{
public:
	static constexpr int ButtonsPerRow = 4;
	static constexpr int RowsPerView = 3;
	static constexpr int Spacing = 2;

	// The callback (owned, may be null) is given a copy of the chosen save.
	FileBrowserActivity(ByteString directory, FileSelectedCallback *callback);
	// The same, each save's file read with read (on the listing's thread).
	FileBrowserActivity(ByteString directory, FileSelectedCallback *callback, ReadSaveFile read);
	~FileBrowserActivity() override;

	void LoadDirectory(ByteString directory, ByteString search);
	// Dropped while a listing runs.
	void DoSearch(ByteString query);
	void SelectSave(SaveFile *file);
	void RenameSave(SaveFile *file);
	void DeleteSave(SaveFile *file);

	void NotifyTaskFinished(Task *task) override;
	void NotifyTaskProgress(Task *task) override;

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnTryExit(int method) override;
	void OnMouseDown(int x, int y, unsigned button) override;

	ui::ScrollPanel *ItemList() const { return itemList; }
	ui::Label *InfoLabel() const { return infoLabel; }
	ui::ProgressBar *Progress() const { return progressBar; }
	ui::Textbox *SearchBox() const { return searchBox; }
	bool Listing() const { return loadFiles != nullptr; }

private:
	ReadSaveFile read;
	std::unique_ptr<LoadFilesTask> loadFiles;
	std::unique_ptr<FileSelectedCallback> callback;
	ui::ScrollPanel *itemList;
	ui::Label *infoLabel;
	ui::Textbox *searchBox;
	std::vector<std::unique_ptr<SaveFile>> pendingFiles;
	// In the item list, or taken out of it and waiting for the next listing's result.
	std::vector<ui::Component *> placedButtons;
	std::vector<std::unique_ptr<ui::Component>> queuedButtons;
	ByteString directory;
	ui::ProgressBar *progressBar;
	int totalFiles = 0;
	int column = 0;
	int row = 0;
	int buttonWidth;
	int buttonHeight;
	int listWidth;
	int listHeight;
	int originX = 0;
	int originY = 0;

	void DeletePlacedButtons();
	// The placed button is in the item list, so the list deletes it with itself.
	bool InItemList(ui::Component *button) const;
};
