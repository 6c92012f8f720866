#pragma once
// The service refused a tag change; the message is the client's last-error text.
#include <exception>
#include "core/String.h"

class TagsModelException : public std::exception
{
public:
	explicit TagsModelException(const String &message) : message(message.EncodeUtf8()) {}
	const char *what() const noexcept override { return message.c_str(); }

private:
	ByteString message;
};
