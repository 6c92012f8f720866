/*
 * Checks the favourites list in memory and on its way through the preferences file. Reading goes
 * from the file through a Client into the list. Storing goes back in two stages, first into the
 * client's preferences and then to disk with SavePreferences. The file name is relative, so the
 * test works from a temporary directory, which it enters before any client is made.
 */
#include <cstdlib>
#include <fstream>
#include <json/json.h>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>
#include "client/Client.h"
#include "game/FavouriteTools.h"

namespace
{
TEST(FavouriteTools, AddRefusesDuplicatesAndRemoveDropsEveryCopy)
{
	FavouriteTools favourites;
	EXPECT_FALSE(favourites.HasAny());
	favourites.Add("DEFAULT_PT_DUST");
	favourites.Add("DEFAULT_WL_FAN");
	favourites.Add("DEFAULT_PT_DUST");
	EXPECT_EQ(favourites.List(), (std::vector<ByteString>{ "DEFAULT_PT_DUST", "DEFAULT_WL_FAN" }));
	EXPECT_TRUE(favourites.HasAny());
	EXPECT_TRUE(favourites.Contains("DEFAULT_WL_FAN"));
	EXPECT_FALSE(favourites.Contains("DEFAULT_WL_FA"));
	// The length of 15 takes in the closing zero byte after 14 letters, so the comparison must use
	// the full length and not stop at the zero.
	EXPECT_FALSE(favourites.Contains(ByteString("DEFAULT_WL_FAN\0", 15)));

	favourites.Remove("DEFAULT_PT_WATR");
	EXPECT_EQ(favourites.List().size(), 2u) << "removing what is not there changes nothing";
	favourites.Remove("DEFAULT_PT_DUST");
	EXPECT_EQ(favourites.List(), std::vector<ByteString>{ "DEFAULT_WL_FAN" });
	favourites.Remove("DEFAULT_WL_FAN");
	EXPECT_FALSE(favourites.HasAny());
}

TEST(FavouriteTools, ReadFromAndStoredUnderFavoritesThroughThePreferences)
{
	// mkdtemp overwrites the X letters in place, so this has to be a writable array.
	char pattern[] = "/tmp/velmora_favourites_XXXXXX";
	ASSERT_NE(mkdtemp(pattern), nullptr);
	const std::string directory = pattern;
	ASSERT_EQ(chdir(directory.c_str()), 0);

	// No preferences file, so no key: the list becomes empty.
	{
		const Client firstRun;
		FavouriteTools earlier;
		earlier.Add("DEFAULT_PT_DUST");
		earlier.ReadFromPrefs(firstRun);
		EXPECT_FALSE(earlier.HasAny());
	}

	std::ofstream("velmo.pref") << R"({"Favorites": ["DEFAULT_PT_WATR", "DEFAULT_PT_NO_SUCH", "DEFAULT_PT_WATR"]})";

	// The program's own list and client, made here for the first time.
	FavouriteTools &favourites = FavouriteTools::Instance();
	favourites.ReadFromPrefs();
	// Reading keeps duplicates and unknown names as they are, unlike Add, which refuses a repeat.
	EXPECT_EQ(favourites.List(),
		(std::vector<ByteString>{ "DEFAULT_PT_WATR", "DEFAULT_PT_NO_SUCH", "DEFAULT_PT_WATR" }));
	// Both copies of this name must go, or one would turn up in the stored array below.
	favourites.Remove("DEFAULT_PT_WATR");
	favourites.Add("DEFAULT_UI_WIND");
	favourites.StoreInPrefs();
	ASSERT_TRUE(Client::Instance().SavePreferences());

	Json::Value stored;
	std::ifstream("velmo.pref") >> stored;
	Json::Value expected(Json::arrayValue);
	expected.append("DEFAULT_PT_NO_SUCH");
	expected.append("DEFAULT_UI_WIND");
	EXPECT_EQ(stored["Favorites"], expected);

	// The process leaves the directory before it is deleted, so that it isn't left with a working
	// directory that no longer exists.
	ASSERT_EQ(chdir("/"), 0);
	std::system(("rm -rf " + directory).c_str());
}
}
