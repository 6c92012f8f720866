/*
 * Packs a decoded save into bytes: a 12-byte header followed by a bzip2-compressed BSON document.
 * The maps and particles are encoded first, because their results decide which fields the document
 * gets; options, signs and authorship data are added around them, and the finished document is
 * compressed behind the header. Failures found here surface as a BuildException, which Encode
 * alone turns into a null result. The key names and header layout must stay in step with the
 * reader.
 */
#include <bzlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "save/Bson.h"
#include "save/GameSave.h"
#include "save/SaveEncoding.h"
#include "save/SaveExceptions.h"
#include "save/SaveSigns.h"
#include "core/Composer.h"

namespace
{
constexpr int HeaderBytes = 12;
constexpr unsigned char WrittenVersion = 93;
constexpr unsigned char WrittenCellSize = CELL;

void PutField(BsonDocument &document, const char *key, const std::vector<unsigned char> &bytes)
{
	document.PutBinary(key, Bson::BinarySubtypeUser, bytes.data(), int(bytes.size()));
}

void PutOrigin(BsonDocument &document)
{
	document.OpenObject("origin");
	document.PutInt32("majorVersion", 93);
	document.PutInt32("minorVersion", 3);
	document.PutInt32("buildNum", 340);
	document.PutInt32("snapshotId", 2);
	document.PutInt32("modId", 5);
	document.PutString("releaseType", "R");
	document.PutString("platform", "LIN64");
	document.PutString("builtType", "SSE2");
	document.CloseObject();
}

void PutStickmen(BsonDocument &document, const StickmanFlags &stkm)
{
	// Nothing set means no object at all, and below just the true flags are written, since an
	// absent flag keeps its false default when a fresh save is read.
	if (!stkm.rocketBoots1 && !stkm.rocketBoots2 && !stkm.fan1 && !stkm.fan2 && stkm.rocketBootsFigh.empty()
		&& stkm.fanFigh.empty())
		return;
	document.OpenObject("stkm");
	if (stkm.rocketBoots1)
		document.PutBool("rocketBoots1", 1);
	if (stkm.rocketBoots2)
		document.PutBool("rocketBoots2", 1);
	if (stkm.fan1)
		document.PutBool("fan1", 1);
	if (stkm.fan2)
		document.PutBool("fan2", 1);
	for (const auto &[key, list] : { std::pair{ "rocketBootsFigh", &stkm.rocketBootsFigh }, std::pair{ "fanFigh", &stkm.fanFigh } })
	{
		if (list->empty())
			continue;
		document.OpenArray(key);
		for (int fighter : *list)
			document.PutInt32("num", fighter);
		document.CloseArray();
	}
	document.CloseObject();
}

ByteString SignTextBytes(const Sign &sign)
{
	try
	{
		return sign.text.EncodeUtf8();
	}
	catch (const ConversionError &error)
	{
		// A code point beyond Unicode cannot be stored; say so instead of failing unseen.
		throw BuildException(ByteString(error.what()).DecodeUtf8(true));
	}
}

void PutSigns(BsonDocument &document, const GameSave &save)
{
	bool opened = false;
	for (const Sign &sign : save.signs)
	{
		// ApplyLinearMapSized empties the text of a sign pushed outside the save instead of
		// erasing it; such signs are dropped here.
		if (sign.text.empty() || !SignLiesInSave(save, sign))
			continue;
		if (!opened)
		{
			document.OpenArray("signs");
			opened = true;
		}
		document.OpenObject("sign");
		document.PutString("text", SignTextBytes(sign).c_str());
		document.PutInt32("justification", sign.justification);
		document.PutInt32("x", sign.x);
		document.PutInt32("y", sign.y);
		document.CloseObject();
	}
	if (opened)
		document.CloseArray();
}
}

void GameSave::OnBsonWriteError(const char *message)
{
	throw BuildException("BSON error when parsing save: " + ByteString(message).DecodeUtf8(true));
}

char *GameSave::BuildMain(unsigned &length)
{
	// Decoding is left to the caller: a save that holds just its bytes is refused here instead of
	// being written empty.
	if (!decoded || !particles)
		throw BuildException("Save is not decoded");
	// The header holds the size in single bytes and readers refuse more than the field.
	if (widthCells < 0 || widthCells > XCELLS || heightCells < 0 || heightCells > YCELLS)
		throw BuildException("Save too large");

	const EncodedCellMaps maps = EncodeCellMaps(*this);
	const EncodedParticles encoded = EncodeParticles(*this);

	// Encode catches BuildException, so the hook must be the writing one, not one left by an
	// earlier read.
	Bson::InstallFailureHook(OnBsonWriteError);
	BsonDocument document;
	document.Start();
	PutOrigin(document);
	document.OpenObject("minimumVersion");
	document.PutInt32("major", encoded.minimumVersion.majorVersion);
	document.PutInt32("minor", encoded.minimumVersion.minorVersion);
	document.PutInt32("rendermajor", encoded.typeAbove255 ? 93 : 92);
	document.PutInt32("renderminor", 0);
	document.CloseObject();
	document.PutBool("waterEEnabled", waterEEnabled);
	document.PutBool("legacyEnable", legacyEnable);
	document.PutBool("gravityEnable", gravityEnable);
	document.PutBool("aheat_enable", aheatEnable);
	document.PutBool("paused", paused);
	document.PutInt32("gravityMode", gravityMode);
	document.PutInt32("airMode", airMode);
	document.PutInt32("edgeMode", edgeMode);
	PutStickmen(document, stkm);
	document.PutInt32("pmapbits", pmapbits);
	// Palette numbers explain the element numbers in the particle records, so without records
	// there is no palette either.
	if (encoded.recordCount > 0)
	{
		PutField(document, "parts", encoded.parts);
		if (!palette.empty())
		{
			document.OpenArray("palette");
			for (const auto &[identifier, number] : palette)
				document.PutInt32(identifier.c_str(), number);
			document.CloseArray();
		}
		PutField(document, "partsPos", encoded.partsPos);
	}
	if (maps.anyWall)
		PutField(document, "wallMap", maps.wallMap);
	if (!maps.fanMap.empty())
		PutField(document, "fanMap", maps.fanMap);
	// Pressure and the two velocity maps are written as a group decided by pressMap; ambient heat
	// also needs aheatEnable, so its values are not stored while that option is off.
	if (!maps.pressMap.empty())
	{
		PutField(document, "pressMap", maps.pressMap);
		PutField(document, "vxMap", maps.vxMap);
		PutField(document, "vyMap", maps.vyMap);
		if (aheatEnable)
			PutField(document, "ambientMap", maps.ambientMap);
	}
	if (encoded.soapCount > 0)
		PutField(document, "soapLinks", encoded.soapLinks);
	PutSigns(document, *this);
	if (authors.isObject() && !authors.empty())
	{
		document.OpenObject("authors");
		WriteAuthors(&document, authors, 0);
		document.CloseObject();
	}
	if (document.Finish() != 0)
		throw BuildException("Error building bson data");

	const unsigned documentLength = unsigned(document.Size());
	// bzip2 can make poorly compressible data larger, so the work buffer has twice the document's
	// size plus the header. If that were still too small, the call would fail and end in the
	// exception below.
	std::unique_ptr<char[]> work(new char[std::size_t(documentLength) * 2 + HeaderBytes]);
	std::memcpy(work.get(), "SVF1", 4);
	work[4] = char(WrittenVersion);
	work[5] = char(WrittenCellSize);
	work[6] = char(widthCells);
	work[7] = char(heightCells);
	// The uncompressed length, low byte first, as ParseMain reads it: 10000 becomes 10 27 00 00 in
	// hex.
	for (int k = 0; k < 4; ++k)
		work[8 + k] = char((documentLength >> (8 * k)) & 0xFF);
	unsigned compressed = documentLength * 2;
	const int result = BZ2_bzBuffToBuffCompress(work.get() + HeaderBytes, &compressed, const_cast<char *>(document.Data()),
		documentLength, 9, 0, 0);
	if (result != BZ_OK)
	{
		StringComposer text;
		text.AppendCString("Save error, could not compress (ret ").AppendInt(result).AppendCString(")");
		throw BuildException(text.ToString());
	}

	// The caller gets an array of the exact size; length is not touched if compression fails.
	length = HeaderBytes + compressed;
	char *out = new char[length];
	std::memcpy(out, work.get(), length);
	return out;
}

char *GameSave::Encode(unsigned &length)
{
	try
	{
		// Other exceptions, such as a failed allocation, pass through.
		return BuildMain(length);
	}
	catch (const BuildException &error)
	{
		std::printf("%s\n", error.what());
		return nullptr;
	}
}

std::vector<char> GameSave::EncodeToVector()
{
	unsigned length = 0;
	// Owning the array here frees it even if building the vector throws.
	std::unique_ptr<char[]> bytes(BuildMain(length));
	return std::vector<char>(bytes.get(), bytes.get() + length);
}
