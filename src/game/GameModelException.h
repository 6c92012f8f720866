#pragma once
// A failed request of the game model (a vote the service refused); the controller
// shows the text.
#include <exception>
#include "core/String.h"

class GameModelException : public std::exception
{
public:
	explicit GameModelException(String message);

	String Message() const
	{
		return message;
	}
	// The message as UTF-8, valid as long as the exception lives.
	const char *what() const noexcept override;

private:
	String message;
	ByteString utf8;
};
