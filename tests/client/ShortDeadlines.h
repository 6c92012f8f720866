#pragma once
// Deadlines of a second or two for the requests a test starts, so that a server that
// never finishes ends a request in moments; the defaults come back at the end of scope.
#include <chrono>
#include "client/http/Http.h"

class ShortDeadlines
{
public:
	ShortDeadlines(int requestMilliseconds, int transferMilliseconds)
	{
		Http::SetDeadlines(requestMilliseconds, transferMilliseconds);
	}
	~ShortDeadlines() { Http::SetDeadlines(0, 0); }
	ShortDeadlines(const ShortDeadlines &) = delete;
	ShortDeadlines &operator=(const ShortDeadlines &) = delete;

	// A request ended by its deadline, not by the silence time-out of 16 seconds, ends
	// well within this from its start, however loaded the machine.
	static constexpr auto Bound = std::chrono::seconds(12);
};
