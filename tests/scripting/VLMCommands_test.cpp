// The command language's commands on small scenes, judged by what they leave in the
// simulation, the engine and the game screen.
#include <cmath>
#include <cstdlib>
#include <set>
#include "LuaHostTestSupport.h"
#include "records/ElementNumbers.h"
#include "support/CommaLocale.h"

namespace
{
// Runs single command lines against small hand-made scenes and checks the particles, air cells,
// engine state and log they leave. Line sends the text to the host and folds status and message
// into one string, Make places particles directly in the simulation, and CountOf scans its slots.
// Frames advances the simulation by itself, without the engine, often as a last step to see that
// the changed particles survive normal updating. Particle indices returned by Make stay the handle
// for later checks.
class Commands : public LuaHostTest
{
protected:
	// A result and an error message both arrive through LastError, so the status decides whether
	// "error: " is put in front. A successful count reads "40", a refusal "error: Invalid value
	// for assignment".
	std::string Line(const std::string &line)
	{
		const int status = host->RunCommand(Text(("!" + line).c_str()));
		return (status == 0 ? "" : "error: ") + host->LastError().EncodeUtf8();
	}

	int Make(int x, int y, int type)
	{
		const int i = Sim().CreateParticle(-1, x, y, type, -1);
		// EXPECT is used because the ASSERT macros need a function that returns void; a failed
		// creation therefore still returns its negative index to the caller.
		EXPECT_GE(i, 0);
		return i;
	}

	// The three calls make one simulation frame and must keep this order, with the whole slot
	// range updated between the opening and closing steps.
	void Frames(int count)
	{
		for (int n = 0; n < count; ++n)
		{
			Sim().BeforeFrame();
			Sim().UpdateParticleRange(0, NUM_PARTS);
			Sim().AfterFrame();
		}
	}

	// A free slot has type 0, so asking for type 0 would count the empty slots.
	int CountOf(int type)
	{
		int count = 0;
		for (int i = 0; i < NUM_PARTS; ++i)
			count += Sim().parts[i].type == type;
		return count;
	}
};

TEST_F(Commands, SetChangesByIndexElementAndAll)
{
	// The scene holds 40 dust, 5 water and 1 metal, which gives the 46 that commands on "all"
	// report.
	for (int k = 0; k < 40; ++k)
		Make(10 + k, 50, PT_DUST);
	for (int k = 0; k < 5; ++k)
		Make(10 + k, 60, PT_WATR);
	const int one = Make(200, 200, PT_METL);

	EXPECT_EQ(Line("set life dust 3"), "40");
	EXPECT_EQ(Line("set tmp " + std::to_string(one) + " 9"), "1");
	EXPECT_EQ(Sim().parts[one].tmp, 9);
	EXPECT_EQ(Line("set ctype all dust"), "46");
	// The eight digits exceed a signed 32-bit int, yet the bit pattern must arrive unchanged.
	EXPECT_EQ(Line("set dcolour all #FF00FF00"), "46");
	for (int i = 0; i < NUM_PARTS; ++i)
	{
		const ParticleRecord &part = Sim().parts[i];
		if (!part.type)
			continue;
		EXPECT_EQ(part.life, part.type == PT_DUST ? 3 : Sim().parts[i].life);
		EXPECT_EQ(part.ctype, PT_DUST);
		EXPECT_EQ(part.dcolour, 0xFF00FF00u);
	}
	EXPECT_EQ(Line("set temp all 100C"), "46");
	EXPECT_FLOAT_EQ(Sim().parts[one].temp, 373.15f);
	EXPECT_EQ(Line("set temp watr 32F"), "5");
	// Fahrenheit becomes kelvin: (212 - 32) * 5 / 9 is 100, plus 273.15 gives 373.15, the same as
	// 100C above.
	EXPECT_EQ(Line("set temp all 212F"), "46");
	EXPECT_FLOAT_EQ(Sim().parts[one].temp, 373.15f);
	// A number without a suffix is stored as it is, in kelvin.
	EXPECT_EQ(Line("set temp metl 300"), "1");
	EXPECT_FLOAT_EQ(Sim().parts[one].temp, 300.0f);
	EXPECT_EQ(Line("set vx all 1.5"), "46");
	EXPECT_FLOAT_EQ(Sim().parts[one].vx, 1.5f);
	// An integer field cuts the fraction off, so 2.9 becomes 2 and is not rounded to 3.
	EXPECT_EQ(Line("set life all 2.9"), "46");
	EXPECT_EQ(Sim().parts[one].life, 2);
	EXPECT_EQ(Line("set type watr dust"), "5");
	// The 40 original dust particles and the 5 that were water.
	EXPECT_EQ(CountOf(PT_DUST), 45);
	Frames(3);
	EXPECT_EQ(CountOf(PT_DUST), 45);
}

TEST_F(Commands, SetTypeCountsOnlyTheParticlesTheChangeReached)
{
	const int a = Make(10, 10, PT_DUST);
	const int b = Make(20, 10, PT_DUST);
	const int c = Make(30, 10, PT_DUST);
	// A particle that lies outside the field is refused by ChangeType and not counted.
	Sim().parts[c].x = -40;
	EXPECT_EQ(Line("set type all stne"), "2");
	EXPECT_EQ(Sim().parts[a].type, PT_STNE);
	EXPECT_EQ(Sim().parts[b].type, PT_STNE);
	EXPECT_EQ(Sim().parts[c].type, PT_DUST);
	// Back inside the field, the particle can be reached again, which makes the next count 3.
	Sim().parts[c].x = 30;
	// Only one stick figure may be: the others are removed, and removed ones count.
	EXPECT_EQ(Line("set type all stkm"), "3");
	// Of the three counted, one became the stick figure and two were removed.
	EXPECT_EQ(CountOf(PT_STKM), 1);
	EXPECT_EQ(CountOf(PT_STNE) + CountOf(PT_DUST), 0);
	// "none" removes.
	EXPECT_EQ(Line("set type all none"), "1");
	EXPECT_EQ(CountOf(PT_STKM), 0);
}

TEST_F(Commands, SetMovesAParticleOnlyInsideTheField)
{
	const int i = Make(10, 10, PT_DUST);
	// The horizontal limit is 612, exclusive: 611.5 is accepted and 612.0 refused.
	EXPECT_EQ(Line("set x all 611.5"), "1");
	EXPECT_EQ(Line("set y " + std::to_string(i) + " 0"), "1");
	EXPECT_FLOAT_EQ(Sim().parts[i].x, 611.5f);
	EXPECT_EQ(Line("set x all 612.0"), "error: Invalid value for assignment");
	EXPECT_EQ(Line("set y all -0.5"), "error: Invalid value for assignment");
	// The refused -0.5 leaves the earlier 0 in place; it is neither stored nor clamped.
	EXPECT_FLOAT_EQ(Sim().parts[i].y, 0.0f);
}

TEST_F(Commands, CreateMakesOneParticleWithAnOptionalVariant)
{
	// The element sits in the low PMAPBITS bits and the variant above them; the variant 3 ends up
	// in ctype.
	const int packed = PT_LIFE | (3 << PMAPBITS);
	const std::string made = Line("create " + std::to_string(packed) + " 40,40");
	// Checked before std::stoi, which throws on text that does not start with a number.
	ASSERT_EQ(made.rfind("error", 0), std::string::npos) << made;
	const int i = std::stoi(made);
	EXPECT_EQ(Sim().parts[i].type, PT_LIFE);
	EXPECT_EQ(Sim().parts[i].ctype, 3);
	const std::string water = Line("create WATR 10,20");
	// pmap is indexed by row first, so the point 10,20 is found at [20][10].
	EXPECT_EQ(water, std::to_string(ID(Sim().pmap[20][10])));
	EXPECT_EQ(Sim().parts[ID(Sim().pmap[20][10])].type, PT_WATR);
	const std::string dust = Line("create " + std::to_string(PT_DUST) + " 0,0");
	EXPECT_EQ(dust, std::to_string(ID(Sim().pmap[0][0])));
	// The water made above holds this pixel. That gives -1 as an ordinary result, not an error.
	EXPECT_EQ(Line("create dust 10,20"), "-1");
}

TEST_F(Commands, DeleteByPointAndByIndex)
{
	const int a = Make(10, 10, PT_DUST);
	const int b = Make(20, 10, PT_DUST);
	Make(30, 10, PT_DUST);
	EXPECT_EQ(Line("delete " + std::to_string(a)), "0");
	EXPECT_EQ(Line("kill 20,10"), "0");
	EXPECT_EQ(Sim().parts[a].type, 0);
	EXPECT_EQ(Sim().parts[b].type, 0);
	EXPECT_EQ(CountOf(PT_DUST), 1);
	EXPECT_EQ(Line("delete " + std::to_string(a)), "0") << "an empty slot is left alone";
	Frames(2);
	EXPECT_EQ(CountOf(PT_DUST), 1);
}

TEST_F(Commands, EachResetTargetThenWholeFrames)
{
	const int metal = Make(100, 100, PT_METL);
	const int spark = Make(101, 100, PT_METL);
	Sim().parts[spark].ctype = PT_METL;
	Sim().parts[spark].type = PT_METL;
	Sim().ChangeType(spark, 101, 100, PT_SPRK);
	// The ctype is set again after the change to a spark, so that it names the metal the reset has
	// to bring back.
	Sim().parts[spark].ctype = PT_METL;
	Sim().parts[metal].temp = 900;
	// Nonzero values everywhere let a reset show in whichever cell is sampled.
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			Sim().pressure[y][x] = 5;
			Sim().velocityX[y][x] = 2;
			Sim().velocityY[y][x] = -2;
		}
	EXPECT_EQ(Line("reset pressure"), "0");
	EXPECT_EQ(Sim().pressure[50][70], 0.0f);
	EXPECT_EQ(Sim().velocityX[50][70], 2.0f) << "velocity is its own target";
	EXPECT_EQ(Line("reset velocity"), "0");
	EXPECT_EQ(Sim().velocityX[50][70], 0.0f);
	EXPECT_EQ(Sim().velocityY[0][0], 0.0f);
	EXPECT_EQ(Line("reset sparks"), "0");
	EXPECT_EQ(Sim().parts[spark].type, PT_METL);
	EXPECT_EQ(Line("reset temp"), "0");
	// The target is the element's own default temperature, not a fixed number.
	EXPECT_FLOAT_EQ(Sim().parts[metal].temp, Sim().elements[PT_METL].Temperature);
	Frames(5);
	EXPECT_EQ(CountOf(PT_METL), 2);
}

TEST_F(Commands, BubbleMakesAClosedRingOfSoapLinkedToLiveNeighbours)
{
	struct Case
	{
		int x, y;
		bool occupy; // fill some of the ring's pixels first
	};
	// The ring has a radius of 18, so at 600,10 it would reach 618 and leave the field, and at 0,0
	// most of it lies outside. The third case stays inside but meets diamond.
	const Case cases[] = { { 100, 100, false }, { 600, 10, false }, { 300, 200, true }, { 0, 0, false } };
	for (const Case &c : cases)
	{
		// Soap from the previous case would otherwise be counted into this ring.
		Sim().Clear();
		if (c.occupy)
			for (int k = 0; k < 20; ++k)
				Sim().CreateParticle(-1, c.x + 18 - k / 4, c.y + k, PT_DMND, -1);
		EXPECT_EQ(Line("bubble " + std::to_string(c.x) + "," + std::to_string(c.y)), "0");
		std::set<int> soap;
		for (int i = 0; i < NUM_PARTS; ++i)
			if (Sim().parts[i].type == PT_SOAP)
				soap.insert(i);
		// A ring with no pixel lost has 31 particles; the other cases must lose some.
		if (c.x == 100)
			EXPECT_EQ(soap.size(), 31u);
		else
			EXPECT_LT(soap.size(), 31u) << c.x << "," << c.y;
		// Following tmp from any particle visits every one and comes back: one ring.
		if (soap.size() >= 2)
		{
			std::set<int> seen;
			int at = *soap.begin();
			for (std::size_t step = 0; step < soap.size(); ++step)
			{
				const ParticleRecord &part = Sim().parts[at];
				EXPECT_EQ(part.ctype, 7);
				// Must stop here on failure, since tmp is used as an index right after.
				ASSERT_TRUE(soap.count(part.tmp)) << "tmp names a live soap particle";
				EXPECT_EQ(Sim().parts[part.tmp].tmp2, at) << "and its tmp2 names this one back";
				seen.insert(at);
				at = part.tmp;
			}
			EXPECT_EQ(at, *soap.begin());
			// Returning to the start is not enough: two separate rings would also close, but would
			// leave some soap unseen.
			EXPECT_EQ(seen.size(), soap.size());
		}
		const float dx = Sim().parts[*soap.begin()].x - float(c.x), dy = Sim().parts[*soap.begin()].y - float(c.y);
		// Particles sit on whole pixels, so the distance may miss 18 by up to 1.5.
		EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 18.0f, 1.5f);
		Frames(2);
	}
}

TEST_F(Commands, BubbleWithFewerThanTwoParticlesLinksNone)
{
	// Every pixel of the ring taken but the first one's.
	for (int y = 70; y < 130; ++y)
		for (int x = 70; x < 130; ++x)
			if (!(x == 118 && y == 100))
				Sim().CreateParticle(-1, x, y, PT_DMND, -1);
	EXPECT_EQ(Line("bubble 100,100"), "0");
	// The free pixel lies 18 to the right of the centre: 100 + 18 is 118.
	const int soap = ID(Sim().pmap[100][118]);
	ASSERT_EQ(Sim().parts[soap].type, PT_SOAP);
	EXPECT_EQ(CountOf(PT_SOAP), 1);
	// Linked soap carries ctype 7, so a lone particle must not have it.
	EXPECT_NE(Sim().parts[soap].ctype, 7);
}

TEST_F(Commands, QuitStopsTheEngineAndLoadReachesThePreviewOpener)
{
	ASSERT_TRUE(engine.Running);
	EXPECT_EQ(Line("quit"), "0");
	EXPECT_FALSE(engine.Running);
	EXPECT_FALSE(Logged("No save preview is installed"));
	// The command succeeds with no preview installed; the log line proves that the request got as
	// far as the opener.
	EXPECT_EQ(Line("load 1234"), "0");
	EXPECT_TRUE(Logged("No save preview is installed"));
	EXPECT_EQ(Line("load 2.9"), "0");
	EXPECT_EQ(LogCount("No save preview is installed"), 2);
}
TEST_F(Commands, NumbersReadTheSameWhateverLocaleAScriptChose)
{
	CommaLocale comma(directory);
	// The C library may offer no such locale, and without one the test would prove nothing.
	if (comma.name.empty())
		GTEST_SKIP() << "no locale with a decimal comma can be had here";
	const int one = Make(20, 20, PT_METL);
	// os.setlocale changes the locale of the whole process, C++ side included. It returns nil on
	// failure, which assert turns into an error.
	ASSERT_EQ(Run("assert(os.setlocale('" + comma.name + "'))"), "");
	ASSERT_EQ(std::strtod("400.5", nullptr), 400.0) << "the C library now reads a comma";
	const struct
	{
		const char *line;
		// A pointer to member lets one loop check a different field in each row.
		float ParticleRecord::*field;
		float value;
	} cases[] = {
		{ "set temp all 400.5", &ParticleRecord::temp, 400.5f },
		{ "set temp all 100.5C", &ParticleRecord::temp, 373.65f },
		{ "set temp all 212.9F", &ParticleRecord::temp, float((212.9 - 32.0) * 5.0 / 9.0 + 273.15) },
		{ "set vx all -.25", &ParticleRecord::vx, -0.25f },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Line(c.line), "1") << c.line;
		EXPECT_FLOAT_EQ(Sim().parts[one].*c.field, c.value) << c.line;
	}
	// The core's reader, which the preferences and the property tool use, keeps to '.' too.
	double value = 0;
	ByteString("400.5").ParseDouble(0, value);
	EXPECT_EQ(value, 400.5);
}
}
