/*
 * Turns the bytes of a stored save into its decoded form. The first bytes pick the format; for the
 * main one the header gives the size and storage, the rest is decompressed with bzip2, and a walk
 * over the resulting BSON document fills the options, palette and authorship data. Particle, map
 * and sign data is only gathered during the walk and applied after it. A broken container or a
 * too-new version ends in a ParseException, while a top-level field of the wrong type does not
 * stop the reading.
 */
#include <bzlib.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "save/Bson.h"
#include "save/GameSave.h"
#include "save/SaveEncoding.h"
#include "save/SaveExceptions.h"
#include "save/SaveLimits.h"
#include "save/SaveSigns.h"
#include "core/Composer.h"

namespace
{
// Four bytes of magic, then version, cell size, width, height and a four-byte document length.
constexpr int HeaderBytes = 12;
constexpr int NewestMajor = 93;
constexpr int NewestMinor = 3;
constexpr int LargestCellSize = 4;

struct FreeDeleter
{
	// The buffer comes from malloc, so a throw before the document takes it over must release it
	// with free.
	void operator()(char *bytes) const { std::free(bytes); }
};

bool KeyIs(const BsonIterator &it, const char *key)
{
	return !std::strcmp(it.Key(), key);
}

void WrongType(const char *key)
{
	std::fprintf(stderr, "Wrong type for %s\n", key);
}

[[noreturn]] void RefuseNewerVersion(int major, int minor)
{
	StringComposer text;
	text.AppendCString("Save from a newer version: Requires version ").AppendInt(major).AppendCString(".").AppendInt(minor);
	throw ParseException(ParseException::TooNew, text.ToString());
}

void ReadMinimumVersion(const BsonIterator &it)
{
	// A missing or wrongly typed number counts as the largest int, so an unclear requirement is
	// refused rather than ignored. A major of 93 without a minor is refused, but 92 without one
	// passes, because the minor is compared only when the majors are equal.
	int major = INT_MAX;
	int minor = INT_MAX;
	BsonIterator member = it.Enter();
	while (int type = member.Next())
	{
		const int value = type == Bson::TypeInt32 ? member.Int32Value() : INT_MAX;
		if (KeyIs(member, "major"))
			major = value;
		else if (KeyIs(member, "minor"))
			minor = value;
	}
	if (major > NewestMajor || (major == NewestMajor && minor > NewestMinor))
		RefuseNewerVersion(major, minor);
}

Sign ReadSign(const BsonIterator &it)
{
	Sign sign(String(), 0, 0, Sign::Left);
	BsonIterator field = it.Enter();
	while (int type = field.Next())
	{
		// A key is accepted only together with its type, so a known key with another type is
		// reported as unknown and the sign keeps its default.
		if (KeyIs(field, "text") && type == Bson::TypeString)
			sign.text = CleanSignText(ByteString(field.StringValue()));
		else if (KeyIs(field, "justification") && type == Bson::TypeInt32)
			sign.justification = field.Int32Value();
		else if (KeyIs(field, "x") && type == Bson::TypeInt32)
			sign.x = field.Int32Value();
		else if (KeyIs(field, "y") && type == Bson::TypeInt32)
			sign.y = field.Int32Value();
		else
			std::fprintf(stderr, "Unknown sign property %s\n", field.Key());
	}
	return sign;
}

void ReadSigns(const BsonIterator &it, std::vector<Sign> &out)
{
	if (it.Type() != Bson::TypeArray)
	{
		WrongType(it.Key());
		return;
	}
	BsonIterator element = it.Enter();
	while (int type = element.Next())
	{
		if (!KeyIs(element, "sign"))
			continue;
		if (type != Bson::TypeObject)
		{
			WrongType("sign");
			continue;
		}
		out.push_back(ReadSign(element));
	}
}

void ReadFighterList(const BsonIterator &it, std::vector<int> &out)
{
	BsonIterator element = it.Enter();
	while (int type = element.Next())
		if (type == Bson::TypeInt32)
			out.push_back(element.Int32Value());
}

void ReadStickmen(const BsonIterator &it, StickmanFlags &stkm)
{
	if (it.Type() != Bson::TypeObject)
	{
		WrongType(it.Key());
		return;
	}
	const struct
	{
		const char *key;
		bool StickmanFlags::*flag;
	} flags[] = {
		{ "rocketBoots1", &StickmanFlags::rocketBoots1 },
		{ "rocketBoots2", &StickmanFlags::rocketBoots2 },
		{ "fan1", &StickmanFlags::fan1 },
		{ "fan2", &StickmanFlags::fan2 },
	};
	BsonIterator member = it.Enter();
	while (int type = member.Next())
	{
		bool known = false;
		for (const auto &flag : flags)
		{
			if (!KeyIs(member, flag.key))
				continue;
			known = true;
			if (type == Bson::TypeBool)
				stkm.*flag.flag = member.BoolValue();
			else
				WrongType(flag.key);
		}
		if (known)
			continue;
		if (KeyIs(member, "rocketBootsFigh") && type == Bson::TypeArray)
			ReadFighterList(member, stkm.rocketBootsFigh);
		else if (KeyIs(member, "fanFigh") && type == Bson::TypeArray)
			ReadFighterList(member, stkm.fanFigh);
		else
			std::fprintf(stderr, "Unknown stkm property %s\n", member.Key());
	}
}

void ReadPalette(const BsonIterator &it, std::vector<std::pair<ByteString, int>> &palette)
{
	// Clearing before the type check means a palette that is not an array leaves none, and a
	// repeated one replaces the earlier.
	palette.clear();
	if (it.Type() != Bson::TypeArray)
		return;
	BsonIterator entry = it.Enter();
	while (int type = entry.Next())
		if (type == Bson::TypeInt32)
			palette.emplace_back(ByteString(entry.Key()), entry.Int32Value());
}
}

bool GameSave::CheckBinaryField(const char *key, BinaryField &field, const BsonIterator &it)
{
	if (!KeyIs(it, key))
		return false;
	const int type = it.Type();
	const int subtype = it.BinarySubtype();
	const int length = it.BinaryLength();
	if (type == Bson::TypeBinary && subtype == Bson::BinarySubtypeUser && length > 0)
	{
		// Stores the pointer, not a copy of the bytes, so the field must be used while the
		// document is alive.
		field.data = reinterpret_cast<const unsigned char *>(it.BinaryData());
		field.length = length;
	}
	else
	{
		std::fprintf(stderr, "Invalid datatype for %s: %d[%d] %d[%d] %d[%d]\n", key, type, type == Bson::TypeBinary,
			subtype, subtype == Bson::BinarySubtypeUser, length, length > 0);
	}
	return true;
}

bool GameSave::CheckBoolField(const char *key, bool &value, const BsonIterator &it)
{
	if (!KeyIs(it, key))
		return false;
	if (it.Type() == Bson::TypeBool)
		value = it.BoolValue();
	else
		WrongType(key);
	return true;
}

bool GameSave::CheckIntField(const char *key, int &value, const BsonIterator &it)
{
	if (!KeyIs(it, key))
		return false;
	if (it.Type() == Bson::TypeInt32)
		value = it.Int32Value();
	else
		WrongType(key);
	return true;
}

void GameSave::OnBsonReadError(const char *message)
{
	throw ParseException(ParseException::BadData, "BSON error when parsing save: " + ByteString(message).DecodeUtf8(true));
}

void GameSave::ParseBytes(const char *data, int size)
{
	// Besides refusing empty input, this lets ParseMain read its 12 header bytes and still have at
	// least 4 left to decompress.
	if (size < 16)
		throw ParseException(ParseException::BadData, "No data");
	if (!std::memcmp(data, "SVF", 3))
	{
		if (data[3] != '1')
			throw ParseException(ParseException::TooNew, "Save format from newer version");
		ParseMain(data, size);
		return;
	}
	if (!std::memcmp(data, "LGv", 3) || !std::memcmp(data, "fuC", 3))
	{
		ParseLegacy(data, size);
		return;
	}
	// The bytes come from the file: a control byte must not reach the terminal as it is.
	std::fputs("Got Magic number '", stderr);
	for (int k = 0; k < 3; ++k)
	{
		const auto byte = static_cast<unsigned char>(data[k]);
		if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '\'')
			std::fputc(byte, stderr);
		else
			std::fprintf(stderr, "\\x%02X", byte);
	}
	std::fputs("'\n", stderr);
	throw ParseException(ParseException::BadData, "Invalid save format");
}

void GameSave::ParseMain(const char *data, int size)
{
	const auto *header = reinterpret_cast<const unsigned char *>(data);
	saveVersion = header[4];
	// A higher version number is only noted; refusal depends on the minimumVersion object in the
	// document.
	if (saveVersion > NewestMajor)
		madeByNewerVersion = true;
	if (header[5] > LargestCellSize)
		throw ParseException(ParseException::TooLarge, "Incorrect CELL size");
	// Allocate does not check its arguments, so the size must be tested before it runs.
	if (header[7] > YCELLS || header[6] > XCELLS)
		throw ParseException(ParseException::TooLarge, "Save too large");
	Allocate(header[6], header[7]);

	// Little-endian: the bytes 10 27 00 00 in hex give 10000. The casts to unsigned keep a high
	// last byte from being shifted into the sign bit of an int.
	const unsigned length = unsigned(header[8]) | unsigned(header[9]) << 8 | unsigned(header[10]) << 16 | unsigned(header[11]) << 24;
	// The header could name close to 4 GB, so the length is capped before memory is requested.
	if (length > LargestSaveDocument)
		throw ParseException(ParseException::TooLarge, "Save data too large, refusing");
	std::unique_ptr<char, FreeDeleter> buffer(static_cast<char *>(std::malloc(length + 1)));
	if (!buffer)
		throw ParseException(ParseException::OutOfMemory, "Unable to allocate memory");
	buffer.get()[length] = 0;
	// Holds the capacity on the way in and the bytes written on the way out. Data that expands
	// beyond the declared length fails with a bzip2 error, while shorter data is accepted and its
	// real size goes to the document.
	unsigned produced = length;
	const int result = BZ2_bzBuffToBuffDecompress(buffer.get(), &produced, const_cast<char *>(data + HeaderBytes),
		unsigned(size - HeaderBytes), 0, 0);
	if (result != BZ_OK)
	{
		StringComposer text;
		text.AppendCString("Unable to decompress (ret ").AppendInt(result).AppendCString(")");
		throw ParseException(ParseException::BadData, text.ToString());
	}

	// Reading and writing install different hooks, so each sets its own before touching a
	// document; a BSON error then arrives as a ParseException.
	Bson::InstallFailureHook(OnBsonReadError);
	BsonDocument document;
	document.Wrap(buffer.release(), int(produced));

	// Packed data depends on scalars such as pmapbits that may come later in the document, so the
	// fields are collected here and decoded once the walk is over.
	SaveBinaryFields fields;
	std::vector<Sign> signsRead;
	BsonIterator it = BsonIterator::Begin(document);
	while (it.Next())
	{
		// Each check returns true for its key even when the type is wrong, so the element is
		// consumed here and the later checks are skipped.
		if (CheckBinaryField("parts", fields.parts, it) || CheckBinaryField("partsPos", fields.partsPos, it)
			|| CheckBinaryField("wallMap", fields.wallMap, it) || CheckBinaryField("pressMap", fields.pressMap, it)
			|| CheckBinaryField("vxMap", fields.vxMap, it) || CheckBinaryField("vyMap", fields.vyMap, it)
			|| CheckBinaryField("ambientMap", fields.ambientMap, it) || CheckBinaryField("fanMap", fields.fanMap, it)
			|| CheckBinaryField("soapLinks", fields.soapLinks, it))
			continue;
		if (CheckBoolField("legacyEnable", legacyEnable, it) || CheckBoolField("gravityEnable", gravityEnable, it)
			|| CheckBoolField("aheat_enable", aheatEnable, it) || CheckBoolField("waterEEnabled", waterEEnabled, it)
			|| CheckBoolField("paused", paused, it))
			continue;
		if (CheckIntField("gravityMode", gravityMode, it) || CheckIntField("airMode", airMode, it)
			|| CheckIntField("edgeMode", edgeMode, it) || CheckIntField("pmapbits", pmapbits, it))
			continue;
		if (KeyIs(it, "signs"))
		{
			ReadSigns(it, signsRead);
		}
		else if (KeyIs(it, "stkm"))
		{
			ReadStickmen(it, stkm);
		}
		else if (KeyIs(it, "palette"))
		{
			ReadPalette(it, palette);
		}
		else if (KeyIs(it, "minimumVersion"))
		{
			if (it.Type() == Bson::TypeObject)
				ReadMinimumVersion(it);
			else
				WrongType(it.Key());
		}
		else if (KeyIs(it, "authors"))
		{
			if (it.Type() == Bson::TypeObject)
			{
				// Starts from an empty value so that members of an authors object read earlier do
				// not remain.
				authors = Json::Value();
				ReadAuthors(it, authors, 0);
			}
			else
			{
				WrongType(it.Key());
			}
		}
	}

	DecodeBinaryFields(*this, fields);
	AddSignsRead(*this, signsRead);
}
