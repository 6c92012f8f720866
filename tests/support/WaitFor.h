#pragma once
// Waiting on another thread or process without a fixed sleep.
#include <chrono>
#include <functional>
#include <thread>

// Asks again every millisecond whether it is done, for up to two minutes: a bound that
// only a fault reaches, as a loaded machine (a sanitized build beside a full test run)
// may take tens of seconds for what takes milliseconds alone.
inline bool WaitFor(const std::function<bool()> &done)
{
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
	while (std::chrono::steady_clock::now() < end)
	{
		if (done())
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return false;
}
