/*
 * Appends numbers and text to a composer's buffer. Text goes straight in, while a number is
 * printed by a stream shared by the composers of one kind on the thread, and the result is then
 * moved into the buffer. The format state lives in the composer and is copied to the stream for
 * each number. The template bodies stay in this source, and the explicit instantiations supply
 * them to the rest of the program.
 */
#include "core/Composer.h"

#include "core/LocaleImpl.h"

#include <stdexcept>
#include <string>

namespace
{
void RequireText(const void *text)
{
	if (!text)
		throw std::logic_error("basic_string::_M_construct null not valid");
}

// The pointer is only a tag: its type picks the narrow or wide stream at compile time and its
// value is not used.
std::stringstream &StreamOf(ByteStringComposer *)
{
	return LocaleImpl::ForThisThread().narrow;
}

std::wstringstream &StreamOf(StringComposer *)
{
	return LocaleImpl::ForThisThread().wide;
}
}

template<class Derived, class Char, class Text>
template<class Value>
Derived &BasicComposer<Derived, Char, Text>::AppendNumber(Value value)
{
	auto &stream = StreamOf(static_cast<Derived *>(this));
	using StreamChar = typename std::remove_reference_t<decltype(stream)>::char_type;
	// Another composer on this thread may have left its own settings in the stream, so all of them
	// are set again before each number.
	stream.flags(flags);
	// The stream resets its width to 0 after printing a number; setting it here is what makes the
	// composer's width last.
	stream.width(std::streamsize(width));
	stream.precision(std::streamsize(precision));
	stream.fill(StreamChar(fill));
	// Error bits left on the stream would make the output below print nothing.
	stream.clear();
	stream << value;
	AppendStreamText();
	return static_cast<Derived &>(*this);
}

template<class Derived, class Char, class Text>
void BasicComposer<Derived, Char, Text>::AppendStreamText()
{
	auto &stream = StreamOf(static_cast<Derived *>(this));
	auto text = std::move(stream).str();
	// Inserting by iterators converts each element, which turns the wide stream's wchar_t into
	// char32_t.
	buffer.insert(buffer.end(), text.begin(), text.end());
	// Handed back empty, so the next number writes into the storage this one grew.
	text.clear();
	stream.str(std::move(text));
}

// The exact type matters in hexadecimal: a short of -1 prints as ffff, but widened to int it would
// print as ffffffff.
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendShort(short value) { return AppendNumber(value); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendInt(int value) { return AppendNumber(value); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendLong(long value) { return AppendNumber(value); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendLongLong(long long value) { return AppendNumber(value); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendUShort(unsigned short value) { return AppendNumber(value); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendUInt(unsigned int value) { return AppendNumber(value); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendULong(unsigned long value) { return AppendNumber(value); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendULongLong(unsigned long long value) { return AppendNumber(value); }
// A float prints exactly as the double it widens to.
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendFloat(float value) { return AppendNumber(double(value)); }
template<class Derived, class Char, class Text>
Derived &BasicComposer<Derived, Char, Text>::AppendDouble(double value) { return AppendNumber(value); }

// These lines instantiate only members already defined above them, so a new template member's body
// must be placed before this point.
template class BasicComposer<ByteStringComposer, char, ByteString>;
template class BasicComposer<StringComposer, char32_t, String>;

ByteStringComposer &ByteStringComposer::AppendCString(const char *text)
{
	RequireText(text);
	// The length stops at the first zero byte; AppendBytes takes a count and so keeps zero bytes
	// inside the run.
	return AppendRun(text, std::char_traits<char>::length(text));
}

ByteStringComposer &ByteStringComposer::AppendByteString(const ByteString &text)
{
	return AppendRun(text.data(), text.size());
}

ByteStringComposer &ByteStringComposer::AppendChar(char c)
{
	buffer.push_back(c);
	return *this;
}

ByteStringComposer &ByteStringComposer::AppendBytes(const char *data, std::size_t count)
{
	return AppendRun(data, count);
}

StringComposer &StringComposer::AppendString(const String &text)
{
	return AppendRun(text.data(), text.size());
}

StringComposer &StringComposer::AppendChar(char32_t c)
{
	buffer.push_back(c);
	return *this;
}

StringComposer &StringComposer::AppendByteChar(char c)
{
	// Going through unsigned char keeps byte 0xE9 at 233; a signed char would be sign-extended to
	// 0xFFFFFFE9.
	buffer.push_back(char32_t((unsigned char)c));
	return *this;
}

StringComposer &StringComposer::AppendCString(const char *text)
{
	RequireText(text);
	// ASCII is its own decoding, and texts composed every frame are ASCII: only other
	// bytes go through the decoder (and its temporary strings).
	std::size_t length = 0;
	while (text[length] && (unsigned char)text[length] < 0x80)
		++length;
	// Reaching the terminator proves the text is all ASCII. Otherwise nothing has been appended
	// yet, so the decoder can take the text from its start without repeating the ASCII prefix.
	if (!text[length])
	{
		for (std::size_t i = 0; i < length; ++i)
			buffer.push_back(char32_t(text[i]));
		return *this;
	}
	return AppendString(ByteString(text).DecodeUtf8(true));
}

StringComposer &StringComposer::AppendWideCString(const char32_t *text)
{
	RequireText(text);
	return AppendRun(text, std::char_traits<char32_t>::length(text));
}

StringComposer &StringComposer::AppendCodePoints(const char32_t *data, std::size_t count)
{
	return AppendRun(data, count);
}
