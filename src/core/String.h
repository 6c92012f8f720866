#pragma once
// Text types: String holds code points (what users see), ByteString holds bytes
// (files, protocol text, identifiers; UTF-8 where it is text).
#include <cstddef>
#include <functional>
#include <ios>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class String;
class ByteString;

class ConversionError : public std::runtime_error
{
public:
	using std::runtime_error::runtime_error;
};

// Where a number parse began and ended inside its text; end is npos when
// nothing could be read.
template<class Text>
struct ScanResult
{
	const Text &source;
	std::size_t start;
	std::size_t end;
	std::size_t restStart;
	bool reversed;
};

class ByteString : public std::string
{
public:
	using std::string::string;
	ByteString() = default;
	ByteString(const std::string &other) : std::string(other) {}
	ByteString(std::string &&other) : std::string(std::move(other)) {}

	String DecodeUtf8(bool lenient) const;
	String DecodeLatin1() const;

	std::vector<ByteString> SplitOn(char separator, bool keepEmpty) const;
	std::vector<ByteString> SplitOnAny(const ByteString &separators, bool keepEmpty) const;
	// Throws std::invalid_argument for an empty separator.
	std::vector<ByteString> SplitOnText(const ByteString &separator, bool keepEmpty) const;

	ByteString &ReplaceAll(const ByteString &from, const ByteString &to);

	// set/clear are stream format flags; decimal applies unless clear names it.
	ScanResult<ByteString> ParseInt64(std::size_t start, long long &out,
		std::ios_base::fmtflags set = {}, std::ios_base::fmtflags clear = {}) const;
	ScanResult<ByteString> ParseUInt64(std::size_t start, unsigned long long &out,
		std::ios_base::fmtflags set = {}, std::ios_base::fmtflags clear = {}) const;
	ScanResult<ByteString> ParseDouble(std::size_t start, double &out,
		std::ios_base::fmtflags set = {}, std::ios_base::fmtflags clear = {}) const;

	// The whole text as a decimal integer; "Not a number" (or 0 with noThrow) otherwise.
	long long ToNumber(bool noThrow) const;
};

class String : public std::u32string
{
public:
	using std::u32string::u32string;
	String() = default;
	String(const std::u32string &other) : std::u32string(other) {}
	String(std::u32string &&other) : std::u32string(std::move(other)) {}
	// Built-in texts are ASCII literals: each byte widens to one code point.
	template<std::size_t N>
	String(const char (&literal)[N])
	{
		reserve(N - 1);
		for (std::size_t i = 0; i + 1 < N; ++i)
			push_back(char32_t((unsigned char)literal[i]));
	}

	ByteString EncodeUtf8() const;

	std::vector<String> SplitOn(char32_t separator, bool keepEmpty) const;
	std::vector<String> SplitOnAny(const String &separators, bool keepEmpty) const;
	// Throws std::invalid_argument for an empty separator.
	std::vector<String> SplitOnText(const String &separator, bool keepEmpty) const;

	String &ReplaceAll(const String &from, const String &to);

	ScanResult<String> ParseInt64(std::size_t start, long long &out,
		std::ios_base::fmtflags set = {}, std::ios_base::fmtflags clear = {}) const;
	ScanResult<String> ParseUInt64(std::size_t start, unsigned long long &out,
		std::ios_base::fmtflags set = {}, std::ios_base::fmtflags clear = {}) const;
	ScanResult<String> ParseDouble(std::size_t start, double &out,
		std::ios_base::fmtflags set = {}, std::ios_base::fmtflags clear = {}) const;
};

// The C string widened byte by byte, then the String. A null C string throws std::logic_error.
String operator+(const char *left, const String &right);

template<>
struct std::hash<ByteString>
{
	std::size_t operator()(const ByteString &text) const noexcept
	{
		return std::hash<std::string_view>()(text);
	}
};

template<>
struct std::hash<String>
{
	std::size_t operator()(const String &text) const noexcept
	{
		return std::hash<std::u32string_view>()(text);
	}
};
