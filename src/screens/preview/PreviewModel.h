#pragma once
// One save of the online service being previewed: its data, its details and a page of
// its comments come in over three background transfers, and once data and details are
// both in, the save is decoded. The views attached are told of every change. Main
// thread only; the transfers are only polled.
#include <exception>
#include <memory>
#include <vector>
#include "client/UserInfo.h"
#include "core/String.h"

class Client;
class HttpDownload;
class OnlineSave;
class PreviewView;

// A comment as the client's reader makes it: author id, name, formatted name, text.
using UserComment = SaveComment;

class PreviewModelException : public std::exception
{
public:
	String Message;

	explicit PreviewModelException(String message);
	// The message as UTF-8, valid as long as the exception.
	const char *what() const noexcept override;

private:
	ByteString encoded;
};

class PreviewModel
{
public:
	static constexpr int CommentsPerPage = 20;
	// The service answers an unknown save with the details of id 404, and shows the
	// data of this save in its place.
	static constexpr int MissingSaveInfoID = 404;
	static constexpr int PlaceholderSaveID = 2157797;

	explicit PreviewModel(Client &client);
	PreviewModel(const PreviewModel &) = delete;
	PreviewModel &operator=(const PreviewModel &) = delete;
	// Running transfers are abandoned, not waited for.
	virtual ~PreviewModel();

	// The view is told the save, the comments, the paging and the right to comment at once.
	void AttachView(PreviewView *view);
	void FetchSave(int saveID, int saveDate);
	// Nothing while a comment page is on its way.
	void FetchCommentPage(int page);
	void Poll();
	// Throws PreviewModelException when the service refuses.
	void UpdateFavourite(bool favourite);
	void CountPostedComment();
	void SetOpenRequested(bool value) { openRequested = value; }
	bool OpenRequested() const { return openRequested; }
	bool Openable() const { return openable; }
	void AllowCommenting(bool allowed);
	bool CommentingAllowed() const { return commentingAllowed; }
	// Still the model's; null until the details have been read.
	OnlineSave *PreviewedSave() const { return save.get(); }
	// Still the model's; null while there is none.
	const std::vector<UserComment> *CommentList() const { return comments.get(); }
	int CommentPage() const { return commentPage; }
	int CommentPageCount() const;
	bool CommentPageReady() const { return commentPageReady; }
	void DiscardComments() { comments.reset(); }

	// Each gives whether the reply could be read.
	bool ReadSaveInfo(const char *json);
	// The comments read before a bad element stay.
	bool ReadComments(const char *json);

private:
	void CompleteSave();
	enum class Wait
	{
		// A minute: what the user waits on to see the preview.
		Request,
		// The save data itself, which may be large.
		Transfer,
	};
	HttpDownload *StartTransfer(const ByteString &url, bool credentials, Wait wait);
	void StartSaveData(int id, int date);
	void StartComments();
	template<class Notify>
	void NotifyAll(Notify notify);
	void ShowLoadErrorToAll(const String &text);

	Client &client;
	bool openRequested = false;
	bool openable = true;
	std::vector<PreviewView *> observers;
	std::unique_ptr<OnlineSave> save;
	std::unique_ptr<std::vector<char>> saveData;
	std::unique_ptr<std::vector<UserComment>> comments;
	HttpDownload *saveDataDownload = nullptr;
	HttpDownload *saveInfoDownload = nullptr;
	HttpDownload *commentsDownload = nullptr;
	int saveID = 0;
	int saveDate = 0;
	bool commentingAllowed = false;
	bool commentPageReady = false;
	int commentTotal = 0;
	int commentPage = 1;
};
