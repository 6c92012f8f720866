// Loading and clearing the world, and the parts of the program that are still to come:
// undo, the clipboard, stamps, saving, voting and the other screens. Each of those says
// in the log that it is not there yet.
#include "client/save/OnlineSave.h"
#include "client/save/SaveFile.h"
#include "game/GameController.h"
#include "game/GameModel.h"

void GameController::PushUndoSnapshot()
{
	// Undo history is not kept yet; a stroke costs no snapshot.
}

void GameController::UndoStep()
{
	NotAvailable("Undo");
}

void GameController::RedoStep()
{
	NotAvailable("Redo");
}

void GameController::CopyRegionToClipboard(ui::XY, ui::XY, bool)
{
	NotAvailable("Copying to the clipboard");
}

void GameController::CutRegion(ui::XY, ui::XY, bool)
{
	NotAvailable("Cutting to the clipboard");
}

ByteString GameController::SaveRegionAsStamp(ui::XY, ui::XY, bool)
{
	NotAvailable("Saving stamps");
	return ByteString();
}

bool GameController::LoadClipboard()
{
	NotAvailable("Pasting from the clipboard");
	return false;
}

void GameController::LoadStamp(GameSave *)
{
	NotAvailable("Placing stamps");
}

void GameController::TranslateSave(ui::XY)
{
	NotAvailable("Moving a piece being placed");
}

void GameController::TransformSave(Mat2)
{
	NotAvailable("Turning a piece being placed");
}

void GameController::PasteAt(ui::XY, bool)
{
	NotAvailable("Pasting");
}

void GameController::ReloadSimulation()
{
	class OnlineSave *online = model->OnlineSave();
	if (online && online->Content())
	{
		PushUndoSnapshot();
		model->UseOnlineSave(online);
		return;
	}
	SaveFile *file = model->CurrentSaveFile();
	if (file && file->Content())
	{
		PushUndoSnapshot();
		model->UseSaveFile(file);
	}
}

void GameController::ClearSimulation()
{
	PushUndoSnapshot();
	model->UseOnlineSave(nullptr);
	model->ClearSimulation();
}

void GameController::UseSaveFile(SaveFile *file)
{
	model->UseSaveFile(file);
}

void GameController::UseOnlineSave(class OnlineSave *save)
{
	model->UseOnlineSave(save);
}

void GameController::OpenLocalSaveWindow(bool)
{
	NotAvailable("Saving to this computer");
}

void GameController::OpenSaveWindow()
{
	NotAvailable("Uploading saves");
}

void GameController::SaveAsCurrent()
{
	NotAvailable("Saving");
}

void GameController::VoteOnSave(int)
{
	NotAvailable("Voting");
}

void GameController::OpenSearch(String)
{
	NotAvailable("The save browser");
}

void GameController::ShowSavePreview(int, int, bool)
{
	NotAvailable("The save preview");
}

void GameController::OpenSavePreview()
{
	if (model->OnlineSave())
		NotAvailable("The save preview");
}

void GameController::OpenTags()
{
	NotAvailable("The tag editor");
}

void GameController::OpenLogin()
{
	NotAvailable("Signing in");
}

void GameController::OpenProfile()
{
	NotAvailable("The profile screen");
}

void GameController::OpenOptions()
{
	NotAvailable("The options screen");
}

void GameController::OpenRenderOptions()
{
	NotAvailable("The render options screen");
}

void GameController::OpenConsole()
{
	NotAvailable("The console");
}

void GameController::CloseConsole()
{
	// No console is ever open yet.
}

void GameController::OpenStamps()
{
	NotAvailable("The stamps browser");
}

void GameController::OpenLocalBrowse()
{
	NotAvailable("The local save browser");
}

void GameController::OpenColourPicker()
{
	NotAvailable("The colour picker");
}

void GameController::OpenElementSearch()
{
	NotAvailable("The element search");
}
