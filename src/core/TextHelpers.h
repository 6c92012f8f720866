#pragma once
// Preparing text for the service, for labels and for display.
#include "core/String.h"

#include <ctime>

// Every byte but an ASCII letter or digit as "%" and two upper-case hex digits, a zero
// byte too, so that a value can never end or add a query parameter.
ByteString PercentEncode(const ByteString &value);
// The same with "-", ".", "_" and "~" kept as well.
ByteString PercentEncodeUnreserved(const ByteString &value);

// A byte below 32 or 127 (DEL). No name that becomes a path may hold one: a zero byte
// would cut the path short, a line break would add lines wherever it is written.
inline bool IsControlByte(unsigned char byte)
{
	return byte < 32 || byte == 127;
}

inline bool HasControlCharacter(const ByteString &text)
{
	for (unsigned char byte : text)
		if (IsControlByte(byte))
			return true;
	return false;
}

// The ASCII letters A to Z in lower case; every other byte as it is, whatever the locale.
ByteString LowerAscii(ByteString text);

// t as local time through strftime; empty when the result does not fit 127 bytes.
ByteString FormatTime(std::time_t t, const ByteString &format);

// "%H:%M:%S" for today, "%d %B" for another day this year, "%b %Y" otherwise.
ByteString FormatTimeShort(std::time_t t);

// Removes or replaces the requested characters; formatting codes (U+0008 + 1,
// U+000E, U+000F + 3) are either stripped whole or kept whole.
String SanitizeText(String text, bool printableOnly, bool stripFormatting, bool newlinesToSpaces, bool digitsOnly);
