// The linear detector (LDTC) and the life sensor (LSNS): what they see and the sparks
// and filter colours they give.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Places a sensor at a fixed pixel with a conductor beside it, puts something in or out of its
// view, and reads the result from the conductor's type. The linear detector looks along the line
// pointing away from the conductor or filter it serves, and acts in the same update. The life
// sensor searches a square around itself and needs two updates: the first stores a sighting in its
// own life, the second sparks and clears it. Both keep their settings in ordinary particle fields,
// so the helpers write those fields directly.
constexpr int X = 100;
constexpr int Y = 100;

class LinearDetector : public ElementScene
{
protected:
	// A detector at (X, Y) with a METL to its left, so it looks to the right.
	int detector = -1;
	int metal = -1;

	// The detector's ctype is the element looked for, 0 meaning anything. Its life is the number
	// of pixels skipped, tmp the number then searched, with 0 for no limit, and tmp2 holds option
	// bits: 1 inverts the match, 2 ignores energy particles, 4 leaves filters alone and 8 looks
	// past what does not match.
	void PutDetector(int ctype, int gap = 0, int range = 0, int options = 0)
	{
		detector = Put(PT_LDTC, X, Y);
		sim->parts[detector].ctype = ctype;
		sim->parts[detector].life = gap;
		sim->parts[detector].tmp = range;
		sim->parts[detector].tmp2 = options;
		metal = Put(PT_METL, X - 1, Y);
	}

	bool Sparked() const
	{
		return sim->parts[metal].type == PT_SPRK;
	}
};

TEST_F(LinearDetector, OptionsDecideWhatInTheLineSparks)
{
	struct Thing
	{
		int type, distance;
	};
	struct Case
	{
		const char *what;
		int ctype, options;
		std::vector<Thing> line;
		bool sparks;
	};
	const Case cases[] = {
		{ "anything, seen", 0, 0, { { PT_DUST, 7 } }, true },
		{ "anything, nothing there", 0, 0, {}, false },
		{ "its element", PT_WATR, 0, { { PT_WATR, 3 } }, true },
		{ "another element first", PT_WATR, 0, { { PT_DUST, 2 }, { PT_WATR, 5 } }, false },
		{ "look past others", PT_WATR, 8, { { PT_DUST, 2 }, { PT_WATR, 5 } }, true },
		{ "inverted, water first", PT_WATR, 1, { { PT_WATR, 2 }, { PT_DUST, 5 } }, false },
		{ "inverted, dust first", PT_WATR, 1, { { PT_DUST, 2 } }, true },
		{ "inverted, looking past water", PT_WATR, 1 | 8, { { PT_WATR, 2 }, { PT_DUST, 5 } }, true },
		{ "an energy particle", PT_PHOT, 0, { { PT_PHOT, 4 } }, true },
		{ "energy particles ignored", PT_PHOT, 2, { { PT_PHOT, 4 } }, false },
	};
	// Without bit 8 the first particle met decides: DUST at 2 hides WATR at 5. With 1 and 8
	// together, the water at 2 is the one passed over and the dust at 5 gives the spark.
	for (const Case &c : cases)
	{
		sim->Clear();
		PutDetector(c.ctype, 0, 0, c.options);
		for (const Thing &t : c.line)
			Put(t.type, X + t.distance, Y);
		Update(detector);
		EXPECT_EQ(Sparked(), c.sparks) << c.what;
		// The update must leave the option bits as they were set.
		EXPECT_EQ(sim->parts[detector].tmp2, c.options);
	}
}

TEST_F(LinearDetector, GapAndRangeBoundWhatIsSeen)
{
	struct Case
	{
		int gap, range, distance;
		bool sparks;
	};
	// A gap of 3 and a range of 5 cover distances 4 to 8, so 3 and 9 are missed. Ranges of 0 and
	// -3 both run on to the field's edge. The INT_MAX cases check that adding gap and range does
	// not wrap round into a false sighting.
	const Case cases[] = { { 3, 5, 3, false }, { 3, 5, 4, true }, { 3, 5, 8, true }, { 3, 5, 9, false },
		{ 0, 0, 500, true }, { INT_MAX, INT_MAX, 4, false }, { 0, -3, 200, true }, { INT_MAX - 1, 0, 50, false } };
	for (const Case &c : cases)
	{
		sim->Clear();
		PutDetector(0, c.gap, c.range);
		if (X + c.distance < XRES)
			Put(PT_DUST, X + c.distance, Y);
		Update(detector);
		EXPECT_EQ(Sparked(), c.sparks) << c.gap << " " << c.range << " " << c.distance;
		// A negative range is also written back as no less than 0.
		EXPECT_GE(sim->parts[detector].tmp, 0);
	}
}

TEST_F(LinearDetector, LifeIsWatchedByItsType)
{
	for (const int rule : { 3, 4 })
	{
		sim->Clear();
		// The type sits in the low nine bits and the rule above them, so this watches for rule 3
		// and passes over a LIFE cell of rule 4.
		PutDetector(3 * 512 + PT_LIFE);
		const int cell = Put(PT_LIFE, X + 2, Y);
		sim->parts[cell].ctype = rule;
		Update(detector);
		EXPECT_EQ(Sparked(), rule == 3) << rule;
	}
}

TEST_F(LinearDetector, SparkOnlyConductorsAtRestOncePerFrame)
{
	// The dust is in view each time, so what prevents the spark here is the kind of neighbour.
	for (const int blocked : { PT_WATR, PT_INWR, PT_PTCT })
	{
		sim->Clear();
		const int d = Put(PT_LDTC, X, Y);
		const int n = Put(blocked, X - 1, Y);
		Put(PT_DUST, X + 2, Y);
		Update(d);
		EXPECT_EQ(sim->parts[n].type, blocked);
	}
	sim->Clear();
	PutDetector(0);
	sim->parts[metal].life = 2;
	Put(PT_DUST, X + 2, Y);
	Update(detector);
	EXPECT_FALSE(Sparked()) << "a conductor still cooling down is left alone";
	sim->parts[metal].life = 0;
	Update(detector);
	EXPECT_TRUE(Sparked());
	// A new spark has life 4 and remembers in ctype the conductor it replaced.
	EXPECT_EQ(sim->parts[metal].life, 4);
	EXPECT_EQ(sim->parts[metal].ctype, PT_METL);
}

TEST_F(LinearDetector, FiltersTakeTheWavelengthsSeenOppositeThem)
{
	struct Case
	{
		int options;
		int seen;
		int expected;
	};
	// 0x2A and 0x155 have no bit in common, so merging the two would show up as well as a failure
	// to copy.
	const int untouched = 0x2A;
	const Case cases[] = { { 0, PT_PHOT, 0x155 }, { 0, PT_BRAY, 0x155 }, { 0, PT_FILT, 0x155 },
		{ 4, PT_PHOT, untouched }, { 0, PT_DUST, untouched } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int d = Put(PT_LDTC, X, Y);
		int line[3];
		for (int k = 0; k < 3; ++k)
		{
			line[k] = Put(PT_FILT, X - 1 - k, Y);
			sim->parts[line[k]].ctype = untouched;
		}
		// The pixel at X - 4 stays empty; the run of filters ends there, and this one must keep
		// its value.
		const int beyondGap = Put(PT_FILT, X - 5, Y);
		sim->parts[beyondGap].ctype = untouched;
		sim->parts[d].tmp2 = c.options;
		const int seen = sim->CreateParticle(-3, X + 3, Y, c.seen, -1);
		// DUST is given the same ctype, which shows that the type seen decides whether filters
		// take it.
		sim->parts[seen].ctype = 0x155;
		Update(d);
		for (const int f : line)
			EXPECT_EQ(sim->parts[f].ctype, c.expected) << c.seen << " options " << c.options;
		EXPECT_EQ(sim->parts[beyondGap].ctype, untouched);
	}
	EXPECT_TRUE(Element_LDTC::IsPhotonCarrier(PT_PHOT));
	EXPECT_TRUE(Element_LDTC::IsPhotonCarrier(PT_FILT));
	EXPECT_TRUE(Element_LDTC::IsPhotonCarrier(PT_BRAY));
	EXPECT_FALSE(Element_LDTC::IsPhotonCarrier(PT_ELEC));
}

TEST_F(LinearDetector, LinesRunToTheFieldsEdgeAndStopThere)
{
	// Along the row to the far edge, and toward the near corner, where the line leaves the
	// field after five pixels.
	const int d = Put(PT_LDTC, 5, 5);
	const int towardFar = Put(PT_METL, 4, 5);
	// This one makes the detector look up and to the left, through (4, 4) to (0, 0), where there
	// is nothing to see.
	const int towardNear = Put(PT_METL, 6, 6);
	Put(PT_DUST, XRES - 1, 5);
	Update(d);
	EXPECT_EQ(sim->parts[towardFar].type, PT_SPRK);
	EXPECT_EQ(sim->parts[towardNear].type, PT_METL);
}

class LifeSensor : public ElementScene
{
protected:
	int sensor = -1;

	void PutSensor(float temp, int radius)
	{
		sensor = Put(PT_LSNS, X, Y);
		sim->parts[sensor].temp = temp;
		sim->parts[sensor].tmp2 = radius;
	}
};

TEST_F(LifeSensor, SeesALifeAboveItsCelsiusWithinItsSquareAndSparksAFrameLater)
{
	struct Case
	{
		int life;
		int radius;
		int dx, dy;
		bool seen;
	};
	// 300 K is 26.85 degrees Celsius, so a life of 27 is seen and 26 is not. The radius reaches
	// the square's corners, as (2, -2) shows. A radius of 100 is cut to 25, and a radius of 0 sees
	// nothing.
	const Case cases[] = {
		{ 27, 2, 1, 0, true }, { 26, 2, 1, 0, false }, { 27, 2, 2, -2, true }, { 27, 2, 3, 0, false },
		{ 27, 0, 1, 0, false }, { 27, 100, 25, 25, true }, { 27, 100, 26, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		PutSensor(300.0f, c.radius);
		const int metal = Put(PT_METL, X - 1, Y - 1);
		const int thing = Put(PT_DUST, X + c.dx, Y + c.dy);
		sim->parts[thing].life = c.life;
		Update(sensor);
		EXPECT_EQ(sim->parts[sensor].life, c.seen ? 1 : 0) << c.life << " at " << c.dx << "," << c.dy;
		EXPECT_EQ(sim->parts[metal].type, PT_METL) << "not in the frame it saw";
		EXPECT_LE(sim->parts[sensor].tmp2, 25);
		// With the thing gone, a spark in the next update can come only from the sighting stored
		// in the sensor's life.
		sim->RemoveParticle(thing);
		Update(sensor);
		EXPECT_EQ(sim->parts[metal].type, c.seen ? PT_SPRK : PT_METL);
		EXPECT_EQ(sim->parts[sensor].life, 0);
	}
}

TEST_F(LifeSensor, SeesEnergyParticlesAndSparksNothingBehindAnInsulatorHalfway)
{
	// 273.15 K is 0 degrees Celsius, so a life above 0 is enough. The photon sits on the very
	// corner of the square of radius 3.
	PutSensor(273.15f, 3);
	// Both conductors are two pixels away, within reach of a spark; they differ in the insulator
	// on the pixel between.
	const int shielded = Put(PT_METL, X + 2, Y);
	Put(PT_INSL, X + 1, Y);
	const int open = Put(PT_METL, X, Y + 2);
	const int photon = Put(PT_PHOT, X - 3, Y - 3);
	sim->parts[photon].life = 680;
	Update(sensor);
	ASSERT_EQ(sim->parts[sensor].life, 1);
	Update(sensor);
	EXPECT_EQ(sim->parts[open].type, PT_SPRK);
	EXPECT_EQ(sim->parts[shielded].type, PT_METL);
}
}
