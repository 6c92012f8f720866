#pragma once
// A C5 keeps a caught photon's velocity and offset each in one int: x * 255 in the low
// half and y * 255 in the high half, both signed.
#include <cstdint>

// A packed half is worth 1/255.
constexpr float PACKED_UNIT = 0.003921569f;

// (int)value with values outside int (and NaN) pinned, so odd particle data cannot
// make the conversion undefined.
inline int SaturatingInt(float value)
{
	if (!(value > -2147483520.0f))
		return value > 0.0f ? 2147483647 : (value == value ? -2147483647 - 1 : 0);
	if (!(value < 2147483520.0f))
		return 2147483647;
	return int(value);
}

inline int PackHalves(float a, float b)
{
	return int((unsigned(SaturatingInt(a * 255.0f)) & 0xFFFFu) | (unsigned(SaturatingInt(b * 16711680.0f)) & 0xFFFF0000u));
}

inline float LowHalf(int packed)
{
	return float(std::int16_t(std::uint16_t(unsigned(packed) & 0xFFFFu))) * PACKED_UNIT;
}

inline float HighHalf(int packed)
{
	return float(packed >> 16) * PACKED_UNIT;
}
