#pragma once
// One entry of the game screen's notification list: a message the user can activate.
#include "core/String.h"

class Notification
{
public:
	String message;

	explicit Notification(String message);
	virtual ~Notification() = default;

	// What a click on the entry does; the entry stays listed.
	virtual void Activate();
};
