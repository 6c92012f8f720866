#pragma once
// Requests and listeners that let a test watch the broker: a request that finishes when
// the test says so, and a listener that writes down what it hears, in order.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "client/RequestBroker.h"
#include "core/PixelImage.h"

// Running until its gate opens; then finished with a new int holding its number.
class GateRequest : public RequestBroker::Request
{
public:
	struct Counters
	{
		std::atomic<int> advances{ 0 };
		std::atomic<int> released{ 0 };
		std::atomic<int> deleted{ 0 };
		std::atomic<bool> open{ false };
	};

	GateRequest(int number, Counters &counters) :
		RequestBroker::Request(RequestBroker::HttpRequest, 0, nullptr, 0), number(number), counters(counters)
	{
	}

	int Advance(RequestBroker &broker) override
	{
		counters.advances++;
		if (!counters.open)
			return RequestBroker::Running;
		result = new int(number);
		broker.QueueFinished(this);
		return RequestBroker::Finished;
	}

	~GateRequest() override { counters.deleted++; }

	void ReleaseResult() override
	{
		RequestBroker::Request::ReleaseResult();
		counters.released++;
		delete static_cast<int *>(result);
		result = nullptr;
	}

	int number;
	Counters &counters;
};

// What a listener heard: "result N" (the int result's number, the picture's size "WxH"
// for PixelImage results, or the identifier for other results) and "failure N" for the
// identifier.
class RecordingListener : public RequestListener
{
public:
	enum class Kind
	{
		Number,
		Picture,
		Other,
	};

	explicit RecordingListener(Kind kind = Kind::Number) : kind(kind) {}
	~RecordingListener() override
	{
		for (void *result : results)
			if (kind == Kind::Picture)
				delete static_cast<PixelImage *>(result);
			else if (kind == Kind::Number)
				delete static_cast<int *>(result);
	}

	void ReceiveResult(void *result, int identifier) override;
	void ReceiveFailure(int identifier) override
	{
		heard.push_back("failure " + std::to_string(identifier));
		threads.push_back(std::this_thread::get_id());
	}

	Kind kind;
	std::vector<std::string> heard;
	std::vector<std::thread::id> threads;
	std::vector<void *> results;
	// Runs inside ReceiveResult, after the result was written down.
	std::function<void()> onResult;
};

inline void RecordingListener::ReceiveResult(void *result, int identifier)
{
	results.push_back(result);
	threads.push_back(std::this_thread::get_id());
	if (kind == Kind::Picture)
	{
		auto *picture = static_cast<PixelImage *>(result);
		heard.push_back("result " + std::to_string(picture->Width) + "x" + std::to_string(picture->Height));
	}
	else if (kind == Kind::Number)
		heard.push_back("result " + std::to_string(*static_cast<int *>(result)));
	else
		heard.push_back("result " + std::to_string(identifier));
	if (onResult)
		onResult();
}

// Polls the broker as the client does (but far more often) until done(), for up to two minutes
// (a bound only a fault reaches, however loaded the machine).
inline bool DeliverUntil(const std::function<bool()> &done)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
	while (std::chrono::steady_clock::now() < end)
	{
		RequestBroker::Ref().DeliverFinished();
		if (done())
			return true;
		std::this_thread::yield();
	}
	return false;
}
