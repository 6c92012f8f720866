// Wireless links, WireWorld wires and the temperature sensor, on tiny scenes.
#include <climits>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Tests three kinds of signal carrier by setting their fields and reading what the next update
// does to their neighbours. A wireless link takes its channel from its temperature and passes a
// spark on through a table shared by all links. WireWorld wires and the temperature sensor also
// work in two steps: they act on a state stored earlier. Most tests therefore call updates in a
// chosen order, with BeforeFrame between them where one frame has to end.
class Wireless : public ElementScene
{
};

TEST_F(Wireless, ChannelFollowsTemperatureWithinItsRange)
{
	struct Case
	{
		float temp;
		int channel;
	};
	// The channel is (temp - 73.15) / 100 + 1, cut to a whole number and kept within 0 to 1000. At
	// 295.15 K that is 3.22, so channel 3. Infinite-looking values and NaN must be caught before
	// the conversion to int.
	const Case cases[] = {
		{ 0.0f, 0 }, { 73.0f, 0 }, { 73.15f, 1 }, { 173.2f, 2 }, { 295.15f, 3 }, { 100000.0f, 1000 },
		{ 1e30f, 1000 }, { -1e30f, 0 }, { std::nanf(""), 0 },
	};
	for (const Case &c : cases)
	{
		const int wifi = Put(PT_WIFI, 100, 100);
		sim->parts[wifi].temp = c.temp;
		Update(wifi);
		EXPECT_EQ(sim->parts[wifi].tmp, c.channel) << c.temp;
		sim->RemoveParticle(wifi);
	}
}

TEST_F(Wireless, SparkReachesTheFarLinkOnTheNextFrameOnly)
{
	const int near = Put(PT_WIFI, 100, 100);
	const int far = Put(PT_WIFI, 400, 300);
	const int pscn = Put(PT_PSCN, 401, 300);
	const int nscn = Put(PT_NSCN, 399, 300);
	const int inwr = Put(PT_INWR, 400, 301);
	const int busy = Put(PT_PSCN, 400, 299);
	sim->parts[busy].life = 2;
	const int metl = Put(PT_METL, 401, 301); // other conductors are left to the sparks
	PutSpark(101, 100, PT_PSCN);

	// The sender is updated first on purpose: even then the receiver must not see the spark in the
	// same frame. Both links keep the temperature they were made with, so they share a channel.
	Update(near);
	Update(far);
	EXPECT_EQ(sim->parts[pscn].type, PT_PSCN) << "not in the frame the spark was seen";
	// Moves what was sent during the last frame into the state that receivers read.
	sim->BeforeFrame();
	Update(far);
	EXPECT_EQ(sim->parts[pscn].type, PT_SPRK);
	EXPECT_EQ(sim->parts[pscn].ctype, PT_PSCN);
	EXPECT_EQ(sim->parts[pscn].life, 4);
	EXPECT_EQ(sim->parts[nscn].type, PT_SPRK);
	EXPECT_EQ(sim->parts[inwr].type, PT_SPRK);
	EXPECT_EQ(sim->parts[busy].type, PT_PSCN);
	EXPECT_EQ(sim->parts[metl].type, PT_METL);

	// Without a fresh spark the channel is off again one frame later.
	for (const int n : { pscn, nscn, inwr })
		sim->RemoveParticle(n);
	// The conductors sparked above are removed and a fresh one is set on the freed pixel, so a
	// spark here could only come from a channel still switched on. The sender is not updated
	// again, so the second BeforeFrame turns it off.
	const int again = Put(PT_PSCN, 401, 300);
	sim->BeforeFrame();
	Update(far);
	EXPECT_EQ(sim->parts[again].type, PT_PSCN);
}

TEST_F(Wireless, OnlyLiveSparksNotFromNscnAreSent)
{
	struct Case
	{
		int carrier;
		int life;
		bool sent;
	};
	const Case cases[] = {
		{ PT_PSCN, 3, true },
		{ PT_METL, 4, true },
		{ PT_NSCN, 4, false },
		{ PT_PSCN, 2, false },
		{ PT_PSCN, 1, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// Both are reset by hand so that a spark sent in an earlier case cannot count in this one.
		// Index 3 is the channel of a link at its starting temperature, and column 1 holds what is
		// sent for the next frame.
		sim->wireless[3][1] = 0;
		sim->wirelessActivity = 0;
		const int wifi = Put(PT_WIFI, 100, 100);
		PutSpark(100, 101, c.carrier, c.life);
		Update(wifi);
		EXPECT_EQ(sim->wireless[3][1], c.sent ? 1 : 0) << c.carrier << " " << c.life;
		EXPECT_EQ(sim->wirelessActivity, c.sent ? 2 : 0);
	}
}

TEST_F(Wireless, LinkColourFollowsTheUnclampedChannel)
{
	// The colour of channel c: sines of c x 0.0628 and that plus 2 and 4.
	auto expected = [](int c, int shift) {
		// The sum is made in float and only then widened, as the rounding matters for huge
		// channels. At INT_MAX the product is about 134861973, where floats lie 16 apart, so
		// adding 2 or 4 changes nothing and all three colours come out equal.
		const float q = float(c) * 0.0628f;
		return int(std::sin(double(q + float(shift))) * 127.0 + 128.0);
	};
	struct Case
	{
		float temp;
		int channel;
	};
	// Unlike the channel used for sending, this one is not held to 1000: 200000 K gives 2000.
	const Case cases[] = { { 295.15f, 3 }, { 200000.0f, 2000 }, { 1e30f, INT_MAX }, { std::nanf(""), 0 } };
	for (const Case &c : cases)
	{
		ParticleRecord part = sim->parts[Put(PT_WIFI, 100, 100)];
		part.temp = c.temp;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, expected(c.channel, 0)) << c.temp;
		EXPECT_EQ(look.colG, expected(c.channel, 2)) << c.temp;
		EXPECT_EQ(look.colB, expected(c.channel, 4)) << c.temp;
		EXPECT_TRUE(look.pixelMode & EFFECT_DBGLINES);
		EXPECT_EQ(look.cacheable, 0);
	}
	// Checks the helper itself against a number worked out by hand: sin(0.1884) x 127 + 128 is
	// about 151.8, cut to 151.
	EXPECT_EQ(expected(3, 0), 151);
}

// A wire keeps its new state in ctype: 0 for plain wire, 1 for a head, 2 for a tail. The update
// works from tmp, the state of the frame before, in the cell and its neighbours, so the order in
// which cells are updated does not matter. Whole frames carry ctype over into tmp; tests that call
// the update directly set tmp themselves.
class WireWorld : public ElementScene
{
protected:
	// The x of each head on the row y from x0 to x1.
	std::vector<int> Heads(int y, int x0, int x1) const
	{
		std::vector<int> heads;
		for (int x = x0; x <= x1; ++x)
			if (At(*sim, x, y) == PT_WIRE && sim->parts[ID(sim->pmap[y][x])].ctype == 1)
				heads.push_back(x);
		return heads;
	}
};

// Without the tail behind it, the head would spread both ways. Comparing the whole list also
// proves that there is just one head: at 106 after the first frame and at 115 after the tenth.
TEST_F(WireWorld, HeadRunsAlongALineOneCellAFrame)
{
	for (int x = 100; x <= 120; ++x)
		Put(PT_WIRE, x, 100);
	sim->parts[ID(sim->pmap[100][105])].ctype = 1;
	sim->parts[ID(sim->pmap[100][104])].ctype = 2; // its tail, so that it runs right
	for (int frame = 1; frame <= 10; ++frame)
	{
		StepFrame(*sim);
		EXPECT_EQ(Heads(100, 100, 120), std::vector<int>{ 105 + frame }) << frame;
	}
	// Off the end of the line it is gone.
	StepFrames(*sim, 10);
	EXPECT_TRUE(Heads(100, 100, 120).empty());
}

TEST_F(WireWorld, CellRulesByNeighbours)
{
	struct Case
	{
		int tmp; // the cell's last state
		int headNeighbours;
		int spark; // 0, or the carrier of a life-3 spark beside it
		int ctype;
	};
	// A plain cell becomes a head beside one or two heads, but not beside three. A head turns into
	// a tail and a tail into plain wire, whatever is around them. A spark on PSCN overrides this
	// and makes a head from any state, while one on NSCN does nothing.
	const Case cases[] = {
		{ 0, 0, 0, 0 },
		{ 0, 1, 0, 1 },
		{ 0, 2, 0, 1 },
		{ 0, 3, 0, 0 },
		{ 1, 1, 0, 2 },
		{ 2, 1, 0, 0 },
		{ 1, 0, PT_PSCN, 1 },
		{ 2, 0, PT_PSCN, 1 },
		{ 0, 0, PT_NSCN, 0 },
	};
	// All three neighbours are in the column to the left, which keeps the pixel on the right free
	// for the spark.
	const int around[3][2] = { { -1, -1 }, { -1, 0 }, { -1, 1 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int cell = Put(PT_WIRE, 100, 100);
		sim->parts[cell].tmp = c.tmp;
		for (int k = 0; k < c.headNeighbours; ++k)
			sim->parts[Put(PT_WIRE, 100 + around[k][0], 100 + around[k][1])].tmp = 1;
		if (c.spark)
			PutSpark(101, 100, c.spark);
		Update(cell);
		EXPECT_EQ(sim->parts[cell].ctype, c.ctype) << c.tmp << " " << c.headNeighbours << " " << c.spark;
	}
}

TEST_F(WireWorld, HeadSparksTheNscnBesideIt)
{
	// Only a head passes current on; a tail must leave the NSCN alone. Sparks thus enter a wire
	// from PSCN and leave it through NSCN.
	for (const int tmp : { 1, 2 })
	{
		sim->Clear();
		const int cell = Put(PT_WIRE, 100, 100);
		sim->parts[cell].tmp = tmp;
		const int nscn = Put(PT_NSCN, 101, 100);
		Update(cell);
		EXPECT_EQ(sim->parts[nscn].type, tmp == 1 ? PT_SPRK : PT_NSCN);
	}
}

TEST_F(WireWorld, StatesDrawInTheirOwnColours)
{
	struct Case
	{
		int ctype, r, g, b;
	};
	// States other than 1 and 2, even negative ones, are drawn like plain wire.
	const Case cases[] = {
		{ 0, 255, 204, 0 }, { 1, 50, 100, 255 }, { 2, 255, 100, 50 }, { 3, 0xFF, 0xCC, 0x00 }, { -1, 0xFF, 0xCC, 0 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord part = sim->parts[Put(PT_WIRE, 100, 100)];
		part.ctype = c.ctype;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, c.r) << c.ctype;
		EXPECT_EQ(look.colG, c.g) << c.ctype;
		EXPECT_EQ(look.colB, c.b) << c.ctype;
		EXPECT_EQ(look.pixelMode, PMODE_FLAT);
	}
}

// The sensor reads its mode from tmp and its range from tmp2, and sets life to 1 when it has
// detected something. Mode 0 looks for hotter particles, mode 2 for colder ones, and mode 1 copies
// a temperature into FILT instead of detecting.
class TemperatureSensor : public ElementScene
{
};

TEST_F(TemperatureSensor, DetectsByModeAndRange)
{
	struct Case
	{
		const char *what;
		int mode;
		int range;
		int type; // found at (100 + dx, 100)
		int dx;
		float temp; // the sensor is at 300 K
		bool detects;
	};
	// Both comparisons are strict, so an equal temperature is not detected. Metal and other
	// sensors are passed over however hot they are, while photons count. A range of 40 is cut to
	// 25, and the lower value is written back to tmp2; a negative range finds nothing.
	const Case cases[] = {
		{ "hotter", 0, 2, PT_STNE, 2, 400.0f, true },
		{ "hotter out of range", 0, 2, PT_STNE, 3, 400.0f, false },
		{ "colder", 0, 2, PT_STNE, 2, 200.0f, false },
		{ "equal", 0, 2, PT_STNE, 2, 300.0f, false },
		{ "hot metal", 0, 2, PT_METL, 1, 400.0f, false },
		{ "hot sensor", 0, 2, PT_TSNS, 1, 400.0f, false },
		{ "hot photon", 0, 2, PT_PHOT, 1, 400.0f, true },
		{ "colder, mode 2", 2, 2, PT_STNE, 1, 200.0f, true },
		{ "hotter, mode 2", 2, 2, PT_STNE, 1, 400.0f, false },
		{ "cold metal, mode 2", 2, 2, PT_METL, 1, 200.0f, false },
		{ "other mode", 3, 2, PT_STNE, 1, 400.0f, false },
		{ "range capped at 25", 0, 40, PT_STNE, 25, 400.0f, true },
		{ "beyond the cap", 0, 40, PT_STNE, 26, 400.0f, false },
		{ "negative range", 0, -3, PT_STNE, 1, 400.0f, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int sensor = Put(PT_TSNS, 100, 100);
		ParticleRecord &s = sim->parts[sensor];
		s.tmp = c.mode;
		s.tmp2 = c.range;
		s.temp = 300.0f;
		sim->parts[Put(c.type, 100 + c.dx, 100)].temp = c.temp;
		Update(sensor);
		EXPECT_EQ(s.life, c.detects ? 1 : 0) << c.what;
		EXPECT_LE(s.tmp2, 25) << c.what;
	}
}

TEST_F(TemperatureSensor, SparksTheConductorsAroundOneUpdateLater)
{
	const int sensor = Put(PT_TSNS, 100, 100);
	sim->parts[sensor].temp = 300.0f;
	const int metl = Put(PT_METL, 102, 100);
	const int shielded = Put(PT_METL, 100, 102);
	Put(PT_INSL, 100, 101);
	const int water = Put(PT_WATR, 98, 100);
	sim->parts[Put(PT_STNE, 99, 99)].temp = 500.0f;
	// This update only stores the detection in life. The next one reads it and sparks the
	// conductors, which is why the metal is still plain in between.
	Update(sensor);
	EXPECT_EQ(sim->parts[metl].type, PT_METL);
	Update(sensor);
	EXPECT_EQ(sim->parts[metl].type, PT_SPRK);
	EXPECT_EQ(sim->parts[metl].ctype, PT_METL);
	EXPECT_EQ(sim->parts[metl].life, 4);
	// The insulator lies between the sensor and this metal, so the spark is blocked although the
	// distance is the same as for the other one.
	EXPECT_EQ(sim->parts[shielded].type, PT_METL);
	EXPECT_EQ(sim->parts[water].type, PT_WATR);
}

TEST_F(TemperatureSensor, WritesTheLastTemperatureSeenIntoFiltRows)
{
	const int sensor = Put(PT_TSNS, 100, 100);
	sim->parts[sensor].tmp = 1;
	sim->parts[sensor].tmp2 = 3;
	int row[3];
	for (int k = 0; k < 3; ++k)
		row[k] = Put(PT_FILT, 101 + k, 100);
	const int diagonal = Put(PT_FILT, 99, 99);
	const int apart = Put(PT_FILT, 98, 100); // not touching the sensor
	sim->parts[Put(PT_STNE, 97, 97)].temp = 1000.0f;
	// The value written is that of the particle scanned last, not of the hottest: 456.7 wins over
	// 1000 and is cut to 456. It is added to 0x10000000 and passed along the whole row of FILT
	// that starts beside the sensor.
	sim->parts[Put(PT_PHOT, 100, 103)].temp = 456.7f; // later in the scan
	Update(sensor);
	for (const int f : row)
		EXPECT_EQ(sim->parts[f].ctype, 0x10000000 + 456);
	EXPECT_EQ(sim->parts[diagonal].ctype, 0x10000000 + 456);
	EXPECT_NE(sim->parts[apart].ctype, 0x10000000 + 456);
	EXPECT_EQ(sim->parts[sensor].life, 0);

	// A temperature set past int by a script saturates instead of overflowing.
	sim->parts[Find(PT_PHOT)].temp = 1e30f;
	Update(sensor);
	// The temperature is held at INT_MAX and the sum made in unsigned, where it fits: 0x10000000 +
	// 0x7FFFFFFF is 0x8FFFFFFF, which is -1879048193 as an int.
	EXPECT_EQ(sim->parts[row[0]].ctype, int(0x10000000u + unsigned(INT_MAX)));
}
}
