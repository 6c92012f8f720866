/*
 * Percent-encodes bytes, formats local times and filters display text. Both encoders share one
 * loop and differ in the punctuation they keep, and both time functions go through the same
 * strftime wrapper.
 */
#include "core/TextHelpers.h"

#include "core/PercentEncoding.h"

#include <cstring>

namespace
{
ByteString PercentEncodeKeeping(const ByteString &value, const char *kept)
{
	// Sized for the worst case of three output bytes per input byte, then cut to what was written:
	// "a b" starts with 9 bytes and ends as the 5 of "a%20b".
	ByteString out(value.size() * 3, '\0');
	char *end = out.data();
	for (char c : value)
	{
		// strchr also finds the terminating zero, so without the first test a zero byte would be
		// kept unencoded.
		if (c && std::strchr(kept, c))
			*end++ = c;
		else
			end = PercentEncodeByte((unsigned char)c, end);
	}
	out.resize(std::size_t(end - out.data()));
	return out;
}
}

ByteString PercentEncode(const ByteString &value)
{
	return PercentEncodeKeeping(value, "");
}

ByteString PercentEncodeUnreserved(const ByteString &value)
{
	return PercentEncodeKeeping(value, "-._~");
}

namespace
{
ByteString FormatLocal(const std::tm &local, const char *format)
{
	char buffer[128];
	// On a zero return the buffer contents are unspecified and must not be read.
	if (!std::strftime(buffer, sizeof(buffer), format, &local))
		return ByteString();
	return ByteString(buffer);
}

std::tm LocalTime(std::time_t t)
{
	std::tm local{};
	localtime_r(&t, &local);
	return local;
}
}

ByteString FormatTime(std::time_t t, const ByteString &format)
{
	return FormatLocal(LocalTime(t), format.c_str());
}

ByteString FormatTimeShort(std::time_t t)
{
	std::tm now = LocalTime(std::time(nullptr));
	std::tm then = LocalTime(t);
	// Compares calendar fields, not elapsed time: at 00:10, a moment twenty minutes earlier
	// already shows as a date.
	if (now.tm_year == then.tm_year)
	{
		if (now.tm_mon == then.tm_mon && now.tm_mday == then.tm_mday)
			return FormatLocal(then, "%H:%M:%S");
		return FormatLocal(then, "%d %B");
	}
	return FormatLocal(then, "%b %Y");
}

String SanitizeText(String text, bool printableOnly, bool stripFormatting, bool newlinesToSpaces, bool digitsOnly)
{
	// Compacting in place: kept characters move down to out, skipped ones are dropped.
	std::size_t out = 0;
	std::size_t pos = 0;
	const std::size_t length = text.size();
	auto keep = [&](std::size_t count) {
		for (std::size_t i = 0; i < count && pos < length; ++i)
			text[out++] = text[pos++];
	};
	// Stops at the end of the text, so a formatting code cut short there cannot push pos past
	// length.
	auto drop = [&](std::size_t count) {
		pos += count < length - pos ? count : length - pos;
	};
	while (pos < length)
	{
		char32_t c = text[pos];
		switch (c)
		{
		case U'\b':
			// The code and its argument move together, so the argument never reaches the character
			// filters below.
			stripFormatting ? drop(2) : keep(2);
			break;
		case U'\n':
		case U'\r':
			// Line breaks skip the digit and printable filters, whether or not they become spaces.
			if (newlinesToSpaces)
				text[pos] = U' ';
			keep(1);
			break;
		case U'\x0E':
			stripFormatting ? drop(1) : keep(1);
			break;
		case U'\x0F':
			stripFormatting ? drop(4) : keep(4);
			break;
		default:
			if ((digitsOnly && (c < U'0' || c > U'9')) || (printableOnly && (c < 0x20 || c > 0x7E)))
				drop(1);
			else
				keep(1);
		}
	}
	text.resize(out);
	return text;
}

ByteString LowerAscii(ByteString text)
{
	for (char &c : text)
		if (c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
	return text;
}
