#pragma once
// Whoever waits for a broker request's outcome. Outcomes arrive on the main thread,
// from RequestBroker::DeliverFinished.

class RequestListener
{
public:
	// Taken from a process-wide counter when the listener is made: a new listener at
	// the address of a destroyed one never hears the old one's outcomes.
	const int listenerID;

	RequestListener();
	RequestListener(const RequestListener &) = delete;
	RequestListener &operator=(const RequestListener &) = delete;
	// Forgets the listener with the broker, so nothing is delivered to it afterwards.
	virtual ~RequestListener();

	// The listener owns the result from here on.
	virtual void ReceiveResult(void *result, int identifier);
	virtual void ReceiveFailure(int identifier);
};
