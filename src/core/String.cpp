/*
 * Converts text between code points and UTF-8 or Latin-1 bytes, and splits and replaces within
 * both text types. The templates in the unnamed namespace do the splitting and replacing once for
 * bytes and code points, and the class methods only pass their arguments on. Each kind of split
 * supplies a small search callable to one shared loop. Malformed UTF-8 is either reported through
 * ConversionError with the bytes that failed or, in lenient decoding, read one byte at a time.
 */
#include "core/String.h"

#include <cstdint>

namespace
{
constexpr char32_t MaxCodePoint = 0x10FFFF;

bool InRange(unsigned char byte, unsigned lo, unsigned hi)
{
	return byte >= lo && byte <= hi;
}

// Lists the bytes of the sequence that failed, at most four, so the message
// shows what the text actually held there.
ConversionError SequenceError(const ByteString &text, std::size_t at)
{
	static constexpr char digits[] = "0123456789abcdef";
	std::string message = "Could not convert sequence to UTF-8:";
	for (std::size_t i = at; i < text.size() && i < at + 4; ++i)
	{
		// Held unsigned: a negative char shifted right would give a negative index into digits.
		unsigned char byte = text[i];
		message += ' ';
		// A byte below 0x10 is shown as one digit, so 0x0A appears as "a", not "0a".
		if (byte >= 0x10)
			message += digits[byte >> 4];
		message += digits[byte & 0xF];
	}
	return ConversionError(message);
}

// findNext(pos) gives the position of the next separator at or after pos, or npos, and the length
// to skip. Splitting "a,,b" on a comma gives "a", "", "b" with keepEmpty and "a", "b" without it.
template<class Text, class FindNext>
std::vector<Text> SplitWith(const Text &text, bool keepEmpty, FindNext findNext)
{
	std::vector<Text> pieces;
	std::size_t pos = 0;
	while (true)
	{
		auto [found, length] = findNext(pos);
		std::size_t pieceEnd = found == Text::npos ? text.size() : found;
		if (keepEmpty || pieceEnd > pos)
			pieces.emplace_back(text.substr(pos, pieceEnd - pos));
		// Tested after the piece is stored, so the tail behind the last separator is included.
		// With keepEmpty, empty text therefore gives one empty piece.
		if (found == Text::npos)
			break;
		pos = found + length;
	}
	return pieces;
}

template<class Text>
std::vector<Text> SplitOnChar(const Text &text, typename Text::value_type separator, bool keepEmpty)
{
	return SplitWith(text, keepEmpty, [&](std::size_t pos) {
		return std::pair{ text.find(separator, pos), std::size_t(1) };
	});
}

template<class Text>
std::vector<Text> SplitOnAnyOf(const Text &text, const Text &separators, bool keepEmpty)
{
	return SplitWith(text, keepEmpty, [&](std::size_t pos) {
		// With no separators nothing can match, so the loop sees npos at once and the text stays
		// in one piece.
		std::size_t found = separators.empty() ? Text::npos : text.find_first_of(separators, pos);
		return std::pair{ found, std::size_t(1) };
	});
}

template<class Text>
std::vector<Text> SplitOnWhole(const Text &text, const Text &separator, bool keepEmpty)
{
	// An empty separator would match at the same place for ever.
	if (separator.empty())
		throw std::invalid_argument("SplitOnText: the separator is empty");
	return SplitWith(text, keepEmpty, [&](std::size_t pos) {
		// The search resumes behind the whole separator, so matches do not overlap: "aaa" split on
		// "aa" with keepEmpty gives "" and "a".
		return std::pair{ text.find(separator, pos), separator.size() };
	});
}

template<class Text>
void ReplaceEvery(Text &text, const Text &from, const Text &to)
{
	std::size_t pos = text.find(from);
	while (pos != Text::npos)
	{
		text.replace(pos, from.size(), to);
		// Never search inside what was just inserted; an empty pattern must also move on.
		std::size_t next = pos + to.size() + (from.empty() ? 1 : 0);
		// An empty pattern still matches at next == size, so only a larger value ends the loop.
		// Replacing "" by "-" in "ab" gives "-a-b-": insertions at 0, 2 and 4, then next is 6 in a
		// text of 5.
		pos = next > text.size() ? Text::npos : text.find(from, next);
	}
}
}

// Picks the shortest form for each value: U+20AC becomes E2 82 AC. Surrogate values are written as
// three bytes like their neighbours, while a value above MaxCodePoint throws and the partial
// output is lost.
ByteString String::EncodeUtf8() const
{
	ByteString out;
	out.reserve(size() * 2);
	for (char32_t c : *this)
	{
		auto value = std::uint32_t(c);
		if (value <= 0x7F)
			out.push_back(char(value));
		else if (value <= 0x7FF)
		{
			out.push_back(char(0xC0 | (value >> 6)));
			out.push_back(char(0x80 | (value & 0x3F)));
		}
		else if (value <= 0xFFFF)
		{
			out.push_back(char(0xE0 | (value >> 12)));
			out.push_back(char(0x80 | ((value >> 6) & 0x3F)));
			out.push_back(char(0x80 | (value & 0x3F)));
		}
		else if (value <= MaxCodePoint)
		{
			out.push_back(char(0xF0 | (value >> 18)));
			out.push_back(char(0x80 | ((value >> 12) & 0x3F)));
			out.push_back(char(0x80 | ((value >> 6) & 0x3F)));
			out.push_back(char(0x80 | (value & 0x3F)));
		}
		else
			throw ConversionError("Could not convert to UTF-8");
	}
	return out;
}

// Tries the one- to four-byte forms in turn, checking the remaining length before reading any
// further byte. A sequence that fits none of them, including one cut off by the end of the text,
// reaches the error step at the bottom.
String ByteString::DecodeUtf8(bool lenient) const
{
	String out;
	out.reserve(size());
	const std::size_t n = size();
	std::size_t i = 0;
	auto byteAt = [this](std::size_t at) { return (unsigned char)(*this)[at]; };
	while (i < n)
	{
		unsigned char b = byteAt(i);
		if (b < 0x80)
		{
			out.push_back(b);
			i += 1;
			continue;
		}
		// C0 and C1 are left out because they could only start overlong forms of values below
		// 0x80.
		if (InRange(b, 0xC2, 0xDF) && i + 1 < n && InRange(byteAt(i + 1), 0x80, 0xBF))
		{
			out.push_back(char32_t(((b & 0x1F) << 6) | (byteAt(i + 1) & 0x3F)));
			i += 2;
			continue;
		}
		// Encoded surrogates (ED A0..BF) are accepted so everything EncodeUtf8 writes reads back.
		if (InRange(b, 0xE0, 0xEF) && i + 2 < n &&
			InRange(byteAt(i + 1), b == 0xE0 ? 0xA0 : 0x80, 0xBF) &&
			InRange(byteAt(i + 2), 0x80, 0xBF))
		{
			out.push_back(char32_t(((b & 0x0F) << 12) | ((byteAt(i + 1) & 0x3F) << 6) | (byteAt(i + 2) & 0x3F)));
			i += 3;
			continue;
		}
		// The narrower second-byte ranges keep the result between 0x10000 and MaxCodePoint: after
		// F0 a byte below 90 would be overlong, after F4 one above 8F would be too large.
		if (InRange(b, 0xF0, 0xF4) && i + 3 < n &&
			InRange(byteAt(i + 1), b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF) &&
			InRange(byteAt(i + 2), 0x80, 0xBF) && InRange(byteAt(i + 3), 0x80, 0xBF))
		{
			out.push_back(char32_t(((b & 0x07) << 18) | ((byteAt(i + 1) & 0x3F) << 12) |
				((byteAt(i + 2) & 0x3F) << 6) | (byteAt(i + 3) & 0x3F)));
			i += 4;
			continue;
		}
		// Lenient decoding of C3 41 gives U+00C3 and then "A", since only the first byte is used
		// up here.
		if (!lenient)
			throw SequenceError(*this, i);
		// The stray byte reads as Latin-1 and decoding resumes right after it.
		out.push_back(b);
		i += 1;
	}
	return out;
}

String ByteString::DecodeLatin1() const
{
	String out;
	out.reserve(size());
	// Through unsigned char first: where char is signed, byte E9 would otherwise widen to
	// 0xFFFFFFE9.
	for (char c : *this)
		out.push_back(char32_t((unsigned char)c));
	return out;
}

std::vector<ByteString> ByteString::SplitOn(char separator, bool keepEmpty) const
{
	return SplitOnChar(*this, separator, keepEmpty);
}

std::vector<ByteString> ByteString::SplitOnAny(const ByteString &separators, bool keepEmpty) const
{
	return SplitOnAnyOf(*this, separators, keepEmpty);
}

std::vector<ByteString> ByteString::SplitOnText(const ByteString &separator, bool keepEmpty) const
{
	return SplitOnWhole(*this, separator, keepEmpty);
}

ByteString &ByteString::ReplaceAll(const ByteString &from, const ByteString &to)
{
	ReplaceEvery<std::string>(*this, from, to);
	return *this;
}

std::vector<String> String::SplitOn(char32_t separator, bool keepEmpty) const
{
	return SplitOnChar(*this, separator, keepEmpty);
}

std::vector<String> String::SplitOnAny(const String &separators, bool keepEmpty) const
{
	return SplitOnAnyOf(*this, separators, keepEmpty);
}

std::vector<String> String::SplitOnText(const String &separator, bool keepEmpty) const
{
	return SplitOnWhole(*this, separator, keepEmpty);
}

String &String::ReplaceAll(const String &from, const String &to)
{
	ReplaceEvery<std::u32string>(*this, from, to);
	return *this;
}

String operator+(const char *left, const String &right)
{
	// Must come before the length is taken, which would read through the null pointer.
	if (!left)
		throw std::logic_error("basic_string::_M_construct null not valid");
	String out;
	std::size_t length = std::char_traits<char>::length(left);
	out.reserve(length + right.size());
	for (std::size_t i = 0; i < length; ++i)
		out.push_back(char32_t((unsigned char)left[i]));
	out += right;
	return out;
}
