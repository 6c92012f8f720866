#pragma once
// One HTTP transfer in the background: the owner (on the main thread) begins it, polls
// it and takes its result; the download queue's worker advances it.
#include <map>
#include <utility>
#include "core/String.h"

struct HttpConnection;

class HttpDownload
{
public:
	// Registers the transfer with the download queue; it is not begun yet.
	HttpDownload(ByteString uri, bool keepAlive);
	HttpDownload(const HttpDownload &) = delete;
	HttpDownload &operator=(const HttpDownload &) = delete;

	// Before Begin. A user id "0" means nobody and leaves the field as it was.
	void SetCredentials(ByteString userID, ByteString session);
	// Makes the transfer a multipart POST of the fields.
	void SetFormFields(std::map<ByteString, ByteString> fields);
	void SetFormField(std::pair<ByteString, ByteString> field);
	// Before Begin: a background transfer (save data) ends at the long deadline of one
	// instead of the minute that a request someone waits on has.
	void AllowLongTransfer();
	void Begin();

	bool IsDone();
	bool IsCancelled();
	bool IsStarted();
	void Progress(int &total, int &received);
	// The body (the caller frees it) once the transfer is done; null at once when it was
	// abandoned. Without keep-alive the transfer is then deleted by the worker.
	char *TakeResult(int *length, int *status);
	// A kept-alive transfer whose result was taken starts again with a new URL on the
	// same connection; false (and nothing changes) otherwise.
	bool Restart(ByteString uri);
	// The owner lets go; the worker deletes the transfer on its next pass.
	void Abandon();

private:
	friend class DownloadQueue;
	// Only the worker and DownloadQueue::Stop delete transfers.
	~HttpDownload();

	ByteString uri;
	HttpConnection *connection = nullptr;
	bool keepAlive;
	bool longTransfer = false;
	char *result = nullptr;
	int resultLength = 0;
	int resultStatus = 0;
	ByteString postData;
	ByteString postDataBoundary;
	ByteString userID;
	ByteString userSession;
	bool finished = false;
	bool cancelled = false;
	bool started = false;
	// The connection's counts as of the worker's last step: the owner never reads a
	// connection the worker may be stepping.
	int progressTotal = 0;
	int progressReceived = 0;
};
