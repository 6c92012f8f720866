/*
 * Reads numbers out of both string classes through streams owned by the calling thread. The parse
 * methods choose the value type and hand over to one template, which takes the thread's narrow or
 * wide stream, loads the run of number characters found at the start position and reports where
 * the number ended. A pthread key holds the per-thread instance, made on first use and deleted
 * when its thread exits. Parsing leaves the stream empty but its flags changed, so code sharing it
 * must set its own.
 */
#include "core/LocaleImpl.h"

#include "core/String.h"

#include <locale>
#include <pthread.h>
#include <system_error>

namespace
{
pthread_once_t keyOnce = PTHREAD_ONCE_INIT;
pthread_key_t key;
// Kept after the once call, because later callers skip CreateKey and must still learn that it
// failed.
int keyError = 0;

// The characters a number can be made of in any base or notation the streams read.
const ByteString &ParsableNumberBytes()
{
	static const ByteString characters = "-.+0123456789ABCDEFXabcdefx";
	return characters;
}

const String &ParsableNumberCodePoints()
{
	static const String characters = ParsableNumberBytes().DecodeLatin1();
	return characters;
}

// Has no general body: a stream type other than the two below fails to link.
template<class Stream>
Stream &StreamFor(LocaleImpl &locale);

template<>
std::stringstream &StreamFor<std::stringstream>(LocaleImpl &locale)
{
	return locale.narrow;
}

template<>
std::wstringstream &StreamFor<std::wstringstream>(LocaleImpl &locale)
{
	return locale.wide;
}

template<class Text, class Stream, class Value>
ScanResult<Text> ParseNumber(const Text &text, const Text &allowed, std::size_t start, Value &out,
	std::ios_base::fmtflags set, std::ios_base::fmtflags clear)
{
	using StreamChar = typename Stream::char_type;
	Stream &stream = StreamFor<Stream>(LocaleImpl::ForThisThread());
	std::ios_base::fmtflags flags = set;
	// Decimal stays on unless clear names dec, and dec together with hex reads as decimal, so a
	// hex caller must pass dec in clear. With dec cleared and no base set, the prefix decides:
	// "0x1F" gives 31.
	if (!(clear & std::ios_base::dec))
		flags |= std::ios_base::dec;
	stream.flags(flags);

	// Only this run is copied into the stream, not the rest of a long text. A start at or past the
	// end gives an empty run, which fails to parse.
	std::size_t runEnd = start < text.size() ? text.find_first_not_of(allowed, start) : start;
	if (runEnd == Text::npos)
		runEnd = text.size();
	std::basic_string<StreamChar> run;
	if (runEnd > start)
		run.assign(text.begin() + start, text.begin() + runEnd);
	stream.str(run);
	stream.clear();

	// These values stand when extraction fails, also on overflow, so an end of npos means no
	// number was read.
	ScanResult<Text> result{ text, start, Text::npos, Text::npos, false };
	if (stream >> out)
	{
		// Reading up to the end of the run sets eofbit, and tellg would then return -1. For
		// "12abz" the run is "12ab", decimal reading takes 2 characters and end is start + 2.
		stream.clear();
		auto consumed = std::size_t(stream.tellg());
		result.end = start + consumed;
		result.restStart = result.end;
	}
	stream.str({});
	stream.clear();
	return result;
}
}

LocaleImpl::LocaleImpl()
{
	// New streams take the global locale, which may use another decimal point or group digits.
	narrow.imbue(std::locale::classic());
	wide.imbue(std::locale::classic());
	// Room for any number up front: composers reuse this storage, so texts composed
	// every frame do not allocate.
	std::string narrowRoom;
	narrowRoom.reserve(64);
	narrow.str(std::move(narrowRoom));
	std::wstring wideRoom;
	wideRoom.reserve(64);
	wide.str(std::move(wideRoom));
}

void LocaleImpl::CreateKey()
{
	keyError = pthread_key_create(&key, &LocaleImpl::DestroyForThread);
}

void LocaleImpl::DestroyForThread(void *instance)
{
	delete static_cast<LocaleImpl *>(instance);
}

LocaleImpl &LocaleImpl::ForThisThread()
{
	pthread_once(&keyOnce, &LocaleImpl::CreateKey);
	if (keyError)
		throw std::system_error(keyError, std::system_category(), "Could not create TLS key for LocaleImpl");
	if (auto *existing = static_cast<LocaleImpl *>(pthread_getspecific(key)))
		return *existing;
	auto *made = new LocaleImpl();
	// Until the slot holds the instance nothing else owns it, so a failure has to delete it here.
	if (int error = pthread_setspecific(key, made))
	{
		delete made;
		throw std::system_error(error, std::system_category(), "Could not put LocaleImpl into TLS");
	}
	return *made;
}

ScanResult<ByteString> ByteString::ParseInt64(std::size_t start, long long &out,
	std::ios_base::fmtflags set, std::ios_base::fmtflags clear) const
{
	return ParseNumber<ByteString, std::stringstream>(*this, ParsableNumberBytes(), start, out, set, clear);
}

ScanResult<ByteString> ByteString::ParseUInt64(std::size_t start, unsigned long long &out,
	std::ios_base::fmtflags set, std::ios_base::fmtflags clear) const
{
	return ParseNumber<ByteString, std::stringstream>(*this, ParsableNumberBytes(), start, out, set, clear);
}

ScanResult<ByteString> ByteString::ParseDouble(std::size_t start, double &out,
	std::ios_base::fmtflags set, std::ios_base::fmtflags clear) const
{
	return ParseNumber<ByteString, std::stringstream>(*this, ParsableNumberBytes(), start, out, set, clear);
}

ScanResult<String> String::ParseInt64(std::size_t start, long long &out,
	std::ios_base::fmtflags set, std::ios_base::fmtflags clear) const
{
	return ParseNumber<String, std::wstringstream>(*this, ParsableNumberCodePoints(), start, out, set, clear);
}

ScanResult<String> String::ParseUInt64(std::size_t start, unsigned long long &out,
	std::ios_base::fmtflags set, std::ios_base::fmtflags clear) const
{
	return ParseNumber<String, std::wstringstream>(*this, ParsableNumberCodePoints(), start, out, set, clear);
}

ScanResult<String> String::ParseDouble(std::size_t start, double &out,
	std::ios_base::fmtflags set, std::ios_base::fmtflags clear) const
{
	return ParseNumber<String, std::wstringstream>(*this, ParsableNumberCodePoints(), start, out, set, clear);
}

long long ByteString::ToNumber(bool noThrow) const
{
	long long value = 0;
	auto scan = ParseInt64(0, value);
	// The number must fill the whole text: "12 " ends at 2, not 3, and is rejected. Empty or
	// overflowing text leaves end at npos and is rejected too.
	if (scan.end == size())
		return value;
	if (noThrow)
		return 0;
	throw std::runtime_error("Not a number");
}
