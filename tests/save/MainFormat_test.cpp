/*
 * Tests the SVF1 format in both directions: a GameSave written to bytes, and bytes assembled with
 * BsonDocument read back into a GameSave. What the writer produces is also read with the bzip2
 * command and a Python bson script, so a mistake shared by writer and reader would still show;
 * both tools must be installed. Parse reports a read as an Outcome, and FullSave supplies a save
 * with data in every part. The last tests take a save through its states: built in memory, decoded
 * from bytes, discarded down to bytes, and left over from a failed decode.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "save/Bson.h"
#include "save/GameSave.h"
#include "save/SaveExceptions.h"
#include "save/SaveFieldsRoundTrip.h"
#include "save/SaveFormatBytes.h"
#include "records/ElementNumbers.h"

namespace
{
// Returns an empty string when the file cannot be opened, so a missing tool output appears as a
// failed comparison in the caller.
std::string ReadFile(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Takes a pointer and a size because the contents are binary and may hold zero bytes.
void WriteFile(const std::string &path, const char *data, std::size_t size)
{
	std::ofstream out(path, std::ios::binary);
	out.write(data, std::streamsize(size));
}

// A directory that exists as long as the object and is removed with all its files by the
// destructor. Pass it by reference: a copy would remove the directory while the original still
// uses it.
class ScratchDir
{
public:
	ScratchDir()
	{
		// Must be a writable array, since mkdtemp replaces the X characters in place.
		char pattern[] = "/tmp/velmora_save_XXXXXX";
		path = mkdtemp(pattern);
	}
	~ScratchDir() { std::system(("rm -rf '" + path + "'").c_str()); }
	std::string path;
};

// Every key of a BSON file as python3-bson reads it, one line each: the dotted key path,
// its type and, for scalars, its value.
const char *DescribeDocument = R"(
import sys, bson
from bson.binary import Binary
from bson.int64 import Int64
def describe(prefix, doc):
    for key, value in doc.items():
        name = prefix + key
        if isinstance(value, bool): print(name, 'bool', int(value))
        elif isinstance(value, Int64): print(name, 'int64', int(value))
        elif isinstance(value, int): print(name, 'int32', value)
        elif isinstance(value, str): print(name, 'string', value)
        elif isinstance(value, Binary): print(name, 'binary', value.subtype, len(value))
        elif isinstance(value, bytes): print(name, 'binary', 0, len(value))
        elif isinstance(value, dict):
            print(name, 'object')
            describe(name + '.', value)
        elif isinstance(value, list): print(name, 'array', len(value))
        else: print(name, type(value).__name__)
describe('', bson.decode(open(sys.argv[1], 'rb').read()))
)";

// Writes the script and the document into the directory, runs Python on them and returns the
// printed lines. A nonzero status is only an EXPECT failure, so the caller still compares and
// shows whatever was printed. The script tests for bool and Int64 before int because both are
// subclasses of int in Python and would otherwise be listed as int32. Each call overwrites the
// files of the one before.
std::string DescribeWithPython(const ScratchDir &dir, const SaveBytes &document)
{
	const std::string script = dir.path + "/describe.py";
	const std::string input = dir.path + "/document.bson";
	const std::string output = dir.path + "/described.txt";
	WriteFile(script, DescribeDocument, std::strlen(DescribeDocument));
	WriteFile(input, document.data(), document.size());
	const int status = std::system(("/usr/bin/python3 '" + script + "' '" + input + "' > '" + output + "'").c_str());
	EXPECT_EQ(status, 0);
	return ReadFile(output);
}

// After a successful parse kind and text keep their defaults; after a ParseException parsed stays
// false and the other two come from the exception. Standard output is kept in printed either way.
struct Outcome
{
	bool parsed = false;
	int kind = 0;
	std::string text;
	std::string printed;
};

// Captures both streams so that the printed message can be checked and diagnostics do not clutter
// the test log; what went to standard error is dropped. Only ParseException is caught, so another
// exception fails the test.
Outcome Parse(const SaveBytes &bytes)
{
	Outcome outcome;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	try
	{
		GameSave save(bytes);
		outcome.parsed = true;
	}
	catch (const ParseException &error)
	{
		outcome.kind = error.kind;
		outcome.text = error.what();
	}
	outcome.printed = testing::internal::GetCapturedStdout();
	testing::internal::GetCapturedStderr();
	return outcome;
}

// Binary bytes of a given length (the decoders only look at the lengths here).
std::vector<unsigned char> Zeros(std::size_t count)
{
	return std::vector<unsigned char>(count, 0);
}

void PutZeros(BsonDocument &document, const char *key, std::size_t count)
{
	const auto bytes = Zeros(count);
	document.PutBinary(key, Bson::BinarySubtypeUser, bytes.data(), int(bytes.size()));
}

// A save with something in every part of the document.
std::unique_ptr<GameSave> FullSave()
{
	auto save = std::make_unique<GameSave>(4, 3);
	save->waterEEnabled = true;
	save->gravityEnable = true;
	save->aheatEnable = true;
	save->paused = true;
	save->gravityMode = 2;
	save->airMode = 3;
	save->edgeMode = 1;
	save->pmapbits = 9;
	// Only one flag of each pair is set. The key listing has no rocketBoots1 or fan2, which shows
	// that the writer leaves out flags that are off.
	save->stkm.rocketBoots2 = true;
	save->stkm.fan1 = true;
	save->stkm.rocketBootsFigh = { 3, 7 };
	save->stkm.fanFigh = { 0 };
	save->palette = { { "DEFAULT_PT_DUST", 1 }, { "DEFAULT_PT_SOAP", 149 } };
	save->signs.emplace_back(String("left"), 0, 0, 0);
	// At 4 pixels per cell the save measures 16 by 12 pixels, so this sign sits exactly on the far
	// edge, the last position that is accepted.
	save->signs.emplace_back(String("far corner"), 16, 12, 2);
	// Type is set before id, yet the document lists id first, so the order of these assignments
	// does not matter.
	save->authors["type"] = "save";
	save->authors["id"] = 77;
	// Wall 5 is a fan and has velocities of its own. The fan map of the document holds 2 bytes for
	// this one cell, and the wall of kind 8 adds none.
	save->wallMap[1][2] = 5;
	save->fanVelocityX[1][2] = 0.5f;
	save->wallMap[2][3] = 8;
	save->pressMap[0][1] = 12.5f;
	save->ambientMap[2][0] = 400;
	ParticleRecord *p = save->particles.get();
	p[0] = MakeParticle(PT_DUST, 1, 1);
	p[1] = MakeParticle(PT_SOAP, 5, 5);
	p[2] = MakeParticle(PT_SOAP, 6, 5);
	// Links the two soap particles to each other: particle 1 names particle 2 in its tmp, and
	// particle 2 names particle 1 in its tmp2. The ctype values 2 and 4 mark which of the two
	// links is in use.
	p[1].ctype = 2;
	p[1].tmp = 2;
	p[2].ctype = 4;
	p[2].tmp2 = 1;
	p[3] = MakeParticle(PT_WATR, 10, 9);
	p[3].tmp = 0x6666666;
	// The array always has room for NUM_PARTS particles, so the count alone tells how many are in
	// use. It has to be raised when a particle is added above.
	save->particleCount = 4;
	return save;
}
}

TEST(SaveFormatHeader, EmptyTwoByThreeSaveAsBzip2AndPythonBsonReadIt)
{
	GameSave save(2, 3);
	const SaveBytes bytes = save.EncodeToVector();
	ASSERT_GE(bytes.size(), 12u);
	const auto *header = reinterpret_cast<const unsigned char *>(bytes.data());
	EXPECT_EQ(std::string(bytes.data(), 4), "SVF1");
	EXPECT_EQ(header[4], 93);
	EXPECT_EQ(header[5], 4);
	// The same two bytes read as one little-endian number: 93 + 4 * 256 = 1117.
	EXPECT_EQ(header[4] | header[5] << 8, 1117);
	EXPECT_EQ(header[6], 2);
	EXPECT_EQ(header[7], 3);
	// Length of the document before compression, lowest byte first. The top byte is made unsigned
	// before the shift because 128 or more shifted by 24 would reach the sign bit of an int.
	const unsigned declared = header[8] | header[9] << 8 | header[10] << 16 | unsigned(header[11]) << 24;

	ScratchDir dir;
	// The bzip2 stream starts right after the 12 header bytes, so the rest is a complete .bz2 file
	// for the command line tool.
	WriteFile(dir.path + "/body.bz2", bytes.data() + 12, bytes.size() - 12);
	ASSERT_EQ(std::system(("bzip2 -dc '" + dir.path + "/body.bz2' > '" + dir.path + "/body'").c_str()), 0);
	const std::string document = ReadFile(dir.path + "/body");
	EXPECT_EQ(document.size(), declared);

	// Each air map takes 2 * 3 cells * 2 bytes = 12 bytes. Parts that are empty have no key at
	// all: there is no parts, wallMap, palette or signs here.
	EXPECT_EQ(DescribeWithPython(dir, SaveBytes(document.begin(), document.end())),
		"origin object\n"
		"origin.majorVersion int32 93\n"
		"origin.minorVersion int32 3\n"
		"origin.buildNum int32 340\n"
		"origin.snapshotId int32 2\n"
		"origin.modId int32 5\n"
		"origin.releaseType string R\n"
		"origin.platform string LIN64\n"
		"origin.builtType string SSE2\n"
		"minimumVersion object\n"
		"minimumVersion.major int32 90\n"
		"minimumVersion.minor int32 2\n"
		"minimumVersion.rendermajor int32 92\n"
		"minimumVersion.renderminor int32 0\n"
		"waterEEnabled bool 0\n"
		"legacyEnable bool 0\n"
		"gravityEnable bool 0\n"
		"aheat_enable bool 0\n"
		"paused bool 0\n"
		"gravityMode int32 0\n"
		"airMode int32 0\n"
		"edgeMode int32 0\n"
		"pmapbits int32 8\n"
		"pressMap binary 128 12\n"
		"vxMap binary 128 12\n"
		"vyMap binary 128 12\n");
}

TEST(SaveFormatHeader, FullSaveKeepsTheWritersKeyOrder)
{
	// The document is taken out of the packed bytes first, since Python reads only plain BSON.
	const SaveBytes document = MainDocument(FullSave()->EncodeToVector());

	ScratchDir dir;
	std::string described = DescribeWithPython(dir, document);
	// Only the top-level keys and the nested objects that are not fixed above.
	std::string topLevel;
	// A search by rfind from position 0 can match only at the start of a line, so the loop drops
	// the members of the two objects. Their own lines, such as "origin object", have no dot and
	// stay.
	std::istringstream lines(described);
	for (std::string line; std::getline(lines, line);)
		if (line.rfind("origin.", 0) != 0 && line.rfind("minimumVersion.", 0) != 0)
			topLevel += line + "\n";
	// The sizes follow from 4 by 3 cells. One wall byte per cell makes 12, two bytes per cell make
	// the 24 of the air and heat maps, and three bytes for each of the 16 * 12 = 192 pixels make
	// the 576 of partsPos. Two soap particles with three bytes each give 6.
	EXPECT_EQ(topLevel,
		"origin object\n"
		"minimumVersion object\n"
		"waterEEnabled bool 1\n"
		"legacyEnable bool 0\n"
		"gravityEnable bool 1\n"
		"aheat_enable bool 1\n"
		"paused bool 1\n"
		"gravityMode int32 2\n"
		"airMode int32 3\n"
		"edgeMode int32 1\n"
		"stkm object\n"
		"stkm.rocketBoots2 bool 1\n"
		"stkm.fan1 bool 1\n"
		"stkm.rocketBootsFigh array 2\n"
		"stkm.fanFigh array 1\n"
		"pmapbits int32 9\n"
		"parts binary 128 24\n"
		"palette array 2\n"
		"partsPos binary 128 576\n"
		"wallMap binary 128 12\n"
		"fanMap binary 128 2\n"
		"pressMap binary 128 24\n"
		"vxMap binary 128 24\n"
		"vyMap binary 128 24\n"
		"ambientMap binary 128 24\n"
		"soapLinks binary 128 6\n"
		"signs array 2\n"
		"authors object\n"
		"authors.id int32 77\n"
		"authors.type string save\n");
}

TEST(SaveFormatErrors, EveryMalformedInputGivesItsTextAndKind)
{
	const SaveBytes plain = Document([](BsonDocument &d) { d.PutInt32("pmapbits", 9); });
	auto withVersion = [](int major, int minor, bool withMinor = true) {
		return Document([=](BsonDocument &d) {
			d.OpenObject("minimumVersion");
			d.PutInt32("major", major);
			// A part that is absent counts as 2147483647, so an incomplete minimum version is
			// refused as too new and not ignored.
			if (withMinor)
				d.PutInt32("minor", minor);
			d.CloseObject();
		});
	};
	auto withFields = [](std::function<void(BsonDocument &)> fill) { return Document(fill); };
	const SaveBytes good = MainSave(plain);
	SaveBytes notBzip2 = good;
	// Everything after the header is overwritten, so the header checks still pass and the missing
	// bzip2 signature is what fails.
	for (std::size_t k = 12; k < notBzip2.size(); ++k)
		notBzip2[k] = 'x';
	// The 8 bytes taken off belong to the end of the bzip2 stream. The declared length of 1000
	// leaves room in the output: the library reports input that ends early as -7 only while room
	// is left, and as -8 once the output is full.
	SaveBytes truncatedStream = MainSave(plain, { .declaredLength = 1000 });
	truncatedStream.resize(truncatedStream.size() - 8);
	SaveBytes unknownType = Document([](BsonDocument &d) { d.PutInt32("gravityMode", 1); });
	// The first four bytes of a BSON document are its length, so offset 4 is the type byte of the
	// first element. 0x13 is 19, the number in the expected text.
	unknownType[4] = 0x13;

	const int BadData = ParseException::BadData;
	const int TooNew = ParseException::TooNew;
	const int TooLarge = ParseException::TooLarge;
	struct Case
	{
		const char *what;
		SaveBytes bytes;
		int kind;
		std::string text;
	};
	// The map cases use 2 by 3 cells: the wall map needs 6 bytes and each two-byte map 12, so 5
	// and 11 are one short. The case with cell size 5 also has a width of 200 to show that the
	// cell size is checked first. A declared length of 5 is too small for the document and gives
	// the -8 of a full output buffer.
	const std::vector<Case> cases = {
		{ "15 bytes", SaveBytes(good.begin(), good.begin() + 15), BadData, "No data" },
		{ "format digit 2", MainSave(plain, { .formatDigit = '2' }), TooNew, "Save format from newer version" },
		{ "unknown magic", SaveBytes{ 'B', 'M', 'P', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, BadData, "Invalid save format" },
		{ "cell size 5 before the size", MainSave(plain, { .width = 200, .cellSize = 5 }), TooLarge, "Incorrect CELL size" },
		{ "width 154", MainSave(plain, { .width = 154 }), TooLarge, "Save too large" },
		{ "height 97", MainSave(plain, { .height = 97 }), TooLarge, "Save too large" },
		{ "declared length too large", MainSave(plain, { .declaredLength = 0x0C800000 }), TooLarge, "Save data too large, refusing" },
		{ "not bzip2", notBzip2, BadData, "Unable to decompress (ret -5)" },
		{ "document longer than declared", MainSave(plain, { .declaredLength = 5 }), BadData, "Unable to decompress (ret -8)" },
		{ "stream cut short", truncatedStream, BadData, "Unable to decompress (ret -7)" },
		{ "minimum version 93.4", MainSave(withVersion(93, 4)), TooNew, "Save from a newer version: Requires version 93.4" },
		{ "minimum version 94.0", MainSave(withVersion(94, 0)), TooNew, "Save from a newer version: Requires version 94.0" },
		{ "minimum version without minor", MainSave(withVersion(93, 0, false)), TooNew,
			"Save from a newer version: Requires version 93.2147483647" },
		{ "empty minimum version",
			MainSave(Document([](BsonDocument &d) {
				d.OpenObject("minimumVersion");
				d.CloseObject();
			})),
			TooNew, "Save from a newer version: Requires version 2147483647.2147483647" },
		{ "element of type 0x13", MainSave(unknownType), BadData, "BSON error when parsing save: unknown type: 19" },
		{ "short wall map", MainSave(withFields([](BsonDocument &d) { PutZeros(d, "wallMap", 5); }), { .width = 2, .height = 3 }),
			BadData, "Not enough wall data" },
		{ "pressure map of one byte per cell",
			MainSave(withFields([](BsonDocument &d) { PutZeros(d, "pressMap", 6); }), { .width = 2, .height = 3 }), BadData,
			"Not enough pressure data" },
		{ "short vx map", MainSave(withFields([](BsonDocument &d) { PutZeros(d, "vxMap", 11); }), { .width = 2, .height = 3 }),
			BadData, "Not enough vx data" },
		{ "short vy map", MainSave(withFields([](BsonDocument &d) { PutZeros(d, "vyMap", 11); }), { .width = 2, .height = 3 }),
			BadData, "Not enough vy data" },
		{ "short ambient map",
			MainSave(withFields([](BsonDocument &d) { PutZeros(d, "ambientMap", 1); }), { .width = 2, .height = 3 }), BadData,
			"Not enough ambient heat data" },
		{ "short particle positions",
			MainSave(withFields([](BsonDocument &d) {
				// One cell has 16 pixels with three position bytes each, 48 in all, so 47 is one
				// short.
				PutZeros(d, "parts", 4);
				PutZeros(d, "partsPos", 47);
			})),
			BadData, "Not enough particle position data" },
		{ "parts with no particle placed",
			MainSave(withFields([](BsonDocument &d) {
				// The position map is complete this time, but its zeros place no particle, so the
				// 4 bytes of parts are left over and that is the error.
				PutZeros(d, "parts", 4);
				PutZeros(d, "partsPos", 48);
			})),
			BadData, "Didn't reach end of particle data buffer" },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		const Outcome outcome = Parse(c.bytes);
		ASSERT_FALSE(outcome.parsed);
		EXPECT_EQ(outcome.kind, c.kind);
		EXPECT_EQ(outcome.text, c.text);
		// The byte constructor prints the text once.
		EXPECT_EQ(outcome.printed, c.text + "\n");
	}
}

// The first bytes of a file of unknown format went to the terminal as they were, so a
// file could send it control sequences.
TEST(SaveFormatErrors, AnUnknownFormatNamesItsFirstBytesWithTheUnprintableOnesEscaped)
{
	// The explicit length of 3 is needed for the text that begins with a zero byte, which would
	// otherwise be empty. Backslash and quote are printable but escaped as well, since they could
	// pass for an escape or for the end of the quoted name.
	const std::pair<std::string, std::string> cases[] = {
		{ "BMP", "Got Magic number 'BMP'\n" },
		{ std::string("\x1b]0", 3), "Got Magic number '\\x1B]0'\n" },
		{ std::string("\0\r\xff", 3), "Got Magic number '\\x00\\x0D\\xFF'\n" },
		{ "a\\'", "Got Magic number 'a\\x5C\\x27'\n" },
	};
	for (const auto &[magic, said] : cases)
	{
		// Sixteen bytes is the shortest input that gets past the "No data" check, so the magic is
		// looked at. Only its first three bytes appear in the message.
		SaveBytes bytes(16, 0);
		std::copy(magic.begin(), magic.end(), bytes.begin());
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		EXPECT_THROW(GameSave save(bytes), ParseException);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), said);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid save format\n");
	}
}

TEST(SaveFormatReading, LimitsAndVersionsThatAreAccepted)
{
	// Asks for exactly 93.3, the version the writer records as its own; the error cases show that
	// 93.4 is already refused. A document with no minimum version is accepted too.
	const SaveBytes atLimit = Document([](BsonDocument &d) {
		d.OpenObject("minimumVersion");
		d.PutInt32("major", 93);
		d.PutInt32("minor", 3);
		d.CloseObject();
	});
	EXPECT_TRUE(Parse(MainSave(atLimit)).parsed);
	EXPECT_TRUE(Parse(MainSave(Document([](BsonDocument &) {}))).parsed);

	// The largest size allowed: 154 cells in width or 97 in height are refused.
	GameSave largest(MainSave(atLimit, { .width = 153, .height = 96 }));
	EXPECT_EQ(largest.widthCells, 153);
	EXPECT_EQ(largest.heightCells, 96);
	EXPECT_FALSE(largest.madeByNewerVersion);

	// A newer version in the header does not stop the read, unlike a newer minimum version in the
	// document; it only sets a mark. Copying drops the mark, so it has to be read from the save
	// that was parsed.
	GameSave newer(MainSave(atLimit, { .version = 94 }));
	EXPECT_TRUE(newer.madeByNewerVersion);
	EXPECT_EQ(newer.saveVersion, 94);
	GameSave copy(newer);
	EXPECT_FALSE(copy.madeByNewerVersion);

	// Sixteen bytes with a good magic reach the header checks.
	SaveBytes sixteen = { 'S', 'V', 'F', '1', 93, 5, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 };
	// This message, and not "No data", proves that 16 bytes are enough: the cell size of 5 in byte
	// 5 is what gets refused.
	EXPECT_EQ(Parse(sixteen).text, "Incorrect CELL size");
}

TEST(SaveFormatReading, WrongTypesAndUnknownKeysChangeNothing)
{
	const SaveBytes document = Document([](BsonDocument &d) {
		d.OpenObject("origin");
		d.PutInt32("majorVersion", 1);
		d.CloseObject();
		d.PutInt32("paused", 1);
		d.PutBool("gravityMode", 1);
		d.PutString("parts", "not binary");
		d.PutInt32("someKeyOfTheFuture", 5);
		d.OpenObject("stkm");
		d.PutInt32("fan1", 1);
		d.PutBool("hat", 1);
		d.CloseObject();
		// Entries of this array carry the key "sign" and not an index. The first has a usable text
		// but an x of the wrong type, so it is kept with x at 0; the second is no object and is
		// skipped.
		d.OpenArray("signs");
		d.OpenObject("sign");
		d.PutString("text", "kept");
		d.PutString("x", "3");
		d.PutInt32("colour", 1);
		d.CloseObject();
		d.PutInt32("sign", 4);
		d.CloseArray();
	});
	testing::internal::CaptureStderr();
	GameSave save(MainSave(document, { .width = 2, .height = 2 }));
	const std::string diagnostics = testing::internal::GetCapturedStderr();
	EXPECT_FALSE(save.paused);
	EXPECT_EQ(save.gravityMode, 0);
	EXPECT_FALSE(save.stkm.fan1);
	EXPECT_EQ(save.particleCount, 0);
	ASSERT_EQ(save.signs.size(), 1u);
	EXPECT_EQ(save.signs[0].text, String("kept"));
	EXPECT_EQ(save.signs[0].x, 0);
	// The 2 in the line for parts is the BSON type number of a string. An unknown key at the top
	// level is passed over in silence, whereas unknown keys of stkm and of a sign are named, and a
	// sign member of the wrong type is named as unknown too.
	EXPECT_EQ(diagnostics,
		"Wrong type for paused\n"
		"Wrong type for gravityMode\n"
		"Invalid datatype for parts: 2[0] 0[0] 0[0]\n"
		"Wrong type for fan1\n"
		"Unknown stkm property hat\n"
		"Unknown sign property x\n"
		"Unknown sign property colour\n"
		"Wrong type for sign\n");
}

TEST(SaveFormatReading, SignsAreCleanedCutCountedAndRangeChecked)
{
	const SaveBytes document = Document([](BsonDocument &d) {
		d.OpenArray("signs");
		auto sign = [&d](const char *text, int x, int y, int justification) {
			d.OpenObject("sign");
			d.PutString("text", text);
			d.PutInt32("justification", justification);
			d.PutInt32("x", x);
			d.PutInt32("y", y);
			d.CloseObject();
		};
		sign("012345678901234567890123456789012345678901234567890123456789", 1, 1, 0);
		// The newline becomes a space and the four control bytes disappear, which leaves "line
		// break red".
		sign("line\nbreak \x0F\x01\x02\x03red", 2, 2, 1);
		// Outside the 2 x 2-cell save, and with a justification nothing can draw.
		sign("too far right", 9, 0, 0);
		sign("above", 0, -1, 0);
		sign("odd justification", 3, 3, 7);
		sign("on the far corner", 8, 8, 3);
		// Three of the signs above are kept, so 13 of the 16 fillers fit below the limit of 16.
		// The last one kept has k = 12, and 12 % 8 = 4 is the x checked at the end.
		for (int k = 0; k < 16; ++k)
			sign("filler", k % 8, 4, 2);
		d.CloseArray();
	});
	testing::internal::CaptureStderr();
	GameSave save(MainSave(document, { .width = 2, .height = 2 }));
	testing::internal::GetCapturedStderr();
	ASSERT_EQ(save.signs.size(), 16u);
	EXPECT_EQ(save.signs[0].text, String("012345678901234567890123456789012345678901234"));
	EXPECT_EQ(save.signs[1].text, String("line break red"));
	EXPECT_EQ(save.signs[1].justification, 1);
	EXPECT_EQ(save.signs[2].text, String("on the far corner"));
	EXPECT_EQ(save.signs[2].x, 8);
	EXPECT_EQ(save.signs[15].text, String("filler"));
	EXPECT_EQ(save.signs[15].x, 4);
}

TEST(SaveFormatRoundTrip, EverythingTheDocumentCarriesComesBack)
{
	auto save = FullSave();
	save->legacyEnable = true;
	save->stkm.rocketBoots1 = true;
	save->stkm.fan2 = true;
	// Neither the empty text nor the sign at x -1 comes back, so of the six signs in this save
	// four remain.
	save->signs.emplace_back(String(""), 4, 4, 1);
	save->signs.emplace_back(String("outside"), -1, 4, 1);
	save->signs.emplace_back(String("just inside"), 16, 0, 3);
	// Sign texts keep printable ASCII only.
	save->signs.emplace_back(String(U"caf\u00e9 \U0001F600!"), 3, 3, 1);
	// The file keeps the low 16 bits of a rounded temperature.
	save->particles[0].temp = 1000000;
	const SaveBytes bytes = save->EncodeToVector();

	GameSave back(bytes);
	EXPECT_EQ(back.saveVersion, 93);
	EXPECT_TRUE(back.waterEEnabled);
	EXPECT_TRUE(back.legacyEnable);
	EXPECT_TRUE(back.gravityEnable);
	EXPECT_TRUE(back.aheatEnable);
	EXPECT_TRUE(back.paused);
	EXPECT_EQ(back.gravityMode, 2);
	EXPECT_EQ(back.airMode, 3);
	EXPECT_EQ(back.edgeMode, 1);
	EXPECT_EQ(back.pmapbits, 9);
	EXPECT_TRUE(back.stkm.rocketBoots1 && back.stkm.rocketBoots2 && back.stkm.fan1 && back.stkm.fan2);
	EXPECT_EQ(back.stkm.rocketBootsFigh, (std::vector<int>{ 3, 7 }));
	EXPECT_EQ(back.stkm.fanFigh, (std::vector<int>{ 0 }));
	EXPECT_EQ(back.palette, save->palette);
	EXPECT_EQ(back.authors, save->authors);
	ASSERT_EQ(back.signs.size(), 4u);
	const String expectedTexts[] = { String("left"), String("far corner"), String("just inside"), String("caf !") };
	for (int k = 0; k < 4; ++k)
		EXPECT_EQ(back.signs[k].text, expectedTexts[k]);
	EXPECT_EQ(back.signs[1].x, 16);
	EXPECT_EQ(back.signs[1].y, 12);
	EXPECT_EQ(back.signs[1].justification, 2);
	EXPECT_TRUE(back.airMapsPresent);
	EXPECT_TRUE(back.heatMapPresent);
	EXPECT_EQ(back.wallMap[1][2], 5);
	EXPECT_EQ(back.fanVelocityX[1][2], 0.5f);
	EXPECT_EQ(back.wallMap[2][3], 8);
	EXPECT_EQ(back.pressMap[0][1], 12.5f);
	EXPECT_EQ(back.ambientMap[2][0], 400.0f);

	ASSERT_EQ(back.particleCount, 4);
	EXPECT_EQ(back.particles[0].type, PT_DUST);
	// 1000000 - 15 * 65536 = 16960, the part that fits into 16 bits.
	EXPECT_EQ(back.particles[0].temp, 16960.0f);
	EXPECT_EQ(back.particles[1].type, PT_SOAP);
	// FullSave places its particles from top to bottom and left to right, and they come back at
	// the same indexes. Soap links are indexes, so they must still name the partner after reading.
	EXPECT_EQ(back.particles[1].tmp, 2);
	EXPECT_EQ(back.particles[2].tmp2, 1);
	EXPECT_EQ(back.particles[3].type, PT_WATR);
	EXPECT_EQ(back.particles[3].x, 10);
	EXPECT_EQ(back.particles[3].y, 9);

	// What was read writes the same bytes again.
	EXPECT_EQ(GameSave(back).EncodeToVector(), GameSave(bytes).EncodeToVector());
}

TEST(SaveFormatRoundTrip, WriterFailuresArePrintedAndGiveNull)
{
	struct Case
	{
		const char *what;
		std::function<void(GameSave &)> spoil;
		std::string text;
	};
	// The bytes 0xC0 and 0xFF cannot occur in UTF-8, so a string that holds one of them is invalid
	// wherever it stands. The last two cases change a field of the save directly, behind the back
	// of Allocate and Decode.
	const std::vector<Case> cases = {
		{ "identifier that is not UTF-8", [](GameSave &s) { s.palette = { { "DEFAULT_PT_\xC0", 1 } }; },
			"BSON error when parsing save: BSON error." },
		{ "authorship text that is not UTF-8", [](GameSave &s) { s.authors["username"] = "\xFF"; }, "Error building bson data" },
		{ "wider than the field", [](GameSave &s) { s.widthCells = 154; }, "Save too large" },
		{ "not decoded", [](GameSave &s) { s.decoded = false; }, "Save is not decoded" },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		GameSave save(2, 2);
		save.particles[0] = MakeParticle(PT_DUST, 1, 1);
		save.particleCount = 1;
		c.spoil(save);
		unsigned length = 0;
		testing::internal::CaptureStdout();
		// Encode reports a failure by printing the text and returning null, EncodeToVector by
		// throwing BuildException. The caller owns the buffer from Encode; delete[] accepts null,
		// so the line below is right whether or not the check fails.
		char *bytes = save.Encode(length);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text + "\n");
		EXPECT_EQ(bytes, nullptr);
		delete[] bytes;
		EXPECT_THROW(save.EncodeToVector(), BuildException);
	}
}

// A save built in memory has no source bytes to decode from, so dropping its content would lose it
// for good. DiscardDecoded and Decode must therefore both leave it as it is.
TEST(SaveFormatObject, BuiltSavesIgnoreDecodeAndDiscard)
{
	GameSave save(3, 2);
	save.particles[0] = MakeParticle(PT_DUST, 1, 1);
	save.particleCount = 1;
	save.signs.emplace_back(String("stays"), 1, 1, 1);
	EXPECT_FALSE(save.NeedsDecode());
	save.DiscardDecoded();
	save.Decode();
	EXPECT_FALSE(save.NeedsDecode());
	ASSERT_TRUE(save.particles);
	EXPECT_EQ(save.particles[0].type, PT_DUST);
	EXPECT_EQ(save.signs.size(), 1u);
	EXPECT_EQ(save.pmapbits, 8);
	EXPECT_EQ(save.saveVersion, 0);
}

TEST(SaveFormatObject, DiscardedSavesDecodeToTheSameContentEveryTime)
{
	const SaveBytes bytes = FullSave()->EncodeToVector();
	GameSave save(bytes);
	// A full copy made before the first discard, used as the reference for each round.
	const GameSave first(save);
	for (int round = 0; round < 3; ++round)
	{
		save.DiscardDecoded();
		EXPECT_TRUE(save.NeedsDecode());
		EXPECT_FALSE(save.particles);
		EXPECT_TRUE(save.signs.empty());
		// The size in cells outlives the discard, so it can be asked for without decoding again.
		EXPECT_EQ(save.widthCells, 4);
		EXPECT_EQ(save.heightCells, 3);
		save.Decode();
		EXPECT_FALSE(save.NeedsDecode());
		// Re-decoding must not append the fighter lists again.
		EXPECT_EQ(save.stkm.rocketBootsFigh, first.stkm.rocketBootsFigh);
		EXPECT_EQ(save.stkm.fanFigh, first.stkm.fanFigh);
		EXPECT_EQ(save.signs.size(), first.signs.size());
		ASSERT_EQ(save.particleCount, first.particleCount);
		for (int k = 0; k < save.particleCount; ++k)
			EXPECT_EQ(save.particles[k].type, first.particles[k].type);
		EXPECT_EQ(save.wallMap[1][2], 5);
		// Encodes a temporary copy, so the reference itself stays as it was taken.
		EXPECT_EQ(save.EncodeToVector(), GameSave(first).EncodeToVector());
	}

	// A bytes-only copy is bytes-only too and decodes to the same content.
	save.DiscardDecoded();
	GameSave copy(save);
	EXPECT_TRUE(copy.NeedsDecode());
	EXPECT_FALSE(copy.particles);
	EXPECT_EQ(copy.widthCells, 4);
	EXPECT_EQ(copy.heightCells, 3);
	EXPECT_EQ(copy.sourceBytes, bytes);
	copy.Decode();
	EXPECT_EQ(copy.stkm.rocketBootsFigh, first.stkm.rocketBootsFigh);
	EXPECT_EQ(copy.EncodeToVector(), GameSave(first).EncodeToVector());
}

TEST(SaveFormatObject, FailedDecodeLeavesTheSaveBytesOnly)
{
	GameSave save(FullSave()->EncodeToVector());
	const SaveBytes good = save.sourceBytes;
	save.DiscardDecoded();
	// Keeps the 12 header bytes and 8 of the stream, enough to pass the length check, so the
	// decode starts and then fails.
	save.sourceBytes.resize(20);
	EXPECT_THROW(save.Decode(), ParseException);
	// After a failure nothing half-decoded may remain: the save again counts as undecoded, and its
	// maps, particles and signs are empty.
	EXPECT_TRUE(save.NeedsDecode());
	EXPECT_FALSE(save.particles);
	EXPECT_FALSE(save.wallMap);
	EXPECT_TRUE(save.signs.empty());

	// With the good bytes back, the same object decodes normally. The fighter list holds its two
	// entries once, so the failed attempt left nothing behind to add to.
	save.sourceBytes = good;
	save.Decode();
	EXPECT_FALSE(save.NeedsDecode());
	EXPECT_EQ(save.particleCount, 4);
	EXPECT_EQ(save.stkm.rocketBootsFigh, (std::vector<int>{ 3, 7 }));
}
