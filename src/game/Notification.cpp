/*
 * Stores the message; activating it does nothing unless a subclass overrides that.
 */
#include "game/Notification.h"
#include <utility>

Notification::Notification(String message) : message(std::move(message))
{
}

void Notification::Activate()
{
}
