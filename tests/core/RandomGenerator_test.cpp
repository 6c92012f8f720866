/*
 * Checks the random generator draw by draw against a separate model of xoroshiro128+, then checks
 * the probability helpers built beside it. The generator's state is two 64-bit words replaced at
 * each step, so the tests set s0 and s1 directly, draw, and compare the value and often the state
 * left behind. The sampler tests use no generator: they pass the uniform number in themselves,
 * which lets them hit a threshold exactly.
 */
#include "core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace
{
// xoroshiro128+ as its authors published it (Blackman and Vigna, 2016: a = 55, b = 14, c = 36).
struct Reference
{
	std::uint64_t s[2];

	static std::uint64_t rotl(const std::uint64_t x, int k)
	{
		// k must lie from 1 to 63: with k = 0 the right shift would be by 64, which is undefined
		// for a 64-bit value.
		return (x << k) | (x >> (64 - k));
	}

	std::uint64_t next()
	{
		// The result is the sum of the old words, so it is taken before they are mixed. From (1,
		// 2) it is 3; s1 becomes 1 ^ 2 = 3, s0 becomes 2^55 ^ 3 ^ (3 << 14) = 0x8000000000C003,
		// and s1 ends as 3 << 36 = 0x3000000000.
		const std::uint64_t s0 = s[0];
		std::uint64_t s1 = s[1];
		const std::uint64_t result = s0 + s1;
		s1 ^= s0;
		s[0] = rotl(s0, 55) ^ s1 ^ (s1 << 14);
		s[1] = rotl(s1, 36);
		return result;
	}
};

RandomGenerator Seeded(std::uint64_t s0, std::uint64_t s1)
{
	RandomGenerator generator;
	generator.s0 = s0;
	generator.s1 = s1;
	return generator;
}

// The state that makes the next step's low word equal low (with s1 = 0, the result is s0).
RandomGenerator WithNextLowWord(std::uint32_t low)
{
	return Seeded(low, 0);
}
}

TEST(RandomGenerator, FirstStepFromOneAndTwo)
{
	RandomGenerator generator = Seeded(1, 2);
	EXPECT_EQ(generator.Next64(), 3u);
	EXPECT_EQ(generator.s0, 0x8000000000C003u);
	EXPECT_EQ(generator.s1, 0x3000000000u);
}

TEST(RandomGenerator, EveryDrawFollowsThePublishedSequence)
{
	const std::uint64_t seeds[][2] = { { 1, 2 }, { 0x0123456789ABCDEFu, 0xFEDCBA9876543210u }, { 1700000000, 614 } };
	for (const auto &seed : seeds)
	{
		Reference reference{ { seed[0], seed[1] } };
		RandomGenerator generator = Seeded(seed[0], seed[1]);
		for (int i = 0; i < 1000; ++i)
		{
			std::uint64_t expected = reference.next();
			// Rotating the kinds of draw on one generator shows that each takes exactly one step:
			// a kind that took none or two would part from the reference state compared below.
			switch (i % 6)
			{
			case 0:
				ASSERT_EQ(generator.Next64(), expected);
				break;
			case 1:
				ASSERT_EQ(generator.NextUInt(), std::uint32_t(expected));
				break;
			case 2:
				ASSERT_EQ(generator.NextInt31(), int(expected & 0x7FFFFFFF));
				break;
			case 3:
				// Seven values fit in -3 to 3, so a low word of 10 gives -3 + 10 % 7 = 0.
				ASSERT_EQ(generator.InRange(-3, 3), -3 + int(std::uint32_t(expected) % 7u));
				break;
			case 4:
				ASSERT_EQ(generator.Trial(3, 7), expected % 7 < 3);
				break;
			case 5:
				ASSERT_EQ(generator.NextUnitFloat(), float(std::uint32_t(expected)) * 0x1p-32f);
				break;
			}
			ASSERT_EQ(generator.s0, reference.s[0]);
			ASSERT_EQ(generator.s1, reference.s[1]);
		}
	}
}

TEST(RandomGenerator, SeedsWithTimeAnd614)
{
	// The clock may tick while the generator is made, so its seed is held between two readings
	// rather than compared with one.
	std::uint64_t before = std::uint64_t(std::time(nullptr));
	RandomGenerator generator;
	std::uint64_t after = std::uint64_t(std::time(nullptr));
	EXPECT_GE(generator.s0, before);
	EXPECT_LE(generator.s0, after);
	EXPECT_EQ(generator.s1, 614u);
	EXPECT_EQ(&SharedRandom(), &SharedRandom());
	generator.Reseed(0xFFFFFFFFu);
	EXPECT_EQ(generator.s0, 0xFFFFFFFFu);
	EXPECT_EQ(generator.s1, 0xFFFFFFFFu);
}

TEST(RandomGenerator, InRangeBounds)
{
	RandomGenerator generator = Seeded(12345, 678);
	bool seen[7] = {};
	for (int i = 0; i < 2000; ++i)
	{
		int v = generator.InRange(-3, 3);
		ASSERT_GE(v, -3);
		ASSERT_LE(v, 3);
		seen[v + 3] = true;
	}
	for (bool s : seen)
		EXPECT_TRUE(s);

	RandomGenerator single = Seeded(5, 6);
	EXPECT_EQ(single.InRange(5, 5), 5);
	// A range of one value still uses up a step, so the sequence does not depend on the bounds
	// asked for.
	EXPECT_NE(single.s0, 5u);

	// Ranges whose size wraps to zero draw from the whole 32-bit range instead of dividing by zero.
	RandomGenerator full = WithNextLowWord(5);
	// The size, INT32_MAX - INT32_MIN + 1, is 2^32, which is 0 in 32 bits; the low word 5 is then
	// the offset itself.
	EXPECT_EQ(full.InRange(INT32_MIN, INT32_MAX), INT32_MIN + 5);
	RandomGenerator reversed = WithNextLowWord(9);
	// The size 0 - 1 + 1 is 0 here as well, so the result is 1 + 9, outside both bounds.
	EXPECT_EQ(reversed.InRange(1, 0), 10);
}

TEST(RandomGenerator, TrialEdges)
{
	RandomGenerator generator = Seeded(99, 100);
	// A negative chance is refused before any draw, which leaves the state as it was.
	EXPECT_FALSE(generator.Trial(-1, 10));
	EXPECT_EQ(generator.s0, 99u);
	EXPECT_EQ(generator.s1, 100u);
	for (int i = 0; i < 200; ++i)
	{
		ASSERT_TRUE(generator.Trial(10, 10));
		ASSERT_TRUE(generator.Trial(11, 10));
		ASSERT_FALSE(generator.Trial(0, 10));
	}
	RandomGenerator zero = Seeded(1, 2);
	// A zero denominator also gives false, but only after a step: s1 has moved on from 2.
	EXPECT_FALSE(zero.Trial(1, 0));
	EXPECT_EQ(zero.s1, 0x3000000000u);
	// The full 64-bit result is reduced, not just its low word.
	RandomGenerator high = Seeded(std::uint64_t(1) << 32, 0);
	// 2^32 % 3 is 1, so the trial fails; the low word alone is 0 and would have passed.
	EXPECT_EQ(high.Trial(1, 3), ((std::uint64_t(1) << 32) % 3) < 1);
}

TEST(RandomGenerator, UnitFloatReachesBothEnds)
{
	struct Case
	{
		std::uint32_t low;
		float value;
	};
	// Floats just under 2^32 lie 256 apart. 0xFFFFFF80 is halfway between two of them and rounds
	// up to 2^32, giving 1, while 0xFFFFFF7F rounds down to 0xFFFFFF00.
	const Case cases[] = {
		{ 0, 0.0f }, { 0xFFFFFFFFu, 1.0f }, { 0xFFFFFF80u, 1.0f }, { 0xFFFFFF7Fu, 0x1.fffffep-1f }, { 0x80000000u, 0.5f },
	};
	for (const auto &c : cases)
	{
		RandomGenerator generator = WithNextLowWord(c.low);
		EXPECT_EQ(generator.NextUnitFloat(), c.value) << std::hex << c.low;
	}
}

TEST(Probability, AtLeastOnce)
{
	EXPECT_EQ(ProbabilityAtLeastOnce(0, 0.3f), 0.0f);
	// 1 - p is rounded to float first, so only float precision of p survives.
	EXPECT_NEAR(ProbabilityAtLeastOnce(1, 1.0f / 48), 1.0f / 48, 1e-7);
	EXPECT_EQ(ProbabilityAtLeastOnce(48, 1.0f / 48), float(1.0 - std::pow(double(1.0f - 1.0f / 48), 48.0)));
	EXPECT_NEAR(ProbabilityAtLeastOnce(48, 1.0f / 48), 0.636, 0.001);
}

TEST(BinomialSampler, ZeroChanceAlwaysSamplesZero)
{
	BinomialSampler sampler(50, 10, 0.0f);
	for (float u : { 0.0f, 0.3f, 0.999999f })
		EXPECT_EQ(sampler.Sample(u), 0u);
	// No cumulative chance exceeds 1, so a uniform number of exactly 1 falls through to the second
	// argument.
	EXPECT_EQ(sampler.Sample(1.0f), 10u);
}

TEST(BinomialSampler, FewTrialsNeverExceedTheirCountBelowTheTotal)
{
	BinomialSampler sampler(3, 10, 0.5f);
	// Cumulative 1/8, 1/2, 7/8, 1: exact in float.
	EXPECT_EQ(sampler.Sample(0.0f), 0u);
	EXPECT_EQ(sampler.Sample(0.124f), 0u);
	// A number equal to a step belongs to the next count: 0.125 is not below 1/8, so the sample is
	// 1.
	EXPECT_EQ(sampler.Sample(0.125f), 1u);
	EXPECT_EQ(sampler.Sample(0.5f), 2u);
	EXPECT_EQ(sampler.Sample(0.87f), 2u);
	EXPECT_EQ(sampler.Sample(0.875f), 3u);
	EXPECT_EQ(sampler.Sample(0.9999f), 3u);
	EXPECT_EQ(sampler.Sample(1.0f), 10u);
}

TEST(BinomialSampler, MatchesTheDistributionAndCapsHugeCounts)
{
	const unsigned n = 200;
	const float p = 1.0f / 280;
	BinomialSampler sampler(n, 10, p);
	double cumulative = 0;
	for (unsigned k = 0; k < 5; ++k)
	{
		// The binomial coefficient goes through logarithms of factorials, as 200! does not fit in
		// a double.
		double exact = std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0)) *
			std::pow(p, k) * std::pow(1.0 - p, n - k);
		cumulative += exact;
		// Just below and above each step of the cumulative table.
		EXPECT_EQ(sampler.Sample(float(cumulative * 0.9999)), k) << k;
		EXPECT_EQ(sampler.Sample(float(cumulative * 1.0001)), k + 1) << k;
	}
	BinomialSampler huge(1000000, 10, 0.01f);
	for (float u : { 0.0f, 0.5f, 1.0f })
		EXPECT_LE(huge.Sample(u), 10u);
	BinomialSampler empty(5, 0, 0.5f);
	EXPECT_EQ(empty.Sample(0.5f), 0u);
}
