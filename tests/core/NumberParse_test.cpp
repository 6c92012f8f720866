/*
 * Covers number parsing on byte strings and code point strings, which must agree on the same text.
 * A parse starts at a given index, stores the value through a reference and returns a scan whose
 * end is the index after the last character used, or npos on failure. Stream flags choose the
 * base. ToNumber is stricter, since it accepts a text only if the number fills it.
 */
#include "core/String.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr auto npos = std::string::npos;
constexpr auto hex = std::ios_base::hex;
constexpr auto basefield = std::ios_base::basefield;
}

TEST(NumberParse, IntegersStopAtTheFirstCharacterTheBaseCannotTake)
{
	struct Case
	{
		const char *text;
		std::size_t start;
		std::size_t end;
		long long value;
	};
	// end is an index into the whole text, not a count: "x=305" read from 2 ends at 5. In decimal
	// "0x1A" is just the 0 before the x.
	const Case cases[] = {
		{ "12abc", 0, 2, 12 },
		{ "1.5", 0, 1, 1 },
		{ "-42", 0, 3, -42 },
		{ "+7 rest", 0, 2, 7 },
		{ "x=305", 2, 5, 305 },
		{ "0x1A", 0, 1, 0 },
		{ "9223372036854775807", 0, 19, 9223372036854775807LL },
	};
	for (const auto &c : cases)
	{
		long long value = -1;
		ByteString bytes = c.text;
		auto scan = bytes.ParseInt64(c.start, value);
		// The scan refers to the parsed string itself rather than to a copy, so that string has to
		// outlive any use of source.
		EXPECT_EQ(&scan.source, &bytes);
		EXPECT_EQ(scan.start, c.start);
		EXPECT_EQ(scan.end, c.end) << c.text;
		EXPECT_EQ(scan.restStart, c.end) << c.text;
		EXPECT_FALSE(scan.reversed);
		EXPECT_EQ(value, c.value) << c.text;

		String text = bytes.DecodeLatin1();
		long long wideValue = -1;
		auto wideScan = text.ParseInt64(c.start, wideValue);
		EXPECT_EQ(wideScan.end, c.end) << c.text;
		EXPECT_EQ(wideValue, c.value) << c.text;
	}
}

TEST(NumberParse, FailuresReportNpos)
{
	// Leading blanks are not skipped, so " 5" fails. The last two lie one beyond either end of the
	// 64-bit range.
	const char *failing[] = { "", "   ", " 5", "-", "+", ".", "abc", "9223372036854775808", "-9223372036854775809" };
	for (const char *text : failing)
	{
		long long value = 0;
		// The temporary string is gone after this statement, so only the positions in scan may be
		// read below.
		auto scan = ByteString(text).ParseInt64(0, value);
		EXPECT_EQ(scan.end, npos) << '"' << text << '"';
		EXPECT_EQ(scan.restStart, npos) << '"' << text << '"';
		auto wide = ByteString(text).DecodeLatin1();
		EXPECT_EQ(wide.ParseInt64(0, value).end, npos) << '"' << text << '"';
	}
	long long value = 0;
	// A start at the end of the text or far past it is an ordinary failure, not an exception.
	EXPECT_EQ(ByteString("12").ParseInt64(2, value).end, npos);
	EXPECT_EQ(ByteString("12").ParseInt64(50, value).end, npos);
	double real = 0;
	EXPECT_EQ(ByteString(".").ParseDouble(0, real).end, npos);
	EXPECT_EQ(String(U"").ParseDouble(0, real).end, npos);
}

TEST(NumberParse, HexadecimalOnRequestAndBaseFromPrefixWhenDecimalIsCleared)
{
	long long value = 0;
	String text = U"0x1A";
	// The third argument holds the flags to set and the fourth those to clear first. Clearing the
	// base field removes the default decimal, and 0x1A is then 16 + 10 = 26.
	auto scan = text.ParseInt64(0, value, hex, basefield);
	EXPECT_EQ(scan.end, 4u);
	EXPECT_EQ(value, 26);
	EXPECT_EQ(text.ParseInt64(0, value).end, 1u);
	EXPECT_EQ(value, 0);

	unsigned long long colour = 0;
	auto colourScan = ByteString("FF00ffG").ParseUInt64(0, colour, hex, basefield);
	EXPECT_EQ(colourScan.end, 6u);
	EXPECT_EQ(colour, 0xFF00FFu);

	// No base at all: the prefix picks it.
	EXPECT_EQ(ByteString("0x10").ParseInt64(0, value, {}, basefield).end, 4u);
	EXPECT_EQ(value, 16);
	// A leading 0 selects octal: 8 + 7 = 15.
	EXPECT_EQ(ByteString("017").ParseInt64(0, value, {}, basefield).end, 3u);
	EXPECT_EQ(value, 15);
}

TEST(NumberParse, UnsignedAndDoubles)
{
	unsigned long long u = 0;
	// A minus sign is accepted and the value negated modulo 2^64, so -1 becomes the maximum; 2^64
	// itself, below, is out of range.
	EXPECT_EQ(ByteString("-1").ParseUInt64(0, u).end, 2u);
	EXPECT_EQ(u, std::numeric_limits<unsigned long long>::max());
	EXPECT_EQ(ByteString("18446744073709551616").ParseUInt64(0, u).end, npos);

	struct Case
	{
		const char *text;
		std::size_t end;
		double value;
	};
	const Case cases[] = {
		{ "1e+3", 4, 1000.0 }, { "2.5E-1", 6, 0.25 }, { "-0.5 K", 4, -0.5 }, { "295.15", 6, 295.15 }, { "3", 1, 3.0 },
	};
	for (const auto &c : cases)
	{
		double value = 0;
		EXPECT_EQ(ByteString(c.text).ParseDouble(0, value).end, c.end) << c.text;
		EXPECT_DOUBLE_EQ(value, c.value) << c.text;
		double wide = 0;
		EXPECT_EQ(ByteString(c.text).DecodeLatin1().ParseDouble(0, wide).end, c.end) << c.text;
		EXPECT_DOUBLE_EQ(wide, c.value) << c.text;
	}
}

TEST(NumberParse, ToNumberNeedsTheWholeText)
{
	EXPECT_EQ(ByteString("2").ToNumber(false), 2);
	EXPECT_EQ(ByteString("-17").ToNumber(false), -17);
	// With true, a bad text yields 0 instead of an exception, which the caller cannot tell from a
	// real 0.
	EXPECT_EQ(ByteString("2x").ToNumber(true), 0);
	for (const char *bad : { "2x", "", " 2", "99999999999999999999" })
	{
		try
		{
			ByteString(bad).ToNumber(false);
			ADD_FAILURE() << "no exception for \"" << bad << '"';
		}
		catch (const std::runtime_error &error)
		{
			EXPECT_STREQ(error.what(), "Not a number");
		}
	}
}
