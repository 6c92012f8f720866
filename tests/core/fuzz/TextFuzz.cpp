// libFuzzer target: any bytes as UTF-8 text, strict and lenient, and as numbers.
// A strict conversion either throws the conversion error or gives back the same bytes;
// a lenient one always gives text that converts strictly; a number scan never points
// outside its text. Input: one byte of format flags, then the text.
#include <cstdint>
#include <cstdlib>
#include <ios>

#include "core/String.h"

namespace
{
template<class Text>
void CheckScan(const ScanResult<Text> &result, const Text &text)
{
	const std::size_t npos = Text::npos;
	if (result.start > text.size() || (result.end != npos && (result.end < result.start || result.end > text.size())) ||
		(result.restStart != npos && result.restStart > text.size()))
		std::abort();
}

template<class Text>
void ScanNumbers(const Text &text, std::ios_base::fmtflags set, std::ios_base::fmtflags clear)
{
	long long integer = 0;
	unsigned long long unsignedInteger = 0;
	double number = 0;
	for (std::size_t start : { std::size_t(0), text.size() / 2, text.size() })
	{
		CheckScan(text.ParseInt64(start, integer, set, clear), text);
		CheckScan(text.ParseUInt64(start, unsignedInteger, set, clear), text);
		CheckScan(text.ParseDouble(start, number, set, clear), text);
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1)
		return 0;
	const ByteString bytes(reinterpret_cast<const char *>(data + 1), size - 1);

	try
	{
		const String strict = bytes.DecodeUtf8(false);
		if (strict.EncodeUtf8() != bytes)
			std::abort();
	}
	catch (const ConversionError &)
	{
	}
	const String lenient = bytes.DecodeUtf8(true);
	if (lenient.EncodeUtf8().DecodeUtf8(false) != lenient)
		std::abort();
	(void)bytes.DecodeLatin1();

	static constexpr std::ios_base::fmtflags bases[] = { std::ios_base::dec, std::ios_base::hex, std::ios_base::oct,
		std::ios_base::fmtflags() };
	const std::ios_base::fmtflags set = bases[data[0] & 3] | ((data[0] & 4) ? std::ios_base::skipws : std::ios_base::fmtflags());
	const std::ios_base::fmtflags clear = (data[0] & 8) ? std::ios_base::basefield : std::ios_base::fmtflags();
	ScanNumbers(bytes, set, clear);
	ScanNumbers(lenient, set, clear);
	(void)bytes.ToNumber(true);
	try
	{
		(void)bytes.ToNumber(false);
	}
	catch (const std::exception &)
	{
	}
	return 0;
}
