// The filter: its own wavelength set, the 29 transforms of passing light, its look, and
// light meeting it in the field.
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Builds a filter record that belongs to no simulation. tmp selects the mode and ctype is the
// filter's own wavelength set.
ParticleRecord Filter(int mode, int ctype, float temp = 295.15f)
{
	ParticleRecord f{};
	f.type = PT_FILT;
	f.tmp = mode;
	f.ctype = ctype;
	f.temp = temp;
	return f;
}

TEST(FilterElement, OwnSetComesFromTheCtypeOrElseFromTheTemperature)
{
	struct Case
	{
		int ctype;
		float temp;
		int set;
	};
	// The set is a window of five bits that moves up with temperature: 313 gives 0x1F shifted by
	// 1, 2000 gives it shifted by 25. Only the low 30 bits decide whether a ctype counts:
	// 0xC0000000 has none of them and falls back to the temperature, while 0xC0000001 has one and
	// is then taken whole, top bits included.
	const Case cases[] = {
		{ 0, 295.15f, 0x1F },
		{ 0, 313.0f, 0x3E },
		{ 0, 2000.0f, 0x3E000000 },
		{ 0, 100.0f, 0x1F },
		{ 0, NAN, 0x1F },
		// Past int the step converts to 0x80000000, which clamps to the bluest set.
		{ 0, 1e30f, 0x1F },
		{ int(0xC0000000u), 295.15f, 0x1F },
		{ int(0xC0000001u), 295.15f, int(0xC0000001u) },
		{ 0x400, 2000.0f, 0x400 },
	};
	for (const Case &c : cases)
		EXPECT_EQ(Element_FILT::EffectiveWavelengths(Filter(0, c.ctype, c.temp)), c.set) << c.ctype << " " << c.temp;
}

// (int)d by the filter's rule: truncation, and 0x80000000 for NaN and values past int.
int ConvertByRule(double d)
{
	// The bounds are tested first because C++ leaves an out-of-range conversion undefined. The
	// lower bound is one below the smallest int, as -2147483648.5 still truncates to a value that
	// fits.
	if (std::isnan(d) || d >= 2147483648.0 || d <= -2147483649.0)
		return INT_MIN;
	return int(std::trunc(d));
}

int Low32(std::int64_t v)
{
	// Keeps the low 32 bits by going through unsigned types, so INT_MAX + 1 becomes INT_MIN as
	// wrapping arithmetic gives it.
	return int(std::uint32_t(std::uint64_t(v)));
}

// Each mode as its definition reads, in 64-bit arithmetic cut to 32 bits afterwards.
int ByDefinition(int mode, int own, int w, int step)
{
	// Widened so that sums, products and the quotient INT_MIN / -1 are exact before they are cut
	// back.
	const std::int64_t W = w;
	const std::int64_t O = own;
	// Isolates the lowest set bit: 0x3E gives 2. It is used as a divisor below, so own must not be
	// 0.
	const std::int64_t lowbit = O & -O;
	// The shift wraps at 32: a step of 33 shifts by 1, and 2493 shifts by 2493 - 77 x 32 = 29.
	const int shift = step % 32;
	const float fw = float(w);
	const float fo = float(own);
	switch (mode)
	{
	case 1: return w & own;
	case 2: return w | own;
	case 3: return w & ~own;
	// The mask drops what leaves the 30 wavelength bits: 0x20000000 shifted by 1 is 0x40000000 and
	// comes out as 0.
	case 4: return Low32((W * (std::int64_t(1) << shift)) & 0x3FFFFFFF);
	// Rounding down makes the division match a right shift that copies the sign: -4 gives -2,
	// masked to 0x3FFFFFFE.
	case 5: return Low32(std::int64_t(std::floor(double(W) / double(std::int64_t(1) << shift))) & 0x3FFFFFFF);
	case 6: return w;
	case 7: return w ^ own;
	case 8: return Low32(~W & 0x3FFFFFFF);
	case 10: return Low32((W * lowbit) & 0x3FFFFFFF);
	// Integer division truncates towards zero, unlike the shift in mode 5: -7 / 2 gives -3, masked
	// to 0x3FFFFFFD.
	case 11: return Low32((W / lowbit) & 0x3FFFFFFF);
	case 12: return Low32(W + O);
	case 13: return Low32(W - O);
	case 14: return Low32(W * O);
	case 15: return Low32(W / O);
	// 2 to the 10th gives 1024; 2 to the 40th does not fit and gives INT_MIN.
	case 16: return ConvertByRule(std::pow(double(own), double(w)));
	case 17: return ConvertByRule(std::log(double(w)) / std::log(double(own)));
	// Modes 18 to 26 and 28 keep the bits of the float, not its value: 1 + 62 is 63.0f and is
	// stored as 0x427C0000.
	case 18: return std::bit_cast<int>(fw + fo);
	case 19: return std::bit_cast<int>(fw - fo);
	case 20: return std::bit_cast<int>(fw * fo);
	case 21: return std::bit_cast<int>(fw / fo);
	case 22: return std::bit_cast<int>(std::exp(fw));
	// Worked out in double and narrowed once at the end, as in mode 24. Doing it in float could
	// change the last bits, and the results are compared bit for bit.
	case 23: return std::bit_cast<int>(float(std::log(double(fw)) / std::log(double(fo))));
	case 24: return std::bit_cast<int>(float(std::pow(double(fo), double(fw))));
	case 25: return std::bit_cast<int>(std::cos(fw));
	case 26: return std::bit_cast<int>(std::sin(fw));
	case 27: return ConvertByRule(std::sqrt(double(w)));
	case 28: return std::bit_cast<int>(std::sqrt(fw));
	// Mode 0 and modes outside the list give the filter's own set. Mode 9 would land here too, but
	// it draws random numbers and has its own test below.
	default: return own;
	}
}

TEST(FilterElement, EveryModeTransformsLightByItsDefinition)
{
	struct Case
	{
		int mode;
		int ctype; // the filter's own set
		int w;
		float temp = 295.15f;
		// Used by ByDefinition alone; the filter has to work it out from temp. The two must
		// therefore agree in each row of the shifting modes 4 and 5.
		int step = 1; // the shift step that temperature gives
	};
	// Each ctype here has at least one of its low 30 bits set. With none, the filter would take
	// its set from the temperature while ByDefinition still used the ctype.
	const Case cases[] = {
		{ 0, 0x3E, 0x3FFFFFFF },
		{ 29, 0x3E, 0x1 },
		{ -1, 0x3E, 0x1 },
		{ 1, 0x3E, 0x0F },
		{ 2, 0x3E, 0x100 },
		{ 3, 0x3E, 0x3FFFFFFF },
		{ 4, 0x1, 0x1 },
		{ 4, 0x1, 0x20000000 },
		{ 4, 0x1, 0x1, 1600.0f, 33 }, // shifts by 1
		{ 4, 0x1, int(0x80000001u), NAN }, // NaN temperature: step 1
		{ 4, 0x1, 0x3, 1e30f }, // a step past int is raised to 1
		{ 4, 0x1, 0x1, 99999.0f, 2493 },
		{ 5, 0x1, 0x2 },
		{ 5, 0x1, -4 }, // the sign spreads
		{ 5, 0x1, INT_MIN, 99999.0f, 2493 },
		{ 6, 0x3E, 0x12345 },
		{ 7, 0x3E, 0x3FFFFFFF },
		{ 8, 0x3E, 0x3FFFFFFF },
		{ 8, 0x3E, int(0xF0000000u) },
		{ 10, 0x3E, 0x1 },
		{ 10, 0x3E, 0x3FFFFFFF },
		{ 10, 0x20000000, 0x7FFFFFFF }, // wraps past 32 bits
		{ 10, int(0xC0000000u) | 0x20000000, -1 },
		{ 11, 0x3E, 0x3FFFFFFF },
		{ 11, 0x3E, -7 },
		{ 11, int(0x80000000u) | 0x1, INT_MIN },
		{ 12, 0x1, INT_MAX },
		{ 13, 0x1, INT_MIN },
		{ 14, 0x3FFFFFFF, 0x3FFFFFFF },
		{ 14, int(0xFFFFFFFFu), INT_MIN },
		{ 15, 0x1F, 0x3FFFFFFF },
		{ 15, 0x1F, -100 },
		{ 16, 0x2, 10 },
		{ 16, 0x2, 40 }, // past int
		{ 16, 0x1F, -1 },
		{ 17, 0x2, 8 },
		{ 17, 0x1, 8 }, // divided by log 1 = 0
		{ 17, 0x1, 1 }, // 0 / 0
		{ 17, 0x3E, -5 }, // log of a negative
		{ 18, 0x3E, 0x1 },
		{ 19, 0x3E, 0x1 },
		{ 20, 0x3E, 0x3FFFFFFF },
		{ 21, 0x3E, 0x1 },
		{ 22, 0x3E, 1 },
		{ 22, 0x3E, 1000 },
		{ 23, 0x2, 8 },
		{ 23, 0x1, 8 },
		{ 24, 0x2, 3 },
		{ 25, 0x3E, 3 },
		{ 26, 0x3E, 3 },
		{ 27, 0x3E, 1000000 },
		{ 27, 0x3E, -1 }, // NaN
		{ 28, 0x3E, 2 },
		{ 28, 0x3E, -1 },
	};
	for (const Case &c : cases)
	{
		const ParticleRecord f = Filter(c.mode, c.ctype, c.temp);
		// Results are compared as ints, so a NaN matches by its bits, where a float comparison
		// with NaN would fail.
		EXPECT_EQ(Element_FILT::TransformWavelengths(f, c.w), ByDefinition(c.mode, c.ctype, c.w, c.step))
			<< "mode " << c.mode << " own " << c.ctype << " w " << c.w;
	}
	// Values the definitions give by hand.
	EXPECT_EQ(Element_FILT::TransformWavelengths(Filter(15, 0x1F), 0x3FFFFFFF), 0x2108421);
	// log 1 is 0, so the quotient is infinite and converts to INT_MIN.
	EXPECT_EQ(Element_FILT::TransformWavelengths(Filter(17, 0x1), 8), INT_MIN);
	EXPECT_EQ(Element_FILT::TransformWavelengths(Filter(8, 0x3E), 0x3FFFFFFF), 0);
	EXPECT_EQ(Element_FILT::TransformWavelengths(Filter(4, 0x1), 0x20000000), 0);
	// The lowest bit of 0x3E is 2, and 1 x 2 = 2.
	EXPECT_EQ(Element_FILT::TransformWavelengths(Filter(10, 0x3E), 0x1), 0x2);
}

// The one quotient that does not fit: our filter gives the wrapped value, never a trap.
TEST(FilterElement, DividingTheSmallestIntByMinusOneWraps)
{
	const ParticleRecord allBits = Filter(15, -1);
	// Makes sure the divisor really is -1 before the quotients below are trusted to test that
	// case.
	ASSERT_EQ(Element_FILT::EffectiveWavelengths(allBits), -1);
	EXPECT_EQ(Element_FILT::TransformWavelengths(allBits, INT_MIN), INT_MIN);
	EXPECT_EQ(Element_FILT::TransformWavelengths(allBits, 5), -5);
}

TEST(FilterElement, ScatteringShiftsEachLowByteByItsOwnDraw)
{
	SeedGenerators();
	for (int w : { 0, 0x12345678, int(0xAB0000FFu), 0x00FF01FE })
	{
		for (int k = 0; k < 20; ++k)
		{
			// A copy of the generator as it stands before the call: drawing from it foretells the
			// numbers the filter is about to draw.
			RandomGenerator copy = SharedRandom();
			// The order of the draws matters: low byte first, then the second, then the third.
			const int d0 = copy.InRange(-2, 2);
			const int d1 = copy.InRange(-2, 2);
			const int d2 = copy.InRange(-2, 2);
			// The shifted bytes are joined with OR and not cut to 8 bits, so they can spill over:
			// 0xFF + 1 sets bit 8, and 0 - 1 sets every bit of the result. The top byte goes in
			// unchanged.
			const std::int64_t expected = (std::int64_t(w) & 0xFF000000) | std::int64_t((w & 0xFF) + d0) |
				std::int64_t(((w >> 8) & 0xFF) + d1) * 256 | std::int64_t(((w >> 16) & 0xFF) + d2) * 65536;
			EXPECT_EQ(Element_FILT::TransformWavelengths(Filter(9, 0x3E), w), Low32(expected)) << w;
			// An equal state after the call shows that the filter drew as often as the copy did.
			EXPECT_EQ(SharedRandom().s0, copy.s0) << "three draws, no more";
		}
	}
}

TEST(FilterElement, GraphicsColourTheFilterByItsOwnSet)
{
	auto sim = MakeSimulation();
	// All 30 wavelengths together give an even grey, 192 in each channel.
	ParticleRecord full = Filter(0, 0x3FFFFFFF);
	Look look = DrawParticle(*sim, full);
	EXPECT_EQ(look.colR, 192);
	EXPECT_EQ(look.colG, 192);
	EXPECT_EQ(look.colB, 192);
	EXPECT_EQ(look.colA, 127);
	EXPECT_EQ(look.pixelMode, PMODE_BLEND);
	EXPECT_EQ(look.cacheable, 0);

	ParticleRecord blue = Filter(0, 0x1);
	look = DrawParticle(*sim, blue);
	EXPECT_EQ(look.colB, 312) << "left for the renderer to clamp";
	EXPECT_EQ(look.colR, 0);
	EXPECT_EQ(look.colG, 0);

	struct Glow
	{
		int life;
		int alpha;
	};
	// From life 1 to 4 the alpha rises by 30 a step from 127, so 4 gives 127 + 120 = 247. Values
	// on either side of that range fall back to 127.
	for (const Glow g : { Glow{ 0, 127 }, Glow{ 1, 157 }, Glow{ 4, 247 }, Glow{ 5, 127 }, Glow{ -3, 127 } })
	{
		full.life = g.life;
		EXPECT_EQ(DrawParticle(*sim, full).colA, g.alpha) << g.life;
	}
}

// The tests above call the transform directly. These check that moving and creating particles in a
// real field apply it.
class FilterInTheField : public ElementScene
{
protected:
	// An AND filter with the set 0x3E.
	int PutFilter(int x, int y)
	{
		const int f = Put(PT_FILT, x, y);
		sim->parts[f].tmp = 1;
		sim->parts[f].ctype = 0x3E;
		return f;
	}
};

TEST_F(FilterInTheField, PhotonFlyingThroughTakesTheTransform)
{
	SeedGenerators();
	PutFilter(100, 100);
	// Starts three pixels left of the filter, so it is clear of it when its speed and colour are
	// set.
	const int photon = Put(PT_PHOT, 97, 100);
	ParticleRecord &p = sim->parts[photon];
	p.vx = 1.0f;
	p.vy = 0.0f;
	p.ctype = 0x3FFFFFFF;
	// At one pixel a frame it needs about three frames. The limit of six ends the test if the
	// photon is held up, and stopping at x = 100 keeps it near the filter.
	for (int k = 0; k < 6 && p.x < 100.0f; ++k)
		StepFrame(*sim);
	// p refers to a slot, so the type is checked first to be sure that the photon is still in it.
	ASSERT_EQ(p.type, PT_PHOT);
	EXPECT_GE(p.x, 100.0f);
	EXPECT_EQ(p.ctype, 0x3E);
}

TEST_F(FilterInTheField, PhotonMadeOnAFilterIsFilteredFromTheFullSet)
{
	PutFilter(100, 100);
	// Goes on the filter's own pixel, so the new photon's full set 0x3FFFFFFF is reduced to 0x3E
	// at once. The one placed in the open keeps the full set.
	const int photon = Put(PT_PHOT, 100, 100);
	EXPECT_EQ(sim->parts[photon].ctype, 0x3E);
	const int elsewhere = Put(PT_PHOT, 120, 100);
	EXPECT_EQ(sim->parts[elsewhere].ctype, 0x3FFFFFFF);
}

TEST_F(FilterInTheField, BizarreMatterPassingAFilterTakesTheTransform)
{
	PutFilter(100, 100);
	for (int type : { PT_BIZR, PT_BIZRG })
	{
		const int b = Put(type, 100, 99);
		sim->parts[b].ctype = 0x0F;
		// The filter does not block the way: the move succeeds, and the set changes on the way in,
		// 0x0F & 0x3E = 0x0E.
		EXPECT_EQ(sim->TryMove(b, 100, 99, 100, 100), 1);
		EXPECT_EQ(sim->parts[b].ctype, 0x0E) << type;
		// Clears the particle away so the second type can be put at the same start.
		sim->RemoveParticle(b);
	}
}
}
