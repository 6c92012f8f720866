// The undo history, the clipboard and stamps, loading, clearing and saving the world,
// voting, and what the other screens hand back when they finish. A screen whose maker
// was left empty (a controller made without the program's screens) says so in the log
// where it would be made.
#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>
#include <json/json.h>
#include "client/Client.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameModelException.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"
#include "ui/ErrorMessage.h"
#include "ui/Engine.h"
#include "ui/Window.h"

namespace
{
// A flag of true follows the preference, false inverts it.
bool PressureChoice(Client &client, const char *preference, bool flag)
{
	// Equality does the inverting. With the preference on, the result equals the flag; with it
	// off, a flag of false gives true and a flag of true gives false.
	return client.ReadBoolPref(preference, true) == flag;
}

// The record a clipboard or a local save starts from, before the work's own links join it.
Json::Value NewAuthorship(const char *type, const UserSession &user, const ByteString *title)
{
	Json::Value record(Json::objectValue);
	record["type"] = type;
	// A userId of zero means nobody is signed in, and the record then carries an empty name.
	record["username"] = user.userId ? user.username : ByteString();
	// Without a title the key is left out altogether; the clipboard passes null, the local save
	// passes its path.
	if (title)
		record["title"] = *title;
	// Seconds from std::time. The cast selects one JSON integer type whatever type time_t has on
	// the platform.
	record["date"] = Json::Int64(std::time(nullptr));
	return record;
}

String DecodedMessage(const std::exception &error)
{
	return ByteString(error.what()).DecodeUtf8(true);
}

// A stamp that did not read (an error text, or no content) says so; true when it did.
bool ReportUnreadStamp(const SaveFile &stamp)
{
	// Both conditions must hold for a good stamp: content that comes with an error text still
	// counts as unread.
	if (stamp.ErrorText().empty() && stamp.Content())
		return false;
	new ErrorMessage("Error loading stamp",
		stamp.ErrorText().empty() ? String("The stamp file could not be read") : stamp.ErrorText(), nullptr);
	return true;
}
}

// Pairs the world with the authorship the client holds at the same moment, so an undo can bring
// back both. Returns null when the simulation yields no snapshot.
std::unique_ptr<Snapshot> GameController::SnapshotWithAuthorship()
{
	std::unique_ptr<Snapshot> snapshot = model->CurrentSimulation()->MakeSnapshot();
	if (snapshot)
		snapshot->authors = client.Authorship();
	return snapshot;
}

// Counterpart of SnapshotWithAuthorship. Restoring the world alone would leave the client
// crediting the authors of work that has just been undone.
void GameController::RestoreWithAuthorship(const Snapshot &snapshot)
{
	model->CurrentSimulation()->RestoreSnapshot(snapshot);
	client.SetAuthorship(snapshot.authors);
}

// Has to run before a change, because it records the world as it is now. A position equal to the
// history size means there is nothing to redo, and each push ends in that state.
void GameController::PushUndoSnapshot()
{
	std::unique_ptr<Snapshot> snapshot = SnapshotWithAuthorship();
	if (!snapshot)
		return;
	// The history is moved out of the model and must be handed back with SetHistory. The early
	// return stands above this line so that a failed snapshot cannot lose it.
	GameModel::SnapshotHistory history = model->TakeHistory();
	std::size_t position = model->HistoryPosition();
	// The undone steps are forgotten.
	while (history.size() > position)
		history.pop_back();
	// Makes room by dropping the oldest step. With a limit of 10 and 10 steps at position 10, the
	// pop leaves 9 and position 9, and the push brings both to 10. The test for empty matters with
	// a limit of 0, where there is nothing to pop; one step is then still kept.
	if (!history.empty() && history.size() >= model->UndoLimit())
	{
		history.pop_front();
		if (history.size() < position)
			--position;
	}
	history.push_back(std::move(snapshot));
	const std::size_t size = history.size();
	model->SetHistory(std::move(history));
	model->SetHistoryPosition(unsigned(std::min(position + 1, size)));
	// The kept present belonged to the steps just forgotten, so redo must not be able to reach it.
	model->SetRedoSnapshot(nullptr);
}

void GameController::UndoStep()
{
	GameModel::SnapshotHistory history = model->TakeHistory();
	if (history.empty())
	{
		// Even an empty history goes back, since TakeHistory handed it over.
		model->SetHistory(std::move(history));
		return;
	}
	const unsigned position = model->HistoryPosition();
	// At the newest position the present world is in no history entry, so it is kept aside for
	// RedoStep. With steps A and B at position 2, undo keeps the present, restores B and moves to
	// 1; a redo then reaches position 2 and restores the kept present.
	if (position == history.size())
		model->SetRedoSnapshot(SnapshotWithAuthorship());
	// At position 0 the oldest step is restored again and the position stays, which avoids an
	// unsigned wrap below zero.
	const unsigned target = position ? position - 1 : 0;
	// Must come before the history is moved back, because the local container owns the snapshot.
	RestoreWithAuthorship(*history[target]);
	model->SetHistory(std::move(history));
	model->SetHistoryPosition(target);
}

void GameController::RedoStep()
{
	GameModel::SnapshotHistory history = model->TakeHistory();
	const std::size_t size = history.size();
	const unsigned target = unsigned(std::min<std::size_t>(size, std::size_t(model->HistoryPosition()) + 1));
	// A target inside the history is an entry there; a target equal to its size is the present
	// that UndoStep set aside. Null means nothing to redo, and the position then stays as it was.
	const Snapshot *snapshot = size == 0 ? nullptr : target == size ? model->RedoSnapshot() : history[target].get();
	if (snapshot)
	{
		// The pointer may refer to an entry of the local history, so it is used before the history
		// returns to the model.
		RestoreWithAuthorship(*snapshot);
		model->SetHistoryPosition(target);
	}
	model->SetHistory(std::move(history));
}

void GameController::CopyRegionToClipboard(ui::XY point1, ui::XY point2, bool pressure)
{
	const bool include = PressureChoice(client, "Simulation.IncludePressure", pressure);
	std::unique_ptr<GameSave> save =
		model->CurrentSimulation()->SaveArea(point1.x, point1.y, point2.x, point2.y, include);
	// When the area cannot be saved, the earlier clipboard stays in place.
	if (!save)
		return;
	Json::Value authors = NewAuthorship("clipboard", client.CurrentUser(), nullptr);
	// Adds the links of the current work to the fresh record before it is stored in the save.
	client.CopyAuthorshipInto(authors);
	save->authors = authors;
	save->paused = model->IsPaused();
	// release gives up ownership here, so this method no longer frees the save.
	model->SetClipboard(save.release());
}

void GameController::CutRegion(ui::XY point1, ui::XY point2, bool pressure)
{
	// The copy must be taken while the region still holds its particles.
	CopyRegionToClipboard(point1, point2, pressure);
	// Corners come in any order: the rectangle cleared is the one copied.
	const int left = std::min(point1.x, point2.x);
	const int top = std::min(point1.y, point2.y);
	// Takes a corner and a width and height. Corners (30, 10) and (10, 20) give left 10, top 10,
	// width 20 and height 10.
	model->CurrentSimulation()->ClearRect(left, top, std::max(point1.x, point2.x) - left,
		std::max(point1.y, point2.y) - top);
}

// Returns the new stamp's id, or an empty string after reporting a failure. Unlike the clipboard,
// no authorship record is attached here.
ByteString GameController::SaveRegionAsStamp(ui::XY point1, ui::XY point2, bool pressure)
{
	const bool include = PressureChoice(client, "Simulation.IncludePressure", pressure);
	std::unique_ptr<GameSave> save =
		model->CurrentSimulation()->SaveArea(point1.x, point1.y, point2.x, point2.y, include);
	if (!save)
	{
		new ErrorMessage("Could not create stamp", "Error generating save file", nullptr);
		return ByteString();
	}
	save->paused = model->IsPaused();
	// The save is only lent to the client, and the local pointer still frees it.
	const ByteString id = client.StoreStamp(save.get());
	if (id.empty())
		new ErrorMessage("Could not create stamp", "Error serializing save file", nullptr);
	return id;
}

void GameController::PlaceCopyOf(GameSave *save)
{
	model->SetPlaceSave(save);
	// The piece is read back from the model, so the decoding is done on what the model will place
	// and not on the argument.
	GameSave *placed = model->PlaceSave();
	if (placed && placed->NeedsDecode())
	{
		try
		{
			// A save may arrive with its bytes still packed. They are unpacked here, where a
			// failure can be reported before anything is placed.
			placed->Decode();
		}
		catch (const std::exception &error)
		{
			// Bytes that do not read are no piece to place.
			model->SetPlaceSave(nullptr);
			new ErrorMessage("Error loading stamp", DecodedMessage(error), nullptr);
		}
	}
}

// True means there was a clipboard to use, even if decoding it then failed and showed an error.
bool GameController::LoadClipboard()
{
	if (!model->Clipboard())
		return false;
	PlaceCopyOf(model->Clipboard());
	return true;
}

void GameController::LoadStamp(GameSave *save)
{
	PlaceCopyOf(save);
}

bool GameController::LoadNewestStamp()
{
	const std::vector<ByteString> ids = client.StampIdRange(0, 1);
	// False is kept for the case where there is no stamp to try.
	if (ids.empty() || !Client::IsStampId(ids[0]))
		return false;
	std::unique_ptr<SaveFile> stamp(client.LoadStamp(ids[0]));
	// A stamp that fails to read has already been reported, so the method still returns true: a
	// stamp was found.
	if (!ReportUnreadStamp(*stamp))
		LoadStamp(stamp->Content());
	return true;
}

void GameController::TranslateSave(ui::XY offset)
{
	GameSave *save = model->PlaceSave();
	if (!save)
		return;
	// The piece reports how far its placement has to move, and only that part is added to the
	// view's offset, with fractions cut off.
	const Vec2 moved = save->Offset(MakeVec2(float(offset.x), float(offset.y)));
	// Read before SetPlaceSave and written back after it, so a change to the offset in between
	// cannot disturb the sum.
	const ui::XY before = view->PlaceSaveOffset();
	model->SetPlaceSave(save);
	view->SetPlaceSaveOffset(before + ui::XY(int(moved.x), int(moved.y)));
}

void GameController::TransformSave(Mat2 transform)
{
	GameSave *save = model->PlaceSave();
	if (!save)
		return;
	save->ApplyLinearMap(transform, MakeVec2(0, 0));
	// The piece was changed in place, and handing the same pointer back tells the model about the
	// new shape.
	model->SetPlaceSave(save);
}

void GameController::PasteAt(ui::XY point, bool pressure)
{
	const bool include = PressureChoice(client, "Simulation.LoadPressure", pressure);
	GameSave *save = model->PlaceSave();
	if (!save)
		return;
	// Recorded before the paste changes the world, and only once there is a piece to paste.
	PushUndoSnapshot();
	// Zero means the piece was loaded. On any other result the pause state and the authorship stay
	// untouched.
	if (model->CurrentSimulation()->LoadFromSaveAt(point.x, point.y, save, include) == 0)
	{
		// A paused piece pauses; a running one never resumes a paused world.
		model->SetPauseState(save->paused || model->IsPaused());
		client.MergePastedAuthorship(Json::Value(save->authors));
	}
}

void GameController::ReloadSimulation()
{
	class OnlineSave *online = model->OnlineSave();
	// The online save goes first. One without content falls through to the open file, and if
	// neither has content nothing happens, not even an undo step.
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
	// Taken first, so that clearing can itself be undone.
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

// Either opens the dialog or writes straight over the open file. A request to save as current with
// no file open also goes to the dialog.
void GameController::OpenLocalSaveWindow(bool asCurrent)
{
	std::unique_ptr<GameSave> save = model->CurrentSimulation()->SaveWhole(true);
	if (!save)
	{
		new ErrorMessage("Error", "Unable to build save.", nullptr);
		return;
	}
	save->paused = model->IsPaused();
	SaveFile *current = model->CurrentSaveFile();
	if (!asCurrent || !current)
	{
		if (!screens.openLocalSaveWindow)
		{
			NotAvailable("No save-to-computer dialog is installed");
			return;
		}
		SaveFile file(current ? current->FileName() : ByteString());
		if (current)
			file.ChangeDisplayName(current->DisplayName());
		file.SetContent(save.release());
		// The dialog receives a reference to a local object that ends with this method, so it must
		// copy whatever it needs later.
		screens.openLocalSaveWindow(*this, file);
		return;
	}
	// Only the path the open file came from is written, and through a temporary file,
	// so a failed write keeps the old file.
	const ByteString path = current->FileName();
	// The path was copied out first because UseSaveFile below may replace the file that current
	// points to.
	auto file = std::make_unique<SaveFile>(path);
	file->ChangeDisplayName(current->DisplayName());
	Json::Value authors = NewAuthorship("localsave", client.CurrentUser(), &path);
	client.CopyAuthorshipInto(authors);
	save->authors = authors;
	file->SetContent(save.release());
	model->UseSaveFile(file.get());
	Client::CreateFolder("Saves");
	// Encoded from the model's current file, so what reaches the disk is what the model now holds
	// as open.
	const std::vector<char> bytes = model->CurrentSaveFile()->Content()->EncodeToVector();
	// An empty encoding is a failure and leaves the file on disk alone. WriteBytesToFile returns
	// true when it fails, hence the error branch on a true result.
	if (bytes.empty())
		new ErrorMessage("Error", "Unable to serialize game data.", nullptr);
	else if (Client::WriteBytesToFile(bytes, path))
		new ErrorMessage("Error", "Unable to write save file.", nullptr);
	else
		model->ShowInfoTip("Saved Successfully");
}

void GameController::OpenSaveWindow()
{
	if (!model->CurrentUser().userId)
	{
		new ErrorMessage("Error", "You need to login to upload saves.", nullptr);
		return;
	}
	std::unique_ptr<GameSave> save = model->CurrentSimulation()->SaveWhole(true);
	if (!save)
	{
		new ErrorMessage("Error", "Unable to build save.", nullptr);
		return;
	}
	if (!screens.openSaveWindow)
	{
		NotAvailable("No upload dialog is installed");
		return;
	}
	save->paused = model->IsPaused();
	class OnlineSave *online = model->OnlineSave();
	// Starts from a copy of the open online save, or from a blank record under the user's name.
	// The model's own record is not altered by what the dialog does to the copy.
	std::unique_ptr<class OnlineSave> record = online ? std::make_unique<class OnlineSave>(*online)
		: std::make_unique<class OnlineSave>(0, 0, 0, 0, 0, model->CurrentUser().username, String());
	record->SetContent(save.release());
	screens.openSaveWindow(*this, *record);
}

void GameController::SaveAsCurrent()
{
	class OnlineSave *online = model->OnlineSave();
	const UserSession user = model->CurrentUser();
	// Saving over the online save requires that the signed-in user is its owner. Another signed-in
	// user gets the upload window below, and nobody signed in gets an error.
	if (online && user.userId && online->GetUsername() == user.username)
	{
		std::unique_ptr<GameSave> save = model->CurrentSimulation()->SaveWhole(true);
		if (!save)
		{
			new ErrorMessage("Error", "Unable to build save.", nullptr);
			return;
		}
		if (!screens.saveAsCurrent)
		{
			NotAvailable("No upload dialog is installed");
			return;
		}
		save->paused = model->IsPaused();
		// A copy, so the model keeps its old record until UploadFinished hands it the new one.
		class OnlineSave record(*online);
		record.SetContent(save.release());
		screens.saveAsCurrent(*this, record);
		return;
	}
	if (user.userId)
		OpenSaveWindow();
	else
		new ErrorMessage("Error", "You need to login to upload saves.", nullptr);
}

void GameController::VoteOnSave(int direction)
{
	class OnlineSave *save = model->OnlineSave();
	// Voting needs an open save with an id, a signed-in user and no earlier vote. Otherwise the
	// request is dropped without a message.
	if (!save || !client.CurrentUser().userId || !save->GetID() || save->GetScoreMine())
		return;
	try
	{
		model->SendVote(direction);
	}
	catch (const GameModelException &error)
	{
		new ErrorMessage("Error while voting", DecodedMessage(error), nullptr);
	}
}

bool GameController::OpenChosenSave(class OnlineSave *save)
{
	if (!save)
		return false;
	// Pushed before the attempt, so the step stays in the history even when opening fails.
	PushUndoSnapshot();
	try
	{
		model->UseOnlineSave(save);
	}
	catch (const GameModelException &error)
	{
		new ErrorMessage("Cannot open save", DecodedMessage(error), nullptr);
		return false;
	}
	return true;
}

void GameController::PreviewFinished(bool openRequested, class OnlineSave *save)
{
	if (openRequested)
		OpenChosenSave(save);
}

void GameController::TagsFinished()
{
	view->NotifyCurrentSaveChanged(model);
}

void GameController::OptionsFinished()
{
	// The quick options are refreshed first, then the preferences are stored.
	model->RefreshQuickOptions();
	client.SavePreferences();
}

void GameController::StampChosen(SaveFile *stamp, bool moveToFront)
{
	if (!stamp)
		return;
	// Nothing to place (the file is gone or did not read): the reason, and the index as it was.
	if (!stamp->Content())
	{
		ReportUnreadStamp(*stamp);
		return;
	}
	// Content with an error text is reported but still placed below; it just does not move to the
	// front of the index.
	if (!stamp->ErrorText().empty())
		new ErrorMessage("Error loading stamp", stamp->ErrorText(), nullptr);
	else if (moveToFront && Client::IsStampId(stamp->FileName()))
		client.BringStampToFront(stamp->FileName());
	PlaceCopyOf(stamp->Content());
}

// The file is freed when this returns, so the model cannot go on using the pointer it is given.
void GameController::LocalFileChosen(std::unique_ptr<SaveFile> file)
{
	PushUndoSnapshot();
	model->UseSaveFile(file.get());
}

// Pushes no undo step, unlike LocalFileChosen.
void GameController::LocalFileWritten(SaveFile *file)
{
	model->UseSaveFile(file);
}

void GameController::UploadFinished(class OnlineSave save, bool newSave)
{
	if (newSave)
	{
		// A new upload starts with the author's own vote counted, and the nonzero score also makes
		// VoteOnSave refuse a second one.
		save.SetScoreMine(1);
		save.SetScoreUp(1);
	}
	model->UseOnlineSave(&save);
}

void GameController::ColourChosen(ui::Colour colour)
{
	model->SetDecorationColour(colour);
	model->SetPresetColour(colour);
}

void GameController::OpenSearch(String query)
{
	if (!screens.openSearch)
	{
		NotAvailable("No save browser is installed");
		return;
	}
	screens.openSearch(client, *this, search, query);
	ui::Engine &engine = ui::Engine::Instance();
	// A browser already on the window stack must not be pushed again.
	if (search && !engine.HoldsWindow(search->ScreenWindow()))
		engine.PushWindow(search->ScreenWindow());
}

void GameController::ShowSavePreview(int saveId, int saveDate, bool instant)
{
	if (!screens.makePreview)
	{
		NotAvailable("No save preview is installed");
		return;
	}
	// The maker runs only if no preview is up. A request for another save is ignored while one is
	// showing.
	OpenKeptScreen(preview, [&] { return screens.makePreview(client, *this, saveId, saveDate, instant); });
}

void GameController::OpenSavePreview()
{
	// The newest version of the current online save, not opened at once.
	if (class OnlineSave *save = model->OnlineSave())
		ShowSavePreview(save->GetID(), 0, false);
}

void GameController::OpenTags()
{
	class OnlineSave *save = model->OnlineSave();
	if (!save || !save->GetID())
	{
		new ErrorMessage("Error", "No save open", nullptr);
		return;
	}
	if (!screens.makeTags)
	{
		NotAvailable("No tag editor is installed");
		return;
	}
	// The captured pointer stays good because OpenKeptScreen calls the maker before it returns.
	OpenKeptScreen(tags, [this, save] { return screens.makeTags(*this, client, save); });
}

void GameController::OpenLogin()
{
	if (!screens.makeLogin)
	{
		NotAvailable("No sign-in screen is installed");
		return;
	}
	OpenKeptScreen(login, [this] { return screens.makeLogin(client); });
}

// Keeps at most one screen of a kind. Returns true only when a new one was made and its window
// pushed.
bool GameController::OpenKeptScreen(std::unique_ptr<ScreenHandle> &kept,
	const std::function<std::unique_ptr<ScreenHandle>()> &make)
{
	ui::Engine &engine = ui::Engine::Instance();
	if (kept)
	{
		// The one that is still up stays the only one of its kind.
		if (!kept->HasExited() && engine.HoldsWindow(kept->ScreenWindow()))
			return false;
		// An ended screen may still have its window on the stack, so it is set aside instead of
		// being destroyed at once. The move also empties the slot for the new one.
		endedScreens.push_back(std::move(kept));
		DeleteEndedScreens();
	}
	kept = make();
	// A maker may return null; the slot then stays empty and the next request tries again.
	if (!kept)
		return false;
	engine.PushWindow(kept->ScreenWindow());
	return true;
}

void GameController::DeleteEndedScreens()
{
	ui::Engine &engine = ui::Engine::Instance();
	// Deletes only screens whose windows have left the stack. The rest wait, and AdvanceFrame
	// calls this again while the list is not empty.
	std::erase_if(endedScreens, [&](const std::unique_ptr<ScreenHandle> &screen) {
		return !engine.HoldsWindow(screen->ScreenWindow());
	});
}

void GameController::OpenProfile()
{
	const UserSession user = client.CurrentUser();
	if (!user.userId)
	{
		// Without a signed-in user there is no profile to show, so the sign-in screen opens in its
		// place.
		OpenLogin();
		return;
	}
	if (!screens.openProfile)
	{
		NotAvailable("No profile screen is installed");
		return;
	}
	screens.openProfile(client, user.username);
}

void GameController::OpenOptions()
{
	if (!screens.makeOptions)
	{
		NotAvailable("No options screen is installed");
		return;
	}
	OpenKeptScreen(options, [this] { return screens.makeOptions(*this, model, client); });
}

void GameController::OpenRenderOptions()
{
	if (!screens.makeRenderOptions)
	{
		NotAvailable("No render options screen is installed");
		return;
	}
	OpenKeptScreen(renderOptions, [this] { return screens.makeRenderOptions(model->CurrentRenderer()); });
}

void GameController::OpenConsole()
{
	// The console is made on first use and kept, so closing it only takes its window away.
	if (!console)
	{
		if (!scripting.makeConsole)
		{
			NotAvailable("No console is installed");
			return;
		}
		console = scripting.makeConsole(commandInterface.get(), client);
	}
	ui::Engine &engine = ui::Engine::Instance();
	// Only the top window is compared, which stops a repeated request from stacking the console on
	// itself.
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
	if (!screens.makeStamps)
	{
		NotAvailable("No stamps browser is installed");
		return;
	}
	OpenKeptScreen(stamps, [this] { return screens.makeStamps(client, *this); });
}

void GameController::OpenLocalBrowse()
{
	if (!screens.openLocalBrowse)
	{
		NotAvailable("No local save browser is installed");
		return;
	}
	screens.openLocalBrowse(*this);
}

void GameController::OpenColourPicker()
{
	if (!screens.openColourPicker)
	{
		NotAvailable("No colour picker is installed");
		return;
	}
	screens.openColourPicker(*this, model->DecorationColour());
}

void GameController::OpenElementSearch()
{
	if (!screens.openElementSearch)
	{
		NotAvailable("No element search is installed");
		return;
	}
	// Collects the tools menu by menu, with those in no menu at the end. Duplicates are not
	// removed: a tool listed in two menus appears twice.
	std::vector<Tool *> tools;
	for (Menu *menu : model->Menus())
		tools.insert(tools.end(), menu->Tools().begin(), menu->Tools().end());
	// A local copy, so begin and end below belong to the same vector.
	const std::vector<Tool *> unlisted = model->UnlistedTools();
	tools.insert(tools.end(), unlisted.begin(), unlisted.end());
	screens.openElementSearch(*this, std::move(tools));
}
