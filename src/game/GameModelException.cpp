#include "game/GameModelException.h"
#include <utility>

GameModelException::GameModelException(String message) : message(std::move(message))
{
	try
	{
		utf8 = this->message.EncodeUtf8();
	}
	catch (const ConversionError &)
	{
		// A code point beyond Unicode cannot be spelt in UTF-8; the plain text stays.
		utf8 = "Could not convert to UTF-8";
	}
}

const char *GameModelException::what() const noexcept
{
	return utf8.c_str();
}
