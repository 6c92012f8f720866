/*
 * Checks that the save exceptions hold their text as UTF-8 and that the kinds keep their numeric
 * values.
 */
#include <gtest/gtest.h>

#include <string>

#include "save/SaveExceptions.h"

TEST(SaveExceptions, TextIsStoredAsUtf8WithItsKind)
{
	ParseException plain(ParseException::BadData, "No save data");
	EXPECT_EQ(std::string(plain.what()), "No save data");
	EXPECT_EQ(plain.kind, ParseException::BadData);

	String accented = U"Caf\u00e9";
	ParseException tooNew(ParseException::TooNew, accented);
	EXPECT_EQ(std::string(tooNew.what()), "Caf\xC3\xA9");
	EXPECT_EQ(tooNew.kind, 2);

	// U+1D11E takes four UTF-8 bytes, U+00E9 two.
	BuildException build(U"\u00e9 \U0001D11E");
	EXPECT_EQ(std::string(build.what()), "\xC3\xA9 \xF0\x9D\x84\x9E");

	const std::exception &base = plain;
	EXPECT_STREQ(base.what(), "No save data");
	EXPECT_EQ(ParseException::TooLarge, 3);
	EXPECT_EQ(ParseException::OutOfMemory, 4);
}

TEST(SaveExceptions, UnencodableTextRaisesTheConverterError)
{
	String bad;
	// 0x110000 is one past the last Unicode code point, so converting it throws inside the
	// constructor.
	bad.push_back(char32_t(0x110000));
	EXPECT_THROW(ParseException(ParseException::BadData, bad), ConversionError);
	EXPECT_THROW(BuildException{ bad }, ConversionError);
}
