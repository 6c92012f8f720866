/*
 * Feeds hand-made bytes to the decoders of particles, cell maps and soap links, and sends whole
 * saves through a round trip under older version numbers. The byte-level tests compare the
 * ParseException text, or the stderr output, with what is left in the GameSave afterwards. The
 * upgrade test fills one particle, reads it back as a given version and compares its fields. The
 * firework colour table is state shared between tests: one test fills and installs it, another
 * takes it away and puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/FireworkColours.h"
#include "save/GameSave.h"
#include "save/GuardedBytes.h"
#include "save/SaveEncoding.h"
#include "save/SaveExceptions.h"
#include "save/SaveFieldsRoundTrip.h"
#include "records/ElementNumbers.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// Counts for a 1 x 1-cell save (4 x 4 pixels) with n particles on the first pixel.
Bytes CountsOnFirstPixel(unsigned n)
{
	// Each pixel has a three-byte count, highest byte first, so 16 pixels need 48 bytes. For n =
	// 300 the first pixel gets 0, 1, 44.
	Bytes counts(48, 0);
	counts[0] = (unsigned char)(n >> 16);
	counts[1] = (unsigned char)(n >> 8);
	counts[2] = (unsigned char)n;
	return counts;
}

// The message of the ParseException that decoding throws, or "" when it does not.
std::string DecodeError(GameSave &save, const Bytes &parts, const Bytes &partsPos)
{
	// Both objects are named locals because the decoder receives only pointers and lengths, so the
	// bytes have to outlive the call.
	GuardedBytes guardedParts(parts);
	GuardedBytes guardedPos(partsPos);
	try
	{
		DecodeParticles(save, { guardedParts.data(), guardedParts.length() }, { guardedPos.data(), guardedPos.length() });
	}
	catch (const ParseException &error)
	{
		// Checking the kind here lets the callers compare only the text. An exception of another
		// type is not caught and fails the calling test.
		EXPECT_EQ(error.kind, ParseException::BadData);
		return error.what();
	}
	return "";
}

// Lives at namespace scope because two tests install it, and the second puts it back after
// removing it.
unsigned char testFireworkColours[FireworkColourBytes];
}

// Cuts a record short at one optional part after another and expects the message that names that
// part. The last rows cover the opposite error, bytes left over, and one record that fits exactly.
TEST(SaveDecoding, ParticleDataIsNeverReadPastItsField)
{
	struct Case
	{
		const char *what;
		Bytes parts;
		unsigned count;
		const char *error;
	};
	// A record starts with the type's low byte and two flag bytes, followed by at least one
	// temperature byte. In the first flag byte 0x01 widens the temperature, 0x02 and 0x04 announce
	// life and its high byte, 0x08 and 0x10 tmp, 0x20 ctype, 0x40 decoration and 0x80 vx. In the
	// second, 0x01 is vy, 0x02 and 0x10 the upper bytes of ctype and tmp, 0x04 and 0x08 tmp2, 0x20
	// pavg and 0x40 the type's high byte. So { 1, 0x06, 0, 6, 5 } promises two life bytes and
	// holds one.
	const std::vector<Case> cases = {
		{ "record shorter than its fixed part", { 1, 0, 0 }, 1, "Ran past particle data buffer" },
		{ "type high byte missing", { 1, 0, 0x40, 1 }, 1, "Ran past particle data buffer" },
		{ "second temperature byte missing", { 1, 1, 0, 0xF4 }, 1, "Ran past particle data buffer" },
		{ "life missing", { 1, 0x02, 0, 6 }, 1, "Ran past particle data buffer while loading life" },
		{ "life high byte missing", { 1, 0x06, 0, 6, 5 }, 1, "Ran past particle data buffer while loading life" },
		{ "tmp missing", { 1, 0x08, 0, 6 }, 1, "Ran past particle data buffer while loading tmp" },
		{ "tmp byte 1 missing", { 1, 0x18, 0, 6, 1 }, 1, "Ran past particle data buffer while loading tmp" },
		{ "tmp upper bytes missing", { 1, 0x18, 0x10, 6, 1, 2, 3 }, 1, "Ran past particle data buffer while loading tmp" },
		{ "ctype missing", { 1, 0x20, 0, 6 }, 1, "Ran past particle data buffer while loading ctype" },
		{ "ctype upper bytes missing", { 1, 0x20, 0x02, 6, 1, 2, 3 }, 1, "Ran past particle data buffer while loading ctype" },
		{ "decoration cut short", { 1, 0x40, 0, 6, 1, 2, 3 }, 1, "Ran past particle data buffer while loading deco" },
		{ "vx missing", { 1, 0x80, 0, 6 }, 1, "Ran past particle data buffer while loading vx" },
		{ "vy missing", { 1, 0, 0x01, 6 }, 1, "Ran past particle data buffer while loading vy" },
		{ "tmp2 missing", { 1, 0, 0x04, 6 }, 1, "Ran past particle data buffer while loading tmp2" },
		{ "tmp2 high byte missing", { 1, 0, 0x0C, 6, 1 }, 1, "Ran past particle data buffer while loading tmp2" },
		{ "pavg cut short", { 1, 0, 0x20, 6, 1, 2, 3 }, 1, "Ran past particle data buffer while loading pavg" },
		{ "second record missing", { 1, 0, 0, 6 }, 2, "Ran past particle data buffer" },
		{ "one byte too many", { 1, 0, 0, 6, 0 }, 1, "Didn't reach end of particle data buffer" },
		{ "records but no counts", { 1, 0, 0, 6 }, 0, "Didn't reach end of particle data buffer" },
		{ "exact", { 1, 0, 0, 6 }, 1, "" },
	};
	for (const auto &c : cases)
	{
		// A failed decode leaves particles behind, so each row starts from a fresh save.
		GameSave save;
		save.Allocate(1, 1);
		// The count on the pixel decides how many records are read: 2 runs out after the single
		// record given, and 0 leaves that record unread.
		EXPECT_EQ(DecodeError(save, c.parts, CountsOnFirstPixel(c.count)), c.error) << c.what;
	}
}

TEST(SaveDecoding, SizeLimitsOfParticleFields)
{
	GameSave save;
	save.Allocate(1, 1);
	// A 1 x 1-cell save needs 48 position bytes, so 47 is the longest array that must still be
	// refused.
	EXPECT_EQ(DecodeError(save, { 1, 0, 0, 6 }, Bytes(47, 0)), "Not enough particle position data");

	// A particle read before the failure keeps its values.
	Bytes parts = { PT_SAND, 0x08, 0, 6, 9, PT_DUST };
	// The first record takes five bytes, its flag 0x08 adding the tmp byte 9. The second consists
	// of a type byte alone.
	EXPECT_EQ(DecodeError(save, parts, CountsOnFirstPixel(2)), "Ran past particle data buffer");
	EXPECT_EQ(save.particleCount, 1);
	EXPECT_EQ(save.particles[0].type, PT_SAND);
	EXPECT_EQ(save.particles[0].tmp, 9);

	// With no pixels no counts are needed, so the position check passes and the single particle
	// byte is reported as left over.
	GameSave nothing;
	nothing.Allocate(0, 0);
	EXPECT_EQ(DecodeError(nothing, { 1 }, { 0 }), "Didn't reach end of particle data buffer");

	// One more record than the particle array holds.
	Bytes many;
	// The <= is deliberate: it makes NUM_PARTS + 1 records, so the data itself is complete and
	// only the capacity check can fail.
	for (int k = 0; k <= NUM_PARTS; ++k)
		many.insert(many.end(), { PT_DUST, 0, 0, 0 });
	EXPECT_EQ(DecodeError(save, many, CountsOnFirstPixel(NUM_PARTS + 1)), "Too many particles");
	// The array is filled to its last slot before the extra record is refused.
	EXPECT_EQ(save.particleCount, NUM_PARTS);
}

// Reads one particle back under a chosen version and checks the conversion for its element. Many
// rows come in pairs on both sides of a version limit, so a limit moved by one shows up.
TEST(SaveDecoding, OldParticlesAreBroughtUpToDate)
{
	// Byte k holds k % 256, so a colour reveals the offset it was read from. FIRW with tmp 10
	// gives 0x121314, bytes 18 to 20, which is offset (10 - 4) * 3. Tmp 2 gives offset 0 instead
	// of a negative one, and tmp 300 does not give the bytes at 888, which would start with 120,
	// because the index is limited at both ends.
	for (int k = 0; k < FireworkColourBytes; ++k)
		testFireworkColours[k] = (unsigned char)(k % 256);
	InstallFireworkColourTable(testFireworkColours);

	struct Fields
	{
		int type, life, ctype, tmp, tmp2;
		float temp;
		// Compared on the way out only; the loop does not copy in.flags to the particle, and the
		// rows leave it 0.
		unsigned flags;
	};
	struct Case
	{
		const char *what;
		int version;
		Fields in;
		Fields out;
	};
	// One-byte temperatures count from 294.15, so this value returns unchanged. The 300 of the
	// DLAY rows is stored as 6 and returns as 300.15, from which version 90 loses one degree.
	const float room = 294.15f;
	// Several conversions pack old fields together. DUST puts tmp2, tmp and ctype into 0x10210,
	// one byte each above the lowest; CONV makes 0x201 from tmp 2 and ctype 1, and CRAY 0x302 from
	// tmp2 3 and ctype 2. PIPE moves tmp to ctype and adds (ctype - 1) << 18 to tmp, plus 0x20000
	// when ctype was 1: ctype 3 with tmp 0x10 becomes 0x80010, and ctype 0 gives the negative
	// 0xFFFC0007. QRTZ shifts ctype to tmp and tmp to tmp2.
	const std::vector<Case> cases = {
		{ "DUST of version 80 with life", 80, { PT_DUST, 3, 0x10, 2, 1, room, 0 }, { PT_EMBR, 3, 0x10210, 1, 1, room, 0 } },
		{ "DUST of version 81", 81, { PT_DUST, 3, 0x10, 2, 1, room, 0 }, { PT_DUST, 3, 0x10, 2, 1, room, 0 } },
		{ "WATR without salinity", 93, { PT_WATR, 0, 0, 0, 0, room, 0 }, { PT_WATR, 0, 0, 0x6666666, 0, room, 0 } },
		{ "WATR with salinity", 93, { PT_WATR, 0, 0, 5, 0, room, 0 }, { PT_WATR, 0, 0, 5, 0, room, 0 } },
		{ "PLUT", 93, { PT_PLUT, 0, 0, 0, 0, room, 0 }, { PT_PLUT, 0, 0, 0x100000, 0, room, 0 } },
		{ "SLTW", 93, { PT_SLTW, 0, 0, 0, 0, room, 0 }, { PT_SLTW, 0, 0, 0x1FFFFFFF, 0, room, 0 } },
		{ "URAN", 93, { PT_URAN, 0, 0, 0, 0, room, 0 }, { PT_URAN, 0, 0, 0x80000, 0, room, 0 } },
		{ "PHOT of version 89", 89, { PT_PHOT, 0, 0, 0, 0, room, 0 }, { PT_PHOT, 0, 0, 0, 0, room, FLAG_PHOTDECO } },
		{ "PHOT of version 90", 90, { PT_PHOT, 0, 0, 0, 0, room, 0 }, { PT_PHOT, 0, 0, 0, 0, room, 0 } },
		{ "FIRW about to burst", 80, { PT_FIRW, 0, 0, 10, 0, room, 0 }, { PT_EMBR, 0, 0x121314, 1, 0, room, 0 } },
		{ "FIRW with a huge tmp", 80, { PT_FIRW, 0, 0, 300, 0, room, 0 }, { PT_EMBR, 0, 0x555657, 1, 0, room, 0 } },
		{ "FIRW with tmp 2", 80, { PT_FIRW, 0, 0, 2, 0, room, 0 }, { PT_EMBR, 0, 0x000102, 1, 0, room, 0 } },
		{ "FIRW launched", 80, { PT_FIRW, 0, 0, 1, 0, room, 0 }, { PT_FIRW, 0, 0, 1, 0, room, 0 } },
		{ "FIRW of version 81", 81, { PT_FIRW, 0, 0, 10, 0, room, 0 }, { PT_FIRW, 0, 0, 10, 0, room, 0 } },
		{ "HSWC of version 92", 92, { PT_HSWC, 0, 0, 5, 0, room, 0 }, { PT_HSWC, 0, 0, 0, 0, room, 0 } },
		{ "HSWC of version 93", 93, { PT_HSWC, 0, 0, 5, 0, room, 0 }, { PT_HSWC, 0, 0, 5, 0, room, 0 } },
		{ "PUMP of version 92", 92, { PT_PUMP, 0, 0, 5, 0, room, 0 }, { PT_PUMP, 0, 0, 0, 0, room, 0 } },
		{ "TSNS of version 92", 92, { PT_TSNS, 0, 0, 5, 0, room, 0 }, { PT_TSNS, 0, 0, 0, 0, room, 0 } },
		{ "PSNS of version 92", 92, { PT_PSNS, 0, 0, 5, 0, room, 0 }, { PT_PSNS, 0, 0, 0, 0, room, 0 } },
		{ "DLAY of version 90", 90, { PT_DLAY, 0, 0, 0, 0, 300, 0 }, { PT_DLAY, 0, 0, 0, 0, 299.15f, 0 } },
		{ "DLAY of version 91", 91, { PT_DLAY, 0, 0, 0, 0, 300, 0 }, { PT_DLAY, 0, 0, 0, 0, 300.15f, 0 } },
		{ "CONV of version 90", 90, { PT_CONV, 0, 1, 2, 0, room, 0 }, { PT_CONV, 0, 0x201, 0, 0, room, 0 } },
		{ "CONV of version 91", 91, { PT_CONV, 0, 1, 2, 0, room, 0 }, { PT_CONV, 0, 1, 2, 0, room, 0 } },
		{ "PIPE of version 92 with ctype 1", 92, { PT_PIPE, 0, 1, 5, 0, room, 0 }, { PT_PIPE, 0, 5, 0x20005, 0, room, 0 } },
		{ "PPIP of version 92 with ctype 3", 92, { PT_PPIP, 0, 3, 0x10, 0, room, 0 }, { PT_PPIP, 0, 0x10, 0x80010, 0, room, 0 } },
		{ "PIPE of version 92 with ctype 0", 92, { PT_PIPE, 0, 0, 7, 0, room, 0 }, { PT_PIPE, 0, 7, int(0xFFFC0007u), 0, room, 0 } },
		{ "PIPE of version 93", 93, { PT_PIPE, 0, 1, 5, 0, room, 0 }, { PT_PIPE, 0, 1, 5, 0, room, 0 } },
		{ "VINE of version 90", 90, { PT_VINE, 0, 0, 0, 0, room, 0 }, { PT_VINE, 0, 0, 1, 0, room, 0 } },
		{ "FILT of version 88, mode 5", 88, { PT_FILT, 0, 9, 5, 0, room, 0 }, { PT_FILT, 0, 0, 6, 0, room, 0 } },
		{ "FILT of version 88, mode 2", 88, { PT_FILT, 0, 9, 2, 0, room, 0 }, { PT_FILT, 0, 0, 2, 0, room, 0 } },
		{ "FILT of version 88, mode -1", 88, { PT_FILT, 0, 9, -1, 0, room, 0 }, { PT_FILT, 0, 0, 6, 0, room, 0 } },
		{ "FILT of version 89", 89, { PT_FILT, 0, 9, 5, 0, room, 0 }, { PT_FILT, 0, 9, 5, 0, room, 0 } },
		{ "BOMB of version 80, tmp 1", 80, { PT_BOMB, 0, 4, 1, 0, room, 0 }, { PT_EMBR, 0, 0, 0, 0, room, 0 } },
		{ "BOMB of version 80, tmp 3", 80, { PT_BOMB, 0, 4, 3, 0, room, 0 }, { PT_EMBR, 0, 0, 3, 0, room, 0 } },
		{ "BOMB of version 81", 81, { PT_BOMB, 0, 4, 1, 0, room, 0 }, { PT_BOMB, 0, 4, 1, 0, room, 0 } },
		{ "QRTZ of version 88", 88, { PT_QRTZ, 0, 4, 3, 9, room, 0 }, { PT_QRTZ, 0, 0, 4, 3, room, 0 } },
		{ "PQRT of version 88", 88, { PT_PQRT, 0, 4, 3, 9, room, 0 }, { PT_PQRT, 0, 0, 4, 3, room, 0 } },
		{ "SOAP loses link bits that no link backs", 93, { PT_SOAP, 0, 5, 0, 0, room, 0 }, { PT_SOAP, 0, 1, 0, 0, room, 0 } },
		{ "CRAY of version 90", 90, { PT_CRAY, 0, 2, 0, 3, room, 0 }, { PT_CRAY, 0, 0x302, 0, 0, room, 0 } },
		{ "PSTN of version 86 with ctype", 86, { PT_PSTN, 0, 5, 0, 0, room, 0 }, { PT_PSTN, 1, 5, 0, 0, 283.15f, 0 } },
		{ "PSTN of version 86 without ctype", 86, { PT_PSTN, 0, 0, 0, 0, room, 0 }, { PT_PSTN, 0, 0, 0, 0, 283.15f, 0 } },
		{ "PSTN of version 88", 88, { PT_PSTN, 0, 5, 0, 0, room, 0 }, { PT_PSTN, 0, 5, 0, 0, 283.15f, 0 } },
		{ "PSTN of version 91", 91, { PT_PSTN, 0, 5, 0, 0, room, 0 }, { PT_PSTN, 0, 5, 0, 0, room, 0 } },
	};
	for (const auto &c : cases)
	{
		GameSave save;
		save.Allocate(1, 1);
		ParticleRecord &p = save.particles[0];
		p = MakeParticle(c.in.type, 1, 1);
		p.life = c.in.life;
		p.ctype = c.in.ctype;
		p.tmp = c.in.tmp;
		p.tmp2 = c.in.tmp2;
		p.temp = c.in.temp;
		save.particleCount = 1;
		auto back = RoundTrip(save, c.version);
		// Fatal, because the lines below read slot 0 of the result.
		ASSERT_EQ(back->particleCount, 1) << c.what;
		const ParticleRecord &q = back->particles[0];
		EXPECT_EQ(q.type, c.out.type) << c.what;
		EXPECT_EQ(q.life, c.out.life) << c.what;
		EXPECT_EQ(q.ctype, c.out.ctype) << c.what;
		EXPECT_EQ(q.tmp, c.out.tmp) << c.what;
		EXPECT_EQ(q.tmp2, c.out.tmp2) << c.what;
		EXPECT_FLOAT_EQ(q.temp, c.out.temp) << c.what;
		EXPECT_EQ(q.flags, c.out.flags) << c.what;
	}
}

TEST(SaveDecoding, OldFireworkWithoutColourTableSaysSo)
{
	// Without a table the conversion to EMBR must still happen, with ctype 0 in place of a colour
	// and a message on stderr.
	InstallFireworkColourTable(nullptr);
	GameSave save;
	save.Allocate(1, 1);
	save.particles[0] = MakeParticle(PT_FIRW, 0, 0);
	save.particles[0].tmp = 10;
	save.particleCount = 1;
	testing::internal::CaptureStderr();
	auto back = RoundTrip(save, 80);
	std::string printed = testing::internal::GetCapturedStderr();
	// Restored before the first expectation, so later tests find a table whatever the outcome
	// here.
	InstallFireworkColourTable(testFireworkColours);
	EXPECT_EQ(back->particles[0].type, PT_EMBR);
	EXPECT_EQ(back->particles[0].ctype, 0);
	EXPECT_NE(printed.find("Firework colour table not installed"), std::string::npos);
}

TEST(SaveDecoding, OldWallNumbersAreConverted)
{
	struct Case
	{
		unsigned char stored;
		unsigned char wall;
	};
	// Old numbers map to new ones, 127 and 255 both to wall 5. Numbers up to 18 are already new
	// and stay, while 19, 126, 130 and 200 become 0, no wall.
	const Case cases[] = {
		{ 122, 1 }, { 123, 2 }, { 124, 3 }, { 125, 4 }, { 127, 5 }, { 255, 5 }, { 128, 6 }, { 129, 7 }, { 130, 0 },
		{ 131, 8 }, { 132, 9 }, { 133, 10 }, { 134, 11 }, { 135, 12 }, { 140, 13 }, { 142, 14 }, { 145, 15 },
		{ 5, 5 }, { 18, 18 }, { 19, 0 }, { 126, 0 }, { 200, 0 },
	};
	// A fan byte b means (b - 127) / 64, so 191 is 1 and 63 is -1.
	const Bytes fanBytes = { 191, 63 };
	for (const auto &c : cases)
	{
		GameSave save;
		save.Allocate(1, 1);
		const Bytes walls = { c.stored };
		SaveBinaryFields fields;
		fields.wallMap = FieldOf(walls);
		fields.fanMap = FieldOf(fanBytes);
		DecodeCellMaps(save, fields);
		EXPECT_EQ(save.wallMap[0][0], c.wall) << int(c.stored);
		// Only wall 5 takes a velocity pair; other walls must leave the cell at 0 even though fan
		// bytes are present.
		EXPECT_EQ(save.fanVelocityX[0][0], c.wall == 5 ? 1.0f : 0.0f) << int(c.stored);
		EXPECT_EQ(save.fanVelocityY[0][0], c.wall == 5 ? -1.0f : 0.0f) << int(c.stored);
	}
}

TEST(SaveDecoding, ShortFanDataIsReportedAndTheWallStays)
{
	GameSave save;
	save.Allocate(2, 1);
	const Bytes walls = { 5, 5 };
	// Two fans need four bytes. The second has its x byte but no y byte, so neither component may
	// be set.
	const Bytes fanBytes = { 191, 63, 191 };
	SaveBinaryFields fields;
	fields.wallMap = FieldOf(walls);
	GuardedBytes guardedFan(fanBytes);
	fields.fanMap = { guardedFan.data(), guardedFan.length() };
	testing::internal::CaptureStderr();
	DecodeCellMaps(save, fields);
	// Comparing the whole output also proves that the message is printed once. Short fan data does
	// not throw, unlike the short maps tested below.
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not enough fan data\n");
	EXPECT_EQ(save.wallMap[0][0], 5);
	EXPECT_EQ(save.wallMap[0][1], 5);
	EXPECT_EQ(save.fanVelocityX[0][0], 1.0f);
	EXPECT_EQ(save.fanVelocityX[0][1], 0.0f);
	EXPECT_EQ(save.fanVelocityY[0][1], 0.0f);
}

TEST(SaveDecoding, ShortCellMapsAreRefused)
{
	const Bytes half(6, 0);        // W * H bytes for a 3 x 2 save
	// These maps hold two bytes per cell. With both bytes equal, a cell reads as 0x8080 in either
	// byte order.
	const Bytes full(12, 0x80);    // 2 * W * H
	struct Case
	{
		BinaryField SaveBinaryFields::*field;
		const char *error;
	};
	const Case cases[] = {
		{ &SaveBinaryFields::pressMap, "Not enough pressure data" },
		{ &SaveBinaryFields::vxMap, "Not enough vx data" },
		{ &SaveBinaryFields::vyMap, "Not enough vy data" },
		{ &SaveBinaryFields::ambientMap, "Not enough ambient heat data" },
	};
	for (const auto &c : cases)
	{
		GameSave save;
		save.Allocate(3, 2);
		SaveBinaryFields fields;
		// The four maps start complete and one is then replaced, so the failure can only come from
		// the map under test.
		fields.pressMap = fields.vxMap = fields.vyMap = fields.ambientMap = FieldOf(full);
		fields.*c.field = FieldOf(half);
		try
		{
			DecodeCellMaps(save, fields);
			ADD_FAILURE() << c.error;
		}
		catch (const ParseException &error)
		{
			EXPECT_STREQ(error.what(), c.error);
			EXPECT_EQ(error.kind, ParseException::BadData);
		}
	}

	GameSave save;
	save.Allocate(3, 2);
	// Walls take one byte per cell, so five bytes are one too few for six cells.
	const Bytes walls = { 1, 2, 3, 4, 5 };
	SaveBinaryFields fields;
	fields.wallMap = FieldOf(walls);
	EXPECT_THROW(DecodeCellMaps(save, fields), ParseException);

	// Maps decoded before a failure keep their values, and the flags follow the maps read.
	GameSave partial;
	partial.Allocate(3, 2);
	// Clears the walls set above; otherwise they would throw before the pressure map is reached.
	fields = {};
	fields.pressMap = FieldOf(full);
	fields.vyMap = FieldOf(half);
	EXPECT_THROW(DecodeCellMaps(partial, fields), ParseException);
	EXPECT_TRUE(partial.airMapsPresent);
	EXPECT_FALSE(partial.heatMapPresent);
	// 0x8080 is 32896, and 32896 / 128 - 256 = 1. The last cell is checked, so the map was read to
	// its end.
	EXPECT_FLOAT_EQ(partial.pressMap[1][2], float(0x8080) / 128 - 256);
}

TEST(SaveDecoding, SoapLinksAreCheckedAgainstTheParticlesRead)
{
	GameSave save;
	save.Allocate(1, 1);
	for (int s = 0; s < 3; ++s)
		save.particles[s] = MakeParticle(PT_SOAP, float(s), 0);
	save.particleCount = 3;
	// First SOAP links to a slot beyond the particles read, second to the first, and the
	// third finds only two bytes left.
	GuardedBytes links(Bytes{ 0, 0, 4, 0, 0, 1, 0, 0 });
	// Each SOAP takes three bytes, highest first, holding the target's slot plus one. The 4 means
	// slot 3, which does not exist here, and the 1 means slot 0.
	DecodeSoapLinks(save, { links.data(), links.length() });
	// Bit 2 of ctype says that tmp holds the next particle, bit 4 that tmp2 holds the previous
	// one. Slot 0 gets only bit 4, since its own link was dropped.
	EXPECT_EQ(save.particles[0].ctype, 4);
	EXPECT_EQ(save.particles[0].tmp2, 1);
	EXPECT_EQ(save.particles[1].ctype, 2);
	EXPECT_EQ(save.particles[1].tmp, 0);
	EXPECT_EQ(save.particles[2].ctype, 0);
}
