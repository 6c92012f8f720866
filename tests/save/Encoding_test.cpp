/*
 * Checks what the writer produces from a GameSave: the rounding and limits of stored values, exact
 * record bytes, the order of records, the minimum reader version, soap links and the layout of the
 * cell maps. Value tests pass the save through RoundTrip and look at the result, while layout
 * tests call EncodeParticles or EncodeCellMaps and compare bytes. Records are ordered by pixel, so
 * slots change on the way, and soap links have to be renumbered to match.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "save/GameSave.h"
#include "save/SaveEncoding.h"
#include "save/SaveFieldsRoundTrip.h"
#include "records/ElementNumbers.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// Cell (1, 2) of the 4 x 3-cell save the round-trip table works on.
constexpr int CX = 1;
// Column and row differ, and the save is not square, so swapping the two indexes reads another
// cell. The maps are indexed [CY][CX].
constexpr int CY = 2;
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
}

TEST(SaveEncoding, EveryFieldRoundTripsWithItsQuantisation)
{
	// The set function changes either the save or its single particle, and read fetches one value
	// from the decoded copy. The common double return type lets integer and float fields share one
	// table.
	struct Case
	{
		const char *what;
		std::function<void(GameSave &, ParticleRecord &)> set;
		std::function<double(const GameSave &, const ParticleRecord &)> read;
		double expected;
	};
	// Near 294.15 the temperature is a signed byte of whole degrees: 167.3 is 126.85 below, stored
	// as -127 and read as 167.15. Further away it is a 16-bit whole number, so 1,000,000 leaves
	// 1,000,000 - 15 * 65536 = 16960.
	auto temp = [](const GameSave &, const ParticleRecord &p) { return p.temp; };
	// Life is limited to 0 through 65535, unlike tmp2, which wraps.
	auto life = [](const GameSave &, const ParticleRecord &p) { return p.life; };
	auto tmp = [](const GameSave &, const ParticleRecord &p) { return p.tmp; };
	auto ctype = [](const GameSave &, const ParticleRecord &p) { return p.ctype; };
	// Only 16 bits are kept and they return unsigned: 70000 becomes 4464 and -1 becomes 65535.
	auto tmp2 = [](const GameSave &, const ParticleRecord &p) { return p.tmp2; };
	// The fraction is cut off and the low 16 bits return unsigned, so -5 reads back as 65531.
	// GLAS, QRTZ and TUNG do not keep these values at all.
	auto pavg0 = [](const GameSave &, const ParticleRecord &p) { return p.pavg0; };
	auto pavg1 = [](const GameSave &, const ParticleRecord &p) { return p.pavg1; };
	auto dcolour = [](const GameSave &, const ParticleRecord &p) { return p.dcolour; };
	// Velocity is stored as v * 16 + 127, rounded and limited to a byte. For -0.3 that is 122.2,
	// stored as 122 and read as -5 / 16 = -0.3125. The ends of the byte give -7.9375 and 8.
	auto vx = [](const GameSave &, const ParticleRecord &p) { return p.vx; };
	auto vy = [](const GameSave &, const ParticleRecord &p) { return p.vy; };
	// Positions are kept as whole pixels, rounded to the nearest. At -0.9, adding a half gives
	// -0.4, which is cut to 0, so the particle lands in column 0 and is not lost.
	auto px = [](const GameSave &, const ParticleRecord &p) { return p.x; };
	auto py = [](const GameSave &, const ParticleRecord &p) { return p.y; };
	auto type = [](const GameSave &, const ParticleRecord &p) { return p.type; };
	// Air values are limited to -255 through 255 and stored as (v + 256) * 128 with the fraction
	// cut off. For 12.34 that is 34347, read back as 12.3359375; rounding up would give 12.34375.
	auto pressure = [](const GameSave &s, const ParticleRecord &) { return s.pressMap[CY][CX]; };
	auto airVx = [](const GameSave &s, const ParticleRecord &) { return s.vxMap[CY][CX]; };
	auto airVy = [](const GameSave &s, const ParticleRecord &) { return s.vyMap[CY][CX]; };
	// Ambient heat is rounded to whole degrees before its low 16 bits are kept, so 293.6 returns
	// as 294.
	auto ambient = [](const GameSave &s, const ParticleRecord &) { return s.ambientMap[CY][CX]; };
	auto fanX = [](const GameSave &s, const ParticleRecord &) { return s.fanVelocityX[CY][CX]; };
	auto fanY = [](const GameSave &s, const ParticleRecord &) { return s.fanVelocityY[CY][CX]; };
	// Makes a setter for one fan velocity. The values are captured by copy because the returned
	// function runs after this call has ended.
	auto fan = [](float x, float y) {
		return [x, y](GameSave &s, ParticleRecord &) {
			// Fan velocities are stored only for cells with wall 5, so without it they would be
			// lost.
			s.wallMap[CY][CX] = 5;
			s.fanVelocityX[CY][CX] = x;
			s.fanVelocityY[CY][CX] = y;
		};
	};

	// Rows on both sides of a byte boundary, such as tmp 255 and 256, make the writer switch
	// between the short and long forms of a field. Decoration is dropped when its alpha byte is 0,
	// whatever the colour.
	const std::vector<Case> cases = {
		{ "temperature 300 K as one byte", [](GameSave &, ParticleRecord &p) { p.temp = 300; }, temp, 300.15 },
		{ "room temperature", [](GameSave &, ParticleRecord &p) { p.temp = 294.15f; }, temp, 294.15 },
		{ "coldest one-byte temperature", [](GameSave &, ParticleRecord &p) { p.temp = 167.3f; }, temp, 167.15 },
		{ "hottest one-byte temperature", [](GameSave &, ParticleRecord &p) { p.temp = 421; }, temp, 421.15 },
		{ "temperature 160 K in 16 bits", [](GameSave &, ParticleRecord &p) { p.temp = 160.4f; }, temp, 160 },
		{ "temperature 500 K in 16 bits", [](GameSave &, ParticleRecord &p) { p.temp = 500; }, temp, 500 },
		{ "temperature 1,000,000 K keeps its low 16 bits", [](GameSave &, ParticleRecord &p) { p.temp = 1000000; }, temp, 16960 },
		{ "life -5", [](GameSave &, ParticleRecord &p) { p.life = -5; }, life, 0 },
		{ "life 200", [](GameSave &, ParticleRecord &p) { p.life = 200; }, life, 200 },
		{ "life 300", [](GameSave &, ParticleRecord &p) { p.life = 300; }, life, 300 },
		{ "life 70000", [](GameSave &, ParticleRecord &p) { p.life = 70000; }, life, 65535 },
		{ "tmp 255", [](GameSave &, ParticleRecord &p) { p.tmp = 255; }, tmp, 255 },
		{ "tmp 256", [](GameSave &, ParticleRecord &p) { p.tmp = 256; }, tmp, 256 },
		{ "tmp 65536", [](GameSave &, ParticleRecord &p) { p.tmp = 65536; }, tmp, 65536 },
		{ "tmp 0x12345678", [](GameSave &, ParticleRecord &p) { p.tmp = 0x12345678; }, tmp, 0x12345678 },
		{ "tmp -1", [](GameSave &, ParticleRecord &p) { p.tmp = -1; }, tmp, -1 },
		{ "ctype 255", [](GameSave &, ParticleRecord &p) { p.ctype = 255; }, ctype, 255 },
		{ "ctype 300", [](GameSave &, ParticleRecord &p) { p.ctype = 300; }, ctype, 300 },
		{ "ctype -2", [](GameSave &, ParticleRecord &p) { p.ctype = -2; }, ctype, -2 },
		{ "tmp2 300", [](GameSave &, ParticleRecord &p) { p.tmp2 = 300; }, tmp2, 300 },
		{ "tmp2 70000 keeps its low 16 bits", [](GameSave &, ParticleRecord &p) { p.tmp2 = 70000; }, tmp2, 4464 },
		{ "tmp2 -1", [](GameSave &, ParticleRecord &p) { p.tmp2 = -1; }, tmp2, 65535 },
		{ "pavg0 -5", [](GameSave &, ParticleRecord &p) { p.pavg0 = -5; }, pavg0, 65531 },
		{ "pavg1 12.7", [](GameSave &, ParticleRecord &p) { p.pavg1 = 12.7f; }, pavg1, 12 },
		{ "pavg of GLAS", [](GameSave &, ParticleRecord &p) { p.type = PT_GLAS; p.pavg0 = 3; }, pavg0, 0 },
		{ "pavg of QRTZ", [](GameSave &, ParticleRecord &p) { p.type = PT_QRTZ; p.pavg1 = 3; }, pavg1, 0 },
		{ "pavg of TUNG", [](GameSave &, ParticleRecord &p) { p.type = PT_TUNG; p.pavg0 = 3; }, pavg0, 0 },
		{ "decoration", [](GameSave &, ParticleRecord &p) { p.dcolour = 0x80112233; }, dcolour, double(0x80112233u) },
		{ "decoration with alpha 0", [](GameSave &, ParticleRecord &p) { p.dcolour = 0x00FFFFFF; }, dcolour, 0 },
		{ "vx 0.0005", [](GameSave &, ParticleRecord &p) { p.vx = 0.0005f; }, vx, 0 },
		{ "vx 0.002", [](GameSave &, ParticleRecord &p) { p.vx = 0.002f; }, vx, 0 },
		{ "vx 1.03", [](GameSave &, ParticleRecord &p) { p.vx = 1.03f; }, vx, 1 },
		{ "vx 100", [](GameSave &, ParticleRecord &p) { p.vx = 100; }, vx, 8 },
		{ "vx -100", [](GameSave &, ParticleRecord &p) { p.vx = -100; }, vx, -7.9375 },
		{ "vy 2.5", [](GameSave &, ParticleRecord &p) { p.vy = 2.5f; }, vy, 2.5 },
		{ "vy -0.3", [](GameSave &, ParticleRecord &p) { p.vy = -0.3f; }, vy, -0.3125 },
		{ "x of (10.4, 7.6)", [](GameSave &, ParticleRecord &p) { p.x = 10.4f; p.y = 7.6f; }, px, 10 },
		{ "y of (10.4, 7.6)", [](GameSave &, ParticleRecord &p) { p.x = 10.4f; p.y = 7.6f; }, py, 8 },
		{ "x just left of the first pixel", [](GameSave &, ParticleRecord &p) { p.x = -0.9f; }, px, 0 },
		{ "element 300", [](GameSave &, ParticleRecord &p) { p.type = 300; }, type, 300 },
		{ "pressure 12.34", [](GameSave &s, ParticleRecord &) { s.pressMap[CY][CX] = 12.34f; }, pressure, 12.3359375 },
		{ "pressure 300", [](GameSave &s, ParticleRecord &) { s.pressMap[CY][CX] = 300; }, pressure, 255 },
		{ "pressure -300", [](GameSave &s, ParticleRecord &) { s.pressMap[CY][CX] = -300; }, pressure, -255 },
		{ "air vx 1.5", [](GameSave &s, ParticleRecord &) { s.vxMap[CY][CX] = 1.5f; }, airVx, 1.5 },
		{ "air vy -0.7", [](GameSave &s, ParticleRecord &) { s.vyMap[CY][CX] = -0.7f; }, airVy, -0.703125 },
		{ "ambient 293.6", [](GameSave &s, ParticleRecord &) { s.ambientMap[CY][CX] = 293.6f; }, ambient, 294 },
		{ "ambient 70000 keeps its low 16 bits", [](GameSave &s, ParticleRecord &) { s.ambientMap[CY][CX] = 70000.4f; }, ambient, 4464 },
		{ "fan x 0.5", fan(0.5f, 0), fanX, 0.5 },
		{ "fan x 3", fan(3, 0), fanX, 2 },
		{ "fan y -3", fan(0, -3), fanY, -1.984375 },
		{ "fan y 0.1", fan(0, 0.1f), fanY, 0.09375 },
		// Values no simulation makes still encode to defined bytes.
		{ "infinite temperature", [](GameSave &, ParticleRecord &p) { p.temp = inf; }, temp, 65535 },
		{ "temperature NaN", [](GameSave &, ParticleRecord &p) { p.temp = nan; }, temp, 0 },
		{ "temperature -1e30", [](GameSave &, ParticleRecord &p) { p.temp = -1e30f; }, temp, 0 },
		{ "pavg0 1e30", [](GameSave &, ParticleRecord &p) { p.pavg0 = 1e30f; }, pavg0, 65535 },
		{ "pavg0 NaN", [](GameSave &, ParticleRecord &p) { p.pavg0 = nan; }, pavg0, 0 },
		{ "vx infinite", [](GameSave &, ParticleRecord &p) { p.vx = inf; }, vx, 8 },
		{ "vx minus infinite", [](GameSave &, ParticleRecord &p) { p.vx = -inf; }, vx, -7.9375 },
		{ "vx NaN", [](GameSave &, ParticleRecord &p) { p.vx = nan; }, vx, 0 },
		{ "pressure NaN", [](GameSave &s, ParticleRecord &) { s.pressMap[CY][CX] = nan; }, pressure, 255 },
		{ "pressure -infinite", [](GameSave &s, ParticleRecord &) { s.pressMap[CY][CX] = -inf; }, pressure, -255 },
		{ "ambient infinite", [](GameSave &s, ParticleRecord &) { s.ambientMap[CY][CX] = inf; }, ambient, 65535 },
		{ "ambient NaN", [](GameSave &s, ParticleRecord &) { s.ambientMap[CY][CX] = nan; }, ambient, 0 },
		{ "fan NaN", fan(nan, 0), fanX, -1.984375 },
		{ "fan infinite", fan(0, inf), fanY, 2 },
	};
	for (const auto &c : cases)
	{
		GameSave save;
		save.Allocate(4, 3);
		save.particles[0] = MakeParticle(PT_STNE, 5, 6);
		save.particleCount = 1;
		// Runs after the defaults are in place, so a row states only what it changes, the element
		// included.
		c.set(save, save.particles[0]);
		auto back = RoundTrip(save);
		ASSERT_EQ(back->particleCount, 1) << c.what;
		EXPECT_FLOAT_EQ(float(c.read(*back, back->particles[0])), float(c.expected)) << c.what;
	}
}

// Pins the byte order of a record, which a round trip cannot do, since a change made to both
// writer and reader would go unnoticed there.
TEST(SaveEncoding, ExactBytesOfParticleRecords)
{
	struct Case
	{
		const char *what;
		ParticleRecord particle;
		Bytes record;
	};
	// The values are chosen so that each optional part is needed in its longest form: type 300
	// takes a second byte, and 70000 takes the upper bytes of tmp.
	ParticleRecord full = MakeParticle(300, 2, 1);
	full.temp = 500;
	full.life = 300;
	full.tmp = 70000;
	full.ctype = 300;
	full.dcolour = 0xFF102030;
	full.vx = 1;
	full.vy = -1;
	full.tmp2 = 300;
	full.pavg0 = 5;
	full.pavg1 = -5;
	ParticleRecord dust = MakeParticle(PT_DUST, 2, 1);
	dust.temp = 300;
	// The type's high byte follows the two flag bytes, before the temperature. The upper bytes are
	// not in plain order: tmp 70000 is 0x00011170, written 70, 11, 00, 01, so the top byte
	// precedes the third, and ctype 300 is written 2C, 00, 00, 01, with its second byte last.
	// Decoration runs from alpha down to blue, and pavg1 -5 becomes FB FF. For dust, 300 - 294.15
	// rounds to 6.
	const Case cases[] = {
		{ "every part present", full,
			{ 0x2C, 0xFF, 0x7F, 0x01, 0xF4, 0x01, 0x2C, 0x01, 0x70, 0x11, 0x00, 0x01, 0x2C, 0x00, 0x00, 0x01,
				0xFF, 0x10, 0x20, 0x30, 0x8F, 0x6F, 0x2C, 0x01, 0x05, 0x00, 0xFB, 0xFF } },
		{ "type and one temperature byte", dust, { 0x01, 0x00, 0x00, 0x06 } },
	};
	for (const auto &c : cases)
	{
		GameSave save;
		save.Allocate(1, 1);
		save.particles[0] = c.particle;
		save.particleCount = 1;
		EncodedParticles encoded = EncodeParticles(save);
		EXPECT_EQ(encoded.parts, c.record) << c.what;
		Bytes partsPos(48, 0);
		// The particle is at (2, 1) in a save four pixels wide, so it is pixel 6. The lowest of
		// its three count bytes is at index 20.
		partsPos[3 * (1 * 4 + 2) + 2] = 1;
		EXPECT_EQ(encoded.partsPos, partsPos) << c.what;
		EXPECT_EQ(encoded.recordCount, 1);
		EXPECT_TRUE(encoded.soapLinks.empty());
	}
}

// Slots are filled out of pixel order and mixed with particles that must be left out: an empty
// slot, two outside the save and one with no valid position.
TEST(SaveEncoding, RecordsGoPixelByPixelInSlotOrder)
{
	GameSave save;
	save.Allocate(2, 2);
	// Slot: pixel (x, y).
	save.particles[0] = MakeParticle(PT_STNE, 7, 7);
	save.particles[1] = MakeParticle(PT_SAND, 1, 0);
	save.particles[2] = ParticleRecord{}; // empty slot
	save.particles[3] = MakeParticle(PT_WATR, 7, 7);
	save.particles[4] = MakeParticle(PT_DUST, 0, 3);
	save.particles[5] = MakeParticle(PT_OIL, 8, 1); // outside the 8 x 8 pixels
	save.particles[6] = MakeParticle(PT_GAS, 3, -1.6f); // rounds to row -1
	save.particles[7] = MakeParticle(PT_GAS, nan, 1);
	// Counts the slots in use, including the empty one, so the writer has to skip it by itself.
	save.particleCount = 8;
	// Marks the later of the two particles at (7, 7), so the check on slot 3 shows that its data
	// stayed with it.
	save.particles[3].tmp = 5;

	EncodedParticles encoded = EncodeParticles(save);
	EXPECT_EQ(encoded.recordCount, 4);
	auto back = RoundTrip(save);
	ASSERT_EQ(back->particleCount, 4);
	// Rows go from top to bottom and columns from left to right. STNE precedes WATR because slot 0
	// comes before slot 3 on their shared pixel.
	const int expectedTypes[] = { PT_SAND, PT_DUST, PT_STNE, PT_WATR };
	const float expectedX[] = { 1, 0, 7, 7 };
	const float expectedY[] = { 0, 3, 7, 7 };
	for (int s = 0; s < 4; ++s)
	{
		EXPECT_EQ(back->particles[s].type, expectedTypes[s]) << s;
		EXPECT_EQ(back->particles[s].x, expectedX[s]) << s;
		EXPECT_EQ(back->particles[s].y, expectedY[s]) << s;
	}
	EXPECT_EQ(back->particles[3].tmp, 5);
	EXPECT_EQ(encoded.partsPos[3 * (7 * 8 + 7) + 2], 2) << "two particles on one pixel";
}

// The minimum starts at 90.2 and is raised by particles that need a newer reader. The mixed rows
// show that it is a maximum, not the need of the last particle.
TEST(SaveEncoding, MinimumVersionFollowsTheNewestParticle)
{
	struct Case
	{
		const char *what;
		std::vector<ParticleRecord> particles;
		SaveVersion version;
		// True only when a particle's own type is above 255. An element number of that size
		// carried in another field raises the version but leaves this false.
		bool typeAbove255;
	};
	auto with = [](int type, int ParticleRecord::*field, int value) {
		ParticleRecord p = MakeParticle(type, 1, 1);
		// A null field pointer leaves the particle with the defaults of MakeParticle.
		if (field)
			p.*field = value;
		return p;
	};
	ParticleRecord rpel = with(PT_RPEL, &ParticleRecord::ctype, 1);
	ParticleRecord nwhl = with(PT_NWHL, &ParticleRecord::tmp, 2);
	ParticleRecord heac = with(PT_HEAC, nullptr, 0);
	// The need often depends on a field: RPEL asks for 91.4 only when ctype is set. LAVA, STOR and
	// VIRS can carry an element number in ctype, tmp and tmp2, and one above 255 asks for 93.0.
	// PHOT's ctype of 300 does not count as an element, nor does VIRS's tmp2 of 600, so both stay
	// at 90.2.
	const std::vector<Case> cases = {
		{ "plain sand", { with(PT_SAND, nullptr, 0) }, { 90, 2 }, false },
		{ "RPEL with ctype 1", { rpel }, { 91, 4 }, false },
		{ "RPEL with ctype 0", { with(PT_RPEL, nullptr, 0) }, { 90, 2 }, false },
		{ "adding NWHL with tmp 2", { rpel, nwhl }, { 91, 5 }, false },
		// A later particle that needs an older reader does not lower the version.
		{ "NWHL then RPEL", { nwhl, rpel }, { 91, 5 }, false },
		{ "HEAC then NWHL", { heac, nwhl }, { 92, 0 }, false },
		{ "a HEAC", { rpel, nwhl, heac }, { 92, 0 }, false },
		{ "LSNS", { with(PT_LSNS, nullptr, 0) }, { 92, 0 }, false },
		{ "INVIS with tmp", { with(PT_INVIS, &ParticleRecord::tmp, 1) }, { 92, 0 }, false },
		{ "FRAY with tmp", { with(PT_FRAY, &ParticleRecord::tmp, 1) }, { 92, 0 }, false },
		{ "LAVA carrying element 300", { heac, with(PT_LAVA, &ParticleRecord::ctype, 300) }, { 93, 0 }, false },
		{ "PHOT with a ctype above 255", { with(PT_PHOT, &ParticleRecord::ctype, 300) }, { 90, 2 }, false },
		{ "STOR holding element 256", { with(PT_STOR, &ParticleRecord::tmp, 256) }, { 93, 0 }, false },
		{ "VIRS remembering element 300", { with(PT_VIRS, &ParticleRecord::tmp2, 300) }, { 93, 0 }, false },
		{ "VIRS with tmp2 600", { with(PT_VIRS, &ParticleRecord::tmp2, 600) }, { 90, 2 }, false },
		{ "element 300", { with(300, nullptr, 0) }, { 93, 0 }, true },
	};
	for (const auto &c : cases)
	{
		GameSave save;
		save.Allocate(1, 1);
		for (std::size_t k = 0; k < c.particles.size(); ++k)
			save.particles[k] = c.particles[k];
		save.particleCount = int(c.particles.size());
		EncodedParticles encoded = EncodeParticles(save);
		EXPECT_EQ(encoded.minimumVersion, c.version) << c.what << ": " << encoded.minimumVersion.majorVersion << "." << encoded.minimumVersion.minorVersion;
		EXPECT_EQ(encoded.typeAbove255, c.typeAbove255) << c.what;
	}
}

TEST(SaveEncoding, SoapLinksSurviveARoundTrip)
{
	GameSave save;
	save.Allocate(2, 1);
	// A chain 4 -> 0 -> 2 in slots that the writer reorders by pixel, and a link to a
	// particle outside the save that cannot be kept.
	save.particles[0] = MakeParticle(PT_SOAP, 5, 0);
	save.particles[1] = MakeParticle(PT_SAND, 0, 0);
	save.particles[2] = MakeParticle(PT_SOAP, 6, 0);
	save.particles[3] = MakeParticle(PT_SOAP, 20, 0);
	save.particles[4] = MakeParticle(PT_SOAP, 1, 0);
	save.particles[5] = MakeParticle(PT_SOAP, 2, 0);
	save.particleCount = 6;
	// Sets both ends of a link, as a link is stored twice: the source has bit 2 and the target's
	// slot in tmp, the target has bit 4 and the source's slot in tmp2.
	auto link = [&save](int from, int to) {
		save.particles[from].ctype |= 2;
		save.particles[from].tmp = to;
		save.particles[to].ctype |= 4;
		save.particles[to].tmp2 = from;
	};
	link(4, 0);
	link(0, 2);
	// Slot 3 is at x = 20 in a save eight pixels wide, so it is not written and this link has no
	// target.
	link(5, 3);

	EncodedParticles encoded = EncodeParticles(save);
	// Five SOAPs were made, but the one outside the save does not count.
	EXPECT_EQ(encoded.soapCount, 4);
	// Record order: SAND(0,0)=1, SOAP4(1,0)=2, SOAP5(2,0)=3, SOAP0(5,0)=4, SOAP2(6,0)=5.
	EXPECT_EQ(encoded.soapLinks, (Bytes{ 0, 0, 4, 0, 0, 0, 0, 0, 5, 0, 0, 0 }));

	auto back = RoundTrip(save);
	ASSERT_EQ(back->particleCount, 5);
	// Borrowed from back, which has to stay alive while p is used.
	const ParticleRecord *p = back->particles.get();
	// Slots count from 0, so record 2 is now p[1] and its target, record 4, is p[3].
	EXPECT_EQ(p[1].tmp, 3);
	EXPECT_EQ(p[1].ctype & 6, 2);
	EXPECT_EQ(p[3].tmp, 4);
	EXPECT_EQ(p[3].tmp2, 1);
	// The middle of the chain has both bits, 2 for its own link and 4 for the one pointing at it.
	EXPECT_EQ(p[3].ctype & 6, 6);
	EXPECT_EQ(p[4].tmp2, 3);
	EXPECT_EQ(p[4].ctype & 6, 4);
	EXPECT_EQ(p[2].ctype & 6, 0) << "its partner was not written";
}

// Sets single cells in a save that is not square, so a swap of rows and columns moves the bytes to
// other places.
TEST(SaveEncoding, CellMapLayout)
{
	GameSave save;
	save.Allocate(3, 2);
	save.wallMap[1][0] = 8;
	save.wallMap[0][2] = 5;
	save.wallMap[1][2] = 5;
	save.fanVelocityX[0][2] = 1;
	save.fanVelocityY[1][2] = -1;
	save.pressMap[1][0] = -255;
	save.ambientMap[0][1] = 300;

	EncodedCellMaps maps = EncodeCellMaps(save);
	EXPECT_TRUE(maps.anyWall);
	// Walls row by row; everything else column by column.
	EXPECT_EQ(maps.wallMap, (Bytes{ 0, 0, 5, 8, 0, 5 }));
	// Each fan writes its x byte and then its y byte, as v * 64 + 127: 1 gives 191, 0 gives 127
	// and -1 gives 63.
	EXPECT_EQ(maps.fanMap, (Bytes{ 191, 127, 127, 63 }));
	ASSERT_EQ(maps.pressMap.size(), 12u);
	// Cell (0, 1) is second in column order, so it has bytes 2 and 3. Pressure -255 is stored as
	// (-255 + 256) * 128 = 128, low byte first.
	EXPECT_EQ(maps.pressMap[2], 128);
	EXPECT_EQ(maps.pressMap[3], 0);
	// A pressure of 0 is stored as 256 * 128 = 0x8000, so an untouched cell is not two zero bytes.
	EXPECT_EQ(maps.pressMap[0], 0x00);
	EXPECT_EQ(maps.pressMap[1], 0x80);
	// Cell (1, 0) follows the two cells of column 0, which puts 300, or 0x012C, at bytes 4 and 5.
	EXPECT_EQ(maps.ambientMap, (Bytes{ 0, 0, 0, 0, 0x2C, 1, 0, 0, 0, 0, 0, 0 }));

	GameSave empty;
	empty.Allocate(3, 2);
	// With no walls the flag is false, and with no fans the fan bytes are empty, not filled with a
	// neutral value.
	EXPECT_FALSE(EncodeCellMaps(empty).anyWall);
	EXPECT_TRUE(EncodeCellMaps(empty).fanMap.empty());
}
