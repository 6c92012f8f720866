#pragma once
// Number conversions of the save format, written so that no input can overflow them:
// floating-point values are range-checked before they become integers.
#include <climits>
#include <cstdint>

// Truncation toward zero that saturates at the ends of the range; NaN gives 0.
inline int TruncateToInt(double value)
{
	if (!(value == value))
		return 0;
	if (value >= double(INT_MAX))
		return INT_MAX;
	if (value <= double(INT_MIN))
		return INT_MIN;
	return int(value);
}

inline int64_t TruncateToInt64(double value)
{
	if (!(value == value))
		return 0;
	if (value >= 9223372036854775807.0)
		return INT64_MAX;
	if (value <= -9223372036854775808.0)
		return INT64_MIN;
	return int64_t(value);
}

// A velocity as one byte centred on 127: clamp(int(v * scale + 127.5), 0, 255).
inline unsigned char VelocityToByte(float velocity, float scale)
{
	double biased = double(velocity) * scale + 127.5;
	if (!(biased >= 1))
		return 0;
	if (biased >= 255)
		return 255;
	return (unsigned char)int(biased);
}

inline float ByteToVelocity(unsigned char byte, float scale)
{
	return (int(byte) - 127) / scale;
}
