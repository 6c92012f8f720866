// The installer in a child program copied into a temporary folder: it writes the new
// program over itself and starts it in its own place, and when it cannot, the folder
// is as before.
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include "client/ScratchDirectory.h"
#include "screens/update/Updater.h"
#include "support/ChildRun.h"
#include "support/FileText.h"

namespace
{
class ReplaceExecutableTest : public ScratchDirectoryTest
{
protected:
	std::string child, recorder;

	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		child = directory + "/program";
		recorder = directory + "/recorder";
		ASSERT_EQ(RunChild({ "cp", VELMORA_REPLACE_CHILD, child }).status, 0);
		ASSERT_EQ(RunChild({ "cp", VELMORA_RECORD_ARGUMENT, recorder }).status, 0);
	}

	std::string Text(const std::string &name) { return ReadFileText(directory + "/" + name); }
	bool Exists(const std::string &name) { return access((directory + "/" + name).c_str(), F_OK) == 0; }
};

TEST_F(ReplaceExecutableTest, TheProgramReplacesItselfAndStartsTheNewOneWithArgumentZeroAlone)
{
	ChildOutcome run = RunChild({ child, recorder });
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.output, "") << "the new program took the process's place";
	EXPECT_EQ(Text("started.txt"), "velmo-update 1\n");
	EXPECT_EQ(Text("program"), Text("recorder"));
	struct stat status;
	ASSERT_EQ(stat(child.c_str(), &status), 0);
	EXPECT_EQ(status.st_mode & 07777, 0755u);
	EXPECT_FALSE(Exists("program-update"));
}

TEST_F(ReplaceExecutableTest, ALinkPlantedAtTheTemporaryNameIsRemovedNotWrittenThrough)
{
	WriteFileText(directory + "/victim", "keep me");
	ASSERT_EQ(symlink((directory + "/victim").c_str(), (child + "-update").c_str()), 0);
	ChildOutcome run = RunChild({ child, recorder });
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(Text("started.txt"), "velmo-update 1\n");
	EXPECT_EQ(Text("victim"), "keep me");
	EXPECT_FALSE(Exists("program-update"));
}

TEST_F(ReplaceExecutableTest, ANewProgramThatCannotStartIsInPlaceAndTheCallReturnsZero)
{
	WriteFileText(directory + "/garbage", "not a program at all");
	ChildOutcome run = RunChild({ child, directory + "/garbage" });
	EXPECT_EQ(run.output, "returned 0\n");
	EXPECT_EQ(Text("program"), "not a program at all");
	EXPECT_FALSE(Exists("program-update"));
	EXPECT_FALSE(Exists("started.txt"));
}

TEST_F(ReplaceExecutableTest, NothingIsInstalledWithoutAPathOrWhereNothingCanBeWritten)
{
	const char bytes[] = "new";
	EXPECT_NE(Updater::ReplaceExecutableAt("", bytes, 3), 0);
	EXPECT_NE(Updater::ReplaceExecutableAt(directory + "/missing/program", bytes, 3), 0);
	EXPECT_FALSE(Exists("missing"));
	// A file system that takes no new file.
	EXPECT_NE(Updater::ReplaceExecutableAt("/proc/velmora-program", bytes, 3), 0);
	// The temporary name held by a folder that cannot be removed: the program stays.
	WriteFileText(directory + "/kept", "old");
	ASSERT_EQ(mkdir((directory + "/kept-update").c_str(), 0755), 0);
	WriteFileText(directory + "/kept-update/inside", "x");
	EXPECT_NE(Updater::ReplaceExecutableAt(directory + "/kept", bytes, 3), 0);
	EXPECT_EQ(Text("kept"), "old");
	EXPECT_EQ(Text("kept-update/inside"), "x");
}
}
