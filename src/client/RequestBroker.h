#pragma once
// Slow work for the interface (pictures from the service, thumbnails of saves, web API
// calls) done on one worker thread; the outcomes are handed to their listeners on the
// main thread when the client polls.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#include "client/RequestListener.h"
#include "core/Singleton.h"
#include "core/String.h"

class GameSave;
class PixelImage;

class RequestBroker : public Singleton<RequestBroker>
{
public:
	// What one step of a request's work says.
	enum RequestStatus : int
	{
		Finished = 0, // put itself on the finished queue, with its result
		Running = 1,
		Failed = 3,
		Joined = 4, // became a child of an equal request, which owns it now
	};

	enum RequestType : int
	{
		ThumbnailRender = 0,
		ImageFetch = 1,
		HttpRequest = 2,
	};

	class Request
	{
	public:
		int identifier;
		int type;
		void *result = nullptr;
		int listenerID;
		RequestListener *listener;
		std::vector<Request *> children;

		Request(int type, int listenerID, RequestListener *listener, int identifier);
		Request(const Request &) = delete;
		Request &operator=(const Request &) = delete;
		// One step of the work, on the worker thread: a RequestStatus (other values
		// count as Running).
		virtual int Advance(RequestBroker &broker);
		// Deletes the children.
		virtual ~Request();
		// Frees the result when no listener takes it; the base lets the children free theirs.
		virtual void ReleaseResult();
	};

	// The worker ends after this many whole seconds without an active request.
	static constexpr int IdleSeconds = 3;
	static constexpr std::size_t MaxActiveRequests = 6;
	static constexpr std::size_t ImageCacheSize = 256;

	// Main thread. The broker owns the request from here until it is delivered.
	void Submit(Request *request, RequestListener *listener, int identifier);
	void QueueThumbnailRender(GameSave *save, bool decorations, bool fire, int width, int height, RequestListener *listener);
	void QueueFullThumbnailRender(GameSave *save, int width, int height, RequestListener *listener);
	void QueueImageFetch(const ByteString &url, int width, int height, RequestListener *listener);
	void FetchSaveThumbnail(int saveID, int date, int width, int height, RequestListener *listener);
	void FetchLatestThumbnail(int saveID, int width, int height, RequestListener *listener);
	void FetchAvatar(const ByteString &userName, int width, int height, RequestListener *listener);

	// From a listener's destructor: nothing is delivered to it from then on.
	void ForgetListener(RequestListener *listener);
	// Main thread: hands every request that ended to its listener, oldest first.
	void DeliverFinished();
	// Worker: a request that has its result goes here.
	void QueueFinished(Request *request);
	// Ends the worker and waits for it, then releases and deletes the active requests.
	void StopWorker();

	// The worker's clock, in whole seconds; time() unless a test sets its own.
	void SetClock(std::int64_t (*clock)());
	// For tests: a worker is running or being started; passes the workers have made.
	bool WorkerRunning();
	std::uint64_t WorkerPasses() const;

	// Worker only (the image fetches look here for pictures and equal fetches).
	std::deque<std::pair<ByteString, PixelImage *>> imageCache;
	std::vector<Request *> activeRequests;

	~RequestBroker() override;

private:
	friend class Singleton<RequestBroker>;
	RequestBroker() = default;

	enum class Outcome
	{
		Finished,
		Failed,
		Joined,
	};
	using FinishedEntry = std::pair<Outcome, Request *>;

	void RememberListener(RequestListener *listener);
	bool IsListenerRegistered(const Request *request);
	void EnsureWorker(Request *request);
	void WorkerLoop();
	static void WorkerEntry(RequestBroker *broker);
	void PushFinished(Outcome outcome, Request *request);
	void Deliver(const FinishedEntry &entry);
	std::int64_t Now();

	std::mutex listenersLock, runningLock, queueLock, finishedLock;
	std::thread workerThread;
	bool running = false;
	std::vector<std::pair<int, RequestListener *>> listenerTable;
	std::deque<FinishedEntry> finishedQueue;
	std::deque<Request *> newRequests;
	// Main thread only: outcomes taken off the finished queue and not yet handed over.
	// A listener may poll again from inside its callback (a blocking dialog runs the
	// main loop); that nested delivery goes on from here, so the order holds.
	std::deque<FinishedEntry> delivering;
	std::atomic<std::int64_t (*)()> clock{ nullptr };
	std::atomic<std::uint64_t> passes{ 0 };
};
