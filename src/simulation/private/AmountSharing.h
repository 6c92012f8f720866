#pragma once
// Particles that stand for an amount (ACID's strength, in its `life`) even it out with
// one of their kind: the richer hands over half the difference, or its last unit when
// they differ by one. An amount below 0 counts as 0 in the comparison only.
#include <algorithm>

// own gives to other when other (counted as 0 when negative) holds less.
inline void ShareHalfTheDifference(int &own, int &other)
{
	if (std::max(other, 0) >= own)
		return;
	// Amounts set by a script may lie far apart: the difference is taken wide.
	const long long difference = (long long)own - other;
	const int moved = difference == 1 ? 1 : int(difference / 2);
	other += moved;
	own -= moved;
}
