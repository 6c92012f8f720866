/*
 * Stateless arithmetic on plain values, with comparisons arranged so that NaN has a defined
 * result. Matrices are stored row by row, a and b above c and d, and multiply column vectors.
 */
#include "core/MathHelpers.h"

int SignOf(float x)
{
	if (x < 0)
		return -1;
	if (x > 0)
		return 1;
	return 0;
}

int ScaleToByte(float value, float min, float max)
{
	if (value < min)
		return 0;
	if (value > max)
		return 255;
	// For 5 between 0 and 10 this is 1275 / 10 = 127.5, returned as 127.
	float scaled = (value - min) * 255.0f / (max - min);
	// Converting a NaN to int is undefined and would hand callers an arbitrary index.
	if (!(scaled >= 0.0f))
		return 0;
	// A huge range can overflow the product to infinity, which must not reach the int conversion.
	if (scaled > 255.0f)
		return 255;
	return int(scaled);
}

float ClampFloat(float value, float min, float max)
{
	if (value < min)
		return min;
	return value < max ? value : max;
}

Mat2 MakeMat2(float a, float b, float c, float d)
{
	return Mat2{ a, b, c, d };
}

Vec2 MakeVec2(float x, float y)
{
	return Vec2{ x, y };
}

// Applied to a vector, the product acts as n first and then m, so the order of arguments matters.
Mat2 MultiplyMatrices(Mat2 m, Mat2 n)
{
	return Mat2{
		m.a * n.a + m.b * n.c,
		m.a * n.b + m.b * n.d,
		m.c * n.a + m.d * n.c,
		m.c * n.b + m.d * n.d,
	};
}

Vec2 MultiplyMatrixVector(Mat2 m, Vec2 v)
{
	return Vec2{ m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y };
}

Mat2 ScaleMatrix(Mat2 m, float s)
{
	return Mat2{ m.a * s, m.b * s, m.c * s, m.d * s };
}

Vec2 ScaleVector(Vec2 v, float s)
{
	return Vec2{ v.x * s, v.y * s };
}

Vec2 AddVectors(Vec2 p, Vec2 q)
{
	return Vec2{ p.x + q.x, p.y + q.y };
}

Vec2 SubtractVectors(Vec2 p, Vec2 q)
{
	return Vec2{ p.x - q.x, p.y - q.y };
}

void MaskBytes(char *data, const char *mask, std::size_t length, std::size_t maskLength)
{
	if (!maskLength)
		return;
	for (std::size_t i = 0; i < length; ++i)
		data[i] = char(data[i] & mask[i % maskLength]);
}
