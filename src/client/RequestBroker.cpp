/*
 * Runs requests on one worker thread and reports their outcomes on the main thread. A request
 * waits in newRequests, moves to activeRequests when a slot is free, is stepped through Advance
 * until it ends, and then passes through finishedQueue and delivering to its listener. Separate
 * mutexes guard the listener table, the running flag and the two queues that the threads share.
 * The active requests and the image cache belong to the worker, so other code here touches them
 * only after the thread has been joined.
 */
#include "client/RequestBroker.h"
#include <algorithm>
#include <ctime>
#include "client/Client.h"
#include "client/ImageRequest.h"
#include "client/ThumbRenderRequest.h"
#include "core/PixelImage.h"
#include "core/Platform.h"
#include "core/TextHelpers.h"
#include "save/GameSave.h"

namespace
{
	std::atomic<int> nextListenerID{ 0 };

	std::int64_t WallSeconds()
	{
		return std::int64_t(std::time(nullptr));
	}
}

RequestListener::RequestListener() : listenerID(nextListenerID++)
{
}

RequestListener::~RequestListener()
{
	RequestBroker::Ref().ForgetListener(this);
}

void RequestListener::ReceiveResult(void *, int)
{
}

void RequestListener::ReceiveFailure(int)
{
}

RequestBroker::Request::Request(int type, int listenerID, RequestListener *listener, int identifier) :
	identifier(identifier), type(type), listenerID(listenerID), listener(listener)
{
}

int RequestBroker::Request::Advance(RequestBroker &)
{
	// A request type without a step of its own ends as failed on its first pass.
	return Failed;
}

RequestBroker::Request::~Request()
{
	for (Request *child : children)
		delete child;
}

void RequestBroker::Request::ReleaseResult()
{
	// Only the children are handled here, since the base does not know the type behind its own
	// result; derived classes free theirs in their override.
	for (Request *child : children)
		child->ReleaseResult();
}

RequestBroker::~RequestBroker()
{
	// A worker left running at exit would end the process on its thread's destructor.
	StopWorker();
	// The cache is the worker's, so it is emptied only now that the thread has been joined.
	for (auto &entry : imageCache)
		delete entry.second;
	// What was never delivered. A joined request belongs to the one it joined.
	for (auto *queue : { &finishedQueue, &delivering })
		for (auto &[outcome, request] : *queue)
			if (outcome != Outcome::Joined)
			{
				// Must come before the delete, because the destructor does not free the result.
				request->ReleaseResult();
				delete request;
			}
	for (Request *request : newRequests)
	{
		request->ReleaseResult();
		delete request;
	}
}

void RequestBroker::SetClock(std::int64_t (*newClock)())
{
	clock = newClock;
}

std::int64_t RequestBroker::Now()
{
	// Loaded once, so the pointer that is tested is also the one called, even if SetClock comes in
	// between.
	auto current = clock.load();
	return current ? current() : WallSeconds();
}

bool RequestBroker::WorkerRunning()
{
	std::lock_guard<std::mutex> lock(runningLock);
	return running;
}

std::uint64_t RequestBroker::WorkerPasses() const
{
	return passes.load();
}

void RequestBroker::RememberListener(RequestListener *listener)
{
	std::lock_guard<std::mutex> lock(listenersLock);
	// One entry is added for each queued request, so a listener can stand here several times;
	// ForgetListener removes all its entries.
	listenerTable.emplace_back(listener->listenerID, listener);
}

bool RequestBroker::IsListenerRegistered(const Request *request)
{
	std::lock_guard<std::mutex> lock(listenersLock);
	// The listener may be gone by now, so its pointer is only compared and not followed.
	return std::any_of(listenerTable.begin(), listenerTable.end(), [request](const auto &entry) {
		return entry.first == request->listenerID && entry.second == request->listener;
	});
}

void RequestBroker::ForgetListener(RequestListener *listener)
{
	std::lock_guard<std::mutex> lock(listenersLock);
	listenerTable.erase(std::remove_if(listenerTable.begin(), listenerTable.end(), [listener](const auto &entry) {
		return entry.first == listener->listenerID && entry.second == listener;
	}), listenerTable.end());
}

void RequestBroker::Submit(Request *request, RequestListener *listener, int identifier)
{
	RememberListener(listener);
	// These fields must be set before EnsureWorker, because the worker may step the request as
	// soon as it is in the queue.
	request->identifier = identifier;
	request->listener = listener;
	request->listenerID = listener->listenerID;
	EnsureWorker(request);
}

void RequestBroker::QueueThumbnailRender(GameSave *save, bool decorations, bool fire, int width, int height,
	RequestListener *listener)
{
	RememberListener(listener);
	// The worker gets a copy of the save, so the caller may change or delete its own while the
	// picture is rendered.
	EnsureWorker(new ThumbRenderRequest(new GameSave(*save), decorations, fire, width, height, listener->listenerID,
		listener, 0));
}

void RequestBroker::QueueFullThumbnailRender(GameSave *save, int width, int height, RequestListener *listener)
{
	QueueThumbnailRender(save, true, true, width, height, listener);
}

void RequestBroker::QueueImageFetch(const ByteString &url, int width, int height, RequestListener *listener)
{
	RememberListener(listener);
	EnsureWorker(new ImageRequest(url, width, height, listener->listenerID, listener, 0));
}

void RequestBroker::FetchSaveThumbnail(int saveID, int date, int width, int height, RequestListener *listener)
{
	// Save 123 with date 456 gives the name "123_456_small.vli"; date 0 leaves the middle part out
	// and gives "123_small.vli".
	ByteString url = "http://" + Client::Instance().Hosts().staticContent + "/" + std::to_string(saveID);
	if (date)
		url += "_" + std::to_string(date);
	QueueImageFetch(url + "_small.vli", width, height, listener);
}

void RequestBroker::FetchLatestThumbnail(int saveID, int width, int height, RequestListener *listener)
{
	FetchSaveThumbnail(saveID, 0, width, height, listener);
}

void RequestBroker::FetchAvatar(const ByteString &userName, int width, int height, RequestListener *listener)
{
	QueueImageFetch("http://" + Client::Instance().Hosts().staticContent + "/avatars/" + PercentEncodeUnreserved(userName)
		+ ".vli", width, height, listener);
}

void RequestBroker::EnsureWorker(Request *request)
{
	{
		// The request is queued before the flag is read. A worker about to end looks at the queue
		// and clears the flag under both locks, so it either sees this request and stays, or has
		// cleared the flag and a successor is started below.
		std::lock_guard<std::mutex> lock(queueLock);
		newRequests.push_back(request);
	}
	std::lock_guard<std::mutex> lock(runningLock);
	if (running)
		return;
	// A worker that ended by itself has cleared the flag on its way out; it is joined
	// before its successor starts.
	if (workerThread.joinable())
		workerThread.join();
	running = true;
	workerThread = std::thread(WorkerEntry, this);
}

void RequestBroker::WorkerEntry(RequestBroker *broker)
{
	broker->WorkerLoop();
}

void RequestBroker::PushFinished(Outcome outcome, Request *request)
{
	std::lock_guard<std::mutex> lock(finishedLock);
	finishedQueue.emplace_back(outcome, request);
}

void RequestBroker::QueueFinished(Request *request)
{
	PushFinished(Outcome::Finished, request);
}

void RequestBroker::WorkerLoop()
{
	// The flag was set by whoever started this worker: setting it here again would undo
	// a StopWorker that came in between.
	std::int64_t idleSince = Now();
	while (true)
	{
		{
			std::lock_guard<std::mutex> lock(runningLock);
			if (!running)
				return;
		}
		if (!activeRequests.empty())
			idleSince = Now();
		// The index moves on only when nothing was erased, since an erase puts the next request at
		// the same index.
		for (std::size_t i = 0; i < activeRequests.size();)
		{
			Request *request = activeRequests[i];
			int status = request->Advance(*this);
			// A finished request has put itself on the finished queue, so the main thread may
			// already have deleted it: from here on its pointer is taken out of the list but not
			// followed.
			if (status == Finished || status == Failed || status == Joined)
			{
				activeRequests.erase(activeRequests.begin() + std::ptrdiff_t(i));
				if (status == Failed)
					PushFinished(Outcome::Failed, request);
				else if (status == Joined)
					PushFinished(Outcome::Joined, request);
			}
			else
				i++;
		}
		{
			std::lock_guard<std::mutex> lock(queueLock);
			while (activeRequests.size() < MaxActiveRequests && !newRequests.empty())
			{
				activeRequests.push_back(newRequests.front());
				newRequests.pop_front();
			}
		}
		passes++;
		Platform::SleepMilliseconds(1);
		// With whole seconds, an idleSince of 10 reaches the limit when the clock reads 13.
		if (Now() - idleSince >= IdleSeconds)
		{
			std::lock_guard<std::mutex> running_(runningLock);
			std::lock_guard<std::mutex> queue(queueLock);
			// A request taken up in this very pass has not reset idleSince yet, so the lists
			// themselves must be checked as well.
			if (activeRequests.empty() && newRequests.empty())
			{
				running = false;
				return;
			}
		}
	}
}

void RequestBroker::StopWorker()
{
	{
		// The lock is given up before the join below: the worker needs it to read the flag, and
		// joining while holding it would deadlock.
		std::lock_guard<std::mutex> lock(runningLock);
		running = false;
	}
	// Also a worker that ended by itself and was not joined yet.
	if (workerThread.joinable())
		workerThread.join();
	// A request that joined an active one is deleted with it below; its notice of
	// joining must not be delivered afterwards.
	auto joinedAnActive = [this](const FinishedEntry &entry) {
		return entry.first == Outcome::Joined && std::any_of(activeRequests.begin(), activeRequests.end(),
			[&entry](const Request *active) {
				return std::find(active->children.begin(), active->children.end(), entry.second) != active->children.end();
			});
	};
	{
		std::lock_guard<std::mutex> lock(finishedLock);
		finishedQueue.erase(std::remove_if(finishedQueue.begin(), finishedQueue.end(), joinedAnActive), finishedQueue.end());
	}
	// StopWorker can be called from a listener's callback, when the notice may already have moved
	// to this queue.
	delivering.erase(std::remove_if(delivering.begin(), delivering.end(), joinedAnActive), delivering.end());
	for (Request *request : activeRequests)
	{
		request->ReleaseResult();
		delete request;
	}
	activeRequests.clear();
}

void RequestBroker::Deliver(const FinishedEntry &entry)
{
	auto [outcome, request] = entry;
	// Asked at the moment of delivery, because the listener may have been destroyed while the
	// request was under way.
	bool present = IsListenerRegistered(request);
	switch (outcome)
	{
	case Outcome::Finished:
		if (present)
			request->listener->ReceiveResult(request->result, request->identifier);
		else
			request->ReleaseResult();
		delete request;
		break;
	case Outcome::Failed:
		if (present)
			request->listener->ReceiveFailure(request->identifier);
		delete request;
		break;
	case Outcome::Joined:
		// It lives on in the request it joined and comes again with that one's result.
		if (present)
			request->listener->ReceiveFailure(request->identifier);
		break;
	}
}

void RequestBroker::DeliverFinished()
{
	{
		std::lock_guard<std::mutex> lock(finishedLock);
		delivering.insert(delivering.end(), finishedQueue.begin(), finishedQueue.end());
		finishedQueue.clear();
	}
	// No lock is held while a listener runs: it may open a blocking dialog whose loop
	// polls again, and the worker must be able to queue what it finishes meanwhile.
	while (!delivering.empty())
	{
		FinishedEntry entry = delivering.front();
		// Taken off before the callback runs, so a nested poll goes on with the next entry and
		// does not deliver this one twice.
		delivering.pop_front();
		Deliver(entry);
	}
}
