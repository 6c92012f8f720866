/*
 * Feeds hand-built saves of the older formats, with the magics "LGv" and "fuC", to the byte
 * constructor of GameSave and checks what comes out. OneParticleSave lays out the sections of one
 * particle as a given version stores them, so a case needs to name only its version, options and
 * values. Read hands back the decoded save, while ParseFailure turns the exception into a kind and
 * a text. Default temperatures and firework colours come from tables that a global test
 * environment installs before the first test runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "save/ElementTemperatures.h"
#include "save/FireworkColours.h"
#include "save/GameSave.h"
#include "save/SaveExceptions.h"
#include "save/SaveFormatBytes.h"
#include "records/ElementNumbers.h"

namespace
{
const int BadData = ParseException::BadData;

struct Failure
{
	int kind = 0;
	std::string text;
};

// Returns a Failure still at its defaults when the bytes parse, so a case that wrongly succeeds
// shows up as an empty text. Standard output is captured because a failing constructor prints its
// message there.
Failure ParseFailure(const SaveBytes &bytes)
{
	testing::internal::CaptureStdout();
	Failure failure;
	try
	{
		GameSave save(bytes);
	}
	catch (const ParseException &error)
	{
		failure = { error.kind, error.what() };
	}
	testing::internal::GetCapturedStdout();
	return failure;
}

// The line number is part of the message that the reader must produce, so the cases pass it as a
// literal and it has nothing to do with positions in the tests.
std::string NotEnoughData(int line)
{
	return "Not enough data at line " + std::to_string(line) + " in \"src/client/GameSave\"";
}

// The raw section values of one particle of an old save.
struct OldParticle
{
	int type;
	// The sponge cases store 137 here instead of the default 127 to get a particle that counts as
	// moving.
	int vx = 127;
	int vy = 127;
	// Two bytes from version 44, one byte (a quarter of the life) before.
	int life = 0;
	int tmp = 0;
	int tmp2 = 0;
	unsigned deco = 0;
	// The stored value: one byte up to version 41 and in "fuC", else two bytes.
	int temperature = 0;
	// -1: the file has no ctype byte for this particle (its type and version store none).
	int ctype = -1;
};

// A 1 x 1-cell save with one particle at pixel (1, 2), laid out as its version lays it out.
SaveBytes OneParticleSave(int version, const OldParticle &p, const char *magic = "LGv", int options = 0)
{
	// Below version 34 there is no temperature section, from 44 on there is one whatever the
	// options, and in between only options 0 and 1 have it. Version 40 with option 2 therefore
	// leaves it out; writing it anyway would shift the ctype and sign bytes that follow.
	const bool temperatures = version >= 44 || (version >= 34 && options <= 1);
	LegacyBody body;
	body.Bytes({ 0 });
	// One type byte for each of the 16 pixels of the cell, row by row. Nine zeros put the particle
	// at index 9 = 2 * 4 + 1, which is y 2, x 1.
	body.Repeat(0, 9).Bytes({ p.type }).Repeat(0, 6);
	body.Bytes({ p.vx, p.vy });
	if (version >= 44)
		body.BigEndian16(p.life).BigEndian16(p.tmp);
	else
		body.Bytes({ p.life });
	// PBCN has a tmp2 byte from version 53 and TRON from 77. For other types a tmp2 given in a
	// case is not written.
	if (version >= 53 && (p.type == PT_PBCN || (version >= 77 && p.type == PT_TRON)))
		body.Bytes({ p.tmp2 });
	// Alpha, red, green and blue, highest byte first: 0x11223344 is written as 17, 34, 51, 68.
	if (version >= 49)
		body.Bytes({ int(p.deco >> 24), int(p.deco >> 16) & 0xFF, int(p.deco >> 8) & 0xFF, int(p.deco) & 0xFF });
	if (temperatures)
	{
		// The magic is wrapped in a std::string so that the characters are compared and not two
		// pointers.
		if (version <= 41 || std::string(magic) == "fuC")
			body.Bytes({ p.temperature });
		else
			body.BigEndian16(p.temperature);
	}
	if (p.ctype >= 0)
		body.Bytes({ p.ctype });
	// A sign count of 0 closes the body. It cannot be left out: a body that ends before the count
	// fails with "Ran past data buffer".
	body.Bytes({ 0 });
	return LegacySave(body.bytes, { .magic = magic, .options = options, .version = version });
}

// Converts char by char, which is right only while one byte is one character.
String Ascii(const std::string &text)
{
	return String(text.begin(), text.end());
}

// Lets a ParseException through, so a save that should decode but does not fails the calling test.
GameSave Read(const SaveBytes &bytes)
{
	return GameSave(bytes);
}

// Kept at namespace scope so that the firework case can work out its expected colour from the same
// bytes that were installed.
unsigned char fireworkColours[FireworkColourBytes];

class LegacyTables : public testing::Environment
{
public:
	void SetUp() override
	{
		// The values run from 0 to 250 and start again, so neighbouring bytes differ and an index
		// that is slightly off gives another colour.
		for (int k = 0; k < FireworkColourBytes; ++k)
			fireworkColours[k] = (unsigned char)(k % 251);
		InstallFireworkColourTable(fireworkColours);
		// Indexes 0 to 192 have an entry. Dust and lava differ from the 273.15 filler, so a
		// default looked up for them can be told from one for another type.
		std::vector<float> temperatures(193, 273.15f);
		temperatures[PT_DUST] = 300;
		temperatures[PT_LAVA] = 1522;
		InstallElementTemperatures(temperatures.data(), int(temperatures.size()));
	}
};
// Runs during static initialisation, ahead of main. googletest takes ownership of the environment
// and deletes it, so nothing here may do that.
const auto *tables = testing::AddGlobalTestEnvironment(new LegacyTables);
}

// Shortening one complete body at chosen lengths makes each section in turn the first to run out.
// The offsets noted on the lines below give the lengths: temperature takes bytes 30 and 31, so a
// cut to 31 leaves half of it and must give the temperature error. A section added or resized here
// moves every cut after it.
TEST(SaveFormatLegacy, HeaderAndSectionErrorsGiveTheirTexts)
{
	// A 1 x 1-cell version-93 save whose wall is a fan and whose one particle is a PBCN
	// (it has every per-particle section), with one sign.
	LegacyBody full;
	full.Bytes({ 4, 130, 120 });                       // wall, fan x, fan y: 0-2
	full.Repeat(0, 9).Bytes({ PT_PBCN }).Repeat(0, 6); // types: 3-18
	full.Bytes({ 127, 127 });                          // velocities: 19-20
	full.BigEndian16(10).BigEndian16(3);               // life 21-22, tmp 23-24
	full.Bytes({ 7 });                                 // tmp2: 25
	full.Bytes({ 255, 1, 2, 3 });                      // decoration: 26-29
	full.BigEndian16(300);                             // temperature: 30-31
	full.Bytes({ PT_DUST });                           // ctype: 32
	full.Bytes({ 1 }).Sign(1, 2, 1, "hi");             // count 33, header 34-39, text 40-41
	const SaveBytes &body = full.bytes;
	ASSERT_EQ(body.size(), 42u);
	// Packs the shortened body as a complete save, so the reader gets through the header and the
	// decompression and fails only inside a section.
	auto cut = [&body](std::size_t length) {
		return LegacySave(SaveBytes(body.begin(), body.begin() + length), {});
	};

	struct Case
	{
		const char *what;
		SaveBytes bytes;
		int kind;
		std::string text;
	};
	// The first case also has a width of 200, which is too large, to show that the version is
	// checked before the size. The -5 in the bzip2 text is that library's code for data without
	// its signature.
	std::vector<Case> cases = {
		{ "version 94 before the size", LegacySave(body, { .version = 94, .width = 200 }), ParseException::TooNew,
			"Save from newer version" },
		{ "width 154", LegacySave(body, { .width = 154 }), ParseException::TooLarge, "Save too large" },
		{ "cell size 5", LegacySave(body, { .cellSize = 5 }), ParseException::TooLarge, "Save too large" },
		{ "length 0", LegacySave(body, { .declaredLength = 0 }), ParseException::TooLarge, "Save data too large" },
		{ "length with the top bit", LegacySave(body, { .declaredLength = 0x80000010 }), ParseException::TooLarge,
			"Save data too large" },
		{ "not bzip2", SaveBytes{ 'f', 'u', 'C', 0, 93, 4, 1, 1, 10, 0, 0, 0, 'n', 'o', 'p', 'e' }, BadData,
			"Cannot decompress: -5" },
		{ "fewer bytes than walls", LegacySave(SaveBytes(3, 0), { .width = 2, .height = 2 }), BadData,
			"Save data corrupt (missing data)" },
		{ "fan x", cut(1), BadData, NotEnoughData(1556) },
		{ "fan y", cut(2), BadData, NotEnoughData(1564) },
		{ "types", cut(18), BadData, NotEnoughData(1576) },
		{ "velocities", cut(20), BadData, NotEnoughData(1610) },
		{ "two-byte life", cut(22), BadData, NotEnoughData(1627) },
		{ "tmp", cut(24), BadData, NotEnoughData(1653) },
		{ "tmp2", cut(25), BadData, NotEnoughData(1683) },
		{ "decoration alpha", cut(26), BadData, NotEnoughData(1699) },
		{ "decoration red", cut(27), BadData, NotEnoughData(1717) },
		{ "decoration green", cut(28), BadData, NotEnoughData(1735) },
		{ "decoration blue", cut(29), BadData, NotEnoughData(1753) },
		{ "temperature", cut(31), BadData, NotEnoughData(1773) },
		{ "ctype", cut(32), BadData, NotEnoughData(1815) },
		{ "no sign count", cut(33), BadData, "Ran past data buffer" },
		{ "sign header", cut(39), BadData, NotEnoughData(1985) },
		{ "sign text", cut(41), BadData, NotEnoughData(1996) },
		{ "one-byte life", OneParticleSave(40, { .type = PT_DUST }), BadData, "" },
	};
	// The one-byte life of version 40 sits right after the velocities.
	SaveBytes &oldLife = cases.back().bytes;
	{
		// Gives the last case its real bytes. The body has 1 wall, 16 types and 2 velocity bytes,
		// 19 in all, and ends where the life byte should be.
		LegacyBody b;
		b.Bytes({ 0 }).Repeat(0, 9).Bytes({ PT_DUST }).Repeat(0, 6).Bytes({ 127, 127 });
		oldLife = LegacySave(b.bytes, { .options = 1, .version = 40 });
		cases.back().text = NotEnoughData(1638);
	}
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		const Failure failure = ParseFailure(c.bytes);
		EXPECT_EQ(failure.kind, c.kind);
		EXPECT_EQ(failure.text, c.text);
	}

	GameSave whole = Read(LegacySave(body, {}));
	ASSERT_EQ(whole.particleCount, 1);
	EXPECT_EQ(whole.particles[0].type, PT_PBCN);
	EXPECT_EQ(whole.particles[0].x, 1);
	EXPECT_EQ(whole.particles[0].y, 2);
	EXPECT_EQ(whole.particles[0].life, 10);
	EXPECT_EQ(whole.particles[0].tmp, 3);
	EXPECT_EQ(whole.particles[0].tmp2, 7);
	EXPECT_EQ(whole.particles[0].dcolour, 0xFF010203u);
	EXPECT_EQ(whole.particles[0].temp, 300.0f);
	EXPECT_EQ(whole.particles[0].ctype, PT_DUST);
	EXPECT_EQ(whole.wallMap[0][0], 5);
	// Fan bytes count from 127 in steps of 1/64: (130 - 127) / 64 = 3 / 64 and (120 - 127) / 64 =
	// -7 / 64.
	EXPECT_FLOAT_EQ(whole.fanVelocityX[0][0], 3 / 64.0f);
	EXPECT_FLOAT_EQ(whole.fanVelocityY[0][0], -7 / 64.0f);
	ASSERT_EQ(whole.signs.size(), 1u);
	EXPECT_EQ(whole.signs[0].text, String("hi"));
	EXPECT_EQ(whole.signs[0].justification, 1);
	EXPECT_EQ(whole.saveVersion, 93);
}

// Stored 1 becomes 8 and 126 becomes 0 in both versions, but 122 and 127 turn into walls 1 and 5
// only in 44. Version 43 thus has no fan cell and no fan bytes; if they were written there, 191
// and 63 would be read as particle types.
TEST(SaveFormatLegacy, WallNumbersAndFanBytesFollowTheVersion)
{
	// Stored walls 1, 122, 126, 127 in a row of four cells, no particles.
	auto save = [](int version) {
		LegacyBody b;
		b.Bytes({ 1, 122, 126, 127 });
		if (version >= 44)
			b.Bytes({ 191 }).Bytes({ 63 }); // one byte per fan pass, for the 127 cell only
		b.Repeat(0, 16 * 16).Bytes({ 0 });
		return LegacySave(b.bytes, { .version = version, .width = 4 });
	};
	GameSave v44 = Read(save(44));
	EXPECT_EQ(v44.wallMap[0][0], 8);
	EXPECT_EQ(v44.wallMap[0][1], 1);
	EXPECT_EQ(v44.wallMap[0][2], 0);
	EXPECT_EQ(v44.wallMap[0][3], 5);
	// (191 - 127) / 64 = 1 and, for y, (63 - 127) / 64 = -1.
	EXPECT_EQ(v44.fanVelocityX[0][3], 1.0f);
	EXPECT_EQ(v44.fanVelocityY[0][3], -1.0f);
	GameSave v43 = Read(save(43));
	EXPECT_EQ(v43.wallMap[0][0], 8);
	EXPECT_EQ(v43.wallMap[0][1], 0);
	EXPECT_EQ(v43.wallMap[0][2], 0);
	EXPECT_EQ(v43.wallMap[0][3], 0);
	EXPECT_EQ(v43.particleCount, 0);
}

TEST(SaveFormatLegacy, OptionBitsAndTemperatureFormsByVersion)
{
	struct Case
	{
		const char *what;
		SaveBytes bytes;
		float temp;
		bool legacy;
	};
	// Without a stored temperature the particle gets the installed default, 300 for dust and 1522
	// for lava. One byte is scaled, as in 21 * 14 = 294, while two bytes are taken as they stand,
	// except that PUMP gains 0.15.
	const std::vector<Case> cases = {
		{ "version 33 stores none", OneParticleSave(33, { .type = PT_DUST }, "LGv", 1), 300, true },
		{ "version 40, option 2, stores none", OneParticleSave(40, { .type = PT_LAVA, .ctype = 0 }, "LGv", 2), 1522, false },
		{ "version 40, option 1: a byte times 14", OneParticleSave(40, { .type = PT_DUST, .temperature = 21 }, "LGv", 1), 294,
			true },
		{ "fuC from 42: a byte times 392", OneParticleSave(42, { .type = PT_DUST, .temperature = 1 }, "fuC"), 392, false },
		{ "LGv from 42: two bytes", OneParticleSave(42, { .type = PT_DUST, .temperature = 500 }), 500, false },
		{ "LGv pump", OneParticleSave(42, { .type = PT_PUMP, .temperature = 300 }), 300.15f, false },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		GameSave save = Read(c.bytes);
		ASSERT_EQ(save.particleCount, 1);
		EXPECT_FLOAT_EQ(save.particles[0].temp, c.temp);
		EXPECT_EQ(save.legacyEnable, c.legacy);
	}

	// Read from the lowest bit up, 0b10111011 has legacy mode and pause on, then the two bits 10
	// for gravity mode 2, then 11 for air mode 3, and the top bit for gravity. Version 45 with the
	// same byte leaves the last three at their defaults.
	GameSave options = Read(OneParticleSave(49, { .type = PT_DUST }, "LGv", 0b10111011));
	EXPECT_TRUE(options.legacyEnable);
	EXPECT_TRUE(options.paused);
	EXPECT_EQ(options.gravityMode, 2);
	EXPECT_EQ(options.airMode, 3);
	EXPECT_TRUE(options.gravityEnable);
	GameSave early = Read(OneParticleSave(45, { .type = PT_DUST }, "LGv", 0b10111011));
	EXPECT_EQ(early.gravityMode, 0);
	EXPECT_EQ(early.airMode, 0);
	EXPECT_FALSE(early.gravityEnable);

	// Version 40 has one life byte (a quarter of the life) and no tmp; 44 has two of each.
	GameSave v40 = Read(OneParticleSave(40, { .type = PT_COAL, .life = 25 }, "LGv", 2));
	EXPECT_EQ(v40.particles[0].life, 100);
	// No tmp byte exists in version 40, and coal then comes out with 50.
	EXPECT_EQ(v40.particles[0].tmp, 50);
	GameSave v44 = Read(OneParticleSave(44, { .type = PT_COAL, .life = 300, .tmp = 7 }));
	EXPECT_EQ(v44.particles[0].life, 300);
	EXPECT_EQ(v44.particles[0].tmp, 7);
}

TEST(SaveFormatLegacy, OldParticlesAreBroughtUpToDate)
{
	// Three bytes make a colour, red highest, so this is entry 597 / 3 = 199. With the pattern
	// above the bytes are 95, 96 and 97, which gives 0x5F6061.
	const unsigned lastColour = unsigned(fireworkColours[597]) << 16 | unsigned(fireworkColours[598]) << 8 | fireworkColours[599];
	struct Case
	{
		const char *what;
		int version;
		OldParticle in;
		std::function<void(const ParticleRecord &)> check;
	};
	// Several cases stand in pairs on the two sides of a version limit: PIPE is converted in 92
	// and left alone in 93, so a limit moved by one breaks one of the two.
	const std::vector<Case> cases = {
		{ "Game-of-Life number in 50", 50, { .type = 136 },
			[](const ParticleRecord &p) {
				EXPECT_EQ(p.type, PT_LIFE);
				EXPECT_EQ(p.ctype, 14);
				EXPECT_EQ(p.tmp, 1); // a two-state rule's tmp of 0 became 1
			} },
		{ "same number in 51", 51, { .type = 136 }, [](const ParticleRecord &p) { EXPECT_EQ(p.type, 136); } },
		{ "clone of an old Game-of-Life number", 51, { .type = PT_CLNE, .ctype = 142 },
			[](const ParticleRecord &p) {
				EXPECT_EQ(p.ctype, PT_LIFE);
				EXPECT_EQ(p.tmp, 19);
			} },
		{ "firework in 80", 80, { .type = PT_FIRW, .tmp = 300 },
			[lastColour](const ParticleRecord &p) {
				EXPECT_EQ(p.type, PT_EMBR);
				EXPECT_EQ(p.tmp, 1);
				EXPECT_EQ(unsigned(p.ctype), lastColour);
			} },
		{ "dust with life in 80", 80, { .type = PT_DUST, .life = 3, .tmp = 2 },
			[](const ParticleRecord &p) {
				// The tmp of 2 moves into the second byte of ctype, 2 * 256 = 0x200, and tmp
				// itself becomes 1.
				EXPECT_EQ(p.type, PT_EMBR);
				EXPECT_EQ(p.ctype, 0x200);
				EXPECT_EQ(p.tmp, 1);
			} },
		{ "diamond of old", 47, { .type = 147, .deco = 0x11223344 },
			[](const ParticleRecord &p) {
				EXPECT_EQ(p.type, PT_DMND);
				EXPECT_EQ(p.dcolour, 0xFF000000u);
			} },
		{ "liquid crystal with life 5 in 66", 66, { .type = PT_LCRY, .life = 5 }, [](const ParticleRecord &p) { EXPECT_EQ(p.tmp, 1); } },
		{ "liquid crystal in 67", 67, { .type = PT_LCRY, .life = 5 }, [](const ParticleRecord &p) { EXPECT_EQ(p.tmp2, 5); } },
		{ "photon in 89", 89, { .type = PT_PHOT },
			[](const ParticleRecord &p) {
				EXPECT_EQ(p.ctype, 0x3FFFFFFF);
				EXPECT_EQ(p.flags, FLAG_PHOTDECO);
			} },
		{ "filter in 88", 88, { .type = PT_FILT, .tmp = 5 },
			[](const ParticleRecord &p) {
				EXPECT_EQ(p.tmp, 6);
				EXPECT_EQ(p.ctype, 0);
			} },
		{ "filter in 93 untouched", 93, { .type = PT_FILT, .tmp = 5 }, [](const ParticleRecord &p) { EXPECT_EQ(p.tmp, 5); } },
		{ "conveyor in 90", 90, { .type = PT_CONV, .tmp = 2, .ctype = 1 },
			[](const ParticleRecord &p) {
				// Both old values end up in ctype: 2 * 256 + 1 = 0x201.
				EXPECT_EQ(p.ctype, 0x201);
				EXPECT_EQ(p.tmp, 0);
			} },
		{ "pipe in 92", 92, { .type = PT_PIPE, .tmp = 0x1AB, .ctype = 1 },
			[](const ParticleRecord &p) {
				// The bits of tmp stay and 0x20000 is added, while ctype ends up as the low byte
				// of tmp, 0xAB.
				EXPECT_EQ(p.tmp, 0x201AB);
				EXPECT_EQ(p.ctype, 0xAB);
			} },
		{ "pipe in 93 untouched", 93, { .type = PT_PIPE, .tmp = 0x1AB, .ctype = 1 },
			[](const ParticleRecord &p) {
				EXPECT_EQ(p.tmp, 0x1AB);
				EXPECT_EQ(p.ctype, 1);
			} },
		{ "wire has a ctype byte from 55", 55, { .type = PT_WIRE, .ctype = 1 }, [](const ParticleRecord &p) { EXPECT_EQ(p.ctype, 1); } },
		{ "but not in 54", 54, { .type = PT_WIRE }, [](const ParticleRecord &p) { EXPECT_EQ(p.ctype, 0); } },
		{ "water gets its salinity", 93, { .type = PT_WATR }, [](const ParticleRecord &p) { EXPECT_EQ(p.tmp, 0x6666666); } },
		{ "moving sponge in 78", 78, { .type = PT_SPNG, .vx = 137 }, [](const ParticleRecord &p) { EXPECT_EQ(p.flags, FLAG_MOVABLE); } },
		{ "moving sponge in 79", 79, { .type = PT_SPNG, .vx = 137 }, [](const ParticleRecord &p) { EXPECT_EQ(p.flags, 0u); } },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		GameSave save = Read(OneParticleSave(c.version, c.in));
		ASSERT_EQ(save.particleCount, 1);
		c.check(save.particles[0]);
	}
}

// The installed temperature table ends at 192, so 193 is the first type past it. The type byte has
// to survive unchanged, and the temperature has to come out as 273.15.
TEST(SaveFormatLegacy, TypeBytesWithoutAnElementNeverIndexPastTheTables)
{
	// No temperatures stored, so the default table is asked for element 200 and 255.
	for (int type : { 193, 200, 255 })
	{
		GameSave save = Read(OneParticleSave(33, { .type = type }));
		ASSERT_EQ(save.particleCount, 1);
		EXPECT_EQ(save.particles[0].type, type);
		EXPECT_FLOAT_EQ(save.particles[0].temp, 273.15f);
	}
}

TEST(SaveFormatLegacy, SignsAreCutCountedAndRangeChecked)
{
	LegacyBody b;
	b.Bytes({ 0 }).Repeat(0, 16);
	// Seven signs are written one by one and 13 as fillers. Three of the seven are rejected, which
	// leaves 4 + 13 = 17 for 16 places. Rejected signs take no place, so the last one kept is
	// filler 11.
	b.Bytes({ 20 });
	b.Sign(1, 1, 0, std::string(50, 'a'));
	// The length of 8 has to be given, since a string built from the literal alone would end at
	// the zero byte. The reader is expected to end the text there.
	b.Sign(2, 2, 1, std::string("nul\0gone", 8));
	b.Sign(3, 3, 0, std::string(255, 'b'));
	// The save is 4 pixels wide and high, and 4 itself is still accepted, as the far corner sign
	// shows; 5 is the first coordinate outside.
	b.Sign(5, 1, 0, "x too large");
	b.Sign(1, 5, 0, "y too large");
	b.Sign(1, 1, 4, "unknown justification");
	b.Sign(4, 4, 3, "far corner");
	for (int k = 0; k < 13; ++k)
		b.Sign(k % 4, 0, 2, "filler " + std::to_string(k));
	testing::internal::CaptureStderr();
	GameSave save = Read(LegacySave(b.bytes, {}));
	testing::internal::GetCapturedStderr();
	ASSERT_EQ(save.signs.size(), 16u);
	EXPECT_EQ(save.signs[0].text, Ascii(std::string(45, 'a')));
	EXPECT_EQ(save.signs[1].text, String("nul"));
	EXPECT_EQ(save.signs[2].text.size(), 45u);
	EXPECT_EQ(save.signs[3].text, String("far corner"));
	EXPECT_EQ(save.signs[3].justification, 3);
	EXPECT_EQ(save.signs[4].text, String("filler 0"));
	EXPECT_EQ(save.signs[15].text, String("filler 11"));

	LegacyBody none;
	none.Bytes({ 0 }).Repeat(0, 16).Bytes({ 0 });
	EXPECT_TRUE(Read(LegacySave(none.bytes, { .magic = "fuC" })).signs.empty());
}
