// A random mix of creations, removals, type changes and rebuilds on a crowded patch
// of the field; after every few steps the free list, the maps and the figure records
// must still agree with the particle array.
#include <map>
#include <random>
#include <set>
#include <gtest/gtest.h>
#include "SceneInvariants.h"
#include "SimulationTestSupport.h"

namespace
{
// The patch is 144 pixels, 300..311 by 200..211, small enough that particles soon share pixels.
// CheckRebuild compares the maps only inside it, so Step must pick its coordinates from these
// constants.
constexpr int patchX = 300;
constexpr int patchY = 200;
constexpr int patchSize = 12;

const int mixTypes[] = { PT_DUST, PT_WATR, PT_METL, PT_PHOT, PT_NEUT, PT_INVIS, PT_FILT, PT_SOAP, PT_ETRD,
	PT_FIGH, PT_STKM, PT_SPAWN, PT_SPRK, PT_WIRE, PT_NBHL };
// Changing a type into a figure sets no figure record (records follow creation only).
const int retypeTargets[] = { PT_NONE, PT_DUST, PT_WATR, PT_METL, PT_PHOT, PT_INVIS, PT_FILT, PT_SOAP, PT_ETRD,
	PT_SPAWN, PT_SPRK, 300 };

// Step makes one random change, the Check methods compare the simulation with its particle array,
// and Run alternates the two. Nothing here moves particles, so a particle stays on the pixel where
// it was made.
class ParticleInvariants : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
	// With a fixed seed, the same standard library draws the same numbers in each run, so a step
	// number in a failure message can be found again.
	std::mt19937 pick { 20240611 };

	void SetUp() override
	{
		Define(*sim, PT_DUST, "DUST", TYPE_PART, 85);
		Define(*sim, PT_WATR, "WATR", TYPE_LIQUID, 30);
		Define(*sim, PT_METL, "METL", TYPE_SOLID | PROP_CONDUCTS, 100);
		Define(*sim, PT_PHOT, "PHOT", TYPE_ENERGY, -1);
		Define(*sim, PT_NEUT, "NEUT", TYPE_ENERGY, -1);
		Define(*sim, PT_INVIS, "INVS", TYPE_SOLID, 100);
		Define(*sim, PT_FILT, "FILT", TYPE_SOLID | PROP_LIFE_DEC, 100);
		Define(*sim, PT_SOAP, "SOAP", TYPE_LIQUID, 35);
		Define(*sim, PT_ETRD, "ETRD", TYPE_SOLID | PROP_CONDUCTS, 100);
		Define(*sim, PT_FIGH, "FIGH", PROP_NOCTYPEDRAW);
		Define(*sim, PT_STKM, "STKM", PROP_NOCTYPEDRAW);
		Define(*sim, PT_SPAWN, "SPWN", TYPE_SOLID, 100);
		Define(*sim, PT_SPRK, "SPRK", TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC, 100);
		Define(*sim, PT_WIRE, "WWLD", TYPE_SOLID | PROP_CONDUCTS, 100);
		Define(*sim, PT_NBHL, "NBHL", TYPE_SOLID, 100);
	}

	// Both ends are included: Random(0, 9) has ten outcomes.
	int Random(int lo, int hi)
	{
		return std::uniform_int_distribution<int>(lo, hi)(pick);
	}

	template<std::size_t N>
	int Choose(const int (&list)[N])
	{
		return list[Random(0, int(N) - 1)];
	}

	// Probes random slots instead of scanning. After 50 empty hits it gives -1, even if a live
	// particle exists, so callers must test the index.
	int RandomLive()
	{
		for (int tries = 0; tries < 50; ++tries)
		{
			int i = Random(0, sim->highestIndex);
			if (sim->parts[i].type)
				return i;
		}
		return -1;
	}

	// scribble: also write tmp as a script or the property tool may, so fighter numbers
	// can name any record or none.
	void Step(bool scribble)
	{
		int x = patchX + Random(0, patchSize - 1);
		int y = patchY + Random(0, patchSize - 1);
		switch (Random(0, 9))
		{
		case 0:
		case 1:
		case 2:
			// Mode -3 does no pixel test, so this case, three steps in ten, stacks particles on
			// occupied pixels.
			sim->CreateParticle(-3, x, y, Choose(mixTypes), Random(-1, 30));
			break;
		case 3:
			// Modes -2 and -1 may refuse an occupied pixel. The result is ignored because a
			// refusal is a valid outcome; the checks only ask that the state stays consistent.
			sim->CreateParticle(Random(-2, -1), x, y, Choose(mixTypes), -1);
			break;
		case 4:
			if (int i = RandomLive(); i >= 0)
				sim->RemoveParticle(i);
			break;
		case 5:
			sim->RemoveParticleAt(x, y);
			break;
		case 6:
			if (int i = RandomLive(); i >= 0)
			{
				int px, py;
				// ChangeType needs the particle's own pixel, not the x and y drawn above, so it is
				// worked out from the record.
				ASSERT_TRUE(PixelOf(sim->parts[i], px, py));
				sim->ChangeType(i, px, py, Choose(retypeTargets));
			}
			break;
		case 7:
		{
			// Empty slots too: re-creating one must be refused.
			int i = Random(0, 3) ? RandomLive() : Random(0, sim->highestIndex + 2);
			if (i >= 0)
				sim->CreateParticle(i, x, y, Choose(mixTypes), -1);
			break;
		}
		case 8:
			// Only a live slot may be written here: in an empty slot, life is the link to the next
			// free slot, and a random value would break the list.
			if (int i = RandomLive(); i >= 0)
			{
				if (scribble && Random(0, 1))
					sim->parts[i].tmp = Random(-3, 260);
				else
					sim->parts[i].life = Random(0, 3); // lets the ageing remove some
			}
			break;
		case 9:
			sim->paused = Random(0, 1);
			sim->recountTypes = Random(0, 1);
			sim->RebuildMaps(Random(0, 1));
			break;
		}
	}

	void CheckMaps()
	{
		ExpectMapsAgree(*sim);
	}

	// Follows the free list from freeHead through each empty slot's life until -1. The range tests
	// come before seen is indexed, and a slot met twice ends the walk, which would otherwise never
	// finish.
	void CheckFreeList()
	{
		std::vector<bool> seen(NUM_PARTS, false);
		int steps = 0;
		for (int i = sim->freeHead; i != -1; i = sim->parts[i].life)
		{
			ASSERT_GE(i, 0);
			ASSERT_LT(i, NUM_PARTS);
			ASSERT_FALSE(seen[i]) << "the free list loops at " << i;
			seen[i] = true;
			ASSERT_EQ(sim->parts[i].type, 0) << "the free list reaches a live slot";
			++steps;
		}
		// Only slots above highestIndex must be on the list. An empty slot below it may be off the
		// list until the next rebuild, as after a refused creation that had already taken its
		// slot.
		for (int i = sim->highestIndex + 1; i < NUM_PARTS; ++i)
		{
			ASSERT_EQ(sim->parts[i].type, 0);
			ASSERT_TRUE(seen[i]) << "a slot above highestIndex is off the list";
		}
	}

	void CheckFigures(bool scribble)
	{
		std::set<int> claimed;
		int liveFighters = 0;
		int liveFigures = 0;
		for (int i = 0; i <= sim->highestIndex; ++i)
		{
			const ParticleRecord &part = sim->parts[i];
			// A fighter's tmp is the number of its record. Scribbling breaks that tie, so then
			// only fighterCount and the present marks are compared.
			if (part.type == PT_FIGH && !scribble)
			{
				++liveFighters;
				ASSERT_GE(part.tmp, 0);
				ASSERT_LT(part.tmp, MAX_FIGHTERS);
				ASSERT_TRUE(sim->fighters[part.tmp].present);
				ASSERT_TRUE(claimed.insert(part.tmp).second) << "two fighters share record " << part.tmp;
			}
			liveFigures += part.type == PT_STKM;
		}
		int used = 0;
		for (const StickmanState &record : sim->fighters)
			used += record.present;
		ASSERT_EQ(int(sim->fighterCount), used);
		if (!scribble)
		{
			ASSERT_EQ(used, liveFighters);
		}
		ASSERT_LE(liveFigures, 1);
		ASSERT_EQ(bool(sim->stickman1.present), liveFigures == 1);
		if (sim->stickman1.spawnIndex >= 0)
		{
			ASSERT_EQ(sim->parts[sim->stickman1.spawnIndex].type, PT_SPAWN);
		}
	}

	// After a rebuild without a frame step: the free list holds every empty slot in
	// index order, highestIndex is the last live slot, and each pixel shows the last
	// particle on it unless that one is INVIS or FILT over another.
	void CheckRebuild()
	{
		// The rebuild can lower highestIndex, so the old value is kept to know how far the slots
		// must be examined. With an old value of 7 and slots 5 and 7 empty, the expected list
		// starts 5, 7, 8 and the new highestIndex is 6.
		const int oldHighest = sim->highestIndex;
		sim->RebuildMaps(false);
		std::vector<int> expectedFree;
		int lastLive = 0;
		int live = 0;
		std::map<std::pair<int, int>, unsigned> expectedPmap, expectedPhotons;
		for (int i = 0; i <= oldHighest; ++i)
		{
			const ParticleRecord &part = sim->parts[i];
			if (!part.type)
			{
				expectedFree.push_back(i);
				continue;
			}
			lastLive = i;
			++live;
			int x, y;
			ASSERT_TRUE(PixelOf(part, x, y));
			// With DUST in slot 3 and FILT in slot 8 on one pixel, the entry stays DUST; with the
			// slots swapped it also ends as DUST. Figures have no TYPE_ENERGY and are expected in
			// pmap here, though creation leaves them out.
			if (sim->elements[part.type].Properties & TYPE_ENERGY)
				expectedPhotons[{ x, y }] = PMAP(i, part.type);
			else if (!expectedPmap.count({ x, y }) || (part.type != PT_INVIS && part.type != PT_FILT))
				expectedPmap[{ x, y }] = PMAP(i, part.type);
		}
		expectedFree.push_back(oldHighest + 1);
		ASSERT_EQ(sim->highestIndex, lastLive);
		ASSERT_EQ(sim->liveCount, live);
		std::vector<int> freeList;
		// Stops at the expected length because the list goes on through the slots above oldHighest
		// + 1.
		for (int i = sim->freeHead; freeList.size() < expectedFree.size(); i = sim->parts[i].life)
			freeList.push_back(i);
		ASSERT_EQ(freeList, expectedFree);
		for (int y = patchY; y < patchY + patchSize; ++y)
		{
			for (int x = patchX; x < patchX + patchSize; ++x)
			{
				auto pmapIt = expectedPmap.find({ x, y });
				auto photonIt = expectedPhotons.find({ x, y });
				ASSERT_EQ(sim->pmap[y][x], pmapIt == expectedPmap.end() ? 0u : pmapIt->second);
				ASSERT_EQ(sim->photons[y][x], photonIt == expectedPhotons.end() ? 0u : photonIt->second);
			}
		}
	}

	void Run(bool scribble)
	{
		for (int step = 1; step <= 20000; ++step)
		{
			// An ASSERT inside a helper returns only from that helper. This wrapper makes the
			// failure end Run as well.
			ASSERT_NO_FATAL_FAILURE(Step(scribble)) << "step " << step;
			if (step % 100 == 0)
			{
				ASSERT_NO_FATAL_FAILURE(CheckMaps()) << "step " << step;
				ASSERT_NO_FATAL_FAILURE(CheckFreeList()) << "step " << step;
				ASSERT_NO_FATAL_FAILURE(CheckFigures(scribble)) << "step " << step;
			}
			// The rebuild comes after the ordinary checks of the same step, since it rewrites the
			// maps and the free list and would hide an entry that had gone stale.
			if (step % 500 == 0)
			{
				ASSERT_NO_FATAL_FAILURE(CheckRebuild()) << "step " << step;
				ASSERT_NO_FATAL_FAILURE(CheckFreeList()) << "step " << step;
			}
		}
		// Guards against a run that passes only because almost nothing was alive to check.
		EXPECT_GT(sim->liveCount, 20) << "the mix keeps the patch busy";
	}
};

TEST_F(ParticleInvariants, HoldUnderARandomMix)
{
	Run(false);
}

TEST_F(ParticleInvariants, HoldWhenFighterNumbersAreScribbled)
{
	Run(true);
}

TEST_F(ParticleInvariants, FullArrayRefusesNewParticlesAndRecoversSlots)
{
	// One particle per pixel uses up every slot, so the array holds exactly XRES * YRES particles.
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			ASSERT_GE(sim->CreateParticle(-3, x, y, PT_DUST, -1), 0);
	EXPECT_EQ(sim->freeHead, -1);
	EXPECT_EQ(sim->highestIndex, NUM_PARTS - 1);
	EXPECT_EQ(sim->CreateParticle(-3, 5, 5, PT_DUST, -1), -1);
	EXPECT_EQ(sim->CreateParticle(17, 5, 5, PT_WATR, -1), 17) << "re-creating in place needs no free slot";
	sim->RebuildMaps(true);
	EXPECT_EQ(sim->freeHead, -1);
	EXPECT_EQ(sim->liveCount, NUM_PARTS);
	sim->RemoveParticle(1000);
	sim->RemoveParticle(NUM_PARTS - 1);
	// The rebuild links the two free slots by index, 1000 first and the last slot after it, and
	// moves highestIndex down to the last live slot.
	sim->RebuildMaps(false);
	EXPECT_EQ(sim->freeHead, 1000);
	EXPECT_EQ(sim->parts[1000].life, NUM_PARTS - 1);
	EXPECT_EQ(sim->parts[NUM_PARTS - 1].life, -1);
	EXPECT_EQ(sim->highestIndex, NUM_PARTS - 2);
	ASSERT_NO_FATAL_FAILURE(CheckFreeList());
}
}

// The check a debug build makes after each map rebuild notices a map entry that no longer
// agrees with its particle and a live slot in the free list.
TEST_F(ParticleInvariants, TheRebuildCheckFindsAWrongMapEntryOrFreeSlot)
{
	for (int x = 100; x < 110; ++x)
		ASSERT_GE(sim->CreateParticle(-1, x, 50, PT_DUST, -1), 0);
	// Removing from the middle of the row leaves a free slot below highestIndex, which the last
	// part of the test needs.
	sim->RemoveParticleAt(104, 50);
	sim->RebuildMaps(true);
	ASSERT_TRUE(sim->MapsAndFreeListAgree());
	ASSERT_LE(sim->freeHead, sim->highestIndex);

	// The good entry is kept and put back after the two wrong ones, so that the free list is then
	// the only thing at fault.
	const unsigned entry = sim->pmap[50][102];
	sim->pmap[50][102] = PMAP(ID(entry), PT_WATR);
	EXPECT_FALSE(sim->MapsAndFreeListAgree()) << "an entry naming the wrong type";
	sim->pmap[50][102] = PMAP(ID(sim->pmap[50][103]), PT_DUST);
	EXPECT_FALSE(sim->MapsAndFreeListAgree()) << "an entry naming a particle of another pixel";
	sim->pmap[50][102] = entry;
	ASSERT_TRUE(sim->MapsAndFreeListAgree());

	sim->parts[sim->freeHead].type = PT_DUST;
	EXPECT_FALSE(sim->MapsAndFreeListAgree()) << "a live slot in the free list";
}
