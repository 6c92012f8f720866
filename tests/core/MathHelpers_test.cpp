/*
 * Pins down the small numeric helpers: sign, scaling to a byte, clamping, 2x2 matrix and vector
 * arithmetic, and masking of raw bytes. Much of it fixes the results at the edges, such as NaN, an
 * empty range or a zero-length mask. Exact comparison works for the matrices because their inputs
 * and results are exactly representable as floats.
 */
#include "core/MathHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(MathHelpers, SignScaleClamp)
{
	EXPECT_EQ(SignOf(-2.5f), -1);
	EXPECT_EQ(SignOf(0.001f), 1);
	EXPECT_EQ(SignOf(-0.0f), 0);
	EXPECT_EQ(SignOf(NaN), 0);

	struct Scale
	{
		float value, min, max;
		int byte;
	};
	// Results are truncated: 5 of 10 gives 127.5 and so 127, and 26.85 of 100 gives about 68.5 and
	// so 68. NaN and a range of zero width both give 0.
	const Scale scales[] = {
		{ 5, 0, 10, 127 }, { -1, 0, 10, 0 }, { 11, 0, 10, 255 }, { 10, 0, 10, 255 }, { 0, 0, 10, 0 },
		{ 300, 273.15f, 373.15f, 68 }, { NaN, 0, 10, 0 }, { 3, 3, 3, 0 },
	};
	for (const auto &s : scales)
		EXPECT_EQ(ScaleToByte(s.value, s.min, s.max), s.byte) << s.value << " " << s.min << " " << s.max;

	// NaN ends at the upper bound here, whereas ScaleToByte turns it into 0.
	EXPECT_EQ(ClampFloat(NaN, 0, 1), 1.0f);
	EXPECT_EQ(ClampFloat(-5, 0, 1), 0.0f);
	EXPECT_EQ(ClampFloat(0.5f, 0, 1), 0.5f);
	EXPECT_EQ(ClampFloat(100000, 0, 99999), 99999.0f);
}

TEST(MathHelpers, MatricesAndVectors)
{
	// A quarter turn, then a flip: the transforms stamps go through.
	Mat2 turn = MakeMat2(0, -1, 1, 0);
	Mat2 flip = MakeMat2(-1, 0, 0, 1);
	// The right-hand matrix acts first, so this turns and then flips. Swapping the arguments would
	// make b and c -1 instead of 1.
	Mat2 both = MultiplyMatrices(flip, turn);
	EXPECT_EQ(both.a, 0);
	EXPECT_EQ(both.b, 1);
	EXPECT_EQ(both.c, 1);
	EXPECT_EQ(both.d, 0);
	Mat2 product = MultiplyMatrices(MakeMat2(1, 2, 3, 4), MakeMat2(5, 6, 7, 8));
	EXPECT_EQ(product.a, 19);
	EXPECT_EQ(product.b, 22);
	EXPECT_EQ(product.c, 43);
	EXPECT_EQ(product.d, 50);
	Mat2 scaled = ScaleMatrix(MakeMat2(1, 2, 3, 4), 0.5f);
	EXPECT_EQ(scaled.d, 2);

	Vec2 v = MultiplyMatrixVector(turn, MakeVec2(3, 4));
	EXPECT_EQ(v.x, -4);
	EXPECT_EQ(v.y, 3);
	Vec2 sum = AddVectors(ScaleVector(MakeVec2(1, -2), 3), MakeVec2(0.5f, 0.5f));
	EXPECT_EQ(sum.x, 3.5f);
	EXPECT_EQ(sum.y, -5.5f);
	Vec2 difference = SubtractVectors(MakeVec2(1, 1), MakeVec2(4, -1));
	EXPECT_EQ(difference.x, -3);
	EXPECT_EQ(difference.y, 2);
}

TEST(MathHelpers, MaskBytesRepeatsTheMask)
{
	float values[3] = { 1.5f, -2.0f, 3.25f };
	unsigned char keepFirstClearRest[12] = { 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0 };
	// The mask works on the bytes of the floats: FF keeps a value's bits and 00 clears them to
	// 0.0.
	MaskBytes(reinterpret_cast<char *>(values), reinterpret_cast<const char *>(keepFirstClearRest), sizeof(values), 12);
	EXPECT_EQ(values[0], 1.5f);
	EXPECT_EQ(values[1], 0.0f);
	EXPECT_EQ(values[2], 0.0f);

	char data[6] = { 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F };
	const char mask[2] = { 0x0F, 0x70 };
	// The two mask bytes alternate over the six data bytes: 7F & 0F = 0F, 7F & 70 = 70.
	MaskBytes(data, mask, 6, 2);
	EXPECT_EQ(std::memcmp(data, "\x0F\x70\x0F\x70\x0F\x70", 6), 0);
	MaskBytes(data, mask, 6, 0);
	EXPECT_EQ(data[0], 0x0F);
}
