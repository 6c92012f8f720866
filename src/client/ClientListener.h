#pragma once
// Observers of the Client; each overrides the notifications it needs.
#include <utility>
#include "core/String.h"

class Client;

class ClientListener
{
public:
	virtual ~ClientListener() = default;
	virtual void NotifyUpdateAvailable(Client *) {}
	virtual void NotifySessionChanged(Client *) {}
	virtual void NotifyStartupMessage(Client *) {}
	virtual void NotifyNewNotification(Client *, std::pair<String, ByteString>) {}
};
