#pragma once
// The few vector operations the engine's fast paths use, named for what they do, so
// that the rule code reads as the rule and not as lane masks. Each has a scalar form
// for a machine without SSE2; the answers are the same bit for bit.
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#define VELMORA_LANES_SSE2 1
#endif
#include <climits>

namespace lanes
{
// Asks for the cache line holding *at, for a read soon. The compiler's own prefetch is
// dropped as dead code where nothing else in its loop body uses the address, which is
// the case of every look-ahead: the instruction is written out where it can be.
inline void FetchEarly(const void *at)
{
#if defined(__x86_64__) || defined(__i386__)
	asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(at)));
#else
	__builtin_prefetch(at);
#endif
}

// (int)f, except that NaN and anything past int give INT_MIN, as the processor's
// truncating conversion does, instead of being undefined.
inline int TruncateOrMin(float f)
{
#if VELMORA_LANES_SSE2
	return _mm_cvtt_ss2si(_mm_set_ss(f));
#else
	return f > -2147483904.0f && f < 2147483648.0f ? int(f) : INT_MIN;
#endif
}

// One float held so that choosing between two of them needs no branch: conditions
// that follow the random mix of particles would be mispredicted (and the compiler
// turns a plain conditional into a branch).
#if VELMORA_LANES_SSE2
struct Float
{
	__m128 v; // lane 0
};
struct Choice
{
	__m128 v; // lane 0 all ones or all zeros
};
inline Float Load(const float *at)
{
	return { _mm_load_ss(at) };
}
inline void Store(float *at, Float f)
{
	_mm_store_ss(at, f.v);
}
inline Choice Less(Float a, Float b)
{
	return { _mm_cmplt_ss(a.v, b.v) };
}
inline Choice ChoiceOf(bool c)
{
	return { _mm_castsi128_ps(_mm_cvtsi32_si128(-int(c))) };
}
inline bool Chosen(Choice c)
{
	return _mm_movemask_ps(c.v) & 1;
}
// c ? a : b
inline Float Select(Choice c, Float a, Float b)
{
	return { _mm_or_ps(_mm_and_ps(c.v, a.v), _mm_andnot_ps(c.v, b.v)) };
}
#else
struct Float
{
	float v;
};
struct Choice
{
	unsigned v;
};
inline Float Load(const float *at)
{
	return { *at };
}
inline void Store(float *at, Float f)
{
	*at = f.v;
}
inline Choice Less(Float a, Float b)
{
	return { a.v < b.v ? ~0u : 0u };
}
inline Choice ChoiceOf(bool c)
{
	return { c ? ~0u : 0u };
}
inline bool Chosen(Choice c)
{
	return c.v != 0;
}
inline Float Select(Choice c, Float a, Float b)
{
	unsigned ua, ub;
	std::memcpy(&ua, &a.v, sizeof(ua));
	std::memcpy(&ub, &b.v, sizeof(ub));
	const unsigned r = (c.v & ua) | (~c.v & ub);
	Float f;
	std::memcpy(&f.v, &r, sizeof(r));
	return f;
}
#endif

// Bit k set where words[k] & mask equals value, for k < 8.
inline unsigned MatchEight(const unsigned *words, unsigned mask, unsigned value)
{
#if VELMORA_LANES_SSE2
	const __m128i m = _mm_set1_epi32(int(mask));
	const __m128i v = _mm_set1_epi32(int(value));
	const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(words));
	const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(words + 4));
	const __m128i sameLow = _mm_cmpeq_epi32(_mm_and_si128(low, m), v);
	const __m128i sameHigh = _mm_cmpeq_epi32(_mm_and_si128(high, m), v);
	return unsigned(_mm_movemask_ps(_mm_castsi128_ps(sameLow))) |
		unsigned(_mm_movemask_ps(_mm_castsi128_ps(sameHigh))) << 4;
#else
	unsigned bits = 0;
	for (unsigned k = 0; k < 8; ++k)
		bits |= unsigned((words[k] & mask) == value) << k;
	return bits;
#endif
}

// Of the eight words around the middle one of three rows (above[0..2], row[0] and
// row[2], below[0..2]), each taken & mask (mask below 0x8000): bit k of the low byte
// set where neighbour k is 0, bit k of the high byte where it equals value. The
// neighbours in the order above[0..2], row[0], below[0..2], row[2].
inline unsigned MatchNeighbours(const unsigned *above, const unsigned *row, const unsigned *below, unsigned mask,
	unsigned value)
{
#if VELMORA_LANES_SSE2
	// One 4-word load per row; the eight go into the 16-bit lanes of one register, and
	// each test is one comparison.
	const __m128i m = _mm_set1_epi32(int(mask));
	auto load = [&](const unsigned *words) {
		return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(words)), m);
	};
	const __m128i outer = _mm_packs_epi32(load(above), load(below));
	const __m128i level = load(row);
	// row[0] into every low lane, row[2] into every high lane.
	const __m128i sides =
		_mm_shufflehi_epi16(_mm_shufflelo_epi16(level, _MM_SHUFFLE(0, 0, 0, 0)), _MM_SHUFFLE(0, 0, 0, 0));
	const __m128i keepOuter = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
	const __m128i around = _mm_or_si128(_mm_and_si128(keepOuter, outer), _mm_andnot_si128(keepOuter, sides));
	const __m128i empty = _mm_cmpeq_epi16(around, _mm_setzero_si128());
	const __m128i same = _mm_cmpeq_epi16(around, _mm_set1_epi16(short(value)));
	return unsigned(_mm_movemask_epi8(_mm_packs_epi16(empty, same)));
#else
	const unsigned words[8] = { above[0], above[1], above[2], row[0], below[0], below[1], below[2], row[2] };
	unsigned bits = 0;
	for (unsigned k = 0; k < 8; ++k)
	{
		bits |= unsigned((words[k] & mask) == 0) << k;
		bits |= unsigned((words[k] & mask) == value) << (k + 8);
	}
	return bits;
#endif
}
}
