// Portals: the channel of a temperature, taking particles in by side and letting them
// out on the far side, sparks passing through, full groups and failed exits, figures,
// the orbiting dots and the look.
#include <cmath>
#include <limits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/private/TemperatureChannel.h"

namespace
{
// Drives portals one Update at a time, and in one test through whole frames, to check the store
// that joins entrances to exits. An entrance takes its channel from its temperature and moves a
// neighbour's record into portalStore[channel][side][slot]; an exit of the same channel later
// makes the particle again on one of its own sides. Tests hold a reference to a slot, where type 0
// means free, and so tell waiting, released and refused particles apart. Several fill a slot by
// hand, which exercises the exit without an entrance.
constexpr int IN_X = 100;
constexpr int IN_Y = 100;
constexpr int OUT_X = 200;
constexpr int OUT_Y = 100;

class Portals : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	int SideX(int side, int x) { return x + sim->portalDx[side]; }
	int SideY(int side, int y) { return y + sim->portalDy[side]; }

	// The side of the PRTO at (OUT_X, OUT_Y) on which a particle of the type lies, or -1.
	int ExitSide(int type)
	{
		// Sides are tried in index order, so with several matches the lowest index is returned;
		// callers place or release one particle of the type to keep the answer clear.
		for (int k = 0; k < PORTAL_DIRECTIONS; ++k)
			if (At(*sim, SideX(k, OUT_X), SideY(k, OUT_Y)) == type)
				return k;
		return -1;
	}

	// Updates the portal until the store slot is free, at most limit times; true when it was
	// emptied.
	bool UpdateUntilFree(int portal, const ParticleRecord &slot, int limit = 100)
	{
		// The slot must be a reference into portalStore, because its type is read again after each
		// Update. One update need not release the particle, hence the repeated tries.
		for (int k = 0; k < limit && slot.type; ++k)
			Update(portal);
		return !slot.type;
	}

	int StoredCount()
	{
		int count = 0;
		// Walks channel, then side, then slot; a slot counts once when its type is not 0.
		for (const auto &channel : sim->portalStore)
			for (const auto &side : channel)
				for (const ParticleRecord &slot : side)
					count += slot.type != 0;
		return count;
	}

	int LiveCount()
	{
		int count = 0;
		// highestIndex is itself a slot that may be in use, so the bound is inclusive; freed slots
		// below it have type 0 and are skipped.
		for (int i = 0; i <= sim->highestIndex; ++i)
			count += sim->parts[i].type != 0;
		return count;
	}
};

TEST(PortalChannel, EachHundredKelvinFrom73IsOneChannel)
{
	struct Case
	{
		float temp;
		int channel;
	};
	// Channels count hundreds of kelvin from about 73: 295.15 lies a little over two hundreds
	// above it and so falls in the third, channel 3. Colder values give 0 and the top is held at
	// 1000, also for infinity; not-a-number gives 0, so the result can index the store.
	const Case cases[] = {
		{ 0.0f, 0 }, { 50.0f, 0 }, { 72.0f, 0 }, { 100.0f, 1 }, { 295.15f, 3 }, { 400.0f, 4 }, { 99900.0f, 999 }, { 99999.0f, 1000 },
		{ 1.0e9f, 1000 }, { -1.0e9f, 0 }, { std::numeric_limits<float>::infinity(), 1000 },
		{ std::numeric_limits<float>::quiet_NaN(), 0 },
	};
	for (const Case &c : cases)
		EXPECT_EQ(ChannelOfTemperature(c.temp), c.channel) << c.temp;
}

TEST_F(Portals, WhatEntersOnOneSideLeavesOnTheOppositeSideOrOneBesideItWithItsRecord)
{
	for (int side = 0; side < PORTAL_DIRECTIONS; ++side)
	{
		// Each side starts from an empty field, or the dust released in the previous round could
		// be found by ExitSide.
		sim->Clear();
		const int in = Put(PT_PRTI, IN_X, IN_Y);
		const int out = Put(PT_PRTO, OUT_X, OUT_Y);
		const int dust = Put(PT_DUST, SideX(side, IN_X), SideY(side, IN_Y));
		// Distinct values in unrelated fields show that the whole record travels and not just the
		// type.
		sim->parts[dust].tmp = 1234;
		sim->parts[dust].ctype = PT_WATR;
		sim->parts[dust].temp = 321.0f;
		sim->parts[dust].vx = 1.5f;
		// A value set by hand does not last: the temperature names the channel.
		sim->parts[in].tmp = 7;
		Update(in);
		EXPECT_EQ(sim->parts[in].tmp, 3);
		const ParticleRecord &slot = sim->portalStore[3][side][0];
		ASSERT_EQ(slot.type, PT_DUST) << side;
		EXPECT_EQ(sim->parts[dust].type, 0);

		ASSERT_TRUE(UpdateUntilFree(out, slot)) << side;
		const int exit = ExitSide(PT_DUST);
		// Sides are numbered around the portal, so four steps on is the opposite one: entering on
		// 7 gives 3, and exits 2, 3 and 4 are accepted. Adding 7 modulo 8 steps back by one
		// without going negative.
		const int opposite = (side + 4) % 8;
		EXPECT_TRUE(exit == opposite || exit == (opposite + 1) % 8 || exit == (opposite + 7) % 8)
			<< "entered on " << side << ", left on " << exit;
		const ParticleRecord &made = sim->parts[ID(sim->pmap[SideY(exit, OUT_Y)][SideX(exit, OUT_X)])];
		EXPECT_EQ(made.tmp, 1234);
		EXPECT_EQ(made.ctype, PT_WATR);
		EXPECT_FLOAT_EQ(made.temp, 321.0f);
		EXPECT_FLOAT_EQ(made.vx, 1.5f);
		// Position is the field that must not come from the stored record: it is the exit's side,
		// while the record was taken beside the entrance.
		EXPECT_FLOAT_EQ(made.x, float(SideX(exit, OUT_X)));
	}
}

TEST_F(Portals, PortalsOfDifferentChannelsExchangeNothing)
{
	const int in = Put(PT_PRTI, IN_X, IN_Y);
	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	// 400 K is channel 4, while the entrance keeps the temperature it was created with, which
	// gives channel 3.
	sim->parts[out].temp = 400.0f;
	Put(PT_DUST, IN_X - 1, IN_Y);
	Update(in);
	// Many updates are needed, since a single one without a release would prove little.
	for (int k = 0; k < 50; ++k)
		Update(out);
	EXPECT_EQ(sim->parts[out].tmp, 4);
	EXPECT_EQ(sim->portalStore[3][7][0].type, PT_DUST);
	EXPECT_EQ(ExitSide(PT_DUST), -1);
}

TEST_F(Portals, AFullGroupTakesNothingMore)
{
	const int in = Put(PT_PRTI, IN_X, IN_Y);
	// Setting the type alone is enough to mark a slot as taken. Only channel 3, side 7 is filled,
	// the group that a particle to the left of the entrance would join.
	for (ParticleRecord &slot : sim->portalStore[3][7])
		slot.type = PT_SAND;
	const int dust = Put(PT_DUST, IN_X - 1, IN_Y);
	Update(in);
	EXPECT_EQ(sim->parts[dust].type, PT_DUST);
	EXPECT_EQ(At(*sim, IN_X - 1, IN_Y), PT_DUST);
}

TEST_F(Portals, ASparkPassesThroughAndSparksTheConductorsAroundTheExit)
{
	const int in = Put(PT_PRTI, IN_X, IN_Y);
	// The spark lies to the right of the entrance, which is side 3, so it is stored in group
	// [3][3]. The conductor is not taken along: it stays in place and turns back into metal.
	const int spark = PutSpark(IN_X + 1, IN_Y, PT_METL);
	Update(in);
	EXPECT_EQ(sim->parts[spark].type, PT_METL);
	EXPECT_EQ(At(*sim, IN_X + 1, IN_Y), PT_METL);
	ASSERT_EQ(sim->portalStore[3][3][0].type, PT_SPRK);

	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	// Conductors on every side but the left, which stays free for the portal to work;
	// one of them is still resting after a spark.
	for (int k = 0; k < PORTAL_DIRECTIONS; ++k)
		if (k != 7)
			Put(PT_METL, SideX(k, OUT_X), SideY(k, OUT_Y));
	const int resting = ID(sim->pmap[OUT_Y + 1][OUT_X]);
	// A conductor with life left cannot take a spark, so this one, directly below the exit, has to
	// remain metal while the other six are sparked.
	sim->parts[resting].life = 2;
	ASSERT_TRUE(UpdateUntilFree(out, sim->portalStore[3][3][0]));
	for (int k = 0; k < PORTAL_DIRECTIONS; ++k)
	{
		if (k == 7)
			continue;
		const int expected = SideY(k, OUT_Y) == OUT_Y + 1 && SideX(k, OUT_X) == OUT_X ? PT_METL : PT_SPRK;
		EXPECT_EQ(At(*sim, SideX(k, OUT_X), SideY(k, OUT_Y)), expected) << k;
	}
}

TEST_F(Portals, AStorageBesideTheEntranceGivesUpWhatItHoldsWhenThatCanTravel)
{
	struct Case
	{
		int held;
		bool taken;
	};
	const Case cases[] = { { PT_WATR, true }, { PT_PHOT, true }, { PT_DMND, false }, { 0, false }, { 700, false } };
	for (const Case &c : cases)
	{
		// Clear has to empty the store as well: the water taken in the first case would otherwise
		// still occupy slot 0 when the photon case expects it.
		sim->Clear();
		const int in = Put(PT_PRTI, IN_X, IN_Y);
		const int stor = Put(PT_STOR, IN_X - 1, IN_Y);
		sim->parts[stor].tmp = c.held;
		// A storage keeps the life of what it holds in tmp2, so 33 has to turn up as the life of
		// the stored record.
		sim->parts[stor].tmp2 = 33;
		Update(in);
		const ParticleRecord &slot = sim->portalStore[3][7][0];
		EXPECT_EQ(sim->parts[stor].type, PT_STOR);
		if (c.taken)
		{
			EXPECT_EQ(slot.type, c.held);
			EXPECT_EQ(slot.life, 33);
			// The storage is emptied when its content is taken, or the same particle could be
			// handed over again at the next update.
			EXPECT_EQ(sim->parts[stor].tmp, 0);
		}
		else
		{
			EXPECT_EQ(slot.type, 0) << c.held;
			EXPECT_EQ(sim->parts[stor].tmp, c.held);
		}
	}
}

TEST_F(Portals, FiguresAreNotTakenInByThePortalScan)
{
	const int in = Put(PT_PRTI, IN_X, IN_Y);
	for (int type : { PT_STKM, PT_STKM2, PT_FIGH })
	{
		const int figure = Put(type, IN_X - 1, IN_Y);
		// Figures enter the map at the next rebuild.
		sim->pmap[IN_Y][IN_X - 1] = PMAP(figure, type);
		Update(in);
		EXPECT_EQ(sim->parts[figure].type, type);
		EXPECT_EQ(StoredCount(), 0);
		sim->RemoveParticle(figure);
	}
}

TEST_F(Portals, AParticleWhoseExitFailsStaysStored)
{
	// Every side of the exit lies in cells of solid wall, which stop dust.
	WallBox(*sim, OUT_X - 4, OUT_Y - 4, OUT_X + 4, OUT_Y + 4, WL_WALL);
	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	ParticleRecord &slot = sim->portalStore[3][3][0];
	slot.type = PT_DUST;
	slot.tmp = 55;
	// Each failed attempt must leave the record whole; clearing the slot before the creation has
	// succeeded would lose the particle.
	for (int k = 0; k < 30; ++k)
		Update(out);
	EXPECT_EQ(slot.type, PT_DUST);
	EXPECT_EQ(slot.tmp, 55);
	EXPECT_EQ(ExitSide(PT_DUST), -1);

	WallBox(*sim, OUT_X - 4, OUT_Y - 4, OUT_X + 4, OUT_Y + 4, WL_ERASE);
	// With the wall gone the same slot empties, so the earlier failures did not block it for good.
	ASSERT_TRUE(UpdateUntilFree(out, slot));
	EXPECT_NE(ExitSide(PT_DUST), -1);
}

TEST_F(Portals, AStoppedParticleLeavesWithTheVelocityOfItsCreation)
{
	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	ParticleRecord &slot = sim->portalStore[3][3][0];
	// Both stored velocities are 0 here. Copying them over the new photon would leave it standing
	// still, so the exit keeps the speed 3 given at creation, while life is still taken from the
	// record.
	slot.type = PT_PHOT;
	slot.life = 500;
	ASSERT_TRUE(UpdateUntilFree(out, slot));
	const int found = Find(PT_PHOT);
	ASSERT_GE(found, 0);
	EXPECT_EQ(sim->parts[found].life, 500);
	// The direction is left open, so only the length of the velocity is compared.
	EXPECT_FLOAT_EQ(std::hypot(sim->parts[found].vx, sim->parts[found].vy), 3.0f);
}

TEST_F(Portals, AStoredFighterLeavesWithItsOwnNumber)
{
	const int first = Put(PT_FIGH, 50, 50);
	const int second = Put(PT_FIGH, 60, 50);
	// A fighter's tmp is its index into sim->fighters; the first took 0, so this one has 1.
	ASSERT_EQ(sim->parts[second].tmp, 1);
	// The second fighter walks into a portal.
	Put(PT_PRTI, 60, 62);
	Element_STKM::TouchParticle(sim.get(), &sim->fighters[1], second, 60, 62);
	EXPECT_EQ(sim->parts[second].type, 0);
	EXPECT_EQ(sim->portalStore[3][1][0].type, PT_FIGH);
	// A travelling fighter still owns its record and still counts, although its particle is gone.
	// That keeps its number from being given to another.
	EXPECT_EQ(sim->fighters[1].present, 1);
	EXPECT_EQ(sim->fighterCount, 2);

	// Removing the first frees number 0, which a newly created fighter could take. The release has
	// to end with number 1, record 0 free again and the count still 1, not 2.
	sim->RemoveParticle(first);
	ASSERT_EQ(sim->fighterCount, 1);
	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	ASSERT_TRUE(UpdateUntilFree(out, sim->portalStore[3][1][0]));
	const int released = Find(PT_FIGH);
	ASSERT_GE(released, 0);
	EXPECT_EQ(sim->parts[released].tmp, 1);
	EXPECT_EQ(sim->fighters[1].present, 1);
	EXPECT_EQ(sim->fighters[0].present, 0);
	EXPECT_EQ(sim->fighterCount, 1);
}

TEST_F(Portals, AStoredFighterNamingNoRecordKeepsTheOneItsCreationGave)
{
	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	ParticleRecord &slot = sim->portalStore[3][3][0];
	slot.type = PT_FIGH;
	slot.life = 77;
	slot.tmp = 150;
	// The slot was filled by hand, so the count is set as if the stored fighter had been counted
	// on entering.
	sim->fighterCount = 1;
	ASSERT_TRUE(UpdateUntilFree(out, slot));
	const int released = Find(PT_FIGH);
	ASSERT_GE(released, 0);
	EXPECT_EQ(sim->parts[released].life, 77);
	// 150 is not usable as a fighter number, so the 0 given by the creation stays, while life
	// still comes from the record.
	EXPECT_EQ(sim->parts[released].tmp, 0);
	EXPECT_EQ(sim->fighters[0].present, 1);
	EXPECT_EQ(sim->fighterCount, 1);
}

TEST_F(Portals, AStoredFigureLeavesAsTheSameFigure)
{
	const int figure = Put(PT_STKM, 60, 50);
	sim->parts[figure].life = 64;
	Put(PT_PRTI, 60, 62);
	Element_STKM::TouchParticle(sim.get(), &sim->stickman1, figure, 60, 62);
	ASSERT_EQ(sim->portalStore[3][1][0].type, PT_STKM);
	// While it travels no second one can be made.
	EXPECT_EQ(sim->CreateParticle(-1, 300, 300, PT_STKM, -1), -1);

	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	ASSERT_TRUE(UpdateUntilFree(out, sim->portalStore[3][1][0]));
	EXPECT_EQ(CountLive(*sim, PT_STKM), 1);
	EXPECT_EQ(sim->stickman1.present, 1);
	EXPECT_EQ(sim->parts[Find(PT_STKM)].life, 64);
}

TEST_F(Portals, IdlePortalsShowNoDots)
{
	const int in = Put(PT_PRTI, IN_X, IN_Y);
	const int out = Put(PT_PRTO, OUT_X, OUT_Y);
	Update(in);
	Update(out);
	// The orbiting dots are kept packed in life and ctype, so non-zero values here mean dots are
	// shown.
	EXPECT_NE(sim->parts[in].life, 0);
	EXPECT_NE(sim->parts[out].ctype, 0);
	for (int k = 0; k < PORTAL_DIRECTIONS; ++k)
	{
		// Diamond cannot travel, so with all eight sides filled neither portal has a free side to
		// work with.
		Put(PT_DMND, SideX(k, IN_X), SideY(k, IN_Y));
		Put(PT_DMND, SideX(k, OUT_X), SideY(k, OUT_Y));
	}
	for (int portal : { in, out })
	{
		Update(portal);
		EXPECT_EQ(sim->parts[portal].life, 0);
		EXPECT_EQ(sim->parts[portal].ctype, 0);
	}
}

TEST_F(Portals, TheDotsFallIntoAnEntranceAndFlyOutOfAnExit)
{
	struct Case
	{
		int type;
		int distance, angle; // before
		int nextDistance, nextAngle; // after; -1: drawn afresh
	};
	// An entrance dot moves 12 inward and turns by 2, an exit dot 16 outward and turns by 1.
	// Angles wrap at 255, not 256: 254 + 2 gives 1 and 254 + 1 gives 0. A dot is renewed when its
	// step would reach 0 inward (12 - 12) or 255 outward (239 + 16).
	const Case cases[] = {
		{ PT_PRTI, 100, 7, 88, 9 }, { PT_PRTI, 13, 254, 1, 1 }, { PT_PRTI, 12, 7, -1, -1 },
		{ PT_PRTI, 1, 7, -1, -1 },
		{ PT_PRTO, 100, 7, 116, 8 }, { PT_PRTO, 238, 254, 254, 0 }, { PT_PRTO, 239, 7, -1, -1 },
		{ PT_PRTO, 254, 7, -1, -1 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int portal = Put(c.type, IN_X, IN_Y);
		// The case's dot first; the other three sit at distance 100, angle 50.
		const int distances[4] = { c.distance, 100, 100, 100 };
		const int angles[4] = { c.angle, 50, 50, 50 };
		unsigned life, ctype;
		Simulation::PackOrbitBytes(&life, &ctype, distances, angles);
		sim->parts[portal].life = int(life);
		sim->parts[portal].ctype = int(ctype);
		Update(portal);
		int a[4], b[4];
		Simulation::UnpackOrbitBytes(unsigned(sim->parts[portal].life), unsigned(sim->parts[portal].ctype), a, b);
		if (c.nextDistance >= 0)
		{
			EXPECT_EQ(a[0], c.nextDistance) << c.type << " " << c.distance;
			EXPECT_EQ(b[0], c.nextAngle) << c.type << " " << c.distance;
		}
		else if (c.type == PT_PRTI)
		{
			// A renewed entrance dot starts in the outer half at a random angle; a renewed exit
			// dot starts at the centre.
			EXPECT_GE(a[0], 128) << c.distance;
			EXPECT_LE(b[0], 254);
		}
		else
			EXPECT_EQ(a[0], 0) << c.distance;
		// The second dot must make its ordinary step even when the first is renewed, so the dots
		// do not disturb each other.
		EXPECT_EQ(a[1], c.type == PT_PRTI ? 88 : 116);
	}
}

TEST_F(Portals, ParticlesInTheFieldAndInTheStoreStayAsManyOverManyFrames)
{
	// A walled box with an entrance on the floor and an exit above it: dust falls in,
	// comes out and falls in again.
	WallBox(*sim, 80, 40, 180, 43, WL_WALL);
	WallBox(*sim, 80, 160, 180, 163, WL_WALL);
	WallBox(*sim, 80, 40, 83, 163, WL_WALL);
	WallBox(*sim, 177, 40, 180, 163, WL_WALL);
	for (int x = 110; x <= 150; ++x)
		Put(PT_PRTI, x, 158);
	for (int x = 110; x <= 150; ++x)
		Put(PT_PRTO, x, 60);
	for (int x = 100; x <= 160; x += 2)
		for (int y = 120; y <= 130; y += 2)
			Put(PT_DUST, x, y);
	// Portals count too: 41 entrances, 41 exits and 186 grains. A particle in transit leaves one
	// count and joins the other, so the sum must hold after each frame.
	const int total = LiveCount() + StoredCount();
	// Dust high above where it was poured has come out of the exit.
	auto passedThrough = [this] {
		// y grows downward and the dust starts at 120 or lower on the screen, so a grain above 100
		// can only have come from the exits at 60.
		for (int i = 0; i <= sim->highestIndex; ++i)
			if (sim->parts[i].type == PT_DUST && sim->parts[i].y < 100.0f)
				return true;
		return false;
	};
	bool passed = false;
	for (int frame = 0; frame < 300; ++frame)
	{
		StepFrame(*sim);
		passed = passed || passedThrough();
		ASSERT_EQ(LiveCount() + StoredCount(), total) << "frame " << frame;
	}
	// Without this, a scene in which nothing ever entered a portal would keep its count and pass.
	EXPECT_TRUE(passed);
}

TEST_F(Portals, TheLookIsAddedAndKeptForTheElement)
{
	struct Case
	{
		int type;
		int mode;
		int fireR, fireB;
	};
	const Case cases[] = { { PT_PRTI, 0x9000080, 255, 0 }, { PT_PRTO, 0xA000080, 0, 255 } };
	for (const Case &c : cases)
	{
		ParticleRecord part{};
		part.type = c.type;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.pixelMode, c.mode);
		EXPECT_EQ(look.fireA, 8);
		EXPECT_EQ(look.fireR, c.fireR);
		EXPECT_EQ(look.fireG, 0);
		EXPECT_EQ(look.fireB, c.fireB);
		// The pixel keeps the element's own colour, whose red sits in bits 16 to 23; only the fire
		// values and the mode are changed.
		EXPECT_EQ(look.colR, (sim->elements[c.type].Colour >> 16) & 0xFF);
		EXPECT_EQ(look.cacheable, 1);
	}
}
}
