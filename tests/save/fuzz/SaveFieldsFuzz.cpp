// libFuzzer target: walks an input BSON document with every accessor of the iterator,
// reads its authorship data, and decodes its binary fields into a save record.
// Input: width in cells, height in cells, save version, then the document.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "save/Bson.h"
#include "save/FireworkColours.h"
#include "save/GameSave.h"
#include "save/SaveEncoding.h"
#include "save/SaveExceptions.h"

namespace
{
struct CodecFailure
{
};

void ThrowCodecFailure(const char *)
{
	throw CodecFailure();
}

unsigned char fireworkColours[FireworkColourBytes];

// Touches every value the iterator hands out, so that a value reaching outside the
// document is read here, where the sanitizer sees it.
unsigned Walk(BsonIterator it, int depth, SaveBinaryFields *fields)
{
	unsigned sum = 0;
	while (int type = it.Next())
	{
		const char *key = it.Key();
		sum += unsigned(std::strlen(key)) + unsigned(type);
		sum += unsigned(it.Int32Value()) + unsigned(it.Int64Value()) + unsigned(it.BoolValue());
		sum += unsigned(it.DoubleValue() > 0);
		sum += unsigned(std::strlen(it.StringValue()));
		if (type == Bson::TypeBinary)
		{
			const auto *bytes = reinterpret_cast<const unsigned char *>(it.BinaryData());
			const int length = it.BinaryLength();
			for (int k = 0; k < length; ++k)
				sum += bytes[k];
			sum += unsigned(it.BinarySubtype());
			if (fields && it.BinarySubtype() == Bson::BinarySubtypeUser && length > 0)
			{
				const BinaryField field{ bytes, length };
				BinaryField SaveBinaryFields::*slot = nullptr;
				if (!std::strcmp(key, "parts"))
					slot = &SaveBinaryFields::parts;
				else if (!std::strcmp(key, "partsPos"))
					slot = &SaveBinaryFields::partsPos;
				else if (!std::strcmp(key, "wallMap"))
					slot = &SaveBinaryFields::wallMap;
				else if (!std::strcmp(key, "fanMap"))
					slot = &SaveBinaryFields::fanMap;
				else if (!std::strcmp(key, "pressMap"))
					slot = &SaveBinaryFields::pressMap;
				else if (!std::strcmp(key, "vxMap"))
					slot = &SaveBinaryFields::vxMap;
				else if (!std::strcmp(key, "vyMap"))
					slot = &SaveBinaryFields::vyMap;
				else if (!std::strcmp(key, "ambientMap"))
					slot = &SaveBinaryFields::ambientMap;
				else if (!std::strcmp(key, "soapLinks"))
					slot = &SaveBinaryFields::soapLinks;
				if (slot)
					fields->*slot = field;
			}
		}
		if (type == Bson::TypeObject || type == Bson::TypeArray)
		{
			sum += Walk(it.Enter(), depth + 1, nullptr);
			if (depth == 0 && type == Bson::TypeObject && !std::strcmp(key, "authors"))
			{
				Json::Value authors;
				GameSave::ReadAuthors(it, authors, 0);
				sum += authors.size();
			}
		}
	}
	return sum;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	static GameSave *save = [] {
		for (int k = 0; k < FireworkColourBytes; ++k)
			fireworkColours[k] = (unsigned char)k;
		InstallFireworkColourTable(fireworkColours);
		auto *made = new GameSave;
		made->Allocate(XCELLS, YCELLS);
		return made;
	}();
	Bson::InstallFailureHook(ThrowCodecFailure);
	if (size < 3 || size > size_t(INT_MAX))
		return 0;

	// An exact-size copy, so that any read past the document is a read past an allocation.
	const size_t documentSize = size - 3;
	char *bytes = static_cast<char *>(std::malloc(documentSize ? documentSize : 1));
	if (documentSize)
		std::memcpy(bytes, data + 3, documentSize);
	BsonDocument document;
	document.Wrap(bytes, int(documentSize));

	SaveBinaryFields fields;
	volatile unsigned sink = 0;
	try
	{
		sink = sink + Walk(BsonIterator::Begin(document), 0, &fields);
		// Each field gets an exact-size buffer of its own, so that the decoders are held to
		// the field's bounds, not just the document's.
		std::vector<std::vector<unsigned char>> copies;
		copies.reserve(9);
		for (BinaryField *field : { &fields.parts, &fields.partsPos, &fields.wallMap, &fields.fanMap, &fields.pressMap,
				 &fields.vxMap, &fields.vyMap, &fields.ambientMap, &fields.soapLinks })
		{
			if (!field->Taken())
				continue;
			copies.emplace_back(field->data, field->data + field->length);
			field->data = copies.back().data();
		}
		// The record keeps its full-size storage; the fields are decoded for the size asked.
		save->widthCells = data[0] % (XCELLS + 1);
		save->heightCells = data[1] % (YCELLS + 1);
		save->saveVersion = data[2];
		save->particleCount = 0;
		DecodeBinaryFields(*save, fields);
		for (int s = 0; s < save->particleCount; ++s)
			sink = sink + unsigned(save->particles[s].type);
	}
	catch (const CodecFailure &)
	{
	}
	catch (const ParseException &)
	{
	}
	return 0;
}
