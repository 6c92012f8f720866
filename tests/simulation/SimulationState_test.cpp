/*
 * Checks the bookkeeping around the particle array: how slots are handed out, chained while free
 * and taken back, and how the per-pixel maps and counts are made again from that array. The
 * fixture tests fill a world through Place, often write straight into its fields to reach a wanted
 * state, then call Clear or RebuildMaps and compare the arrays. RebuildMaps(true) also removes and
 * ages particles while the simulation runs. Wall, pressure and gravity mask rules use the same
 * fixture, and the last tests check tables that need no simulation.
 */
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"

namespace
{
class SimulationState : public ::testing::Test
{
protected:
	// Googletest builds a new fixture object for each test, so no world carries over, and
	// MakeSimulation reseeds the shared generator first, which keeps random choices repeatable.
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// Gives back the slot index of the new particle, or -1 when creation is refused. Repeated
	// calls on one pixel stack particles there, which the map tests rely on.
	int Place(int x, int y, int type)
	{
		return sim->CreateParticle(-3, x, y, type, -1);
	}

	// The free list from freeHead, stopping at the first slot above highestIndex.
	std::vector<int> FreeSlotsUpToHighest() const
	{
		std::vector<int> slots;
		// A free slot keeps the index of the next free slot in its life, and -1 ends the chain.
		// The size test makes the walk end even if a broken chain loops back on itself.
		for (int i = sim->freeHead; i >= 0 && i <= sim->highestIndex && slots.size() <= NUM_PARTS;
			 i = sim->parts[i].life)
			slots.push_back(i);
		return slots;
	}
};

TEST_F(SimulationState, ConstructionLeavesAnEmptyWorld)
{
	EXPECT_EQ(sim->freeHead, 0);
	// An empty world has 0 here, not -1, so highestIndex alone cannot tell it from a world with
	// one particle in slot 0.
	EXPECT_EQ(sim->highestIndex, 0);
	EXPECT_EQ(sim->parts[0].life, 1);
	EXPECT_EQ(sim->parts[NUM_PARTS - 2].life, NUM_PARTS - 1);
	EXPECT_EQ(sim->parts[NUM_PARTS - 1].life, -1);
	EXPECT_EQ(sim->golSpeed, 1);
	EXPECT_EQ(sim->golStepCounter, 0);
	EXPECT_TRUE(sim->recountTypes);
	EXPECT_EQ(sim->stickman1.spawnIndex, -1);
	EXPECT_EQ(sim->stickman2.spawnIndex, -1);
	EXPECT_EQ(sim->menuSections.size(), 18u);
	EXPECT_EQ(sim->golTypes.size(), 24u);
	EXPECT_EQ(sim->golRules[1][3], 3);
	EXPECT_EQ(sim->portalDx[3], 1);
	EXPECT_EQ(sim->portalDy[0], -1);
	EXPECT_FLOAT_EQ(sim->ambientHeatMap[10][10], 295.15f);
	EXPECT_FLOAT_EQ(sim->previousHeat[95][152], 295.15f);
	// This and the forceX and walls checks compare addresses, not values: the simulation and its
	// grids must share the same storage, so that a write through one is seen by the other.
	EXPECT_EQ(sim->pressure, sim->airGrid->pressure);
	EXPECT_EQ(sim->forceX, sim->gravityGrid->forceX.get());
	EXPECT_EQ(sim->gravityGrid->mask[50][50], 0xFFFFFFFFu);
	EXPECT_EQ(sim->airGrid->walls, sim->walls);
}

TEST_F(SimulationState, EdgeModeOneWallsTheBorderCells)
{
	sim->edgeMode = 1;
	// A changed edgeMode shows in the walls only after Clear, which draws the border.
	sim->Clear();
	int walled = 0;
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			bool border = x == 0 || y == 0 || x == XCELLS - 1 || y == YCELLS - 1;
			EXPECT_EQ(sim->walls[y][x], border ? WL_WALL : 0);
			walled += sim->walls[y][x] == WL_WALL;
		}
	// Two rows and two columns share four corners: 2 * (XCELLS + YCELLS) - 4 = 494. The number has
	// to follow any change of the grid size.
	EXPECT_EQ(walled, 494);

	sim->edgeMode = 2;
	sim->Clear();
	EXPECT_EQ(sim->walls[0][0], 0);
	EXPECT_EQ(sim->edgeMode, 2);
	// Mode 7 is not accepted, and Clear sets it back to 0.
	sim->edgeMode = 7;
	sim->Clear();
	EXPECT_EQ(sim->edgeMode, 0);
}

TEST_F(SimulationState, ClearEmptiesParticlesMapsAndFigures)
{
	Define(*sim, PT_DUST, "DUST", TYPE_PART);
	for (int k = 0; k < 20; ++k)
		Place(10 + k, 10, PT_DUST);
	sim->walls[3][3] = WL_WALL;
	sim->pressure[4][4] = 12.0f;
	sim->signs.emplace_back(String("x"), 1, 1, Sign::Middle);
	sim->fighterCount = 3;
	sim->fighters[2].present = 1;
	sim->stickman1.present = 1;
	sim->stickman1.spawnIndex = 4;
	sim->empFlash = 20;
	sim->gravityGrid->mask[5][5] = 0;
	sim->Clear();
	EXPECT_EQ(sim->freeHead, 0);
	EXPECT_EQ(sim->highestIndex, 0);
	EXPECT_EQ(sim->parts[5].type, 0);
	// The slot held a particle, so a link to 6 shows that Clear chained the whole array again.
	EXPECT_EQ(sim->parts[5].life, 6);
	EXPECT_EQ(sim->pmap[10][12], 0u);
	EXPECT_EQ(sim->typeCounts[PT_DUST], 0);
	EXPECT_EQ(sim->walls[3][3], 0);
	EXPECT_EQ(sim->pressure[4][4], 0.0f);
	EXPECT_TRUE(sim->signs.empty());
	EXPECT_EQ(sim->fighterCount, 0);
	EXPECT_EQ(sim->fighters[2].present, 0);
	EXPECT_EQ(sim->stickman1.present, 0);
	EXPECT_EQ(sim->stickman1.spawnIndex, -1);
	EXPECT_EQ(sim->empFlash, 0);
	EXPECT_EQ(sim->gravityGrid->mask[5][5], 0xFFFFFFFFu);
	EXPECT_EQ(Place(1, 1, PT_DUST), 0);
	EXPECT_EQ(Place(2, 1, PT_DUST), 1);
}

TEST_F(SimulationState, RebuildOfAnEmptyFieldKeepsTheStart)
{
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->highestIndex, 0);
	EXPECT_EQ(sim->freeHead, 0);
	EXPECT_EQ(sim->liveCount, 0);
	EXPECT_EQ(sim->parts[0].life, 1);
}

TEST_F(SimulationState, RebuildListsTheFreeSlotsInIndexOrder)
{
	Define(*sim, PT_DUST, "DUST", TYPE_PART);
	for (int k = 0; k < 10; ++k)
		Place(k, 0, PT_DUST);
	// Removed out of order on purpose, so that only a sorted rebuild can give 2, 5, 7 below.
	for (int k : { 7, 2, 5, 9 })
		sim->RemoveParticle(k);
	sim->parts[3].x = -50.0f; // outside the field: still live
	sim->RebuildMaps(false);
	// Slot 9 is free, so the highest live slot is 8. The live ones are 0, 1, 3, 4, 6 and 8, which
	// makes six, with slot 3 counted although it is off the field.
	EXPECT_EQ(sim->highestIndex, 8);
	EXPECT_EQ(sim->liveCount, 6);
	EXPECT_EQ(FreeSlotsUpToHighest(), (std::vector<int> { 2, 5, 7 }));
	// The chain goes on past highestIndex: 7 leads to 9, and 9 to the never used slot 10.
	EXPECT_EQ(sim->parts[7].life, 9);
	EXPECT_EQ(sim->parts[9].life, 10);
	EXPECT_EQ(sim->pmap[0][4], PMAP(4, PT_DUST));
	EXPECT_EQ(sim->pmap[0][7], 0u);
	EXPECT_EQ(sim->pixelCounts[0][4], 1);
	EXPECT_EQ(sim->CreateParticle(-3, 20, 20, PT_DUST, -1), 2);
}

TEST_F(SimulationState, RebuildLetsNeitherInvisNorFiltHideAParticle)
{
	Define(*sim, PT_DUST, "DUST", TYPE_PART);
	Define(*sim, PT_INVIS, "INVS", TYPE_SOLID);
	Define(*sim, PT_FILT, "FILT", TYPE_SOLID);
	Define(*sim, PT_PHOT, "PHOT", TYPE_ENERGY);
	// Per pixel, in index order: the pixel shows the last particle unless that one is
	// INVIS or FILT over another.
	int dust = Place(5, 5, PT_DUST);
	Place(5, 5, PT_INVIS);
	int dust2 = Place(6, 5, PT_DUST);
	Place(6, 5, PT_FILT);
	Place(7, 5, PT_DUST);
	int dust4 = Place(7, 5, PT_DUST);
	Place(8, 5, PT_FILT);
	int dust5 = Place(8, 5, PT_DUST);
	int phot = Place(8, 5, PT_PHOT);
	int filtAlone = Place(9, 5, PT_FILT);
	sim->RebuildMaps(false);
	EXPECT_EQ(sim->pmap[5][5], PMAP(dust, PT_DUST));
	EXPECT_EQ(sim->pmap[5][6], PMAP(dust2, PT_DUST));
	EXPECT_EQ(sim->pmap[5][7], PMAP(dust4, PT_DUST));
	EXPECT_EQ(sim->pmap[5][8], PMAP(dust5, PT_DUST));
	// The energy particle goes into its own map and leaves the dust visible in pmap, yet
	// pixelCounts below counts it with the other two.
	EXPECT_EQ(sim->photons[5][8], PMAP(phot, PT_PHOT));
	EXPECT_EQ(sim->pmap[5][9], PMAP(filtAlone, PT_FILT));
	EXPECT_EQ(sim->pixelCounts[5][8], 3);
}

TEST_F(SimulationState, RunningRebuildRemovesDisabledParticlesAndAgesLives)
{
	Define(*sim, PT_DUST, "DUST", TYPE_PART);
	Define(*sim, PT_SPRK, "SPRK", TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL);
	Define(*sim, PT_FIRE, "FIRE", TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC);
	int dust = Place(1, 1, PT_DUST);
	int spark = Place(20, 20, PT_SPRK); // SPRK made in place: no conductor needed
	ASSERT_EQ(spark, -1);
	// Creating SPRK on the empty pixel gave -1, so a DUST is placed and its type and life are
	// overwritten.
	spark = Place(20, 20, PT_DUST);
	sim->parts[spark].type = PT_SPRK;
	sim->parts[spark].life = 1;
	int stasis = Place(40, 40, PT_DUST);
	sim->parts[stasis].type = PT_SPRK;
	sim->parts[stasis].life = 1;
	// Walls are stored per cell of CELL pixels, and this cell holds pixel (40, 40), where the
	// stasis particle stands.
	sim->walls[10][10] = WL_STASIS;
	int fire = Place(60, 60, PT_FIRE);
	sim->parts[fire].life = 5;

	sim->paused = 1;
	sim->elements[PT_DUST].Enabled = 0;
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->parts[dust].type, PT_DUST) << "paused: nothing is removed";
	EXPECT_EQ(sim->parts[spark].life, 1);

	sim->paused = 0;
	// Now the disabled dust goes, the spark's life runs from 1 to 0 and kills it, and the fire
	// ages from 5 to 4, while the stasis wall holds its particle unchanged.
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->parts[dust].type, 0);
	EXPECT_EQ(sim->parts[spark].type, 0);
	EXPECT_EQ(sim->parts[stasis].type, PT_SPRK);
	EXPECT_EQ(sim->parts[stasis].life, 1);
	EXPECT_EQ(sim->parts[fire].life, 4);
	EXPECT_EQ(sim->pmap[1][1], 0u);
	EXPECT_FALSE(sim->recountTypes);
	EXPECT_EQ(sim->typeCounts[PT_FIRE], 1);
	EXPECT_EQ(sim->typeCounts[PT_SPRK], 1);
	EXPECT_EQ(sim->typeCounts[PT_DUST], 0);
	// The removed slots join the free list in index order.
	EXPECT_EQ(sim->freeHead, dust);
	EXPECT_EQ(sim->parts[dust].life, spark);

	sim->electricWalls[10][10] = 8; // powered: the stasis lets go
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->parts[stasis].type, 0);

	sim->parts[fire].life = 1;
	sim->framesToRender = 1;
	sim->paused = 1;
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->parts[fire].type, 0) << "a pending single step runs the ageing";
}

TEST_F(SimulationState, TypesOutsideTheTableEnterNoMapAndAreRemoved)
{
	Define(*sim, PT_DUST, "DUST", TYPE_PART);
	int a = Place(3, 3, PT_DUST);
	int b = Place(4, 3, PT_DUST);
	sim->parts[a].type = 600;
	sim->parts[b].type = -7;
	sim->RebuildMaps(false);
	EXPECT_EQ(sim->pmap[3][3], 0u);
	EXPECT_EQ(sim->pmap[3][4], 0u);
	EXPECT_EQ(sim->liveCount, 2);
	EXPECT_EQ(sim->TestMove(PT_DUST, 3, 3, nullptr, -1), 1) << "nothing stands in the map there";
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->parts[a].type, 0);
	EXPECT_EQ(sim->parts[b].type, 0);
	// The rebuild that removes them still counts them as live; the count drops to 0 only with the
	// next one.
	EXPECT_EQ(sim->liveCount, 2);
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->liveCount, 0);
}

TEST_F(SimulationState, AddPressureGoesToThePendingEntryUnderAWall)
{
	sim->AddPressure(7, 10, 20, 1.5f);
	EXPECT_FLOAT_EQ(sim->pressure[20][10], 1.5f);
	sim->walls[20][10] = WL_WALL;
	sim->AddPressure(7, 10, 20, 2.0f);
	EXPECT_FLOAT_EQ(sim->pressure[20][10], 1.5f);
	EXPECT_FLOAT_EQ(sim->pendingPressure[7], 2.0f);
	sim->AddPressure(7, XCELLS, 0, 1.0f);
	// The cell is still walled, so this tries the pending path with an index one past the last
	// slot.
	sim->AddPressure(NUM_PARTS, 10, 20, 1.0f);
	EXPECT_FLOAT_EQ(sim->pendingPressure[7], 2.0f);
}

TEST_F(SimulationState, GravityMaskShutsOutClosedGravityWallBoxes)
{
	for (int x = 10; x <= 20; ++x)
		sim->walls[10][x] = sim->walls[20][x] = WL_GRVTY;
	for (int y = 10; y <= 20; ++y)
		sim->walls[y][10] = sim->walls[y][20] = WL_GRVTY;
	// An open cup touching the top border.
	for (int y = 0; y <= 5; ++y)
		sim->walls[y][40] = sim->walls[y][44] = WL_GRVTY;
	for (int x = 40; x <= 44; ++x)
		sim->walls[5][x] = WL_GRVTY;
	sim->gravityGrid->RebuildMask();
	const auto &mask = sim->gravityGrid->mask;
	// Cells that the border cannot reach without crossing a gravity wall are 0, and so is the wall
	// itself. The cup's inside stays open because its top row lies on the border.
	EXPECT_EQ(mask[15][15], 0u);
	EXPECT_EQ(mask[10][15], 0u);
	EXPECT_EQ(mask[2][42], 0xFFFFFFFFu);
	EXPECT_EQ(mask[50][100], 0xFFFFFFFFu);
	EXPECT_EQ(mask[9][15], 0xFFFFFFFFu);
}

TEST(SimulationTables, MenuSectionsInSectionOrder)
{
	std::vector<MenuSectionInfo> sections = CreateMenuSectionList();
	ASSERT_EQ(sections.size(), 18u);
	EXPECT_EQ(sections[SC_WALL].icon, 0xE041);
	EXPECT_EQ(sections[SC_SENSOR].name, String("Sensors"));
	EXPECT_EQ(sections[SC_LIFE].name, String("Game Of Life"));
	EXPECT_EQ(sections[14].name, String("Favorites"));
	EXPECT_EQ(sections[SC_DECO].icon, 0xE064);
	EXPECT_EQ(sections[16].name, String("Tessick"));
	EXPECT_EQ(sections[17].name, String("Tessick!"));
	// The last two sections, 16 and 17, exist but are hidden.
	for (int s = 0; s < 18; ++s)
		EXPECT_EQ(sections[s].visible, s < 16 ? 1 : 0);
}

TEST(SimulationTables, ParticleFieldsInScriptOrder)
{
	std::vector<FieldDescriptor> fields = ParticleRecord::FieldList();
	const char *names[] = { "type", "life", "ctype", "x", "y", "vx", "vy", "temp", "flags", "tmp", "tmp2",
		"dcolour", "pavg0", "pavg1" };
	const int kinds[] = { 0, 0, 0, 4, 4, 4, 4, 4, 3, 2, 2, 3, 4, 4 };
	ASSERT_EQ(fields.size(), 14u);
	ParticleRecord part{};
	part.pavg0 = 1.25f;
	part.pavg1 = 2.5f;
	part.tmp2 = -9;
	part.dcolour = 0xFF102030;
	for (std::size_t k = 0; k < fields.size(); ++k)
	{
		EXPECT_EQ(fields[k].name, names[k]);
		EXPECT_EQ(fields[k].kind, kinds[k]);
	}
	// Reading through the descriptors proves that their offsets match the record, not just their
	// names. Indexes 10 to 13 are tmp2, dcolour, pavg0 and pavg1.
	EXPECT_EQ(*FieldAddress<float>(part, fields[12]), 1.25f);
	EXPECT_EQ(*FieldAddress<float>(part, fields[13]), 2.5f);
	EXPECT_EQ(*FieldAddress<int>(part, fields[10]), -9);
	EXPECT_EQ(*FieldAddress<unsigned>(part, fields[11]), 0xFF102030u);
}

TEST(SimulationTables, GolRuleRowsFollowTheRules)
{
	// Entries 0 to 8 stand for the number of neighbours: 1 means survival, 2 birth and 3 both, and
	// entry 9 is the number of states. For B3/S23, entry 2 is 1 and entry 3 is 3. Row 0 is an
	// empty rule, so the real ones start at row 1.
	GolRuleTable rules = CreateGolRuleTable();
	EXPECT_EQ(rules[0], (std::array<int, 10> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 2 }));
	EXPECT_EQ(rules[1], (std::array<int, 10> { 0, 0, 1, 3, 0, 0, 0, 0, 0, 2 })); // GOL B3/S23
	EXPECT_EQ(rules[13], (std::array<int, 10> { 0, 0, 2, 0, 0, 0, 0, 0, 0, 2 })); // SEED B2/S
	EXPECT_EQ(rules[19], (std::array<int, 10> { 1, 0, 0, 2, 2, 3, 1, 1, 3, 2 })); // MYST B3458/S05678
	EXPECT_EQ(rules[20], (std::array<int, 10> { 0, 0, 0, 3, 1, 1, 0, 2, 1, 4 })); // LOTE B37/S3458/4
	EXPECT_EQ(rules[22][9], 6); // STAR
	EXPECT_EQ(rules[24], (std::array<int, 10> { 0, 0, 2, 0, 2, 0, 3, 0, 0, 3 })); // BRAN B246/S6/3
}
}
