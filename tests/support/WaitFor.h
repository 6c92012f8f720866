#pragma once
// Waiting on another thread or process without a fixed sleep.
#include <chrono>
#include <functional>
#include <thread>

// Asks again every millisecond for up to 20 seconds whether it is done.
inline bool WaitFor(const std::function<bool()> &done)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (std::chrono::steady_clock::now() < end)
	{
		if (done())
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return false;
}
