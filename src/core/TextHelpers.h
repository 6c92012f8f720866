#pragma once
// Preparing text for the service, for labels and for display.
#include "core/String.h"

#include <ctime>

// Every byte but an ASCII letter or digit as "%" and two upper-case hex digits;
// the input ends at its first zero byte.
ByteString PercentEncode(const ByteString &value);
// The same with "-", ".", "_" and "~" kept as well, and every byte of the value
// encoded (a zero byte too), so that it can never end or add a query parameter.
ByteString PercentEncodeUnreserved(const ByteString &value);

// The ASCII letters A to Z in lower case; every other byte as it is, whatever the locale.
ByteString LowerAscii(ByteString text);

// t as local time through strftime; empty when the result does not fit 127 bytes.
ByteString FormatTime(std::time_t t, const ByteString &format);

// "%H:%M:%S" for today, "%d %B" for another day this year, "%b %Y" otherwise.
ByteString FormatTimeShort(std::time_t t);

// Removes or replaces the requested characters; formatting codes (U+0008 + 1,
// U+000E, U+000F + 3) are either stripped whole or kept whole.
String SanitizeText(String text, bool printableOnly, bool stripFormatting, bool newlinesToSpaces, bool digitsOnly);
