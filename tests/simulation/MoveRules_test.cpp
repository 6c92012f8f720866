/*
 * Checks the rules that decide whether a particle may enter a pixel, before anything moves. The
 * table of type pairs answers 0 for blocked, 1 for taking the occupant's place, 2 for entering
 * alongside it and 3 for a pair that the occupant's own state must settle. TestMove asks the same
 * of a real position, where particle records, pressure and walls can overrule the pair's entry.
 * The closing tests cover the wall-only test, the pixel queries and the byte packing. Scenes are
 * made by writing records, walls and pressure directly, and no frame is stepped.
 */
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"

namespace
{
// GoogleTest builds a new fixture for each test, so an edited record or wall cannot leak into the
// next one. Within a test the edits add up, and the order of the lines matters.
class SimMoveRules : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// Reads the bare table entry, with no position, wall or particle state involved. The
	// subscripts are not checked, so both types must lie inside the table.
	int Kind(int mover, int occupant) const
	{
		return sim->MoveKindTable[mover][occupant];
	}

	// Returns the index that the tests use to edit the record afterwards. A failed creation is not
	// caught here, so the pixels are chosen to be free.
	int Put(int x, int y, int type)
	{
		return sim->CreateParticle(-3, x, y, type, -1);
	}

	// An index of -1 asks about the type alone. A real index also lets the mover's own record
	// count, as for the loosened metal below. The null pointer says that the occupant is not
	// wanted.
	int Test(int type, int x, int y, int index = -1)
	{
		return sim->TestMove(type, x, y, nullptr, index);
	}
};

// Pins the static table, so kind 3 shows up here as itself. TestMove turns it into 0, 1 or 2 once
// there is an occupant to look at, as PerCaseOccupants shows.
TEST_F(SimMoveRules, TableEntriesOfTheNamedPairs)
{
	struct Entry
	{
		int mover;
		int occupant;
		int kind;
	};
	// The order within a row is mover, occupant, kind, and the table is not symmetric: DUST onto
	// WATR is 1, while WATR onto DUST is 0. A changed rule should be checked in both directions.
	const Entry entries[] = {
		{ PT_NONE, PT_NONE, 0 }, { PT_NONE, PT_DUST, 0 },
		{ PT_DUST, PT_NONE, 1 }, { PT_DUST, PT_WATR, 1 }, { PT_WATR, PT_DUST, 0 }, { PT_DUST, PT_METL, 0 },
		{ PT_DUST, PT_GEL, 0 }, { PT_DUST, PT_SAWD, 0 }, { PT_DUST, 300, 0 },
		{ PT_PHOT, PT_NONE, 1 }, { PT_PHOT, PT_GLAS, 2 }, { PT_PHOT, PT_WATR, 2 }, { PT_PHOT, PT_INVIS, 2 },
		{ PT_PHOT, PT_FILT, 2 }, { PT_PHOT, PT_LCRY, 3 }, { PT_PHOT, PT_GPMP, 3 }, { PT_PHOT, PT_BIZR, 2 },
		{ PT_PHOT, PT_BIZRS, 2 }, { PT_PHOT, PT_METL, 0 }, { PT_PHOT, PT_VIBR, 1 }, { PT_PHOT, PT_NEUT, 2 },
		{ PT_SPRK, PT_NONE, 0 }, { PT_SPRK, PT_WATR, 0 }, { PT_SPRK, PT_BHOL, 1 },
		{ PT_STKM, PT_NONE, 2 }, { PT_STKM, PT_WATR, 2 }, { PT_STKM, PT_DUST, 0 }, { PT_STKM, PT_PRTO, 2 },
		{ PT_STKM, PT_SPAWN, 2 }, { PT_STKM2, PT_GAS, 2 }, { PT_FIGH, PT_NONE, 2 }, { PT_FIGH, PT_STKM, 0 },
		{ PT_DUST, PT_STKM, 0 }, { PT_PHOT, PT_FIGH, 0 },
		{ PT_EMBR, PT_NONE, 1 }, { PT_EMBR, PT_BHOL, 1 }, { PT_EMBR, PT_VOID, 3 }, { PT_EMBR, PT_PVOD, 3 },
		{ PT_EMBR, PT_INVIS, 3 }, { PT_EMBR, PT_EMBR, 2 }, { PT_EMBR, PT_WATR, 0 }, { PT_EMBR, PT_NBHL, 0 },
		{ PT_DUST, PT_EMBR, 0 }, { PT_PHOT, PT_EMBR, 0 },
		{ PT_DEST, PT_DMND, 0 }, { PT_DEST, PT_CLNE, 0 }, { PT_DEST, PT_PCLN, 0 }, { PT_DEST, PT_BCLN, 0 },
		{ PT_DEST, PT_PBCN, 0 }, { PT_DEST, PT_DUST, 1 },
		{ PT_ELEC, PT_GLOW, 2 }, { PT_ELEC, PT_LCRY, 2 }, { PT_ELEC, PT_EXOT, 2 }, { PT_ELEC, PT_BIZRG, 2 },
		{ PT_ELEC, PT_DEUT, 1 },
		{ PT_TRON, PT_SWCH, 3 }, { PT_THDR, PT_THDR, 2 }, { PT_BIZR, PT_FILT, 2 }, { PT_BIZRG, PT_FILT, 2 },
		{ PT_ANAR, PT_WHOL, 1 }, { PT_ANAR, PT_NWHL, 1 }, { PT_PROT, PT_DEUT, 2 }, { PT_PROT, PT_INVIS, 3 },
		{ PT_GAMMA, PT_GOLD, 2 }, { PT_GAMMA, PT_CNCT, 2 }, { PT_GAMMA, PT_GOO, 2 }, { PT_GAMMA, PT_DUST, 2 },
		{ PT_NEUT, PT_CNCT, 2 }, { PT_NEUT, PT_INVIS, 2 }, { PT_NEUT, PT_WATR, 2 }, { PT_NEUT, PT_BANG, 1 },
		{ PT_NEUT, PT_MERC, 1 }, { PT_BANG, PT_NEUT, 0 },
		{ PT_GRVT, PT_DUST, 2 }, { PT_GRVT, PT_NONE, 2 }, { PT_GRVT, PT_DMND, 0 }, { PT_GRVT, PT_VOID, 3 },
		{ PT_GRVT, PT_PRTI, 0 },
		{ PT_WATR, PT_VOID, 3 }, { PT_WATR, PT_PVOD, 3 }, { PT_WATR, PT_INVIS, 3 }, { PT_WATR, PT_CNCT, 0 },
		{ PT_DUST, PT_BHOL, 1 }, { PT_DUST, PT_NBHL, 1 }, { PT_METL, PT_BHOL, 1 }, { PT_METL, PT_NONE, 1 },
		{ PT_METL, PT_WATR, 0 },
	};
	for (const Entry &e : entries)
		EXPECT_EQ(Kind(e.mover, e.occupant), e.kind)
			<< sim->elements[e.mover].Name << " onto " << sim->elements[e.occupant].Name;
}

// The table is derived from the element records, so SetElement has to refresh it. Writing to the
// elements array directly would not go through that step.
TEST_F(SimMoveRules, TableFollowsChangedRecords)
{
	ASSERT_EQ(Kind(PT_DUST, PT_WATR), 1);
	Element water = sim->elements[PT_WATR];
	water.Weight = 90;
	ASSERT_TRUE(sim->SetElement(PT_WATR, water));
	// At weight 90 water no longer yields to dust, so the entry drops from 1 to 0.
	EXPECT_EQ(Kind(PT_DUST, PT_WATR), 0);
	water.Properties |= TYPE_ENERGY;
	Element dust = sim->elements[PT_DUST];
	dust.Properties |= TYPE_ENERGY;
	// The local copy still has weight 90. The entry becomes 2 once both records carry TYPE_ENERGY,
	// so the energy rule wins over the comparison of weights.
	sim->SetElement(PT_WATR, water);
	sim->SetElement(PT_DUST, dust);
	EXPECT_EQ(Kind(PT_DUST, PT_WATR), 2);
	EXPECT_FALSE(sim->SetElement(0, dust)) << "the empty pixel's record is not to be written";
	EXPECT_FALSE(sim->SetElement(PT_NUM, dust));
}

TEST_F(SimMoveRules, EmptyPixelsAndTheFieldBorder)
{
	EXPECT_EQ(Test(PT_DUST, 100, 100), 1);
	EXPECT_EQ(Test(PT_DEST, 100, 100), 1);
	EXPECT_EQ(Test(PT_STKM, 100, 100), 2);
	EXPECT_EQ(Test(PT_GRVT, 100, 100), 2);
	EXPECT_EQ(Test(PT_SPRK, 100, 100), 0);
	EXPECT_EQ(Test(PT_DUST, -1, 100), 0);
	// The field is 612 by 384 pixels, so 612 and 384 are the first coordinates outside it, and
	// (611, 383) is the last pixel inside.
	EXPECT_EQ(Test(PT_DUST, 612, 100), 0);
	EXPECT_EQ(Test(PT_DUST, 100, 384), 0);
	EXPECT_EQ(Test(PT_DUST, 100, -1), 0);
	EXPECT_EQ(Test(PT_DUST, 611, 383), 1);
	// Types outside the table and an index of NUM_PARTS are answered with 0 rather than used as
	// subscripts. An index of -1 is different: it is the accepted way to say that there is no
	// particle.
	EXPECT_EQ(Test(512, 100, 100), 0);
	EXPECT_EQ(Test(-1, 100, 100), 0);
	EXPECT_EQ(Test(PT_DUST, 100, 100, NUM_PARTS), 0);
}

TEST_F(SimMoveRules, WeightsAnchoredSolidsAndTheOccupant)
{
	const int water = Put(100, 100, PT_WATR);
	// The table holds 2 for STKM onto WATR, but the test at a position answers 1, so the two must
	// not be taken as interchangeable.
	EXPECT_EQ(Test(PT_STKM, 100, 100), 1) << "the figure is heavier than water";
	EXPECT_EQ(Test(PT_DUST, 100, 100), 1);
	const int metal = Put(101, 100, PT_METL);
	EXPECT_EQ(Test(PT_WATR, 101, 100, water), 0);
	// A broken-loose solid is as loose as a powder.
	const int loose = Put(200, 200, PT_METL);
	// With tmp2 at 1000 the metal displaces water, although the table entry for METL onto WATR is
	// 0. The rule works for the occupant too: metal loosened in this way gives way to dust.
	sim->parts[loose].tmp2 = 1000;
	EXPECT_EQ(Test(PT_METL, 100, 100, loose), 1);
	EXPECT_EQ(Test(PT_METL, 100, 100, -1), Kind(PT_METL, PT_WATR)) << "no index: an anchored solid";
	sim->parts[metal].tmp2 = 1000;
	EXPECT_EQ(Test(PT_DUST, 101, 100), 1);

	// The occupant is reported with the type its record has now.
	sim->parts[water].type = PT_DSTW;
	// Starts at a value that is no expected answer, so the checks prove that TestMove writes the
	// occupant, including the 0 for an empty pixel. The map entry still says WATR at this point,
	// and the type comes from the record.
	unsigned occupant = 7;
	sim->TestMove(PT_DUST, 100, 100, &occupant, -1);
	EXPECT_EQ(occupant, PMAP(water, PT_DSTW));
	sim->TestMove(PT_DUST, 300, 300, &occupant, -1);
	EXPECT_EQ(occupant, 0u);
	// A record whose type lies outside the table blocks.
	sim->parts[water].type = 4000;
	EXPECT_EQ(sim->TestMove(PT_DUST, 100, 100, &occupant, -1), 0);

	// A neutron never enters a particle that carries GOLD.
	const int neutronTarget = Put(300, 100, PT_WATR);
	EXPECT_EQ(Test(PT_NEUT, 300, 100), 2);
	// The pair alone gives 2, so this refusal comes from the ctype of the particle in the way.
	sim->parts[neutronTarget].ctype = PT_GOLD;
	EXPECT_EQ(Test(PT_NEUT, 300, 100), 0);
}

TEST_F(SimMoveRules, PerCaseOccupants)
{
	const int hole = Put(100, 100, PT_VOID);
	struct Case
	{
		int ctype, tmp, mover, kind;
	};
	// A ctype of 0 lets both movers in. With a ctype set, tmp 0 admits that type and refuses dust,
	// and tmp 1 turns the choice round: WATR is refused and DUST admitted.
	const Case voids[] = {
		{ 0, 0, PT_WATR, 1 }, { 0, 0, PT_DUST, 1 },
		{ PT_WATR, 0, PT_WATR, 1 }, { PT_WATR, 0, PT_DUST, 0 },
		{ PT_WATR, 1, PT_WATR, 0 }, { PT_WATR, 1, PT_DUST, 1 },
	};
	for (const Case &c : voids)
	{
		sim->parts[hole].ctype = c.ctype;
		sim->parts[hole].tmp = c.tmp;
		EXPECT_EQ(Test(c.mover, 100, 100), c.kind) << c.ctype << " " << c.tmp << " " << c.mover;
	}

	const int pvod = Put(110, 100, PT_PVOD);
	sim->parts[pvod].life = 10;
	EXPECT_EQ(Test(PT_WATR, 110, 100), 1);
	sim->parts[pvod].life = 9;
	EXPECT_EQ(Test(PT_WATR, 110, 100), 0);

	const int invis = Put(120, 100, PT_INVIS);
	// The cell at row 25, column 30 covers pixel (120, 100), as a cell is 4 pixels wide. A
	// pressure of exactly 4.0 is not enough, while -4.5 is, so its size counts and not its sign.
	// With tmp at 5 that becomes the limit, and the same -4.5 no longer opens INVIS.
	sim->pressure[25][30] = 4.0f;
	EXPECT_EQ(Test(PT_DUST, 120, 100), 0);
	sim->pressure[25][30] = -4.5f;
	EXPECT_EQ(Test(PT_DUST, 120, 100), 2);
	sim->parts[invis].tmp = 5;
	EXPECT_EQ(Test(PT_DUST, 120, 100), 0);

	const int crystal = Put(130, 100, PT_LCRY);
	// The limits run in opposite directions: LCRY lets a photon in from life 6 upwards, and GPMP
	// lets it in up to life 9.
	sim->parts[crystal].life = 6;
	EXPECT_EQ(Test(PT_PHOT, 130, 100), 2);
	sim->parts[crystal].life = 5;
	EXPECT_EQ(Test(PT_PHOT, 130, 100), 0);

	const int pump = Put(140, 100, PT_GPMP);
	sim->parts[pump].life = 9;
	EXPECT_EQ(Test(PT_PHOT, 140, 100), 2);
	sim->parts[pump].life = 10;
	EXPECT_EQ(Test(PT_PHOT, 140, 100), 0);

	// TRON passes a switched-on SWCH even inside WALL.
	const int swch = Put(150, 100, PT_SWCH);
	// Column 37 covers x from 148 to 151, so the switch stands inside this wall cell.
	sim->walls[25][37] = WL_WALL;
	sim->parts[swch].life = 10;
	EXPECT_EQ(Test(PT_TRON, 150, 100), 2);
	sim->parts[swch].life = 9;
	EXPECT_EQ(Test(PT_TRON, 150, 100), 0);
}

TEST_F(SimMoveRules, WallsOfTheTargetCell)
{
	struct Case
	{
		int wall;
		bool powered;
		int mover;
		int kind;
	};
	const Case cases[] = {
		{ WL_CNDTW, true, PT_PHOT, 0 }, { WL_WALL, false, PT_DUST, 0 }, { WL_AIR, false, PT_GAS, 0 },
		{ WL_EWALL, false, PT_DUST, 0 }, { WL_EWALL, true, PT_DUST, 1 },
		{ WL_LIQD, false, PT_WATR, 1 }, { WL_LIQD, false, PT_DUST, 0 },
		{ WL_POWDR, false, PT_DUST, 1 }, { WL_POWDR, false, PT_WATR, 0 },
		{ WL_GAS, false, PT_GAS, 1 }, { WL_GAS, false, PT_DUST, 0 },
		{ WL_ENRGY, false, PT_PHOT, 1 }, { WL_ENRGY, false, PT_DUST, 0 },
		{ WL_EHOLE, false, PT_DUST, 2 }, { WL_EHOLE, true, PT_DUST, 1 }, { WL_EHOLE, false, PT_METL, 1 },
		{ WL_FAN, false, PT_DUST, 1 }, { WL_DTECT, false, PT_DUST, 1 }, { 200, false, PT_DUST, 1 },
	};
	for (const Case &c : cases)
	{
		sim->walls[10][10] = (unsigned char)c.wall;
		sim->electricWalls[10][10] = c.powered ? 5 : 0;
		// Pixel (41, 42) lies in cell (10, 10) and stays empty, so a result that differs from the
		// empty-pixel entry is the wall's doing. Power works both ways: it opens EWALL to dust,
		// and it turns the 2 of EHOLE into a plain 1.
		EXPECT_EQ(Test(c.mover, 41, 42), c.kind) << c.wall << " " << c.mover;
	}
}

// IsBlockedByWall looks at the wall and the type alone. An unpowered EHOLE therefore does not
// block here, though it changes the answer of TestMove.
TEST_F(SimMoveRules, WallOnlyTest)
{
	struct Case
	{
		int wall;
		bool powered;
		int type;
		bool blocked;
	};
	const Case cases[] = {
		{ 0, false, PT_DUST, false }, { WL_CNDTW, false, PT_DUST, true }, { WL_WALL, false, PT_PHOT, true },
		{ WL_AIR, false, PT_GAS, true }, { WL_EWALL, false, PT_DUST, true }, { WL_EWALL, true, PT_DUST, false },
		{ WL_LIQD, false, PT_WATR, false }, { WL_LIQD, false, PT_DUST, true },
		{ WL_POWDR, false, PT_DUST, false }, { WL_POWDR, false, PT_GAS, true },
		{ WL_GAS, false, PT_GAS, false }, { WL_GAS, false, PT_PHOT, true },
		{ WL_ENRGY, false, PT_PHOT, false }, { WL_ENRGY, false, PT_WATR, true },
		{ WL_EHOLE, false, PT_DUST, false }, { WL_ABSRB, false, PT_DUST, false },
	};
	for (const Case &c : cases)
	{
		sim->walls[20][30] = (unsigned char)c.wall;
		sim->electricWalls[20][30] = c.powered ? 1 : 0;
		EXPECT_EQ(sim->IsBlockedByWall(121, 83, c.type), c.blocked) << c.wall << " " << c.type;
	}
}

TEST_F(SimMoveRules, PixelQueries)
{
	// Type 0 asks for a pixel that is empty in both maps, so the photon at (11, 10) makes it false
	// just as the dust does at (10, 10).
	EXPECT_TRUE(sim->PixelHolds(10, 10, 0));
	Put(10, 10, PT_DUST);
	Put(11, 10, PT_PHOT);
	EXPECT_FALSE(sim->PixelHolds(10, 10, 0));
	EXPECT_FALSE(sim->PixelHolds(11, 10, 0));
	EXPECT_TRUE(sim->PixelHolds(10, 10, PT_DUST));
	EXPECT_FALSE(sim->PixelHolds(10, 10, PT_SAND));
	EXPECT_TRUE(sim->PixelHolds(11, 10, PT_PHOT));
	EXPECT_FALSE(sim->PixelHolds(10, 10, PT_PHOT));
	EXPECT_FALSE(sim->PixelHolds(-1, 10, 0));
	EXPECT_FALSE(sim->PixelHolds(10, 10, 512));

	const int a = Put(20, 20, PT_METL);
	const int b = Put(24, 20, PT_METL);
	Put(22, 20, PT_INSL);
	EXPECT_EQ(sim->MidpointType(a, b, PT_INSL), PT_INSL);
	// The pixel halfway between 20 and 24 holds INSL, so a question about METL gets 0. A question
	// about INSL gets whatever type is found there, which is why it answers METL for the second
	// pair.
	EXPECT_EQ(sim->MidpointType(a, b, PT_METL), 0);
	// The insulator test rounds each position first.
	sim->parts[b].x = 23.6f;
	// 23.6 rounds to 24, and (20 + 24) / 2 is 22, the insulator's pixel. Halving first and cutting
	// off the fraction would give 21.
	EXPECT_EQ(sim->MidpointType(a, b, PT_INSL), PT_INSL);
	const int c = Put(25, 20, PT_METL);
	const int d = Put(27, 20, PT_METL);
	Put(26, 20, PT_METL);
	EXPECT_EQ(sim->MidpointType(c, d, PT_METL), PT_METL);
	EXPECT_EQ(sim->MidpointType(c, d, PT_INSL), PT_METL);
	EXPECT_EQ(sim->MidpointType(c, NUM_PARTS, PT_METL), 0);
	EXPECT_EQ(sim->MidpointType(-1, d, PT_INSL), 0);
}

TEST_F(SimMoveRules, OrbitBytes)
{
	int a[4], b[4];
	// The lowest byte goes to element 0: 0x04030201 unpacks to 1, 2, 3, 4.
	Simulation::UnpackOrbitBytes(0x04030201u, 0xFFFEFDFCu, a, b);
	EXPECT_EQ(a[0], 1);
	EXPECT_EQ(a[3], 4);
	EXPECT_EQ(b[0], 0xFC);
	EXPECT_EQ(b[3], 0xFF);
	unsigned packedA = 0, packedB = 0;
	// 0x101 does not fit in a byte. It is cut to 0x01, so it cannot spill into its neighbour, and
	// the packed word matches the one unpacked above.
	const int inA[4] = { 0x101, 2, 3, 4 };
	Simulation::PackOrbitBytes(&packedA, &packedB, inA, b);
	EXPECT_EQ(packedA, 0x04030201u);
	EXPECT_EQ(packedB, 0xFFFEFDFCu);
}
}
