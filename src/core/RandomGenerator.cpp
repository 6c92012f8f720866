#include "core/RandomGenerator.h"

#include <cmath>
#include <ctime>
#include <limits>

RandomGenerator::RandomGenerator() : s0(std::uint64_t(std::time(nullptr))), s1(614)
{
}

float ProbabilityAtLeastOnce(int trials, float p)
{
	float miss = 1.0f - p;
	return float(1.0 - std::pow(double(miss), double(trials)));
}

namespace
{
// C(n, k) exactly while it fits in 128 bits, which covers every value a float can hold.
float BinomialCoefficient(unsigned int n, unsigned int k)
{
	if (k > n)
		return 0.0f;
	unsigned __int128 c = 1;
	for (unsigned int i = 1; i <= k; ++i)
	{
		unsigned __int128 product;
		if (__builtin_mul_overflow(c, (unsigned __int128)(n - k + i), &product))
			return std::numeric_limits<float>::infinity();
		// Exact: the product of i consecutive integers is divisible by i!.
		c = product / i;
	}
	return float(c);
}
}

BinomialSampler::BinomialSampler(unsigned int trials, unsigned int count, float p) :
	cumulative{}, maxCount(count < MAX_COUNT ? count : MAX_COUNT)
{
	float a = std::pow(1.0f - p, float(trials));
	float ratio = p / (1.0f - p);
	for (unsigned int k = 0; k < maxCount; ++k)
	{
		cumulative[k] = BinomialCoefficient(trials, k) * a;
		a = a * ratio;
	}
	for (unsigned int k = 1; k < maxCount; ++k)
		cumulative[k] = cumulative[k - 1] + cumulative[k];
}

unsigned int BinomialSampler::Sample(float u) const
{
	if (maxCount == 0 || u < cumulative[0])
		return 0;
	for (unsigned int k = 0; k < maxCount; ++k)
		if (cumulative[k] > u)
			return k;
	return maxCount;
}
