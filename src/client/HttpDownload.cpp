/*
 * Holds the owner's side of a background transfer: the setters store request data, Begin turns it
 * into a connection, and the download queue's worker steps that connection and stores the outcome
 * here. Both threads meet in the flags kept under the queue's listLock. Deletion goes through
 * cancelled, which Abandon or TakeResult sets and the worker acts on.
 */
#include "client/HttpDownload.h"
#include <cstdlib>
#include "client/DownloadQueue.h"
#include "client/http/Http.h"
#include "core/Platform.h"

HttpDownload::HttpDownload(ByteString uri, bool keepAlive) : uri(std::move(uri)), keepAlive(keepAlive)
{
	DownloadQueue::Ref().Add(this);
}

HttpDownload::~HttpDownload()
{
	if (connection && (keepAlive || cancelled))
		Http::Close(connection);
	std::free(result);
}

void HttpDownload::SetCredentials(ByteString newUserID, ByteString session)
{
	if (newUserID != "0")
		userID = std::move(newUserID);
	userSession = std::move(session);
}

void HttpDownload::SetFormFields(std::map<ByteString, ByteString> fields)
{
	postDataBoundary = Http::PickBoundary(fields, ByteString());
	postData = Http::BuildMultipartBody(fields, postDataBoundary);
}

void HttpDownload::SetFormField(std::pair<ByteString, ByteString> field)
{
	// Replaces the whole earlier form, so after two calls only the second field is sent.
	SetFormFields({ std::move(field) });
}

void HttpDownload::AllowLongTransfer()
{
	longTransfer = true;
}

void HttpDownload::Begin()
{
	std::lock_guard<std::mutex> lock(DownloadQueue::Ref().listLock);
	// After TakeResult on a kept-alive transfer finished is still set, so Begin does nothing until
	// Restart clears it.
	if (started || finished)
		return;
	// Starting only records the request: every socket operation happens in the worker's
	// steps, and the name look-up on a helper thread that those steps start and poll.
	connection = Http::StartRequest(connection, uri.c_str(), postData.empty() ? nullptr : postData.data(),
		int(postData.size()), keepAlive);
	if (longTransfer)
		Http::AllowLongTransfer(connection);
	if (!userID.empty() || !userSession.empty())
		Http::SetCredentials(connection, userID.c_str(), nullptr, userSession.c_str());
	if (!postDataBoundary.empty())
		Http::SetMultipartContentType(connection, postDataBoundary);
	progressTotal = progressReceived = 0;
	started = true;
}

bool HttpDownload::IsDone()
{
	std::lock_guard<std::mutex> lock(DownloadQueue::Ref().listLock);
	return finished;
}

bool HttpDownload::IsCancelled()
{
	std::lock_guard<std::mutex> lock(DownloadQueue::Ref().listLock);
	return cancelled;
}

bool HttpDownload::IsStarted()
{
	std::lock_guard<std::mutex> lock(DownloadQueue::Ref().listLock);
	return started;
}

void HttpDownload::Progress(int &total, int &received)
{
	std::lock_guard<std::mutex> lock(DownloadQueue::Ref().listLock);
	total = received = 0;
	if (finished || !connection)
		return;
	total = progressTotal;
	received = progressReceived;
}

char *HttpDownload::TakeResult(int *length, int *status)
{
	auto &queue = DownloadQueue::Ref();
	while (true)
	{
		{
			std::lock_guard<std::mutex> lock(queue.listLock);
			if (cancelled)
				return nullptr;
			if (finished)
			{
				started = false;
				if (length)
					*length = resultLength;
				if (status)
					*status = resultStatus;
				char *taken = result;
				result = nullptr;
				// Once the lock is released the worker may delete this object, so without
				// keep-alive the owner must not touch it after this call.
				if (!keepAlive)
					cancelled = true;
				return taken;
			}
		}
		// Sleeps without the lock, which the worker needs to store the result.
		Platform::SleepMilliseconds(1);
	}
}

bool HttpDownload::Restart(ByteString newUri)
{
	{
		std::lock_guard<std::mutex> lock(DownloadQueue::Ref().listLock);
		if (!keepAlive || !finished || cancelled)
			return false;
		uri = std::move(newUri);
		finished = false;
	}
	// Begin takes listLock itself and std::mutex is not recursive, so the block above has to end
	// first. The worker may have left after its idle time, hence EnsureWorker.
	Begin();
	DownloadQueue::Ref().EnsureWorker();
	return true;
}

void HttpDownload::Abandon()
{
	std::lock_guard<std::mutex> lock(DownloadQueue::Ref().listLock);
	cancelled = true;
}
