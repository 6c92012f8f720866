// Both ways of moving a save file refuse to replace what is at the new path.
#include <gtest/gtest.h>
#include "client/Client.h"
#include "client/ScratchDirectory.h"
#include "screens/filebrowser/MoveWithoutReplacing.h"

namespace
{
using MoveTest = ScratchDirectoryTest;

std::string Bytes(const char *path)
{
	const std::vector<char> bytes = Client::ReadFileBytes(path);
	return std::string(bytes.begin(), bytes.end());
}

void Write(const char *path, const std::string &bytes)
{
	ASSERT_EQ(Client::WriteBytesToFile(std::vector<char>(bytes.begin(), bytes.end()), path), 0);
}

TEST_F(MoveTest, EitherWayMovesToAFreeNameAndRefusesATakenOne)
{
	for (auto move : { &MoveWithoutReplacing, &MoveByNewLink })
	{
		Write("a.svf", "first");
		Write("b.svf", "second");
		EXPECT_EQ(move("a.svf", "b.svf"), MoveOutcome::TargetTaken);
		EXPECT_EQ(Bytes("a.svf"), "first");
		EXPECT_EQ(Bytes("b.svf"), "second");

		EXPECT_EQ(move("a.svf", "missing/c.svf"), MoveOutcome::Failed);
		EXPECT_EQ(Bytes("a.svf"), "first");

		EXPECT_EQ(move("a.svf", "c.svf"), MoveOutcome::Moved);
		EXPECT_FALSE(Client::AnythingAtPath("a.svf"));
		EXPECT_EQ(Bytes("c.svf"), "first");
		EXPECT_TRUE(SameFile("c.svf", "./c.svf"));
		EXPECT_FALSE(SameFile("c.svf", "b.svf"));
		std::remove("b.svf");
		std::remove("c.svf");
	}
}
}
