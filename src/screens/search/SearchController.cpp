/*
 * Carries out what the search view asks for by changing the model and having it load a list again.
 * Update has to be called regularly: it runs typed searches once their delay is over, serves the
 * refresh flag shared with the background tasks, and clears away a preview that has exited.
 * UpdateSaveList may refuse a request by returning false, and a waiting search then stays marked
 * as not done. A save opened in the preview becomes the model's loaded save, which also makes
 * Update close the search.
 */
#include "screens/search/SearchController.h"
#include <string>
#include "client/Client.h"
#include "core/Platform.h"
#include "game/ControllerCallback.h"
#include "graphics/Canvas.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchTasks.h"
#include "screens/search/SearchView.h"
#include "ui/ConfirmPrompt.h"
#include "ui/TaskWindow.h"

namespace
{
// The count, then " save" with an "s" for more than one.
String SaveCount(std::size_t count)
{
	String text = ByteString(std::to_string(count)).DecodeUtf8(true) + U" save";
	if (count > 1)
		text += U"s";
	return text;
}
}

SearchController::SearchController(Client &client, ControllerCallback *callback) :
	Clock(&Platform::MonotonicMilliseconds), client(client), searchModel(nullptr), searchView(nullptr),
	doRefresh(std::make_shared<SearchRefresh>())
{
	searchModel = new SearchModel(client);
	searchView = new SearchView(client);
	searchModel->AddObserver(searchView);
	// After the first notifications, so none of them reaches the controller.
	searchView->AttachController(this);
	searchModel->UpdateSaveList(1, String());
	// The parameter hides the member of the same name, hence this->; the controller owns the
	// callback from here on.
	this->callback.reset(callback);
}

SearchController::~SearchController()
{
	// The preview goes first because its callback points back at this controller and uses
	// searchModel. The view leaves the window stack before it is deleted.
	activePreview.reset();
	searchView->DismissIfTop();
	delete searchModel;
	delete searchView;
}

void SearchController::RunQuery(const String &query)
{
	searchView->Search(query);
}

OnlineSave *SearchController::ChosenSave() const
{
	return searchModel->GetLoadedSave();
}

void SearchController::ForgetChosenSave()
{
	searchModel->SetLoadedSave(nullptr);
}

// A pending refresh goes before a typed search, so at most one of them asks for a list in a call.
// The typed search starts once the clock has passed nextQueryTime, and if the model refuses it,
// the next Update tries again.
void SearchController::Update()
{
	if (doRefresh->Pending())
	{
		// Asks again for the page and query now shown; nextQuery is untouched, and if the refresh
		// is not taken, the typed search keeps waiting.
		if (doRefresh->TakeIf(
				[this] { return searchModel->UpdateSaveList(searchModel->GetPageNum(), searchModel->GetLastQuery()); }))
			// A typed search that was still waiting is dropped.
			nextQueryDone = true;
	}
	else if (!nextQueryDone && double(Clock()) > nextQueryTime && searchModel->UpdateSaveList(1, nextQuery))
		nextQueryDone = true;
	searchModel->Update();
	// The preview is deleted here and not in OpenCallback, which would destroy the preview and the
	// callback itself in the middle of its call.
	if (activePreview && activePreview->HasExited)
	{
		activePreview.reset();
		// OpenCallback has set a save only if the user chose to open it; a preview that was just
		// closed leaves the search on screen.
		if (searchModel->GetLoadedSave())
			Close();
	}
}

void SearchController::Exit()
{
	Close();
}

void SearchController::Close()
{
	instantOpen = false;
	searchView->DismissIfTop();
	if (callback)
		callback->ControllerFinished();
}

void SearchController::DoSearch(const String &query, bool now)
{
	nextQuery = query;
	// A refusal leaves the query marked as not done, so Update takes it up once nextQueryTime has
	// passed.
	if (now)
		nextQueryDone = searchModel->UpdateSaveList(1, nextQuery);
	else
	{
		// Each call starts the delay afresh and replaces the query, so of several quick keystrokes
		// only the last text is searched for.
		nextQueryTime = double(Clock()) + TypingDelay;
		nextQueryDone = false;
	}
}

void SearchController::SetPage(int page)
{
	// A page outside 1 to the page count is ignored, unlike in SetPageRelative, which stops at the
	// nearest end.
	if (page == searchModel->GetPageNum() || page < 1 || page > searchModel->GetPageCount())
		return;
	searchModel->UpdateSaveList(page, searchModel->GetLastQuery());
}

void SearchController::SetPageRelative(int offset)
{
	const int current = searchModel->GetPageNum();
	// Wide offsets (a fast wheel) must not wrap around.
	long long target = (long long)current + offset;
	// On page 3 of 5, an offset of 10 gives 13 and stops at 5, and -7 gives -4 and stops at 1. The
	// lower bound comes last, so a page count of 0 still yields page 1.
	if (target > searchModel->GetPageCount())
		target = searchModel->GetPageCount();
	if (target < 1)
		target = 1;
	if (target == current)
		return;
	searchModel->UpdateSaveList(int(target), searchModel->GetLastQuery());
}

void SearchController::ChangeSort()
{
	// Any sort other than "new" switches to "new". The list then starts at page 1, since the old
	// page number means nothing in the new order.
	searchModel->SetSort(searchModel->GetSort() == "new" ? "best" : "new");
	searchModel->UpdateSaveList(1, searchModel->GetLastQuery());
}

bool SearchController::SignedIn() const
{
	// A user id of 0 stands for nobody signed in.
	return client.CurrentUser().userId != 0;
}

void SearchController::ShowOwn(bool show)
{
	ShowOnly(true, show);
}

void SearchController::ShowFavourite(bool show)
{
	ShowOnly(false, show);
}

// With a user, ShowOnly(true, true) turns the favourites filter off and then the own filter on.
// Without one, the filter asked for is turned off whatever show says. The list is loaded again
// from page 1 in both cases.
void SearchController::ShowOnly(bool own, bool show)
{
	auto set = [this](bool ownFilter, bool on) {
		if (ownFilter)
			searchModel->SetShowOwn(on);
		else
			searchModel->SetShowFavourite(on);
	};
	// One filter at a time, and none without a user.
	if (SignedIn())
	{
		set(!own, false);
		set(own, show);
	}
	else
		set(own, false);
	searchModel->UpdateSaveList(1, searchModel->GetLastQuery());
}

void SearchController::Selected(int saveID, bool selected)
{
	if (!SignedIn())
		return;
	if (selected)
		searchModel->SelectSave(saveID);
	else
		searchModel->DeselectSave(saveID);
}

void SearchController::ClearSelection()
{
	searchModel->ClearSelected();
}

void SearchController::InstantOpen(bool instant)
{
	// Kept for the previews opened after this and cleared by Close.
	instantOpen = instant;
}

void SearchController::OpenSave(int saveID, int saveDate)
{
	// The earlier preview is destroyed before the next one is made, so two never exist together.
	activePreview.reset();
	// Has to come before Present, or the screen copy behind the preview would miss the darkened
	// part.
	DimBottomLine();
	activePreview = std::make_unique<PreviewController>(client, saveID, saveDate, instantOpen, new OpenCallback(this));
	activePreview->GetWindow()->Present();
}

void SearchController::OpenSave(int saveID)
{
	activePreview.reset();
	DimBottomLine();
	activePreview = std::make_unique<PreviewController>(client, saveID, instantOpen, new OpenCallback(this));
	activePreview->GetWindow()->Present();
}

void SearchController::OpenCallback::ControllerFinished()
{
	PreviewController *preview = controller->activePreview.get();
	// Null unless the preview asked for its save to be opened, which also clears a choice left
	// from an earlier preview.
	OnlineSave *save = preview && preview->OpenRequested() ? preview->PreviewedSave() : nullptr;
	controller->searchModel->SetLoadedSave(save);
}

void SearchController::DimBottomLine()
{
	// The copy of the screen kept behind the preview shows this part darkened.
	if (Canvas *canvas = searchView->DrawingCanvas())
		canvas->FillRect(204, 404, 204, 20, 0, 0, 0, 150);
}

void SearchController::RemoveSelected()
{
	class RemoveSelectedConfirmation : public ConfirmDialogueCallback
	{
	public:
		explicit RemoveSelectedConfirmation(SearchController *controller) : controller(controller) {}
		void Answered(int result) override
		{
			// Nothing is deleted before this answer; the selection is read again when the task is
			// made.
			if (result == 1)
				controller->removeSelectedC();
		}

	private:
		SearchController *controller;
	};
	const String message = "Are you sure you want to delete " + SaveCount(searchModel->GetSelected().size()) + U"?";
	new ConfirmPrompt("Delete saves", message, new RemoveSelectedConfirmation(this));
}

void SearchController::UnpublishSelected(bool publish)
{
	class UnpublishSelectedConfirmation : public ConfirmDialogueCallback
	{
	public:
		UnpublishSelectedConfirmation(SearchController *controller, bool publish) : controller(controller), publish(publish) {}
		void Answered(int result) override
		{
			if (result == 1)
				controller->unpublishSelectedC(publish);
		}

	private:
		SearchController *controller;
		// Kept with the callback because the answer alone does not say which of the two actions
		// was asked about.
		bool publish;
	};
	const String message = (publish ? String("Are you sure you want to publish ") : String("Are you sure you want to unpublish ")) +
		SaveCount(searchModel->GetSelected().size()) + U"?";
	new ConfirmPrompt(publish ? String("Publish Saves") : String("Unpublish Saves"), message,
		new UnpublishSelectedConfirmation(this, publish));
}

void SearchController::removeSelectedC()
{
	// The task is given the selection before it is cleared below. It shares ownership of
	// doRefresh, so the flag stays alive for it even if this controller goes first.
	new TaskWindow(SavesTask::Title(SavesTask::Remove),
		new SavesTask(SavesTask::Remove, client, searchModel->GetSelected(), doRefresh), true);
	searchModel->ClearSelected();
	searchModel->UpdateSaveList(searchModel->GetPageNum(), searchModel->GetLastQuery());
}

void SearchController::unpublishSelectedC(bool publish)
{
	const SavesTask::Kind kind = publish ? SavesTask::Publish : SavesTask::Unpublish;
	new TaskWindow(SavesTask::Title(kind), new SavesTask(kind, client, searchModel->GetSelected(), doRefresh), true);
}

void SearchController::FavouriteSelected()
{
	// While the favourites are listed, the same command takes the selected saves out of them.
	const SavesTask::Kind kind = searchModel->GetShowFavourite() ? SavesTask::Unfavourite : SavesTask::Favourite;
	new TaskWindow(SavesTask::Title(kind), new SavesTask(kind, client, searchModel->GetSelected(), doRefresh), true);
	searchModel->ClearSelected();
}

void SearchController::Refresh()
{
	// Only raises the flag; the list is loaded by a later Update.
	doRefresh->Raise();
}
