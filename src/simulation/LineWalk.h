#pragma once
// The line walk every drawing layer shares (particles, walls, decoration, tools): steps
// along the longer axis with a float error term of threshold 0.5. With the extra stamp,
// a step of the minor axis is stamped on its own as well, which makes the line
// four-connected; without it the line is eight-connected.
#include <cstdint>
#include <cstdlib>
#include <utility>

template<class Stamp>
void WalkLine(int x1, int y1, int x2, int y2, bool extraStamp, Stamp &&stamp)
{
	// 64-bit arithmetic: script coordinates may lie far outside the field.
	std::int64_t a1 = x1, b1 = y1, a2 = x2, b2 = y2;
	const bool steep = std::llabs(b2 - b1) > std::llabs(a2 - a1);
	if (steep)
	{
		std::swap(a1, b1);
		std::swap(a2, b2);
	}
	if (a1 > a2)
	{
		std::swap(a1, a2);
		std::swap(b1, b2);
	}
	const std::int64_t majorSpan = a2 - a1;
	const float de = majorSpan ? float(std::llabs(b2 - b1)) / float(majorSpan) : 0.0f;
	const std::int64_t step = b1 < b2 ? 1 : -1;
	float e = 0.0f;
	std::int64_t minor = b1;
	auto put = [&](std::int64_t major, std::int64_t minorNow) {
		if (steep)
			stamp(int(minorNow), int(major));
		else
			stamp(int(major), int(minorNow));
	};
	for (std::int64_t major = a1; major <= a2; ++major)
	{
		put(major, minor);
		e += de;
		if (e >= 0.5f)
		{
			minor += step;
			if (extraStamp && (step > 0 ? minor <= b2 : minor >= b2))
				put(major, minor);
			e -= 1.0f;
		}
	}
}
