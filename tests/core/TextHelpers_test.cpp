/*
 * Runs tables of inputs through the percent encoders, the control character check and the sign
 * text cleaner, and checks date labels against today's date. The date test works out its expected
 * text from the current clock, so it holds in whatever month or year it is run.
 */
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

TEST(PercentEncode, OnlyLettersAndDigitsPassThrough)
{
	struct Case
	{
		ByteString in;
		const char *out;
	};
	// Encoding goes byte by byte with capital hex digits, so a two-byte letter gives two escapes.
	// The text with a zero byte is given its length, since a plain literal would end at that byte.
	const Case cases[] = {
		{ "a b-c", "a%20b%2Dc" },
		{ "\xC3\xA9", "%C3%A9" },
		{ "", "" },
		{ "AZaz09._~", "AZaz09%2E%5F%7E" },
		{ ByteString("ab\0cd", 5), "ab%00cd" },
		{ "\xFF\x01", "%FF%01" },
	};
	for (const auto &c : cases)
		EXPECT_EQ(PercentEncode(c.in), c.out);
}

TEST(PercentEncode, TheUnreservedFormKeepsFourMarksMoreAndNothingElseDiffers)
{
	struct Case
	{
		ByteString in;
		const char *out;
	};
	const Case cases[] = {
		{ "AZaz09-._~", "AZaz09-._~" },
		{ "a b&c=d", "a%20b%26c%3Dd" },
		{ ByteString("ab\0cd", 5), "ab%00cd" },
		{ ByteString("\0", 1), "%00" },
	};
	for (const auto &c : cases)
		EXPECT_EQ(PercentEncodeUnreserved(c.in), c.out);
}

TEST(HasControlCharacter, BytesBelowASpaceAndDeleteAreControlCharacters)
{
	struct Case
	{
		ByteString text;
		bool control;
	};
	// UTF-8 bytes are 0x80 and up, which are negative in a signed char; a signed comparison with a
	// space would wrongly count them as control characters.
	const Case cases[] = {
		{ "", false },
		{ "plain name ~!", false },
		{ "caf\xC3\xA9", false },
		{ ByteString("a\0b", 3), true },
		{ "line\nbreak", true },
		{ "tab\t", true },
		{ "\x1F", true },
		{ "\x7F", true },
	};
	for (const auto &c : cases)
		EXPECT_EQ(HasControlCharacter(c.text), c.control) << c.text;
}

TEST(FormatTime, ShortLabelsDependOnHowFarBackTheDateIs)
{
	std::time_t now = std::time(nullptr);
	std::tm today{};
	localtime_r(&now, &today);
	auto at = [&](int yearOffset, int month, int day) {
		std::tm when{};
		when.tm_year = today.tm_year + yearOffset;
		when.tm_mon = month;
		// Noon keeps the date clear of clock changes around midnight, and -1 below lets mktime
		// work out whether summer time applies.
		when.tm_mday = day;
		when.tm_hour = 12;
		when.tm_isdst = -1;
		return std::mktime(&when);
	};
	char clock[16];
	std::strftime(clock, sizeof(clock), "%H:%M:%S", &today);
	EXPECT_EQ(FormatTimeShort(now), clock);

	// Any month but the current one, in the same year: January, or February when it is January
	// now. A date still to come therefore also gets the day and month form.
	int otherMonth = today.tm_mon == 0 ? 1 : 0;
	EXPECT_EQ(FormatTimeShort(at(0, otherMonth, 15)), otherMonth ? "15 February" : "15 January");
	ByteString lastYear = "Mar " + std::to_string(1900 + today.tm_year - 1);
	// Months count from zero, so 2 is March.
	EXPECT_EQ(FormatTimeShort(at(-1, 2, 3)), lastYear);
	// Same day and month, another year: still the year form.
	ByteString sameDay = FormatTimeShort(at(-1, today.tm_mon, today.tm_mday));
	EXPECT_EQ(sameDay.substr(sameDay.size() - 4), std::to_string(1900 + today.tm_year - 1));

	EXPECT_EQ(FormatTime(at(-1, 2, 3), "%Y-%m-%d"), std::to_string(1900 + today.tm_year - 1) + "-03-03");
	// A result too long to format gives empty text, not a shortened one.
	EXPECT_EQ(FormatTime(now, ByteString(200, 'x')), "");
}

TEST(SanitizeText, FlagsAndFormattingCodes)
{
	struct Case
	{
		String in;
		bool printableOnly, stripFormatting, newlinesToSpaces, digitsOnly;
		String out;
	};
	// A formatting code takes its values with it: \x0F is followed by three, \b by one and \x0E by
	// none. In the first row "hot", "x" and "end" remain, the tab is dropped and the newline
	// becomes a space. A code cut off by the end of the text must not read past it. Keeping digits
	// only still lets line breaks through, unless they are turned into spaces.
	const Case cases[] = {
		// Sign texts from saves.
		{ U"\x0F\x01\xFF\x7Fhot\bwx\x0E\tend\n", true, true, true, false, U"hotxend " },
		// A colour code's three values survive printableOnly when formatting is kept.
		{ U"\x0F\x01\xFF\x7Fhot\x01", true, false, false, false, U"\x0F\x01\xFF\x7Fhot" },
		{ U"\bw\u00E9\x0E", true, false, false, false, U"\bw\x0E" },
		{ U"ab\b", false, true, false, false, U"ab" },
		{ U"ab\x0F\x10", false, true, false, false, U"ab" },
		{ U"12a3", false, false, false, true, U"123" },
		{ U"1\n2\r", false, false, false, true, U"1\n2\r" },
		{ U"1\n2\r", false, false, true, true, U"1 2 " },
		{ U"caf\u00E9 \u20AC", false, false, false, false, U"caf\u00E9 \u20AC" },
		{ U"caf\u00E9 \u20AC", true, false, false, false, U"caf " },
		{ U"", true, true, true, true, U"" },
	};
	for (const auto &c : cases)
		EXPECT_EQ(SanitizeText(c.in, c.printableOnly, c.stripFormatting, c.newlinesToSpaces, c.digitsOnly), c.out)
			<< c.in.size();
}
