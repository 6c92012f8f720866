/*
 * Fetches a save's data, details and one page of comments as three independent transfers and
 * merges them as they finish. FetchSave clears what is held and starts the transfers; Poll has to
 * be called repeatedly, and takes each finished one. Data and details may arrive in either order,
 * and the later of the two leads to CompleteSave, which decodes the data into the save. An open
 * request must be set before FetchSave if the comments are to be left out.
 */
#include "screens/preview/PreviewModel.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include "client/Client.h"
#include "client/HttpDownload.h"
#include "client/ReplyReaders.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveExceptions.h"
#include "screens/preview/PreviewView.h"
#include "ui/ErrorMessage.h"

#ifndef VELMORA_WEBSITE_ADDRESS
#define VELMORA_WEBSITE_ADDRESS "https://velmora.invalid"
#endif

namespace
{
// The body is released with free, so a plain unique_ptr, which would use delete, does not fit.
struct FreeBody
{
	void operator()(char *body) const { std::free(body); }
};

// A finished transfer's body (null when none came) and status; the transfer is gone after.
std::unique_ptr<char, FreeBody> TakeBody(HttpDownload *&download, int &length, int &status)
{
	std::unique_ptr<char, FreeBody> body(download->TakeResult(&length, &status));
	// The parameter is a reference to the member, so the next Poll finds no transfer here and
	// cannot take the result twice.
	download = nullptr;
	return body;
}

void Abandon(HttpDownload *&download)
{
	if (download)
		download->Abandon();
	download = nullptr;
}

// No transfer counts as not done, so Poll can ask on each tick without tracking which ones are
// running.
bool DoneTransfer(HttpDownload *download)
{
	return download && download->IsDone();
}
}

// The encoding reads the member because the parameter has already been moved from. This relies on
// Message being declared before encoded.
PreviewModelException::PreviewModelException(String message) :
	Message(std::move(message)), encoded(Message.EncodeUtf8())
{
}

const char *PreviewModelException::what() const noexcept
{
	return encoded.c_str();
}

PreviewModel::PreviewModel(Client &client) : client(client)
{
}

PreviewModel::~PreviewModel()
{
	Abandon(saveDataDownload);
	Abandon(saveInfoDownload);
	Abandon(commentsDownload);
}

// Walks by index and reads the size anew each round, so a view attached during a notification does
// not invalidate the walk.
template<class Notify>
void PreviewModel::NotifyAll(Notify notify)
{
	for (std::size_t i = 0; i < observers.size(); i++)
		notify(observers[i]);
}

void PreviewModel::ShowLoadErrorToAll(const String &text)
{
	NotifyAll([&text](PreviewView *view) { view->ShowLoadError(text); });
}

// The view is kept as a plain pointer and cannot be detached, so it must live as long as the model
// may notify it.
void PreviewModel::AttachView(PreviewView *view)
{
	observers.push_back(view);
	view->NotifyPreviewedSaveChanged(this);
	view->NotifyCommentListChanged(this);
	view->NotifyCommentPagingChanged(this);
	view->NotifyCommentingAllowedChanged(this);
}

HttpDownload *PreviewModel::StartTransfer(const ByteString &url, bool credentials, Wait wait)
{
	auto *download = new HttpDownload(url, false);
	if (wait == Wait::Transfer)
		download->AllowLongTransfer();
	if (credentials)
	{
		UserSession user = client.CurrentUser();
		download->SetCredentials(std::to_string(user.userId), user.sessionId);
	}
	download->Begin();
	return download;
}

// Id 123 with date 456 asks for /123_456.svf; with date 0, which means no particular date, for
// /123.svf.
void PreviewModel::StartSaveData(int id, int date)
{
	std::string path = "/" + std::to_string(id);
	if (date)
		path += "_" + std::to_string(date);
	// Without this a late reply for the earlier save could be taken for the new one's data.
	Abandon(saveDataDownload);
	saveDataDownload = StartTransfer("http://" + client.Hosts().staticContent + path + ".svf", false, Wait::Transfer);
}

void PreviewModel::StartComments()
{
	Abandon(commentsDownload);
	// Start counts comments from zero while pages count from one: page 3 gives 3 * 20 - 20 = 40.
	// The wider type keeps the product from overflowing int.
	commentsDownload = StartTransfer("http://" + client.Hosts().api + "/Browse/Comments.json?ID=" +
			std::to_string(saveID) + "&Start=" + std::to_string((long long)commentPage * CommentsPerPage - CommentsPerPage) +
			"&Count=" + std::to_string(CommentsPerPage),
		true, Wait::Request);
}

void PreviewModel::FetchSave(int newSaveID, int newSaveDate)
{
	saveID = newSaveID;
	saveDate = newSaveDate;
	save.reset();
	saveData.reset();
	comments.reset();
	NotifyAll([this](PreviewView *view) { view->NotifyPreviewedSaveChanged(this); });
	NotifyAll([this](PreviewView *view) { view->NotifyCommentListChanged(this); });

	StartSaveData(saveID, saveDate);
	std::string info = "/Browse/View.json?ID=" + std::to_string(saveID);
	if (saveDate)
		info += "&Date=" + std::to_string(saveDate);
	Abandon(saveInfoDownload);
	saveInfoDownload = StartTransfer("http://" + client.Hosts().api + info, true, Wait::Request);
	// When comments are skipped commentPageReady keeps its value, false on a first fetch, and
	// FetchCommentPage then does nothing.
	if (!openRequested)
	{
		commentPageReady = false;
		StartComments();
	}
}

// The page is not checked here; the caller keeps it between 1 and CommentPageCount.
void PreviewModel::FetchCommentPage(int page)
{
	if (!commentPageReady)
		return;
	commentPageReady = false;
	DiscardComments();
	commentPage = page;
	if (!openRequested)
		StartComments();
	NotifyAll([this](PreviewView *view) { view->NotifyCommentListChanged(this); });
	NotifyAll([this](PreviewView *view) { view->NotifyCommentPagingChanged(this); });
}

void PreviewModel::Poll()
{
	int length = 0, status = 0;
	if (DoneTransfer(saveDataDownload))
	{
		auto body = TakeBody(saveDataDownload, length, status);
		// Only so that the last error names the status.
		client.CheckServerReply(nullptr, status, false);
		if (status == 200 && body)
		{
			// A negative length becomes an empty buffer instead of a reversed range.
			saveData = std::make_unique<std::vector<char>>(body.get(), body.get() + std::max(length, 0));
			if (save)
				CompleteSave();
		}
		else
			ShowLoadErrorToAll(client.GetLastError());
	}
	if (DoneTransfer(saveInfoDownload))
	{
		auto body = TakeBody(saveInfoDownload, length, status);
		client.CheckServerReply(nullptr, status, false);
		if (status == 200 && body)
		{
			// A successful read can still leave saveData null, when ReadSaveInfo has asked for the
			// placeholder's data. The save is then completed by the data branch of a later Poll.
			if (!ReadSaveInfo(body.get()))
				ShowLoadErrorToAll("Could not parse save info");
			else if (save && saveData)
				CompleteSave();
		}
		else
			ShowLoadErrorToAll(client.GetLastError());
	}
	if (DoneTransfer(commentsDownload))
	{
		auto body = TakeBody(commentsDownload, length, status);
		DiscardComments();
		client.CheckServerReply(nullptr, status, false);
		// A page that did not come is simply empty.
		if (status == 200 && body)
			ReadComments(body.get());
		// Set after a failed transfer too, so that the user can still turn to another page.
		commentPageReady = true;
		NotifyAll([this](PreviewView *view) { view->NotifyCommentListChanged(this); });
		NotifyAll([this](PreviewView *view) { view->NotifyCommentPagingChanged(this); });
	}
}

bool PreviewModel::ReadSaveInfo(const char *json)
{
	save.reset();
	try
	{
		save = ReplyReaders::ReadSaveInfo(ReplyReaders::ReadDocument(json));
	}
	catch (const std::exception &)
	{
		return false;
	}
	// Data already received belongs to the id asked for, so it is dropped and CompleteSave waits
	// for the placeholder. Someone who really asks for id 404 gets that save.
	if (save->GetID() == MissingSaveInfoID && saveID != MissingSaveInfoID)
	{
		saveData.reset();
		StartSaveData(PlaceholderSaveID, 0);
	}
	return true;
}

bool PreviewModel::ReadComments(const char *json)
{
	comments = std::make_unique<std::vector<UserComment>>();
	try
	{
		ReplyReaders::ReadComments(ReplyReaders::ReadDocument(json), client.Hosts().specialAccount, *comments);
	}
	catch (const std::exception &)
	{
		return false;
	}
	return true;
}

// Needs both save and saveData to be set; Poll checks this before each call.
void PreviewModel::CompleteSave()
{
	commentTotal = save->comments;
	try
	{
		auto content = std::make_unique<GameSave>(*saveData);
		if (content->madeByNewerVersion)
			new ErrorMessage("This save is from a newer version",
				String("Please update VLM in game or at ") + ByteString(VELMORA_WEBSITE_ADDRESS).DecodeUtf8(true), nullptr);
		save->SetContent(content.release());
	}
	catch (const ParseException &error)
	{
		new ErrorMessage("Error", ByteString(error.what()).DecodeUtf8(true), nullptr);
		// The save is left without content, and the views use this flag to disable their open
		// button.
		openable = false;
	}
	NotifyAll([this](PreviewView *view) { view->NotifyPreviewedSaveChanged(this); });
	NotifyAll([this](PreviewView *view) { view->NotifyCommentPagingChanged(this); });
	// Comments that arrived before the details were listed without knowing the save's owner.
	// Listing them again lets the view colour the owner's name.
	if (commentPageReady)
		NotifyAll([this](PreviewView *view) { view->NotifyCommentListChanged(this); });
}

void PreviewModel::UpdateFavourite(bool favourite)
{
	if (!save)
		return;
	// A true result means failure. The flag below changes only after the service has agreed, so a
	// refusal leaves the save as it was.
	if (client.ChangeFavourite(save->GetID(), favourite))
		throw PreviewModelException(
			(favourite ? String("Error, could not fav. the save: ") : String("Error, could not unfav. the save: ")) +
			client.GetLastError());
	save->favourite = favourite;
	NotifyAll([this](PreviewView *view) { view->NotifyPreviewedSaveChanged(this); });
}

void PreviewModel::CountPostedComment()
{
	if (save)
		save->comments++;
	commentTotal++;
}

void PreviewModel::AllowCommenting(bool allowed)
{
	// The view rebuilds its comment area on this notification, so an unneeded one would throw away
	// text being typed.
	if (allowed == commentingAllowed)
		return;
	commentingAllowed = allowed;
	NotifyAll([this](PreviewView *view) { view->NotifyCommentingAllowedChanged(this); });
}

int PreviewModel::CommentPageCount() const
{
	// Rounds up: 41 comments give (41 + 19) / 20 = 3 pages. With none the division gives 0, which
	// is raised to 1 so that there is always a first page.
	return int(std::max(1LL, ((long long)commentTotal + CommentsPerPage - 1) / CommentsPerPage));
}
