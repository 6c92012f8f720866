/*
 * Both exceptions encode their text to UTF-8 when they are built, so what() only hands out a
 * stored pointer.
 */
#include "save/SaveExceptions.h"

ParseException::ParseException(int kind, const String &text) :
	message(text.EncodeUtf8()), kind(kind)
{
}

const char *ParseException::what() const noexcept
{
	return message.c_str();
}

BuildException::BuildException(const String &text) :
	message(text.EncodeUtf8())
{
}

const char *BuildException::what() const noexcept
{
	return message.c_str();
}
