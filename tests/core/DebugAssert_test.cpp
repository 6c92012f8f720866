// The invariant check as a debug build has it: a holding invariant passes silently, a
// broken one stops the program naming the condition and its place.
#undef NDEBUG
#include <gtest/gtest.h>
#include "core/DebugAssert.h"

namespace
{
TEST(DebugAssert, ABrokenInvariantStopsTheProgramWithItsPlace)
{
	static_assert(VELMORA_DEBUG_CHECKS);
	int checked = 0;
	VELMORA_ASSERT(++checked == 1);
	EXPECT_EQ(checked, 1) << "a debug build evaluates the condition once";
	EXPECT_DEATH(VELMORA_ASSERT(checked == 2), "DebugAssert_test.cpp:[0-9]+: invariant broken: checked == 2");
}
}
