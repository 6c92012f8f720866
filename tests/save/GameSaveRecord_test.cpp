/*
 * Checks how a save holds its storage: Allocate gives the maps the asked size with zeroed cells,
 * FreeMaps releases maps and particles, and a CellMap copy owns cells of its own. After FreeMaps,
 * Allocate can be called again with another size.
 */
#include <gtest/gtest.h>

#include "save/GameSave.h"

TEST(GameSaveRecord, AllocateMakesClearedMapsOfTheSizeAndFreeMapsReleasesThem)
{
	GameSave save;
	save.particleCount = 17;
	save.Allocate(5, 3);
	EXPECT_EQ(save.widthCells, 5);
	EXPECT_EQ(save.heightCells, 3);
	EXPECT_EQ(save.particleCount, 0);
	ASSERT_TRUE(save.particles);
	save.particles[NUM_PARTS - 1].type = 1; // the whole array is there

	const CellMap<float> *floatMaps[] = { &save.fanVelocityX, &save.fanVelocityY, &save.pressMap, &save.vxMap, &save.vyMap, &save.ambientMap };
	for (const auto *map : floatMaps)
	{
		ASSERT_TRUE(*map);
		EXPECT_EQ(map->Width(), 5);
		EXPECT_EQ(map->Height(), 3);
		for (int y = 0; y < 3; ++y)
			for (int x = 0; x < 5; ++x)
				EXPECT_EQ((*map)[y][x], 0.0f);
	}
	for (int y = 0; y < 3; ++y)
		for (int x = 0; x < 5; ++x)
			EXPECT_EQ(save.wallMap[y][x], 0);

	// Rows are [y][x] and distinct.
	save.pressMap[2][4] = 7;
	save.pressMap[0][0] = 1;
	EXPECT_EQ(save.pressMap[2][4], 7);
	EXPECT_EQ(save.pressMap[1][4], 0);

	// A nonzero count set after Allocate, which resets it to 0, lets the checks below tell that
	// FreeMaps leaves it alone.
	save.particleCount = 9;
	save.FreeMaps();
	EXPECT_FALSE(save.particles);
	for (const auto *map : floatMaps)
		EXPECT_FALSE(*map);
	EXPECT_FALSE(save.wallMap);
	EXPECT_EQ(save.particleCount, 9);
	EXPECT_EQ(save.widthCells, 5);

	// In a 2 by 4 map [3][1] is the last cell, and row 3 did not exist in the earlier 5 by 3 map.
	save.Allocate(2, 4);
	EXPECT_EQ(save.pressMap[3][1], 0.0f);
	EXPECT_EQ(save.wallMap.Width(), 2);
}

TEST(GameSaveRecord, DefaultsAndCellMapCopiesAreDeep)
{
	GameSave save;
	EXPECT_EQ(save.pmapbits, 8);
	EXPECT_EQ(save.saveVersion, 0);
	EXPECT_TRUE(save.authors.isNull());
	EXPECT_FALSE(save.decoded);

	CellMap<float> map;
	map.Allocate(3, 2);
	map[1][2] = 4.5f;
	CellMap<float> copy = map;
	copy[1][2] = 1;
	EXPECT_EQ(map[1][2], 4.5f);
	EXPECT_EQ(copy.Width(), 3);
	CellMap<float> moved = std::move(copy);
	EXPECT_FALSE(copy);
	EXPECT_EQ(moved[1][2], 1);
}
