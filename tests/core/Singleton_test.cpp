/*
 * Starts eight threads that ask for the same singleton and checks that its constructor ran once
 * and that they all got one address. The count must be zero beforehand, so nothing may call Ref
 * earlier.
 */
#include <atomic>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "core/Singleton.h"

namespace
{
class Counted : public Singleton<Counted>
{
public:
	static inline std::atomic<int> made{ 0 };

private:
	friend class Singleton<Counted>;
	Counted()
	{
		++made;
	}
};

TEST(Singleton, MadeOnceOnFirstUseWhicheverThreadComesFirst)
{
	EXPECT_EQ(Counted::made, 0);
	std::vector<std::thread> threads;
	std::atomic<Counted *> seen[8] = {};
	for (int k = 0; k < 8; ++k)
		threads.emplace_back([&seen, k] { seen[k] = &Counted::Ref(); });
	for (auto &thread : threads)
		thread.join();
	EXPECT_EQ(Counted::made, 1);
	for (auto &pointer : seen)
		EXPECT_EQ(pointer.load(), &Counted::Ref());
}
}
