#pragma once
// Text types: String holds code points (what users see), ByteString holds bytes
// (files, protocol text, identifiers; UTF-8 where it is text).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

class String;

class ConversionError : public std::runtime_error
{
public:
	using std::runtime_error::runtime_error;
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
};
