/*
 * Pins down the two text types, ByteString for bytes and String for code points, and the
 * conversions, splitting and replacing they share. Most tests run a table of inputs and compare
 * whole results, so a changed edge case shows up as one failing row. Strict decoding reports bad
 * input by throwing ConversionError, while lenient decoding carries on; StrictError turns the
 * first into text that a table can hold.
 */
#include "core/String.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_map>

namespace
{
// Takes unsigned values because a braced list of char would reject bytes such as 0xC2 as narrowing
// where char is signed.
ByteString Bytes(std::initializer_list<unsigned> values)
{
	ByteString out;
	for (unsigned v : values)
		out.push_back(char(v));
	return out;
}

std::string StrictError(const ByteString &text)
{
	try
	{
		text.DecodeUtf8(false);
	}
	catch (const ConversionError &error)
	{
		return error.what();
	}
	// Returned when nothing was thrown, so a sequence wrongly accepted fails the comparison with
	// the expected message.
	return "(no error)";
}
}

static_assert(!std::is_same_v<String, std::u32string> && !std::is_same_v<ByteString, std::string>);
static_assert(std::is_base_of_v<std::runtime_error, ConversionError>);

TEST(Utf8, EncodesEachLengthAtItsBoundaries)
{
	struct Case
	{
		char32_t codePoint;
		ByteString bytes;
	};
	// The rows sit on both sides of each change of length: 0x7F takes one byte and 0x80 takes two.
	// For 0x1F600 the bits split into 0, 0x1F, 0x18 and 0, giving F0 9F 98 80. The surrogate
	// 0xD800 is encoded like its neighbours and accepted back even strictly.
	const Case cases[] = {
		{ 0x0, Bytes({ 0x00 }) },
		{ 0x7F, Bytes({ 0x7F }) },
		{ 0x80, Bytes({ 0xC2, 0x80 }) },
		{ 0x7FF, Bytes({ 0xDF, 0xBF }) },
		{ 0x800, Bytes({ 0xE0, 0xA0, 0x80 }) },
		{ 0xD800, Bytes({ 0xED, 0xA0, 0x80 }) },
		{ 0xFFFF, Bytes({ 0xEF, 0xBF, 0xBF }) },
		{ 0x10000, Bytes({ 0xF0, 0x90, 0x80, 0x80 }) },
		{ 0x1F600, Bytes({ 0xF0, 0x9F, 0x98, 0x80 }) },
		{ 0x10FFFF, Bytes({ 0xF4, 0x8F, 0xBF, 0xBF }) },
	};
	for (const auto &c : cases)
	{
		String text(1, c.codePoint);
		EXPECT_EQ(text.EncodeUtf8(), c.bytes) << std::hex << unsigned(c.codePoint);
		EXPECT_EQ(c.bytes.DecodeUtf8(false), text) << std::hex << unsigned(c.codePoint);
		EXPECT_EQ(c.bytes.DecodeUtf8(true), text) << std::hex << unsigned(c.codePoint);
	}
}

TEST(Utf8, EncodingAboveTheLastCodePointThrows)
{
	String text = U"ok";
	// One past the last code point, 0x10FFFF.
	text.push_back(char32_t(0x110000));
	try
	{
		text.EncodeUtf8();
		FAIL() << "no exception";
	}
	catch (const ConversionError &error)
	{
		EXPECT_STREQ(error.what(), "Could not convert to UTF-8");
	}
	EXPECT_EQ(text.size(), 3u);
}

TEST(Utf8, EveryCodePointRoundTrips)
{
	String all;
	// Steps of 7 sample some 159,000 code points over all four lengths. Surrogates are among them,
	// and a high one followed by a low one must stay two code points.
	for (char32_t c = 0; c <= 0x10FFFF; c += 7)
		all.push_back(c);
	EXPECT_EQ(all.EncodeUtf8().DecodeUtf8(false), all);
}

TEST(Utf8, IllFormedSequencesFailStrictlyAndReadAsLatin1Leniently)
{
	struct Case
	{
		ByteString bytes;
		String lenient;
		const char *message;
	};
	const char *prefix = "Could not convert sequence to UTF-8:";
	// Leniently, a byte that starts no good sequence becomes the code point of the same value. The
	// strict message lists at most four bytes from the point of failure, in hex without padding:
	// after C3 28 come 0A and 01, shown as "a 1", and the rest is left out.
	const Case cases[] = {
		{ Bytes({ 0xC0, 0x80 }), U"\u00C0\u0080", " c0 80" },
		{ Bytes({ 0xC1, 0xBF }), U"\u00C1\u00BF", " c1 bf" },
		{ Bytes({ 0xE0, 0x80, 0x80 }), U"\u00E0\u0080\u0080", " e0 80 80" },
		{ Bytes({ 0xF0, 0x80, 0x80, 0x80 }), U"\u00F0\u0080\u0080\u0080", " f0 80 80 80" },
		{ Bytes({ 0xF4, 0x90, 0x80, 0x80 }), U"\u00F4\u0090\u0080\u0080", " f4 90 80 80" },
		{ Bytes({ 0xF5, 0x80, 0x80, 0x80 }), U"\u00F5\u0080\u0080\u0080", " f5 80 80 80" },
		{ Bytes({ 'x', 0xE2, 0x82 }), U"x\u00E2\u0082", " e2 82" },
		{ Bytes({ 0xFF, 'A', 'B' }), U"\u00FFAB", " ff 41 42" },
		{ Bytes({ 'a', 0x80 }), U"a\u0080", " 80" },
		{ Bytes({ 0xC3, 0x28, 0x0A, 0x01, 0x02, 0x03 }), U"\u00C3(\n\x01\x02\x03", " c3 28 a 1" },
		// A good sequence after a bad byte still decodes: the scan restarts after the stray byte.
		{ Bytes({ 0xE2, 0xE2, 0x82, 0xAC }), U"\u00E2\u20AC", " e2 e2 82 ac" },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(c.bytes.DecodeUtf8(true), c.lenient) << c.message;
		EXPECT_EQ(StrictError(c.bytes), std::string(prefix) + c.message);
	}
}

TEST(Utf8, WideningNeverDecodes)
{
	ByteString eAcute = "\xC3\xA9";
	EXPECT_EQ(eAcute.DecodeLatin1(), String(U"\u00C3\u00A9"));
	// Building a String from plain chars widens byte by byte, so the two UTF-8 bytes of one letter
	// become two characters; only DecodeUtf8 joins them.
	EXPECT_EQ(String("\xC3\xA9"), String(U"\u00C3\u00A9"));
	EXPECT_EQ(eAcute.DecodeUtf8(false), String(U"\u00E9"));
	EXPECT_EQ("caf\xE9 " + String(U"\u20AC"), String(U"caf\u00E9 \u20AC"));
	EXPECT_TRUE(String().empty());
	EXPECT_THROW((void)((const char *)nullptr + String(U"x")), std::logic_error);
}

TEST(Split, PiecesFollowTheSeparators)
{
	using List = std::vector<ByteString>;
	// The flag keeps empty pieces, including the one after a trailing separator.
	EXPECT_EQ(ByteString("a,,b,").SplitOn(',', true), (List{ "a", "", "b", "" }));
	EXPECT_EQ(ByteString("a,,b,").SplitOn(',', false), (List{ "a", "b" }));
	// Empty text is one empty piece when those are kept and no piece at all when they are not.
	EXPECT_EQ(ByteString("").SplitOn(',', true), (List{ "" }));
	EXPECT_EQ(ByteString("").SplitOn(',', false), (List{}));
	EXPECT_EQ(ByteString("a b;c").SplitOnAny(" ;", true), (List{ "a", "b", "c" }));
	// With no separators to look for, the text stays in one piece.
	EXPECT_EQ(ByteString("a b;c").SplitOnAny("", true), (List{ "a b;c" }));
	EXPECT_EQ(ByteString("x::y::::z::").SplitOnText("::", true), (List{ "x", "y", "", "z", "" }));
	EXPECT_EQ(ByteString("x::y::::z::").SplitOnText("::", false), (List{ "x", "y", "z" }));
	// An empty separator would match everywhere without moving on, so it is refused.
	EXPECT_THROW(ByteString("abc").SplitOnText("", true), std::invalid_argument);

	using Texts = std::vector<String>;
	EXPECT_EQ(String(U"!set  type 1 ").SplitOn(U' ', false), (Texts{ U"!set", U"type", U"1" }));
	EXPECT_EQ(String(U"\u00E9-\u20AC+").SplitOnAny(U"-+", true), (Texts{ U"\u00E9", U"\u20AC", U"" }));
	EXPECT_EQ(String(U"a<>b").SplitOnText(U"<>", true), (Texts{ U"a", U"b" }));
	EXPECT_THROW(String(U"abc").SplitOnText(U"", true), std::invalid_argument);
}

TEST(Replace, NeverRescansInsertedText)
{
	ByteString grow = "aaa";
	// Each original "a" is replaced once; searching the inserted text again would find a new "a"
	// for ever.
	EXPECT_EQ(grow.ReplaceAll("a", "aa"), "aaaaaa");
	ByteString empty = "ab";
	// An empty pattern matches before each character and once at the end.
	EXPECT_EQ(empty.ReplaceAll("", "-"), "-a-b-");
	ByteString shrink = "[[x]] [[y]]";
	EXPECT_EQ(shrink.ReplaceAll("[[", "").ReplaceAll("]]", "!"), "x! y!");
	ByteString none = "abc";
	EXPECT_EQ(none.ReplaceAll("z", "y"), "abc");
	ByteString templ = "Exec=%EXE% %u";
	EXPECT_EQ(templ.ReplaceAll("%EXE%", "/opt/velmo"), "Exec=/opt/velmo %u");
	String wide = U"\u00E9\u00E9";
	EXPECT_EQ(wide.ReplaceAll(U"\u00E9", U"e\u0301"), String(U"e\u0301e\u0301"));
}

TEST(TextTypes, HashAsKeys)
{
	// Both maps use the default hash, so this stops compiling if either type loses its std::hash
	// support.
	std::unordered_map<ByteString, int> bytes{ { "Renderer.ColourMode", 1 } };
	std::unordered_map<String, int> texts{ { U"SAND", 2 } };
	EXPECT_EQ(bytes.at("Renderer.ColourMode"), 1);
	EXPECT_EQ(texts.at(U"SAND"), 2);
}
