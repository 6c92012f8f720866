// The evening-out of amounts between two liquid particles, as ACID and DEUT use it.
#include <climits>
#include <gtest/gtest.h>
#include "simulation/private/AmountSharing.h"

namespace
{
TEST(AmountSharing, TheLargerAmountGivesHalfTheDifferenceOrOneUnit)
{
	struct Case
	{
		int giver, taker, giverAfter, takerAfter;
	};
	const Case cases[] = {
		{ 75, 10, 43, 42 },
		{ 11, 10, 10, 11 },
		{ 10, 10, 10, 10 },
		{ 10, 11, 10, 11 }, // only the larger gives
		{ 10, -5, 3, 2 },
		{ 5, -4, 1, 0 }, // below 0 counts as 0 to decide, the difference is the real one
		{ 0, -5, 0, -5 }, // a negative amount counts as 0: nothing to give
		{ -3, -9, -3, -9 },
		{ INT_MAX, INT_MIN, 0, -1 }, // worked wide: no overflow
	};
	for (const Case &c : cases)
	{
		int giver = c.giver;
		int taker = c.taker;
		ShareHalfTheDifference(giver, taker);
		EXPECT_EQ(giver, c.giverAfter) << c.giver << " to " << c.taker;
		EXPECT_EQ(taker, c.takerAfter) << c.giver << " to " << c.taker;
	}
}
}
