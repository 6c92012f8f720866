#pragma once
// Composers assemble texts from pieces; numbers go through this thread's
// classic-locale stream with the composer's own format state.
#include "core/String.h"

#include <cstddef>
#include <ios>
#include <vector>

template<class Derived, class Char, class Text>
class BasicComposer
{
protected:
	std::vector<Char> buffer;

public:
	// Format state applied to every later number until changed (the width too).
	std::ios_base::fmtflags flags = std::ios_base::dec | std::ios_base::skipws;
	Char fill = Char(' ');
	std::size_t width = 0;
	std::size_t precision = 6;

	Derived &AppendShort(short value);
	Derived &AppendInt(int value);
	Derived &AppendLong(long value);
	Derived &AppendLongLong(long long value);
	Derived &AppendUShort(unsigned short value);
	Derived &AppendUInt(unsigned int value);
	Derived &AppendULong(unsigned long value);
	Derived &AppendULongLong(unsigned long long value);
	Derived &AppendFloat(float value);
	Derived &AppendDouble(double value);

	Text ToString() const
	{
		return Text(buffer.begin(), buffer.end());
	}
	// For texts rebuilt every frame: the composer and the text keep their storage, so
	// once they have grown no call allocates.
	void CopyTo(Text &text) const
	{
		text.assign(buffer.data(), buffer.size());
	}
	// Empties the text; the format state stays.
	void Clear()
	{
		buffer.clear();
	}
	void Reserve(std::size_t size)
	{
		buffer.reserve(size);
	}
	std::size_t Size() const
	{
		return buffer.size();
	}

protected:
	template<class Value>
	Derived &AppendNumber(Value value);
	void AppendStreamText();

	Derived &AppendRun(const Char *data, std::size_t count)
	{
		buffer.insert(buffer.end(), data, data + count);
		return static_cast<Derived &>(*this);
	}
};

class ByteStringComposer : public BasicComposer<ByteStringComposer, char, ByteString>
{
public:
	// A null pointer throws std::logic_error.
	ByteStringComposer &AppendCString(const char *text);
	ByteStringComposer &AppendByteString(const ByteString &text);
	ByteStringComposer &AppendChar(char c);
	ByteStringComposer &AppendBytes(const char *data, std::size_t count);
};

class StringComposer : public BasicComposer<StringComposer, char32_t, String>
{
public:
	StringComposer &AppendString(const String &text);
	// A built-in ASCII text, widened byte by byte without a String in between.
	template<std::size_t N>
	StringComposer &AppendString(const char (&literal)[N])
	{
		for (std::size_t i = 0; i + 1 < N && literal[i]; ++i)
			buffer.push_back(char32_t((unsigned char)literal[i]));
		return *this;
	}
	StringComposer &AppendChar(char32_t c);
	// The byte's unsigned value as one code point (0 to 255).
	StringComposer &AppendByteChar(char c);
	// Decoded leniently as UTF-8. A null pointer throws std::logic_error.
	StringComposer &AppendCString(const char *text);
	// Zero-terminated code points. A null pointer throws std::logic_error.
	StringComposer &AppendWideCString(const char32_t *text);
	StringComposer &AppendCodePoints(const char32_t *data, std::size_t count);
};

extern template class BasicComposer<ByteStringComposer, char, ByteString>;
extern template class BasicComposer<StringComposer, char32_t, String>;
