// Loading and clearing the world, voting, and the parts of the program that are still
// to come: undo, the clipboard, stamps, saving and the other screens. Each of those says
// in the log that it is not there yet.
#include "client/Client.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameModelException.h"
#include "ui/ErrorMessage.h"
#include "ui/Engine.h"
#include "ui/Window.h"

void GameController::PushUndoSnapshot()
{
	// Undo history is not kept yet; a stroke costs no snapshot.
}

void GameController::UndoStep()
{
	NotAvailable("Undo is not available yet");
}

void GameController::RedoStep()
{
	NotAvailable("Redo is not available yet");
}

void GameController::CopyRegionToClipboard(ui::XY, ui::XY, bool)
{
	NotAvailable("Copying to the clipboard is not available yet");
}

void GameController::CutRegion(ui::XY, ui::XY, bool)
{
	NotAvailable("Cutting to the clipboard is not available yet");
}

ByteString GameController::SaveRegionAsStamp(ui::XY, ui::XY, bool)
{
	NotAvailable("Saving stamps is not available yet");
	return ByteString();
}

bool GameController::LoadClipboard()
{
	NotAvailable("Pasting from the clipboard is not available yet");
	return false;
}

void GameController::LoadStamp(GameSave *)
{
	NotAvailable("Placing stamps is not available yet");
}

void GameController::TranslateSave(ui::XY)
{
	NotAvailable("Moving a piece being placed is not available yet");
}

void GameController::TransformSave(Mat2)
{
	NotAvailable("Turning a piece being placed is not available yet");
}

void GameController::PasteAt(ui::XY, bool)
{
	NotAvailable("Pasting is not available yet");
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
	NotAvailable("Saving to this computer is not available yet");
}

void GameController::OpenSaveWindow()
{
	NotAvailable("Uploading saves is not available yet");
}

void GameController::SaveAsCurrent()
{
	NotAvailable("Saving is not available yet");
}

void GameController::VoteOnSave(int direction)
{
	class OnlineSave *save = model->OnlineSave();
	if (!save || !client.CurrentUser().userId || !save->GetID() || save->GetScoreMine())
		return;
	try
	{
		model->SendVote(direction);
	}
	catch (const GameModelException &error)
	{
		new ErrorMessage("Error while voting", ByteString(error.what()).DecodeUtf8(true), nullptr);
	}
}

void GameController::OpenSearch(String)
{
	NotAvailable("The save browser is not available yet");
}

void GameController::ShowSavePreview(int, int, bool)
{
	NotAvailable("The save preview is not available yet");
}

void GameController::OpenSavePreview()
{
	if (model->OnlineSave())
		NotAvailable("The save preview is not available yet");
}

void GameController::OpenTags()
{
	NotAvailable("The tag editor is not available yet");
}

void GameController::OpenLogin()
{
	NotAvailable("Signing in is not available yet");
}

void GameController::OpenProfile()
{
	NotAvailable("The profile screen is not available yet");
}

void GameController::OpenOptions()
{
	NotAvailable("The options screen is not available yet");
}

void GameController::OpenRenderOptions()
{
	NotAvailable("The render options screen is not available yet");
}

void GameController::OpenConsole()
{
	if (!console)
	{
		if (!scripting.makeConsole)
		{
			NotAvailable("The console is not available yet");
			return;
		}
		console = scripting.makeConsole(commandInterface.get(), client);
	}
	ui::Engine &engine = ui::Engine::Instance();
	if (engine.CurrentWindow != console->ConsoleWindow())
		engine.PushWindow(console->ConsoleWindow());
}

void GameController::CloseConsole()
{
	if (console)
		console->ConsoleWindow()->DismissIfTop();
}

void GameController::OpenStamps()
{
	NotAvailable("The stamps browser is not available yet");
}

void GameController::OpenLocalBrowse()
{
	NotAvailable("The local save browser is not available yet");
}

void GameController::OpenColourPicker()
{
	NotAvailable("The colour picker is not available yet");
}

void GameController::OpenElementSearch()
{
	NotAvailable("The element search is not available yet");
}
