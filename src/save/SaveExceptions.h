#pragma once
// Saves fail by exception: ParseException when bytes cannot become a save, BuildException
// when a save cannot become bytes. Callers show what() to the user.
#include <exception>

#include "core/String.h"

class ParseException : public std::exception
{
public:
	enum Kind
	{
		BadData = 1,
		TooNew = 2,
		TooLarge = 3,
		OutOfMemory = 4,
	};

	ByteString message;
	int kind;

	ParseException(int kind, const String &text);
	~ParseException() override = default;
	const char *what() const noexcept override;
};

class BuildException : public std::exception
{
public:
	ByteString message;

	explicit BuildException(const String &text);
	~BuildException() override = default;
	const char *what() const noexcept override;
};
