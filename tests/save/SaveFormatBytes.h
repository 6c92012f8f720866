/*
 * Packs and unpacks the bytes of save files. Both file builders write a 12-byte header, whose last
 * four bytes give the unpacked length, followed by one bzip2 stream. Header fields are written as
 * the caller gives them, so a test can make them disagree with the content. Helpers that hit a
 * bzip2 or document error throw std::runtime_error, which keeps a broken fixture from passing as a
 * refused save.
 */
#pragma once
// Save files made by hand for the format tests: "SVF1" files around a BSON document
// built with our codec, and files of the two older layouts around a body of sections.
#include <bzlib.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "save/Bson.h"

using SaveBytes = std::vector<char>;

inline SaveBytes Bzip2(const SaveBytes &plain)
{
	// Bzip2 may grow small or random input slightly, so the buffer leaves ample room: 100 bytes
	// get 800. The call replaces the capacity in length with the size written.
	unsigned length = unsigned(plain.size() * 2 + 600);
	SaveBytes out(length);
	if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char *>(plain.data()), unsigned(plain.size()), 9, 0, 0) != BZ_OK)
		throw std::runtime_error("bzip2 failed");
	out.resize(length);
	return out;
}

inline SaveBytes Bunzip2(const char *data, std::size_t size, unsigned limit)
{
	// A limit of 0 still allocates one byte to give bzip2 a real pointer. Content longer than the
	// limit makes the call fail; shorter content shrinks the result.
	SaveBytes out(limit ? limit : 1);
	unsigned length = limit;
	if (BZ2_bzBuffToBuffDecompress(out.data(), &length, const_cast<char *>(data), unsigned(size), 0, 0) != BZ_OK)
		throw std::runtime_error("bunzip2 failed");
	out.resize(length);
	return out;
}

// The document inside an "SVF1" file, unpacked to the length its header declares.
inline SaveBytes MainDocument(const SaveBytes &file)
{
	if (file.size() < 12)
		throw std::runtime_error("no save header");
	// Reading through unsigned char stops bytes of 0x80 and above from turning negative in the
	// shifts. Bytes 2C 01 00 00 give 300.
	const auto *header = reinterpret_cast<const unsigned char *>(file.data());
	const unsigned declared = header[8] | header[9] << 8 | header[10] << 16 | unsigned(header[11]) << 24;
	return Bunzip2(file.data() + 12, file.size() - 12, declared);
}

inline void PutLittleEndian32(SaveBytes &out, std::uint32_t value)
{
	for (int k = 0; k < 4; ++k)
		out.push_back(char((value >> (8 * k)) & 0xFF));
}

// A finished document of whatever `fill` appends.
inline SaveBytes Document(const std::function<void(BsonDocument &)> &fill)
{
	// Start must come before the fill and Finish after it; the bytes are copied out before the
	// local document goes away.
	BsonDocument document;
	document.Start();
	fill(document);
	if (document.Finish() != 0)
		throw std::runtime_error("document did not finish");
	return SaveBytes(document.Data(), document.Data() + document.Size());
}

struct MainHeader
{
	int width = 1;
	int height = 1;
	int version = 93;
	int cellSize = 4;
	// -1: the document's true length.
	long long declaredLength = -1;
	char formatDigit = '1';
};

inline SaveBytes MainSave(const SaveBytes &document, const MainHeader &header = {})
{
	SaveBytes out = { 'S', 'V', 'F', header.formatDigit, char(header.version), char(header.cellSize), char(header.width),
		char(header.height) };
	PutLittleEndian32(out, std::uint32_t(header.declaredLength < 0 ? document.size() : header.declaredLength));
	const SaveBytes packed = Bzip2(document);
	out.insert(out.end(), packed.begin(), packed.end());
	return out;
}

struct LegacyHeader
{
	const char *magic = "LGv";
	int options = 0;
	int version = 93;
	int width = 1;
	int height = 1;
	int cellSize = 4;
	// -1: the body's true length.
	long long declaredLength = -1;
};

inline SaveBytes LegacySave(const SaveBytes &body, const LegacyHeader &header)
{
	// Takes exactly three characters of the magic, without its terminator.
	SaveBytes out(header.magic, header.magic + 3);
	out.push_back(char(header.options));
	out.push_back(char(header.version));
	out.push_back(char(header.cellSize));
	out.push_back(char(header.width));
	out.push_back(char(header.height));
	PutLittleEndian32(out, std::uint32_t(header.declaredLength < 0 ? body.size() : header.declaredLength));
	const SaveBytes packed = Bzip2(body);
	out.insert(out.end(), packed.begin(), packed.end());
	return out;
}

// The body of an old-layout save, one section after another.
class LegacyBody
{
public:
	SaveBytes bytes;

	LegacyBody &Bytes(std::initializer_list<int> values)
	{
		// Values are cut to their low eight bits, so 200 is stored as C8.
		for (int v : values)
			bytes.push_back(char(v));
		return *this;
	}
	LegacyBody &Repeat(int value, std::size_t count)
	{
		bytes.insert(bytes.end(), count, char(value));
		return *this;
	}
	LegacyBody &BigEndian16(int value)
	{
		return Bytes({ (value >> 8) & 0xFF, value & 0xFF });
	}
	LegacyBody &Sign(int x, int y, int justification, const std::string &text)
	{
		// Coordinates go low byte first, so 300 becomes 2C 01, unlike BigEndian16. The length has
		// one byte, which limits the text to 255 bytes. The caller writes the number of signs
		// beforehand.
		Bytes({ x & 0xFF, (x >> 8) & 0xFF, y & 0xFF, (y >> 8) & 0xFF, justification, int(text.size()) });
		bytes.insert(bytes.end(), text.begin(), text.end());
		return *this;
	}
};
