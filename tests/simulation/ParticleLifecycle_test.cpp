/*
 * Checks the rules for creating, retyping and removing particles, one group per test, by comparing
 * records, maps, counters and the free list with exact values. Each test gets a fresh Simulation
 * with five basic elements from SetUp and defines the others it needs. Slot numbers are often
 * predictable because a new simulation hands them out from 0 upward. Where creation draws random
 * numbers, a copy of the shared generator is replayed beside it, so the order of the draws is part
 * of what is tested.
 */
#include <cmath>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/ElementClasses.h"

namespace
{
class ParticleLifecycle : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	void SetUp() override
	{
		// The sand effect test works out its expected tints from the three bytes of this colour,
		// FF, E0 and A0, so the two must change together.
		Define(*sim, PT_DUST, "DUST", TYPE_PART).Colour = 0xFFE0A0;
		Define(*sim, PT_WATR, "WATR", TYPE_LIQUID, 30, 295.15f);
		Define(*sim, PT_METL, "METL", TYPE_SOLID | PROP_CONDUCTS, 100);
		Define(*sim, PT_SPRK, "SPRK", TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC, 100);
		Define(*sim, PT_PHOT, "PHOT", TYPE_ENERGY, -1, 922.0f);
	}

	// Mode -3 forces creation without testing the pixel, -2 acts as a brush, -1 creates only where
	// the pixel allows it, and 0 or more re-creates the live particle in that slot. The result is
	// a slot index or -1.
	int Create(int mode, int x, int y, int type, int variant = -1)
	{
		return sim->CreateParticle(mode, x, y, type, variant);
	}

	// Gives the record itself, so a write through it bypasses maps, counters and figure records.
	// Several tests use this to set up states on purpose.
	ParticleRecord &Part(int i)
	{
		return sim->parts[i];
	}

	// A copy of the shared generator: draws from it predict the next draws of creation.
	static RandomGenerator Replay()
	{
		// The copy must be taken right before the creation it predicts; a draw in between would
		// put the two out of step.
		return SharedRandom();
	}
};

TEST_F(ParticleLifecycle, SlotsComeFromTheFreeListInOrder)
{
	for (int k = 0; k < 8; ++k)
		EXPECT_EQ(Create(-3, k, 0, PT_DUST), k);
	// The freed slot 5 is used again before the untouched slot 8.
	sim->RemoveParticle(5);
	EXPECT_EQ(sim->parts[5].type, 0);
	EXPECT_EQ(sim->pmap[0][5], 0u);
	EXPECT_EQ(sim->typeCounts[PT_DUST], 7);
	EXPECT_EQ(Create(-3, 50, 50, PT_DUST), 5);
	EXPECT_EQ(Create(-3, 51, 50, PT_DUST), 8);
	EXPECT_EQ(sim->highestIndex, 8);
}

TEST_F(ParticleLifecycle, RefusesBadPixelsTypesAndDisabledElements)
{
	EXPECT_EQ(Create(-3, -1, 0, PT_DUST), -1);
	EXPECT_EQ(Create(-3, 612, 0, PT_DUST), -1);
	EXPECT_EQ(Create(-3, 0, 384, PT_DUST), -1);
	EXPECT_EQ(Create(-3, 0, 0, 512), -1);
	EXPECT_EQ(Create(-3, 0, 0, -1), -1);
	EXPECT_EQ(Create(-3, 0, 0, 300), -1) << "a base record is disabled";
	EXPECT_EQ(Create(-4, 0, 0, PT_DUST), -1);
	EXPECT_EQ(Create(NUM_PARTS, 0, 0, PT_DUST), -1);
	EXPECT_EQ(Create(17, 0, 0, PT_DUST), -1) << "re-creating needs a live particle";
	// None of the refusals above may take a slot, so the free list still starts at 0.
	EXPECT_EQ(sim->freeHead, 0);
	EXPECT_EQ(sim->highestIndex, 0);
}

TEST_F(ParticleLifecycle, WaterGetsItsStartValuesAndCannotShareAPixel)
{
	int i = Create(-1, 30, 40, PT_WATR);
	ASSERT_GE(i, 0);
	EXPECT_EQ(Part(i).tmp, 107374182);
	EXPECT_FLOAT_EQ(Part(i).temp, 295.15f);
	EXPECT_EQ(Part(i).vx, 0.0f);
	EXPECT_EQ(Part(i).vy, 0.0f);
	EXPECT_EQ(Part(i).x, 30.0f);
	EXPECT_EQ(Part(i).y, 40.0f);
	EXPECT_EQ(sim->pmap[40][30], PMAP(i, PT_WATR));
	EXPECT_EQ(sim->typeCounts[PT_WATR], 1);
	EXPECT_EQ(Create(-1, 30, 40, PT_WATR), -1);

	// Walls are stored by row and column in cells of 4 by 4 pixels: pixel (41, 42) gives 41 / 4 =
	// 10 and 42 / 4 = 10.
	sim->walls[10][10] = WL_WALL;
	EXPECT_EQ(Create(-1, 41, 42, PT_WATR), -1);
	EXPECT_EQ(Create(-2, 41, 42, PT_WATR), -1);
	// This wall lets liquids in and keeps powders out, for the plain mode and the brush alike.
	sim->walls[10][10] = WL_LIQD;
	EXPECT_GE(Create(-1, 41, 42, PT_WATR), 0);
	EXPECT_EQ(Create(-2, 42, 42, PT_DUST), -1);
	EXPECT_GE(Create(-2, 43, 42, PT_WATR), 0);
	EXPECT_GE(Create(-3, 40, 40, PT_DUST), 0) << "forced creation tests nothing";
}

TEST_F(ParticleLifecycle, SparkOnAConductor)
{
	int metal = Create(-3, 10, 10, PT_METL);
	Part(metal).temp = 300.0f;
	// A spark makes no new particle: it turns the conductor into SPRK in its own slot, hence the
	// returned index. The old type is kept in ctype.
	EXPECT_EQ(Create(-1, 10, 10, PT_SPRK), metal);
	EXPECT_EQ(Part(metal).type, PT_SPRK);
	EXPECT_EQ(Part(metal).life, 4);
	EXPECT_EQ(Part(metal).ctype, PT_METL);
	EXPECT_FLOAT_EQ(Part(metal).temp, 310.0f);
	EXPECT_EQ(sim->pmap[10][10], PMAP(metal, PT_SPRK));
	// Sparking in place does not go through the type counters, so the count stays 0 although a
	// SPRK is alive.
	EXPECT_EQ(sim->typeCounts[PT_SPRK], 0);

	int busy = Create(-3, 11, 10, PT_METL);
	// A conductor with life left is still recovering and refuses the next spark.
	Part(busy).life = 2;
	EXPECT_EQ(Create(-1, 11, 10, PT_SPRK), -1);
	EXPECT_EQ(Part(busy).type, PT_METL);
	EXPECT_EQ(Create(-1, 12, 10, PT_SPRK), -1) << "empty pixel";
	int water = Create(-3, 13, 10, PT_WATR);
	EXPECT_EQ(Create(-2, 13, 10, PT_SPRK), -1) << "water does not conduct";
	EXPECT_EQ(Part(water).type, PT_WATR);

	sim->legacyMode = 1;
	int cold = Create(-3, 14, 10, PT_METL);
	Part(cold).temp = 300.0f;
	EXPECT_EQ(Create(-1, 14, 10, PT_SPRK), cold);
	EXPECT_FLOAT_EQ(Part(cold).temp, 300.0f) << "legacy heat gives no spark heat";
}

TEST_F(ParticleLifecycle, SparkOnWireInstAndDrawOnCtypeElements)
{
	Define(*sim, PT_WIRE, "WWLD", TYPE_SOLID);
	Define(*sim, PT_INST, "INST", TYPE_SOLID);
	Define(*sim, PT_CLNE, "CLNE", TYPE_SOLID | PROP_DRAWONCTYPE);
	Define(*sim, PT_CRAY, "CRAY", TYPE_SOLID);
	int wire = Create(-3, 1, 1, PT_WIRE);
	// WIRE keeps its type and takes the spark as ctype 1. It is defined here without
	// PROP_CONDUCTS, so it is handled by its type.
	EXPECT_EQ(Create(-2, 1, 1, PT_SPRK), wire);
	EXPECT_EQ(Part(wire).ctype, 1);
	EXPECT_EQ(Part(wire).type, PT_WIRE);

	int clone = Create(-3, 2, 1, PT_CLNE);
	// Drawing SPRK on a CLNE or CRAY returns the slot of the particle already there, while drawing
	// other elements, as in the next test, returns -1.
	EXPECT_EQ(Create(-2, 2, 1, PT_SPRK), clone);
	EXPECT_EQ(Part(clone).ctype, PT_SPRK);
	EXPECT_EQ(Create(-1, 2, 1, PT_SPRK), -1) << "only a brush sets the ctype";
	int cray = Create(-3, 3, 1, PT_CRAY);
	EXPECT_EQ(Create(-2, 3, 1, PT_SPRK), cray);
	EXPECT_EQ(Part(cray).ctype, PT_SPRK);

	int inst = Create(-3, 4, 1, PT_INST);
	EXPECT_EQ(Create(-1, 4, 1, PT_SPRK), inst) << "INST sparks without PROP_CONDUCTS";
	EXPECT_EQ(Part(inst).ctype, PT_INST);
	int used = Create(-3, 5, 1, PT_INST);
	Part(used).life = 3;
	EXPECT_EQ(Create(-1, 5, 1, PT_SPRK), -1);
}

TEST_F(ParticleLifecycle, DrawingOntoAParticleOnlyChangesItsCtype)
{
	Define(*sim, PT_CLNE, "CLNE", TYPE_SOLID | PROP_DRAWONCTYPE);
	Define(*sim, PT_DTEC, "DTEC", TYPE_SOLID);
	Define(*sim, PT_CRAY, "CRAY", TYPE_SOLID);
	Define(*sim, PT_CONV, "CONV", TYPE_SOLID | PROP_DRAWONCTYPE);
	Define(*sim, PT_PCLN, "PCLN", TYPE_SOLID);
	Define(*sim, PT_PSCN, "PSCN", TYPE_SOLID | PROP_CONDUCTS);
	Define(*sim, PT_LIFE, "LIFE", TYPE_SOLID);
	Define(*sim, PT_LIGH, "LIGH", TYPE_SOLID, 50, 3000.0f);
	Define(*sim, PT_STKM, "STKM", PROP_NOCTYPEDRAW);
	int clone = Create(-3, 1, 1, PT_CLNE);
	int detector = Create(-3, 2, 1, PT_DTEC);
	int water = Create(-3, 3, 1, PT_WATR);
	int cray = Create(-3, 4, 1, PT_CRAY);
	int converter = Create(-3, 5, 1, PT_CONV);
	int powered = Create(-3, 6, 1, PT_PCLN);
	const int before = sim->highestIndex;

	// Here -1 means that no particle was made, not that nothing happened: the brush has changed
	// the ctype.
	EXPECT_EQ(Create(-2, 1, 1, PT_WATR), -1);
	EXPECT_EQ(Part(clone).ctype, PT_WATR);
	EXPECT_EQ(Create(-2, 1, 1, PT_STKM), -1);
	EXPECT_EQ(Part(clone).ctype, PT_WATR) << "STKM is never drawn into a ctype";
	// The variant goes to a different place for each target: a CLNE keeps it in tmp, while the
	// CONV below packs it into ctype above the type bits.
	EXPECT_EQ(Create(-2, 1, 1, PT_LIFE, 5), -1);
	EXPECT_EQ(Part(clone).ctype, PT_LIFE);
	EXPECT_EQ(Part(clone).tmp, 5);
	EXPECT_EQ(Create(-2, 2, 1, PT_DUST), -1);
	EXPECT_EQ(Part(detector).ctype, PT_DUST);
	EXPECT_EQ(Create(-2, 3, 1, PT_DUST), -1);
	EXPECT_EQ(Part(water).ctype, 0);
	EXPECT_EQ(Part(water).type, PT_WATR);
	EXPECT_EQ(Create(-2, 4, 1, PT_LIGH), -1);
	EXPECT_EQ(Part(cray).ctype, 15447);
	// The CRAY also takes over the start temperature LIGH was defined with.
	EXPECT_FLOAT_EQ(Part(cray).temp, 3000.0f);
	EXPECT_EQ(Create(-2, 5, 1, PT_LIFE, 7), -1);
	EXPECT_EQ(Part(converter).ctype, (7 << PMAPBITS) | PT_LIFE);
	EXPECT_EQ(Create(-2, 6, 1, PT_PSCN), -1);
	EXPECT_EQ(Part(powered).ctype, 0) << "PSCN and NSCN switch a PCLN instead";
	EXPECT_EQ(Create(-2, 6, 1, PT_DUST), -1);
	EXPECT_EQ(Part(powered).ctype, PT_DUST);
	EXPECT_EQ(sim->highestIndex, before);
}

TEST_F(ParticleLifecycle, OneSpawnPointOfEachKind)
{
	Define(*sim, PT_SPAWN, "SPWN", TYPE_SOLID, 100);
	Define(*sim, PT_SPAWN2, "SPWN2", TYPE_SOLID, 100);
	int spawn = Create(-3, 10, 10, PT_SPAWN);
	ASSERT_GE(spawn, 0);
	// Forced creation skips the pixel test but not the rule of one spawn point. SPAWN2 is counted
	// separately.
	EXPECT_EQ(Create(-3, 20, 10, PT_SPAWN), -1);
	EXPECT_GE(Create(-3, 30, 10, PT_SPAWN2), 0);
	sim->stickman1.spawnIndex = spawn;
	sim->RemoveParticle(spawn);
	EXPECT_EQ(sim->stickman1.spawnIndex, -1);
	EXPECT_GE(Create(-3, 20, 10, PT_SPAWN), 0);
}

TEST_F(ParticleLifecycle, OneStickFigureWhichBringsItsSpawnPoint)
{
	Define(*sim, PT_STKM, "STKM", PROP_NOCTYPEDRAW);
	Define(*sim, PT_SPAWN, "SPWN", TYPE_SOLID, 100);
	int figure = Create(-1, 100, 100, PT_STKM);
	ASSERT_GE(figure, 0);
	EXPECT_EQ(Part(figure).life, 100);
	EXPECT_EQ(sim->stickman1.present, 1);
	ASSERT_GE(sim->stickman1.spawnIndex, 0);
	EXPECT_EQ(Part(sim->stickman1.spawnIndex).type, PT_SPAWN);
	EXPECT_EQ(sim->pmap[100][100], PMAP(sim->stickman1.spawnIndex, PT_SPAWN)) << "the figure is not in the map";
	// Leg coordinates are stored as x, y pairs relative to the figure at (100, 100): the first is
	// one left and 6 down, the one at 12 is 3 right and 12 down.
	EXPECT_FLOAT_EQ(sim->stickman1.legs[0], 99.0f);
	EXPECT_FLOAT_EQ(sim->stickman1.legs[1], 106.0f);
	EXPECT_FLOAT_EQ(sim->stickman1.legs[12], 103.0f);
	EXPECT_FLOAT_EQ(sim->stickman1.legs[13], 112.0f);

	// The refusal comes after the slot has left the free list. The slot stays empty but cannot be
	// reached until RebuildMaps links it again.
	const int abandoned = sim->freeHead;
	EXPECT_EQ(Create(-1, 200, 100, PT_STKM), -1);
	EXPECT_EQ(Part(abandoned).type, 0);
	EXPECT_NE(sim->freeHead, abandoned) << "the refused slot waits for the next rebuild";
	sim->RebuildMaps(false);
	EXPECT_EQ(sim->freeHead, abandoned);

	sim->RemoveParticle(figure);
	EXPECT_EQ(sim->stickman1.present, 0);
	// Removing the figure frees its record but leaves the spawn point and its index, so the next
	// figure uses the same one instead of making a second.
	const int spawn = sim->stickman1.spawnIndex;
	EXPECT_GE(Create(-1, 200, 100, PT_STKM), 0);
	EXPECT_EQ(sim->stickman1.spawnIndex, spawn) << "the one spawn point stays";
	EXPECT_GE(Create(-1, 100, 100, PT_DUST), 0) << "anything may be made on a spawn point";
}

TEST_F(ParticleLifecycle, AHundredFightersAtMost)
{
	Define(*sim, PT_FIGH, "FIGH", PROP_NOCTYPEDRAW);
	std::vector<int> fighters;
	for (int k = 0; k < 100; ++k)
	{
		int i = Create(-3, k, 5, PT_FIGH);
		ASSERT_GE(i, 0);
		// A new fighter takes the lowest free record and keeps its number in tmp, which is why
		// number 37 comes back further down.
		EXPECT_EQ(Part(i).tmp, k);
		fighters.push_back(i);
	}
	EXPECT_EQ(sim->fighterCount, 100);
	EXPECT_EQ(sim->fighters[42].element, PT_DUST);
	// Creation enters figures in neither the type counts nor pmap.
	EXPECT_EQ(sim->typeCounts[PT_FIGH], 0);
	EXPECT_EQ(sim->pmap[5][3], 0u);
	EXPECT_EQ(Create(-3, 200, 5, PT_FIGH), -1);
	sim->RemoveParticle(fighters[37]);
	EXPECT_EQ(sim->fighterCount, 99);
	EXPECT_EQ(sim->fighters[37].present, 0);
	int next = Create(-3, 200, 5, PT_FIGH);
	ASSERT_GE(next, 0);
	EXPECT_EQ(Part(next).tmp, 37);
	EXPECT_EQ(sim->fighterCount, 100);
}

TEST_F(ParticleLifecycle, FighterRecordsAreTouchedOnlyThroughAValidUsedNumber)
{
	Define(*sim, PT_FIGH, "FIGH", PROP_NOCTYPEDRAW);
	int held = Create(-3, 1, 1, PT_FIGH);
	ASSERT_EQ(Part(held).tmp, 0);
	ASSERT_EQ(sim->fighterCount, 1);
	struct Case
	{
		int tmp;
		const char *how;
	};
	// Of these numbers only 99 lies in the valid range 0..99, and its record is unused. The others
	// fall outside the array on either side.
	for (Case c : { Case { 150, "remove" }, Case { -1, "remove" }, Case { 255, "retype" }, Case { 99, "recreate" },
			 Case { 256, "remove" }, Case { 100, "retype" } })
	{
		// A fighter is made and removed first, then a DUST is turned into a fighter by hand. This
		// gives a FIGH particle that never claimed a record.
		int i = Create(-3, 10, 10, PT_FIGH);
		ASSERT_GE(i, 0);
		sim->RemoveParticle(i); // leaves its record free
		i = Create(-3, 10, 10, PT_DUST);
		Part(i).type = PT_FIGH;
		Part(i).tmp = c.tmp;
		// As a std::string the comparison below is by text; two const char pointers would be
		// compared by address.
		const std::string how = c.how;
		if (how == "remove")
			sim->RemoveParticle(i);
		else if (how == "retype")
			EXPECT_FALSE(sim->ChangeType(i, 10, 10, PT_DUST));
		else
			EXPECT_GE(Create(i, 10, 10, PT_DUST), 0);
		// The count must still be 1, for the fighter held in record 0. Releasing a record by an
		// unchecked number would lower it.
		EXPECT_EQ(sim->fighterCount, 1) << c.tmp << " " << c.how;
		EXPECT_EQ(sim->fighters[0].present, 1);
		sim->RemoveParticle(i);
	}
	sim->RemoveParticle(held);
	EXPECT_EQ(sim->fighterCount, 0);
	// A stale fighter particle whose record is already free leaves the count alone.
	int stale = Create(-3, 1, 1, PT_DUST);
	// Number 0 is in range, but its record is already free. Lowering the count again would take it
	// below zero.
	Part(stale).type = PT_FIGH;
	Part(stale).tmp = 0;
	sim->RemoveParticle(stale);
	EXPECT_EQ(sim->fighterCount, 0);
}

TEST_F(ParticleLifecycle, ChangeTypeRefusesBadArguments)
{
	int i = Create(-3, 10, 10, PT_DUST);
	EXPECT_FALSE(sim->ChangeType(-1, 10, 10, PT_WATR));
	EXPECT_FALSE(sim->ChangeType(i, 612, 10, PT_WATR));
	EXPECT_FALSE(sim->ChangeType(i, 10, -1, PT_WATR));
	EXPECT_FALSE(sim->ChangeType(i, 10, 10, 512));
	EXPECT_FALSE(sim->ChangeType(NUM_PARTS, 10, 10, PT_WATR));
	EXPECT_EQ(Part(i).type, PT_DUST);
	EXPECT_EQ(sim->pmap[10][10], PMAP(i, PT_DUST));
	// Retyping an empty slot would make a live particle that is still linked in the free list.
	EXPECT_FALSE(sim->ChangeType(5, 10, 10, PT_WATR)) << "an empty slot stays empty";
	EXPECT_EQ(Part(5).type, 0);
}

TEST_F(ParticleLifecycle, ChangeTypeMovesBetweenTheMapsAndKeepsTheRecord)
{
	int i = Create(-3, 10, 10, PT_DUST);
	Part(i).life = 77;
	Part(i).tmp = 5;
	// ChangeType returns true only when the particle is gone. False covers both a completed change
	// and a refused call, so it must not be read as an error.
	EXPECT_FALSE(sim->ChangeType(i, 10, 10, PT_PHOT));
	EXPECT_EQ(sim->photons[10][10], PMAP(i, PT_PHOT));
	// The old map entry has to be cleared when a particle crosses between pmap and photons, or it
	// would name a particle of another type.
	EXPECT_EQ(sim->pmap[10][10], 0u);
	EXPECT_EQ(Part(i).life, 77);
	EXPECT_EQ(Part(i).tmp, 5);
	EXPECT_EQ(sim->typeCounts[PT_DUST], 0);
	EXPECT_EQ(sim->typeCounts[PT_PHOT], 1);
	EXPECT_FALSE(sim->ChangeType(i, 10, 10, PT_WATR));
	EXPECT_EQ(sim->pmap[10][10], PMAP(i, PT_WATR));
	EXPECT_EQ(sim->photons[10][10], 0u);

	EXPECT_TRUE(sim->ChangeType(i, 10, 10, 300)) << "a disabled element removes the particle";
	EXPECT_EQ(Part(i).type, 0);
	EXPECT_EQ(sim->pmap[10][10], 0u);
	int j = Create(-3, 11, 10, PT_DUST);
	EXPECT_TRUE(sim->ChangeType(j, 11, 10, PT_NONE));
	EXPECT_EQ(sim->freeHead, j);
}

TEST_F(ParticleLifecycle, ChangeTypeKeepsFiguresAndSpawnPointsUnique)
{
	Define(*sim, PT_STKM, "STKM", PROP_NOCTYPEDRAW);
	Define(*sim, PT_SPAWN, "SPWN", TYPE_SOLID, 100);
	int figure = Create(-1, 50, 50, PT_STKM);
	int spawn = sim->stickman1.spawnIndex;
	int dust = Create(-3, 60, 50, PT_DUST);
	// A second figure or spawn point is not merely refused: the particle being changed is removed,
	// so the call returns true.
	EXPECT_TRUE(sim->ChangeType(dust, 60, 50, PT_STKM));
	EXPECT_EQ(Part(dust).type, 0);
	int other = Create(-3, 61, 50, PT_DUST);
	EXPECT_TRUE(sim->ChangeType(other, 61, 50, PT_SPAWN));

	// Changing the only spawn point into DUST clears spawnIndex, which lets the next DUST become
	// the spawn point and register itself.
	EXPECT_FALSE(sim->ChangeType(spawn, 50, 50, PT_DUST));
	EXPECT_EQ(sim->stickman1.spawnIndex, -1);
	int again = Create(-3, 62, 50, PT_DUST);
	EXPECT_FALSE(sim->ChangeType(again, 62, 50, PT_SPAWN));
	EXPECT_EQ(sim->stickman1.spawnIndex, again);
	EXPECT_FALSE(sim->ChangeType(figure, 50, 50, PT_DUST));
	EXPECT_EQ(sim->stickman1.present, 0);
}

TEST_F(ParticleLifecycle, RecreatingInPlaceUndoesTheOldBookkeeping)
{
	Define(*sim, PT_ETRD, "ETRD", TYPE_SOLID | PROP_CONDUCTS);
	Define(*sim, PT_SPAWN, "SPWN", TYPE_SOLID, 100);
	int electrode = Create(-3, 5, 5, PT_ETRD);
	EXPECT_EQ(sim->etrdIdleCount, 1);
	// Re-creating at another pixel first undoes the old particle: the idle ETRD count drops and
	// the entry at (5, 5) is cleared. The slot then appears in photons at row 8, column 7.
	EXPECT_EQ(Create(electrode, 7, 8, PT_PHOT), electrode);
	EXPECT_EQ(sim->etrdIdleCount, 0);
	EXPECT_EQ(sim->pmap[5][5], 0u);
	EXPECT_EQ(sim->photons[8][7], PMAP(electrode, PT_PHOT));
	EXPECT_EQ(Part(electrode).life, 680);
	EXPECT_EQ(sim->typeCounts[PT_ETRD], 1) << "the recount corrects the old count";

	int spawn = Create(-3, 20, 20, PT_SPAWN);
	sim->stickman1.spawnIndex = spawn;
	EXPECT_EQ(Create(spawn, 20, 20, PT_DUST), spawn);
	EXPECT_EQ(sim->stickman1.spawnIndex, -1) << "the figure must not respawn at a DUST";
}

TEST_F(ParticleLifecycle, RemovingSoapCutsItsChainLinks)
{
	Define(*sim, PT_SOAP, "SOAP", TYPE_LIQUID);
	int a = Create(-3, 1, 1, PT_SOAP);
	int b = Create(-3, 2, 1, PT_SOAP);
	int c = Create(-3, 3, 1, PT_SOAP);
	EXPECT_EQ(Part(a).tmp, -1);
	EXPECT_EQ(Part(a).tmp2, -1);
	// a -> b -> c
	Part(a).ctype = 1 | 2;
	Part(a).tmp = b;
	Part(b).ctype = 7;
	Part(b).tmp = c;
	Part(b).tmp2 = a;
	Part(c).ctype = 1 | 4;
	Part(c).tmp2 = b;
	sim->RemoveParticle(b);
	EXPECT_EQ(Part(a).ctype, 1);
	EXPECT_EQ(Part(c).ctype, 1);

	// Links that name nothing valid are left alone.
	Part(a).ctype = 7;
	// Both link bits are set, but the numbers lie outside the particle array, so following them
	// would touch memory that is not a particle.
	Part(a).tmp = NUM_PARTS + 5;
	Part(a).tmp2 = -20;
	EXPECT_FALSE(sim->ChangeType(a, 1, 1, PT_WATR));
	EXPECT_EQ(Part(a).ctype, 0);
}

TEST_F(ParticleLifecycle, RemoveParticleAtTakesThePhotonFirst)
{
	// The two can share a pixel because they are held in different maps, so clearing the pixel
	// takes two calls.
	int dust = Create(-3, 9, 9, PT_DUST);
	int photon = Create(-3, 9, 9, PT_PHOT);
	sim->RemoveParticleAt(9, 9);
	EXPECT_EQ(Part(photon).type, 0);
	EXPECT_EQ(Part(dust).type, PT_DUST);
	sim->RemoveParticleAt(9, 9);
	EXPECT_EQ(Part(dust).type, 0);
	// Positions and indices outside the field or the array are ignored, and the free list keeps
	// its head.
	sim->RemoveParticleAt(-1, 9);
	sim->RemoveParticleAt(9, 400);
	sim->RemoveParticle(-1);
	sim->RemoveParticle(NUM_PARTS);
	EXPECT_EQ(sim->freeHead, dust);
}

TEST_F(ParticleLifecycle, SparkPscnNextToNscn)
{
	Define(*sim, PT_PSCN, "PSCN", TYPE_SOLID | PROP_CONDUCTS);
	Define(*sim, PT_NSCN, "NSCN", TYPE_SOLID | PROP_CONDUCTS);
	int p = Create(-3, 0, 10, PT_PSCN);
	// At x = 0 there is no neighbour to the left, so this also covers the edge of the field.
	// Without an NSCN beside it the PSCN is not sparked.
	sim->SparkPscnAt(0, 10);
	EXPECT_EQ(Part(p).type, PT_PSCN);
	Create(-3, 0, 11, PT_NSCN);
	sim->SparkPscnAt(0, 10);
	EXPECT_EQ(Part(p).type, PT_SPRK);
	EXPECT_EQ(Part(p).ctype, PT_PSCN);
	EXPECT_EQ(Part(p).life, 4);
	EXPECT_EQ(sim->pmap[10][0], PMAP(p, PT_SPRK));

	int q = Create(-3, 1, 11, PT_PSCN);
	// With SPRK disabled the type change removes the particle. Writing the spark's life of 4
	// afterwards would overwrite the free list link, which is held in the same field.
	sim->elements[PT_SPRK].Enabled = 0;
	sim->SparkPscnAt(1, 11);
	EXPECT_EQ(Part(q).type, 0);
	EXPECT_EQ(sim->freeHead, q) << "the removed slot's free link is intact";
}

TEST_F(ParticleLifecycle, ElementByNameIgnoresCase)
{
	Define(*sim, PT_PLEX, "C-4", TYPE_SOLID);
	Define(*sim, PT_GOO, "water", TYPE_LIQUID);
	Define(*sim, PT_WTRV, "WTRV", TYPE_GAS);
	sim->elements[PT_WTRV].Enabled = 0;
	// The element's own name is "C-4", so the spelling without the hyphen is accepted as well.
	EXPECT_EQ(sim->ElementByName("c4"), PT_PLEX);
	EXPECT_EQ(sim->ElementByName("C5"), PT_C5);
	EXPECT_EQ(sim->ElementByName("none"), PT_NONE);
	// Whole names are compared: "WATR" and "water" belong to different elements, and "WATRX"
	// matches neither.
	EXPECT_EQ(sim->ElementByName("WaTr"), PT_WATR);
	EXPECT_EQ(sim->ElementByName("WATER"), PT_GOO);
	EXPECT_EQ(sim->ElementByName("wtrv"), -1);
	EXPECT_EQ(sim->ElementByName("WATRX"), -1);
	EXPECT_EQ(sim->ElementByName(""), -1);
	EXPECT_EQ(sim->ElementByName(nullptr), -1);
}

TEST_F(ParticleLifecycle, SandEffectTintsPowders)
{
	int plain = Create(-3, 1, 1, PT_DUST);
	EXPECT_EQ(Part(plain).dcolour, 0u);
	sim->sandEffect = 1;
	sim->sandColour = 10;
	// Taken after the plain particle and before the first tinted one, so a single copy can follow
	// both tinted creations.
	RandomGenerator replay = Replay();
	int first = Create(-3, 2, 1, PT_DUST);
	int second = Create(-3, 3, 1, PT_DUST);
	EXPECT_NE(Part(first).dcolour, Part(second).dcolour);
	for (int i : { first, second })
	{
		unsigned expected = 0;
		for (int base : { 0xFF, 0xE0, 0xA0 })
		{
			// Each channel uses two draws, red first, and alpha comes last, seven draws per
			// particle. With sandColour 10 the shift is 13: the blue byte 160 becomes 173 before
			// the two draws, while red, 255 + 13 = 268, is often clamped to 255.
			int r1 = replay.InRange(-20, 20);
			int r2 = replay.InRange(-15, 15);
			int c = std::clamp(int(base + 10 * 1.3 + r1 + r2), 0, 255);
			expected = expected << 8 | unsigned(c);
		}
		unsigned alpha = unsigned(replay.InRange(0, 149));
		EXPECT_EQ(Part(i).dcolour, alpha << 24 | expected);
		EXPECT_LT(Part(i).dcolour >> 24, 150u);
	}
	int water = Create(-3, 4, 1, PT_WATR);
	EXPECT_EQ(Part(water).dcolour, 0u);
}

TEST_F(ParticleLifecycle, SetUpsDrawInTheirOrder)
{
	Define(*sim, PT_NEUT, "NEUT", TYPE_ENERGY, -1);
	Define(*sim, PT_GAMMA, "GAMMA", TYPE_ENERGY, -1);
	Define(*sim, PT_TRON, "TRON", TYPE_SOLID);
	RandomGenerator replay = Replay();
	int neutron = Create(-3, 10, 10, PT_NEUT);
	// Speed is drawn before angle, and both before life. Swapping these lines would match the
	// wrong draws, and one draw too many or too few would upset all later values in this test.
	float s = float(replay.InRange(128, 255)) * 0.007874016f;
	float a = float(replay.InRange(0, 359)) * 0.01745328f;
	EXPECT_EQ(Part(neutron).life, replay.InRange(480, 959));
	EXPECT_EQ(Part(neutron).tmp2, 1);
	EXPECT_FLOAT_EQ(Part(neutron).vx, s * std::cos(a));
	EXPECT_FLOAT_EQ(Part(neutron).vy, s * std::sin(a));

	int gamma = Create(-3, 11, 10, PT_GAMMA);
	float b = float(replay.InRange(0, 359)) * 0.01745328f;
	EXPECT_EQ(Part(gamma).life, replay.InRange(480, 959));
	EXPECT_FLOAT_EQ(Part(gamma).temp, 473.15f);
	EXPECT_FLOAT_EQ(Part(gamma).vx, 4 * std::cos(b));

	int tron = Create(-3, 12, 10, PT_TRON);
	int hue = replay.InRange(0, 359);
	int direction = replay.InRange(0, 3);
	// The direction fills bits 5 and 6 and the hue lies above them: hue 90 with direction 2 gives
	// 11520 + 64 + 1 = 11585.
	EXPECT_EQ(Part(tron).tmp, hue << 7 | direction << 5 | 1);
	EXPECT_EQ(Part(tron).tmp2, 4);
	EXPECT_EQ(Part(tron).life, 5);

	int photon = Create(-3, 13, 10, PT_PHOT);
	// One of eight directions, 45 degrees apart, at speed 3.
	float c = float(replay.InRange(0, 7)) * 0.7854f;
	EXPECT_EQ(Part(photon).ctype, 0x3FFFFFFF);
	EXPECT_EQ(Part(photon).life, 680);
	EXPECT_FLOAT_EQ(Part(photon).vx, 3 * std::cos(c));
	EXPECT_FLOAT_EQ(Part(photon).temp, 922.0f);
	EXPECT_EQ(sim->photons[10][13], PMAP(photon, PT_PHOT));
	// Comparing the generator states shows that creation drew exactly as often as the replay did.
	EXPECT_EQ(SharedRandom().s0, replay.s0) << "no other draws";
}

TEST_F(ParticleLifecycle, SetUpsWithoutDraws)
{
	struct Case
	{
		int type;
		int variant;
		int life, ctype, tmp, tmp2;
	};
	// Some types appear more than once to show what becomes of the variant: TESC stores 7 as it is
	// but 500 as 300, and LIFE keeps 19 in ctype while 24 leaves it at 0.
	const Case cases[] = {
		{ PT_ICEI, -1, 0, PT_WATR, 0, 0 },
		{ PT_PLUT, -1, 0, 0, 0x100000, 0 },
		{ PT_RWASTE, -1, 0, 0, 0x80000, 0 },
		{ PT_CAUS, -1, 75, 0, 0, 0 },
		{ PT_SLTW, -1, 0, 0, 0x1FFFFFFF, 0 },
		{ PT_COAL, -1, 110, 0, 50, 0 },
		{ PT_FUSE, -1, 50, 0, 50, 0 },
		{ PT_EMBR, -1, 50, 0, 0, 0 },
		{ PT_BCOL, -1, 110, 0, 0, 0 },
		{ PT_LIFE, 19, 0, 19, 3, 0 },
		{ PT_LIFE, 0, 0, 0, 1, 0 },
		{ PT_LIFE, 24, 0, 0, 0, 0 },
		{ PT_TESC, 500, 0, 0, 300, 0 },
		{ PT_TESC, 7, 0, 0, 7, 0 },
		{ PT_DEUT, -1, 10, 0, 0, 0 },
		{ PT_GPMP, -1, 10, 0, 0, 0 },
		{ PT_PPIP, -1, 60, 0, 0, 0 },
		{ PT_FRZW, -1, 100, 0, 0, 0 },
		{ PT_BIZRS, -1, 0, 0x47FFFF, 0, 0 },
		{ PT_VINE, -1, 0, 0, 1, 0 },
		{ PT_FILT, 12, 0, 0, 12, 0 },
		{ PT_BRAY, -1, 30, 0, 0, 0 },
		{ PT_IGNT, -1, 3, 0, 0, 0 },
		{ PT_EXOT, -1, 1000, 0, 244, 0 },
		{ PT_MERC, -1, 0, 0, 10, 0 },
		{ PT_LSNS, -1, 0, 0, 0, 2 },
	};
	int x = 0;
	for (const Case &c : cases)
	{
		// The types are all defined as the same plain solid, so the start values must come from
		// the type number, not from the element's properties.
		Define(*sim, c.type, "T", TYPE_SOLID);
		int i = Create(-3, x++, 30, c.type, c.variant);
		ASSERT_GE(i, 0) << c.type;
		EXPECT_EQ(Part(i).life, c.life) << c.type;
		EXPECT_EQ(Part(i).ctype, c.ctype) << c.type;
		EXPECT_EQ(Part(i).tmp, c.tmp) << c.type;
		EXPECT_EQ(Part(i).tmp2, c.tmp2) << c.type;
	}
	Define(*sim, PT_MORT, "MORT", TYPE_PART);
	EXPECT_EQ(Part(Create(-3, 100, 30, PT_MORT)).vx, 2.0f);
	Define(*sim, PT_VRSG, "VRSG", TYPE_GAS);
	EXPECT_EQ(Part(Create(-3, 101, 30, PT_VRSG)).pavg1, 250.0f);
	Define(*sim, PT_NBHL, "NBHL", TYPE_SOLID);
	Create(-3, 102, 30, PT_NBHL);
	// Forced creation allows two NBHL on one pixel, and the tally for that pixel counts both.
	Create(-3, 102, 30, PT_NBHL);
	EXPECT_EQ(sim->nbhlTallies[30][102].count, 2);
}

TEST_F(ParticleLifecycle, StartValuesThatReadTheWorld)
{
	Define(*sim, PT_GLAS, "GLAS", TYPE_SOLID);
	// Pressure is stored by cell, row first: pixel (13, 9) lies in column 13 / 4 = 3 and row 9 / 4
	// = 2.
	sim->pressure[2][3] = 6.5f;
	int glass = Create(-3, 13, 9, PT_GLAS);
	EXPECT_EQ(Part(glass).pavg0, 0.0f);
	EXPECT_EQ(Part(glass).pavg1, 6.5f);

	Define(*sim, PT_BRCK, "BRCK", TYPE_SOLID).StructuralStrength = 2.0f;
	EXPECT_EQ(Part(Create(-3, 1, 40, PT_BRCK)).tmp2, 0);
	sim->looseSolids = true;
	// The strength is turned into a start value only while looseSolids is on; the same BRCK made
	// before that has 0.
	EXPECT_EQ(Part(Create(-3, 2, 40, PT_BRCK)).tmp2, 1000);
	EXPECT_EQ(Part(Create(-3, 3, 40, PT_DUST)).tmp2, 0);

	Define(*sim, PT_LIGH, "LIGH", TYPE_SOLID);
	int strong = Create(-3, 300, 200, PT_LIGH, 80);
	// The variant of 80 is not used as it stands. Both here and for the bolt without a variant,
	// the temperature is 150 times the life: 55 gives 8250 and 30 gives 4500.
	EXPECT_EQ(Part(strong).life, 55);
	EXPECT_FLOAT_EQ(Part(strong).temp, 8250.0f);
	EXPECT_EQ(Part(strong).tmp2, 4);
	// Vertical gravity pulls down: the bolt points up, within the drawn spread.
	RandomGenerator replay = Replay();
	int bolt = Create(-3, 301, 200, PT_LIGH);
	// This is -90 degrees. Added to a draw from 340 to 380 it gives 250 to 290, so the remainder
	// is never negative and the spread is centred on 270.
	int angle = int(double(std::atan2(-1.0f, 0.0f)) * 57.29577951308232);
	EXPECT_EQ(Part(bolt).tmp, (replay.InRange(340, 380) + angle) % 360);
	EXPECT_EQ(Part(bolt).life, 30);
	EXPECT_FLOAT_EQ(Part(bolt).temp, 4500.0f);
}
}
