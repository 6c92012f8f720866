// The numbers sensors hand on through FILT, and the lines of filters they fill.
#include <climits>
#include <cmath>
#include <limits>
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/private/FiltLines.h"

namespace
{
TEST(FiltNumbers, TemperatureFormRoundTripsWholeKelvinsOnly)
{
	struct Case
	{
		float temp;
		int ctype;
		bool readable;
	};
	const Case cases[] = {
		{ 373.9f, 0x10000000 + 373, true },
		{ 0.0f, 0x10000000, true },
		{ 99999.0f, 0x10000000 + 99999, true },
		{ 100000.0f, 0x10000000 + 100000, false },
		{ -1.0f, 0x10000000 - 1, false },
		{ std::numeric_limits<float>::quiet_NaN(), 0x10000000, true },
		// A temperature past int saturates and wraps to a ctype that carries no number.
		{ 1e30f, int(0x10000000u + unsigned(INT_MAX)), false },
	};
	for (const Case &c : cases)
	{
		const int ctype = FiltTemperatureNumber(c.temp);
		EXPECT_EQ(ctype, c.ctype) << c.temp;
		float back = -5.0f;
		EXPECT_EQ(FiltTemperature(ctype, back), c.readable) << c.temp;
		if (c.readable)
		{
			EXPECT_EQ(back, float(ctype - 0x10000000)) << c.temp;
		}
	}
}

TEST(FiltNumbers, PressureFormRoundsHalvesAwayFromZeroAndReadsItsWindow)
{
	const struct
	{
		float pressure;
		int ctype;
	} writes[] = {
		{ -3.5f, 0x10000100 - 4 },
		{ 2.5f, 0x10000100 + 3 },
		{ 0.49999997f, 0x10000100 },
		{ -256.0f, 0x10000000 },
		{ 256.0f, 0x10000200 },
	};
	for (const auto &w : writes)
		EXPECT_EQ(FiltPressureNumber(w.pressure), w.ctype) << w.pressure;

	const struct
	{
		int ctype;
		bool readable;
		float pressure;
	} reads[] = {
		{ 0x10000100, true, 0.0f },
		{ 0x10000000, true, -256.0f },
		{ 0x10000200, true, 256.0f },
		{ 0x10000201, false, 0.0f },
		{ 0x0FFFFFFF, false, 0.0f },
		{ 0x3FFFFFFF, false, 0.0f },
	};
	for (const auto &r : reads)
	{
		float p = 99.0f;
		EXPECT_EQ(FiltPressure(r.ctype, p), r.readable) << std::hex << r.ctype;
		if (r.readable)
		{
			EXPECT_EQ(p, r.pressure);
		}
	}
}

class FiltLine : public ElementScene
{
};

TEST_F(FiltLine, RunsOutwardToTheFirstGapAndStopsAtTheFieldsEdge)
{
	// A row of three filters right of the sensor, a gap, and one more beyond it.
	int row[3];
	for (int k = 0; k < 3; ++k)
		row[k] = Put(PT_FILT, 101 + k, 100);
	const int beyond = Put(PT_FILT, 105, 100);
	const int behind = Put(PT_FILT, 99, 100);
	EXPECT_EQ(SetFiltLine(sim.get(), 100, 100, 1, 0, 0x10000123), 3);
	for (int f : row)
		EXPECT_EQ(sim->parts[f].ctype, 0x10000123);
	EXPECT_NE(sim->parts[beyond].ctype, 0x10000123);
	EXPECT_NE(sim->parts[behind].ctype, 0x10000123);

	// A diagonal of filters into the corner ends at the field's edge.
	for (int k = 0; k < 4; ++k)
		Put(PT_FILT, 3 - k, 3 - k);
	EXPECT_EQ(SetFiltLine(sim.get(), 4, 4, -1, -1, 7), 4);
	EXPECT_EQ(SetFiltLine(sim.get(), 100, 100, 0, 0, 7), 0);
	EXPECT_EQ(SetFiltLine(sim.get(), 100, 100, 0, 1, 7), 0) << "no filter below";
}
}
