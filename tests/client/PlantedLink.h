#pragma once
// A symbolic link planted where the program writes a file of its data folder, pointing
// at a file outside it (or at none, when dangling) that the write must leave alone.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include "support/FileText.h"

class PlantedLink
{
public:
	static constexpr const char *TargetText = "not the program's";

	// The target lies in "outside/" of the working directory, named by its full path.
	explicit PlantedLink(std::string path, bool dangling = false) : path(std::move(path)), dangling(dangling)
	{
		char cwd[PATH_MAX];
		EXPECT_NE(getcwd(cwd, sizeof cwd), nullptr);
		mkdir("outside", 0755);
		target = std::string(cwd) + "/outside/" + std::to_string(++count);
		if (!dangling)
			WriteFileText(target, TargetText, 0644);
		EXPECT_EQ(symlink(target.c_str(), this->path.c_str()), 0) << this->path;
	}

	// The link is gone, a plain file in its place, and the target is as it was.
	void ExpectReplaced() const
	{
		struct stat info{};
		ASSERT_EQ(lstat(path.c_str(), &info), 0) << path;
		EXPECT_TRUE(S_ISREG(info.st_mode)) << path << " is still a link";
		if (dangling)
			EXPECT_NE(access(target.c_str(), F_OK), 0) << "the dangling link's target was made";
		else
		{
			EXPECT_EQ(ReadFileText(target), TargetText);
			struct stat targetInfo{};
			ASSERT_EQ(stat(target.c_str(), &targetInfo), 0);
			EXPECT_EQ(targetInfo.st_mode & 0777, 0644u);
		}
	}

	std::string path;
	std::string target;

private:
	bool dangling;
	static inline int count = 0;
};
