#pragma once
// Small numeric helpers: signs, clamping, byte scaling, the 2 x 2 transforms that
// rotate and flip saves, and byte masking of the gravity maps.
#include <cstddef>

struct Mat2
{
	float a, b, c, d;
};

struct Vec2
{
	float x, y;
};

// -1, 1, or 0 (for zero, negative zero and NaN).
int SignOf(float x);

// 0 below min, 255 above max, otherwise the position between them scaled to 0-255
// and truncated; a NaN (also from a zero-width range) gives 0.
int ScaleToByte(float value, float min, float max);

// min below min, otherwise the smaller of value and max; NaN gives max.
float ClampFloat(float value, float min, float max);

Mat2 MakeMat2(float a, float b, float c, float d);
Vec2 MakeVec2(float x, float y);
Mat2 MultiplyMatrices(Mat2 m, Mat2 n);
Vec2 MultiplyMatrixVector(Mat2 m, Vec2 v);
Mat2 ScaleMatrix(Mat2 m, float s);
Vec2 ScaleVector(Vec2 v, float s);
Vec2 AddVectors(Vec2 p, Vec2 q);
Vec2 SubtractVectors(Vec2 p, Vec2 q);

// data[i] &= mask[i % maskLength]; an empty mask leaves data unchanged.
void MaskBytes(char *data, const char *mask, std::size_t length, std::size_t maskLength);
