#pragma once
// How a broker request turns the body of a good reply into a result for its listener.
// Parse runs on the broker's worker and touches nothing shared.
class APIResultParser
{
public:
	// A new result, or null when the reply cannot be used. The text is zero-terminated;
	// the length is not needed.
	virtual void *Parse(const char *data, int length) = 0;
	// Releases a result that Parse made and no listener took.
	virtual void FreeResult(void *result) = 0;
	virtual ~APIResultParser() = default;
};
