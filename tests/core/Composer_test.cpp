/*
 * Exercises the two text builders, one for bytes and one for code points, through chained appends
 * that are read back with ToString. Numbers follow the public width, fill, flags and precision
 * fields, which hold until the caller changes them, while text passes through unpadded. The last
 * test runs builders on several threads under a changed global locale, to show that neither the
 * locale nor another thread reaches the output.
 */
#include "core/Composer.h"

#include <gtest/gtest.h>

#include <locale>
#include <thread>

TEST(Composer, AppendsPiecesInOrder)
{
	ByteStringComposer bytes;
	EXPECT_EQ(bytes.ToString(), "");
	bytes.AppendCString("id=").AppendInt(-42).AppendChar('&').AppendByteString("n").AppendBytes("=xyz", 2);
	EXPECT_EQ(bytes.ToString(), "id=-42&n=x");
	// Reading the text does not consume it: a second call gives the same result.
	EXPECT_EQ(bytes.ToString(), "id=-42&n=x");
	EXPECT_THROW(bytes.AppendCString(nullptr), std::logic_error);

	StringComposer text;
	EXPECT_EQ(text.ToString(), String());
	const char32_t wide[] = U"\u20AC!";
	// A single byte maps straight to the code point of the same value. In the C string, C3 A9 is
	// decoded as UTF-8 to U+00E9, while the stray FF becomes U+00FF instead of failing.
	text.AppendString(U"T: ").AppendChar(U'\u00B0').AppendByteChar('\xE9').AppendCString("\xC3\xA9\xFF")
		.AppendWideCString(wide).AppendCodePoints(U"abc", 2);
	EXPECT_EQ(text.ToString(), String(U"T: \u00B0\u00E9\u00E9\u00FF\u20AC!ab"));
	EXPECT_THROW(text.AppendWideCString(nullptr), std::logic_error);
}

TEST(Composer, DefaultNumberFormats)
{
	struct Case
	{
		double value;
		const char *text;
	};
	// The defaults give six significant digits without trailing zeros, so 1234567 comes out as
	// 1.23457e+06.
	const Case doubles[] = {
		{ 295.15, "295.15" }, { 1.0, "1" }, { 0.5, "0.5" }, { 1e-05, "1e-05" }, { 1234567.0, "1.23457e+06" },
	};
	for (const auto &c : doubles)
	{
		ByteStringComposer bytes;
		StringComposer text;
		bytes.AppendDouble(c.value);
		text.AppendDouble(c.value);
		EXPECT_EQ(bytes.ToString(), c.text);
		EXPECT_EQ(text.ToString(), ByteString(c.text).DecodeLatin1());
	}
	ByteStringComposer mixed;
	// The smallest long long is written as a subtraction because 9223372036854775808 does not fit
	// the type as a literal.
	mixed.AppendFloat(0.1f).AppendChar(' ').AppendShort(-3).AppendChar(' ').AppendUShort(65535).AppendChar(' ')
		.AppendLong(-1L << 40).AppendChar(' ').AppendULong(7).AppendChar(' ').AppendLongLong(-9223372036854775807LL - 1)
		.AppendChar(' ').AppendUInt(4294967295u).AppendChar(' ').AppendULongLong(18446744073709551615ULL);
	EXPECT_EQ(mixed.ToString(), "0.1 -3 65535 -1099511627776 7 -9223372036854775808 4294967295 18446744073709551615");
}

TEST(Composer, FormatStateStaysInForceForNumbersOnly)
{
	ByteStringComposer padded;
	padded.width = 5;
	padded.fill = '0';
	padded.AppendInt(42).AppendCString("ab").AppendInt(7);
	EXPECT_EQ(padded.ToString(), "00042ab00007");

	// Stamp file names: eight hex digits of the time, then two of a counter.
	ByteStringComposer stamp;
	stamp.flags = std::ios_base::hex;
	stamp.fill = '0';
	stamp.width = 8;
	stamp.AppendUInt(0x5f3a0c1bu);
	stamp.width = 2;
	stamp.AppendInt(3);
	// The fields keep their values, so going back to plain decimal means resetting all three;
	// otherwise 12 would print as 0c.
	stamp.flags = std::ios_base::dec | std::ios_base::skipws;
	stamp.fill = ' ';
	stamp.width = 0;
	stamp.AppendInt(12);
	EXPECT_EQ(stamp.ToString(), "5f3a0c1b0312");

	ByteStringComposer negativeHex;
	negativeHex.flags = std::ios_base::hex;
	// Hexadecimal shows the 32-bit two's complement pattern: 2^32 - 7 is fffffff9.
	negativeHex.AppendInt(-7);
	EXPECT_EQ(negativeHex.ToString(), "fffffff9");

	StringComposer fixed;
	fixed.flags = std::ios_base::fixed;
	fixed.precision = 2;
	// -0.004 rounds to zero at two digits but keeps its sign.
	fixed.AppendFloat(21.849f).AppendChar(U' ').AppendDouble(-0.004);
	EXPECT_EQ(fixed.ToString(), String(U"21.85 -0.00"));

	StringComposer wideFill;
	wideFill.width = 4;
	wideFill.fill = U'\u00B7';
	wideFill.AppendInt(5);
	EXPECT_EQ(wideFill.ToString(), String(U"\u00B7\u00B7\u00B75"));
}

TEST(Composer, NumbersIgnoreTheGlobalLocaleAndThreadsDoNotMix)
{
	// A locale with a grouping and a comma separator would show in every number if it leaked in.
	struct Grouping : std::numpunct<char>
	{
		char do_decimal_point() const override { return ','; }
		char do_thousands_sep() const override { return '.'; }
		std::string do_grouping() const override { return "\3"; }
	};
	// The locale owns the facet and deletes it, so nothing here frees the allocation.
	std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
	// A worker records its first mismatch in its own string, and the main thread checks the
	// strings after joining.
	auto work = [](int seed, std::string *failure) {
		for (int i = 0; i < 2000; ++i)
		{
			ByteStringComposer c;
			// Seeds lie 1000003 apart and i stays below 2000, so no two threads produce the same
			// number and mixed output cannot pass unnoticed.
			long long value = (long long)seed * 1000003 + i;
			c.AppendLongLong(value).AppendChar(' ').AppendDouble(i + 0.5);
			std::string expected = std::to_string(value) + " " + std::to_string(i) + ".5";
			if (c.ToString() != expected)
			{
				*failure = c.ToString() + " != " + expected;
				return;
			}
		}
	};
	std::string failures[4];
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; ++t)
		threads.emplace_back(work, t + 1, &failures[t]);
	for (auto &thread : threads)
		thread.join();
	std::locale::global(previous);
	for (const auto &failure : failures)
		EXPECT_EQ(failure, "");
}
