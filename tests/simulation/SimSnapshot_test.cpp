/*
 * Checks that a Simulation can be saved with MakeSnapshot, changed, and brought back with
 * RestoreSnapshot. The tests fill a world, take a snapshot, disturb the live state and restore,
 * often twice, since restoring must not use the snapshot up. World copies most of the state by
 * value for a before-and-after comparison, while StoreBytes does the same for the portal store.
 * Gravity maps, fighter counts and empty stores have rules of their own and are tested separately.
 */
#include <cstring>
#include <utility>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/Snapshot.h"

namespace
{
class SimSnapshot : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Create(int x, int y, int type)
	{
		return sim->CreateParticle(-3, x, y, type, -1);
	}

	// A world that touches every member a snapshot holds.
	void Populate()
	{
		for (int k = 0; k < 40; ++k)
			Create(10 + k, 20 + k % 7, k % 2 ? PT_SAND : PT_WATR);
		Create(300, 200, PT_PHOT);
		Create(200, 100, PT_FIGH);
		Create(210, 100, PT_FIGH);
		Create(100, 100, PT_STKM);
		// Leaves a hole among the used slots, so the free list no longer starts after the last
		// particle and its order has to survive the restore too.
		sim->RemoveParticle(5);
		sim->pressure[3][4] = 1.5f;
		sim->velocityX[95][152] = -2.0f;
		sim->velocityY[0][0] = 3.0f;
		sim->ambientHeatMap[50][60] = 400.0f;
		sim->walls[10][10] = 4;
		sim->electricWalls[10][10] = 7;
		sim->fanVx[11][12] = 0.5f;
		sim->fanVy[11][12] = -0.5f;
		// The last slot of the last direction of the last channel: a loop that stops one short
		// would lose this record.
		sim->portalStore[PORTAL_CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1].type = PT_SAND;
		sim->portalStore[PORTAL_CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1].temp = 512.0f;
		sim->wireless[WIRELESS_CHANNELS - 1][1] = 1;
		sim->mass[1][2] = 8.0f;
		sim->forceX[1][2] = 0.25f;
		sim->signs.emplace_back("hello", 40, 50, 1);
		sim->stickman1.rocketBoots = 1;
		sim->stickman2.spawnIndex = 17;
	}

	static bool SameBytes(const void *a, const void *b, std::size_t size)
	{
		return std::memcmp(a, b, size) == 0;
	}
};

// Everything a restore must bring back, captured by value.
struct World
{
	// A free slot is reduced to its life field, which carries the free-list link, so stale values
	// left by a removed particle do not count as a difference.
	std::vector<ParticleRecord> parts;
	std::vector<unsigned> pmap, photons;
	std::vector<float> air;
	std::vector<unsigned char> walls;
	std::vector<float> fans;
	std::vector<StickmanState> figures;
	int highestIndex, freeHead, fighterCount;
	std::size_t signs;

	explicit World(const Simulation &sim)
	{
		// Works on a copy, so clearing the free slots below leaves the simulation itself
		// untouched.
		parts.assign(sim.parts, sim.parts + NUM_PARTS);
		// Free slots hold only their free-list link: compare what makes a particle.
		for (ParticleRecord &part : parts)
			if (!part.type)
				part = ParticleRecord{ 0, part.life, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
		// Flattens the map from its first element and takes NUM_PARTS entries, which relies on the
		// map holding at least that many.
		pmap.assign(&sim.pmap[0][0], &sim.pmap[0][0] + NUM_PARTS);
		photons.assign(&sim.photons[0][0], &sim.photons[0][0] + NUM_PARTS);
		// The four maps are appended in this fixed order, so a mismatch in air may come from any
		// of them.
		for (auto *map : { sim.pressure, sim.velocityX, sim.velocityY, sim.ambientHeatMap })
			air.insert(air.end(), &map[0][0], &map[0][0] + XCELLS * YCELLS);
		walls.assign(&sim.walls[0][0], &sim.walls[0][0] + XCELLS * YCELLS);
		walls.insert(walls.end(), &sim.electricWalls[0][0], &sim.electricWalls[0][0] + XCELLS * YCELLS);
		fans.assign(&sim.fanVx[0][0], &sim.fanVx[0][0] + XCELLS * YCELLS);
		fans.insert(fans.end(), &sim.fanVy[0][0], &sim.fanVy[0][0] + XCELLS * YCELLS);
		// The fighters come first and the two stickmen last, giving one list that a single
		// comparison covers.
		figures.assign(std::begin(sim.fighters), std::end(sim.fighters));
		figures.push_back(sim.stickman1);
		figures.push_back(sim.stickman2);
		highestIndex = sim.highestIndex;
		freeHead = sim.freeHead;
		fighterCount = sim.fighterCount;
		// Only the number of signs is kept; the test that needs their text checks it on the
		// simulation.
		signs = sim.signs.size();
	}

	// Particles and figures are compared bit by bit, so even 0.0 against -0.0 would fail there,
	// while the float vectors use ordinary equality. The expectations do not stop at the first
	// mismatch, so one run reports every group that differs.
	void ExpectEqual(const World &other) const
	{
		EXPECT_EQ(std::memcmp(parts.data(), other.parts.data(), parts.size() * sizeof(ParticleRecord)), 0);
		EXPECT_EQ(pmap, other.pmap);
		EXPECT_EQ(photons, other.photons);
		EXPECT_EQ(air, other.air);
		EXPECT_EQ(walls, other.walls);
		EXPECT_EQ(fans, other.fans);
		EXPECT_EQ(std::memcmp(figures.data(), other.figures.data(), figures.size() * sizeof(StickmanState)), 0);
		EXPECT_EQ(highestIndex, other.highestIndex);
		EXPECT_EQ(freeHead, other.freeHead);
		EXPECT_EQ(fighterCount, other.fighterCount);
		EXPECT_EQ(signs, other.signs);
	}
};

TEST_F(SimSnapshot, EmptySimulationHoldsOneRecordAndRestoresAFreeField)
{
	auto snapshot = sim->MakeSnapshot();
	// highestIndex is 0 even with no particles, and the saved range includes that slot, hence one
	// record rather than none.
	EXPECT_EQ(snapshot->particles.size(), 1u);
	EXPECT_TRUE(snapshot->authors.isNull());
	EXPECT_EQ(snapshot->stickmen.size(), std::size_t(MAX_FIGHTERS + 2));
	EXPECT_TRUE(snapshot->portalStore.empty()) << "an empty store costs nothing";
	Create(5, 5, PT_SAND);
	Create(6, 5, PT_SAND);
	sim->RestoreSnapshot(*snapshot);
	EXPECT_EQ(sim->pmap[5][5], 0u);
	EXPECT_EQ(sim->freeHead, 0);
	EXPECT_EQ(sim->highestIndex, 0);
	// The returned slots 0, 1 and 2 show that the free list was relinked from the bottom, not
	// merely that slots are available.
	for (int k = 0; k < 3; ++k)
		EXPECT_EQ(Create(100 + k, 100, PT_SAND), k) << "every slot is free again, in order";
}

TEST_F(SimSnapshot, RestoreGivesBackTheSameStateTwice)
{
	Populate();
	// Maps and free list as a frame's rebuild leaves them; a restore rebuilds them too.
	sim->RebuildMaps(false);
	const World before(*sim);
	auto snapshot = sim->MakeSnapshot();

	// Change everything, including particles made after the snapshot.
	sim->Clear();
	// A hundred particles reach past the slots Populate used, so the restore must also free slots
	// that the snapshot does not cover.
	for (int k = 0; k < 100; ++k)
		Create(k, 300, PT_DUST);
	Create(400, 300, PT_FIGH);
	sim->walls[10][10] = 0;
	sim->wireless[WIRELESS_CHANNELS - 1][1] = 0;
	sim->signs.clear();

	sim->RestoreSnapshot(*snapshot);
	const World first(*sim);
	before.ExpectEqual(first);
	EXPECT_EQ(sim->portalStore[PORTAL_CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1].temp, 512.0f);
	EXPECT_EQ(sim->wireless[WIRELESS_CHANNELS - 1][1], 1);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, String("hello"));
	EXPECT_TRUE(sim->recountTypes);
	EXPECT_TRUE(sim->gravityMaskDirty);

	// Disturbs the restored state before restoring again, so the second pass has something to undo
	// and proves the snapshot is still intact.
	Create(1, 1, PT_SAND);
	sim->RestoreSnapshot(*snapshot);
	World(*sim).ExpectEqual(first);
}

// The whole portal store as bytes, read without marking it.
std::vector<unsigned char> StoreBytes(const Simulation &sim)
{
	// The const begin() is the one that leaves the store unmarked. Reading on from it as bytes
	// relies on the channels lying back to back in memory.
	const auto *first = reinterpret_cast<const unsigned char *>(std::as_const(sim.portalStore).begin());
	return std::vector<unsigned char>(first, first + sizeof(PortalStore::Channel) * PORTAL_CHANNELS);
}

TEST_F(SimSnapshot, PortalRecordsComeBackInTheirChannelsDirectionsAndSlots)
{
	struct Place
	{
		int channel, direction, slot, type;
		float temp;
	};
	// Both ends of every range, and a record whose only set byte is not its type.
	const Place places[] = {
		{ 0, 0, 0, PT_SAND, 300.0f },
		{ 0, 0, 1, PT_WATR, 280.0f },
		{ 0, 7, 79, PT_PHOT, 900.0f },
		{ 3, 2, 40, PT_DUST, 310.0f },
		{ 3, 5, 0, PT_FIGH, 295.15f },
		{ 500, 4, 17, PT_SPRK, 400.0f },
		{ PORTAL_CHANNELS - 1, 1, 79, PT_STKM, 1.0f },
		{ PORTAL_CHANNELS - 1, 6, 3, 0, -2.5f },
	};
	for (const Place &place : places)
	{
		ParticleRecord &record = sim->portalStore[place.channel][place.direction][place.slot];
		record.type = place.type;
		record.temp = place.temp;
		// Never zero and different from slot to slot, 80 for slot 79, so a record restored into
		// the wrong slot shows up.
		record.life = place.slot + 1;
	}
	// And one written through a walk of the whole store, in a channel no other holds.
	int walked = 0;
	// The walk gives writable access to every channel but changes only channel 42. The count
	// below, 8 + 1 = 9, therefore shows that channels merely visited add no records.
	for (auto &channel : sim->portalStore)
		if (walked++ == 42)
			channel[2][9].tmp = 77;
	const std::vector<unsigned char> before = StoreBytes(*sim);
	auto snapshot = sim->MakeSnapshot();
	EXPECT_EQ(snapshot->portalStore.size(), std::size(places) + 1) << "the records in use and no others";

	// Empty some of them, fill other channels, then restore twice.
	sim->portalStore[0][0][0] = ParticleRecord{};
	sim->portalStore[3][2][40].type = PT_GLAS;
	// These channels have no record in the snapshot, so the restore must empty them rather than
	// only write back what it holds.
	sim->portalStore[12][3][5].type = PT_SAND;
	sim->portalStore[PORTAL_CHANNELS - 2][0][0].type = PT_WATR;
	for (int pass = 0; pass < 2; ++pass)
	{
		sim->RestoreSnapshot(*snapshot);
		EXPECT_TRUE(StoreBytes(*sim) == before) << "pass " << pass;
		// Dirties a channel the snapshot does not hold, which the second pass must clear. The
		// write after the last pass is removed by Clear below.
		sim->portalStore[700][7][7].temp = 5.0f;
	}

	// Emptied by hand, the store snapshots as nothing.
	sim->portalStore.Clear();
	EXPECT_TRUE(sim->MakeSnapshot()->portalStore.empty());
}

TEST_F(SimSnapshot, ASnapshotOfAnEmptyStoreRestoresAnEmptyStore)
{
	auto snapshot = sim->MakeSnapshot();
	ASSERT_TRUE(snapshot->portalStore.empty());
	const std::vector<unsigned char> empty = StoreBytes(*sim);
	for (int channel : { 0, 1, 250, PORTAL_CHANNELS - 1 })
		for (int direction = 0; direction < PORTAL_DIRECTIONS; direction += 3)
		{
			// Touches directions 0, 3 and 6; channel 250 uses slot 250 % 80 = 10. The next line
			// sets only vx, so a record without a type must be cleared as well.
			sim->portalStore[channel][direction][channel % PORTAL_SLOTS].type = PT_DUST;
			sim->portalStore[channel][direction][PORTAL_SLOTS - 1].vx = 1.0f;
		}
	sim->RestoreSnapshot(*snapshot);
	EXPECT_TRUE(StoreBytes(*sim) == empty);
	EXPECT_TRUE(sim->MakeSnapshot()->portalStore.empty());
}

// The snapshot holds the gravity maps even when taken with gravity off; the switch matters only at
// restore time. With it off the live 0 and 2 stay, and with it on the same snapshot brings back 8
// and -1.
TEST_F(SimSnapshot, GravityMapsComeBackOnlyWhileNewtonianGravityIsOn)
{
	sim->mass[1][2] = 8.0f;
	sim->forceY[4][4] = -1.0f;
	auto snapshot = sim->MakeSnapshot();
	sim->mass[1][2] = 0.0f;
	sim->forceY[4][4] = 2.0f;
	sim->RestoreSnapshot(*snapshot);
	EXPECT_EQ(sim->mass[1][2], 0.0f);
	EXPECT_EQ(sim->forceY[4][4], 2.0f);
	sim->gravityGrid->enabled = 1;
	sim->RestoreSnapshot(*snapshot);
	EXPECT_EQ(sim->mass[1][2], 8.0f);
	EXPECT_EQ(sim->forceY[4][4], -1.0f);
	sim->gravityGrid->enabled = 0;
}

TEST_F(SimSnapshot, RestoreRecountsTheFightersInUse)
{
	ASSERT_GE(Create(200, 100, PT_FIGH), 0);
	ASSERT_GE(Create(220, 100, PT_FIGH), 0);
	auto snapshot = sim->MakeSnapshot();
	for (int k = 0; k < 5; ++k)
		ASSERT_GE(Create(300 + 10 * k, 100, PT_FIGH), 0);
	// Two fighters before the snapshot and five after it; a restore that left the counter alone
	// would still report 7.
	EXPECT_EQ(sim->fighterCount, 7);
	sim->RestoreSnapshot(*snapshot);
	EXPECT_EQ(sim->fighterCount, 2) << "the count matches the two records in use";
	int inUse = 0;
	for (const StickmanState &f : sim->fighters)
		inUse += f.present;
	EXPECT_EQ(inUse, 2);
	// And creation hands out a free record, not one of the restored two.
	const int i = Create(400, 100, PT_FIGH);
	ASSERT_GE(i, 0);
	// A fighter's tmp holds the index of its record. Records 0 and 1 are in use after the restore,
	// so the next one handed out is 2.
	EXPECT_EQ(sim->parts[i].tmp, 2);
	EXPECT_EQ(sim->fighterCount, 3);
}
}
