/*
 * Feeds damaged save bytes to the reader and checks that a failed decode surfaces as a
 * ParseException and nothing else. Two builders make well-filled saves, one through the encoder
 * and one by hand in the older layouts. The test cuts them short, flips bits in the packed files,
 * then alters an unpacked document and packs it again.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "save/GameSave.h"
#include "save/SaveExceptions.h"
#include "save/SaveFormatBytes.h"
#include "records/ElementNumbers.h"

namespace
{
// Parses without the byte constructor's printing; only a ParseException may come out.
bool ParsesOrRefuses(const SaveBytes &bytes)
{
	// Setting the bytes and flag by hand and calling Decode directly lets any other exception type
	// escape and fail the test.
	GameSave save;
	save.sourceBytes = bytes;
	save.hasSourceBytes = true;
	try
	{
		save.Decode();
	}
	catch (const ParseException &)
	{
		return false;
	}
	return true;
}

SaveBytes BusyMainSave()
{
	GameSave save(6, 4);
	const int types[] = { PT_DUST, PT_WATR, PT_SOAP, PT_SOAP, PT_STOR, PT_PIPE, PT_LAVA, PT_PHOT };
	for (int k = 0; k < 60; ++k)
	{
		ParticleRecord &p = save.particles[k];
		p = ParticleRecord{};
		p.type = types[k % 8];
		p.x = float(k % 24);
		p.y = float(k / 4 % 16);
		p.temp = 250.0f + float(k * 37);
		p.life = k * 100;
		p.tmp = k * 1234567;
		// 70000 does not fit in 16 bits, so particles 0, 3, 6 and so on carry a wider ctype than
		// the rest.
		p.ctype = k % 3 ? k : 70000;
		p.tmp2 = k;
		p.vx = float(k % 5) - 2;
		p.dcolour = k % 2 ? 0xFF00FF00u : 0;
	}
	save.particleCount = 60;
	save.wallMap[1][1] = 5;
	save.wallMap[2][3] = 8;
	save.aheatEnable = true;
	save.stkm.fanFigh = { 1, 2 };
	save.palette = { { "DEFAULT_PT_DUST", 1 } };
	save.signs.emplace_back(String("a sign"), 3, 3, 1);
	save.authors["id"] = 4;
	return save.EncodeToVector();
}

SaveBytes BusyLegacySave(const char *magic)
{
	LegacyBody body;
	body.Bytes({ 4, 0, 127, 0, 200, 0 }).Bytes({ 140, 100 }).Bytes({ 120, 110 });
	for (int k = 0; k < 16 * 12; ++k)
		body.Bytes({ k % 7 == 0 ? (k % 3 ? PT_PBCN : PT_CLNE) : 0 });
	// Rounds up: the nonzero bytes sit at 0, 7, up to 189, and (192 + 6) / 7 gives 28.
	const int particles = (16 * 12 + 6) / 7;
	body.Repeat(130, 2 * particles).Repeat(1, 4 * particles); // velocities, life, tmp
	body.Repeat(9, particles);                                 // tmp2 (at most)
	body.Repeat(200, 4 * particles).Repeat(1, 2 * particles);  // decoration, temperature
	body.Repeat(PT_DUST, particles);                           // ctype (at most)
	body.Bytes({ 2 }).Sign(1, 1, 0, "one").Sign(2, 2, 1, "two");
	return LegacySave(body.bytes, { .magic = magic, .options = 3, .version = 60, .width = 3, .height = 2 });
}
}

TEST(SaveReaderRobustness, EveryTruncationAndRandomFlipsOnlyEverRefuse)
{
	testing::internal::CaptureStderr();
	// The fixed seed makes a failing flip repeatable.
	std::mt19937 random(20260521);
	for (const SaveBytes &good : { BusyMainSave(), BusyLegacySave("LGv"), BusyLegacySave("fuC") })
	{
		ASSERT_TRUE(ParsesOrRefuses(good));
		for (std::size_t length = 0; length < good.size(); ++length)
			EXPECT_FALSE(ParsesOrRefuses(SaveBytes(good.begin(), good.begin() + std::ptrdiff_t(length)))) << length;
		for (int round = 0; round < 300; ++round)
		{
			SaveBytes flipped = good;
			const int flips = 1 + int(random() % 4);
			for (int k = 0; k < flips; ++k)
				flipped[random() % flipped.size()] ^= char(1 << (random() % 8));
			// The result is ignored because some flips still leave a readable save.
			ParsesOrRefuses(flipped);
		}
	}

	// Flips inside the document itself reach the walk and the decoders past the bzip2 check.
	const SaveBytes document = MainDocument(BusyMainSave());
	for (int round = 0; round < 1500; ++round)
	{
		SaveBytes flipped = document;
		const int flips = 1 + int(random() % 3);
		for (int k = 0; k < flips; ++k)
		{
			const std::size_t at = random() % flipped.size();
			// One round in three replaces whole bytes; the others flip single bits.
			flipped[at] = round % 3 ? char(flipped[at] ^ char(1 << (random() % 8))) : char(random());
		}
		// Repacking gives the altered document a matching checksum and declared length.
		ParsesOrRefuses(MainSave(flipped, { .width = 6, .height = 4 }));
	}
	testing::internal::GetCapturedStderr();
}
