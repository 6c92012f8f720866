#pragma once
// xoroshiro128+: every chance of the simulation and the elements comes from here,
// so each draw is one cheap step with no allocation.
#include <array>
#include <cstdint>

class RandomGenerator
{
public:
	std::uint64_t s0;
	std::uint64_t s1;

	// Seeded with the current time in seconds and 614.
	RandomGenerator();

	void Reseed(std::uint32_t value)
	{
		s0 = value;
		s1 = value;
	}

	std::uint64_t Next64()
	{
		return Step();
	}

	unsigned int NextUInt()
	{
		return std::uint32_t(Step());
	}

	int NextInt31()
	{
		return int(Step() & 0x7FFFFFFF);
	}

	// Both bounds included. A reversed or full 32-bit range (whose size wraps to 0)
	// draws from the whole 32-bit range instead of dividing by zero.
	int InRange(int lo, int hi)
	{
		std::uint32_t size = std::uint32_t(hi) - std::uint32_t(lo) + 1;
		std::uint32_t low = std::uint32_t(Step());
		return int(std::uint32_t(lo) + (size ? low % size : low));
	}

	// Chance numerator in denominator. A negative numerator is false without a step;
	// a zero denominator is false after its step.
	bool Trial(int numerator, unsigned int denominator)
	{
		if (numerator < 0)
			return false;
		std::uint64_t result = Step();
		if (!denominator)
			return false;
		return result % denominator < std::uint64_t(numerator);
	}

	// From 0 to 1 with both ends possible: the float rounding of the top words reaches 1.
	float NextUnitFloat()
	{
		return float(std::uint32_t(Step())) * 0x1p-32f;
	}

private:
	std::uint64_t Step()
	{
		std::uint64_t a = s0;
		std::uint64_t b = s1;
		std::uint64_t result = a + b;
		b ^= a;
		s0 = Rotate(a, 55) ^ b ^ (b << 14);
		s1 = Rotate(b, 36);
		return result;
	}

	static std::uint64_t Rotate(std::uint64_t x, int k)
	{
		return (x << k) | (x >> (64 - k));
	}
};

// The simulation's and the elements' generator, made on first use. There is one per
// thread: simulations stepped on different threads (the game and a thumbnail, tests)
// never share one, and each thread's sequence is its own to seed. Inline, so that the
// particle loop reaches it without a call.
inline RandomGenerator &SharedRandom()
{
	thread_local RandomGenerator shared;
	return shared;
}

// The air grid's, the tools' and a few screens' generator; one per thread as well.
// Renderers draw from their own (RendererHooks::random). Reached through a function
// like the shared one: g++ 12 checks the address of an extern thread_local object
// against null with flags left over from its initialiser, so UBSan reported a null
// object where there was none.
inline RandomGenerator &GlobalRandom()
{
	thread_local RandomGenerator global;
	return global;
}

// The chance that an event of chance p happens at least once in trials tries.
float ProbabilityAtLeastOnce(int trials, float p);

// Draws how many of trials tries of chance p succeed, capped at maxCount,
// from a cumulative table of the binomial distribution. The table lives inside the
// sampler, so one can be made within a frame without touching the heap; a maxCount above
// MAX_COUNT is held to it.
class BinomialSampler
{
public:
	static constexpr unsigned int MAX_COUNT = 32;

	BinomialSampler(unsigned int trials, unsigned int maxCount, float p);

	unsigned int Sample(float u) const;

private:
	std::array<float, MAX_COUNT> cumulative;
	unsigned int maxCount;
};
