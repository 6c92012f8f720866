#pragma once
// One particle: 14 four-byte fields, in the order saves, snapshots and scripts rely on.
#include <vector>
#include <xmmintrin.h>
#include "records/FieldDescriptor.h"

constexpr int XRES = 612;
constexpr int YRES = 384;
constexpr int CELL = 4;
constexpr int XCELLS = XRES / CELL; // 153
constexpr int YCELLS = YRES / CELL; // 96
constexpr int NUM_PARTS = XRES * YRES; // 235008

constexpr int PMAPBITS = 9;
constexpr int PMAPMASK = (1 << PMAPBITS) - 1;
constexpr int PT_NUM = 1 << PMAPBITS; // 512 element slots

constexpr unsigned FLAG_STAGNANT = 0x1;
constexpr unsigned FLAG_SKIPMOVE = 0x2;
constexpr unsigned FLAG_WATEREQUAL = 0x4; // liquid levelling and plasma fusion
constexpr unsigned FLAG_MOVABLE = 0x8;
constexpr unsigned FLAG_PHOTDECO = 0x8;

struct ParticleRecord
{
	int type;
	int life;
	int ctype;
	float x;
	float y;
	float vx;
	float vy;
	float temp;
	float pavg0;
	float pavg1;
	unsigned flags;
	int tmp;
	int tmp2;
	unsigned dcolour;

	// The fields scripts and the property tool see, by name and number (a new list each call).
	static std::vector<FieldDescriptor> FieldList();
};
static_assert(sizeof(ParticleRecord) == 56);

// The rounded pixel of a particle, (int)(x + 0.5), (int)(y + 0.5), when it lies in
// [LOW_X, HIGH_X) x [LOW_Y, HIGH_Y), lows from 0, tested on the truncated coordinates:
// the truncating conversion gives INT_MIN for NaN and for anything past int, which no
// such range holds, and a coordinate in (-1, 0) truncates to pixel 0 as it rounds.
template<int LOW_X, int HIGH_X, int LOW_Y, int HIGH_Y>
inline bool RoundedPixelIn(const ParticleRecord &part, int &x, int &y)
{
	static_assert(LOW_X >= 0 && LOW_X < HIGH_X && LOW_Y >= 0 && LOW_Y < HIGH_Y);
	const int rx = _mm_cvtt_ss2si(_mm_set_ss(part.x + 0.5f));
	const int ry = _mm_cvtt_ss2si(_mm_set_ss(part.y + 0.5f));
	if (unsigned(rx) - unsigned(LOW_X) >= unsigned(HIGH_X - LOW_X) ||
		unsigned(ry) - unsigned(LOW_Y) >= unsigned(HIGH_Y - LOW_Y))
		return false;
	x = rx;
	y = ry;
	return true;
}

// Position-map words: (index << 9) | type, 0 for an empty pixel.
constexpr int ID(unsigned r) { return int(r >> PMAPBITS); }
constexpr int TYP(unsigned r) { return int(r & PMAPMASK); }
constexpr unsigned PMAP(int index, int type) { return (unsigned(index) << PMAPBITS) | unsigned(type); }
