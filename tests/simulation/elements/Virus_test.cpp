// The virus in its three states: infection by temperature, never of diamond or virus; the
// soap cure spreading and giving types back; ageing; plasma beside space; protons making
// it immortal; and its looks.
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Runs a virus beside one chosen neighbour, update after update, and compares either the final
// state or the share of updates in which something happened. Three fields drive it: tmp2 remembers
// the type to give back, pavg0 is the cure under way (0 for none) and pavg1 the lifespan left,
// where 0 means that it never ages. Many tests set pavg1 to 0 first, as the virus would otherwise
// die during long loops. Where chances are measured, the changed particle is made anew in its own
// slot after each hit.
class Virus : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// Calls the element's update function directly so that a test can choose the surroundSpace
	// argument, on which burning depends. Adding a half before the cast rounds the position to the
	// nearest pixel.
	int UpdateWithSpace(int i, int surroundSpace)
	{
		const ParticleRecord &p = sim->parts[i];
		return sim->elements[p.type].Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), surroundSpace, 0,
			sim->parts, sim->pmap);
	}
};

TEST_F(Virus, InfectsByTemperatureStateAndRemembersTheType)
{
	struct Case
	{
		int type;
		float temp;
		int becomes;
	};
	// The victim's temperature picks the state: 300 K gives VRSS, 305 to 673 K VIRS and 1000 K
	// VRSG. The last two rows must stay as they are, so they run through all 400 updates. For the
	// others, 400 misses in a row at 1 in 8 are practically impossible.
	const Case cases[] = {
		{ PT_STNE, 300.0f, PT_VRSS },
		{ PT_STNE, 305.0f, PT_VIRS },
		{ PT_STNE, 673.0f, PT_VIRS },
		{ PT_STNE, 1000.0f, PT_VRSG },
		{ PT_WATR, 320.0f, PT_VIRS },
		{ PT_DMND, 320.0f, PT_DMND },
		{ PT_VRSS, 280.0f, PT_VRSS },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int virus = Put(PT_VIRS, 100, 100);
		sim->parts[virus].pavg1 = 0.0f;
		const int n = Put(c.type, 101, 100);
		sim->parts[n].temp = c.temp;
		for (int k = 0; k < 400 && sim->parts[n].type == c.type; ++k)
			Update(virus);
		EXPECT_EQ(sim->parts[n].type, c.becomes) << c.type << " " << c.temp;
		if (c.becomes != c.type)
		{
			EXPECT_EQ(sim->parts[n].tmp2, c.type);
			EXPECT_EQ(sim->parts[n].pavg0, 0.0f);
			EXPECT_EQ(sim->parts[n].pavg1, 0.0f) << "an immortal virus infects immortally";
		}
	}
}

TEST_F(Virus, InfectsAboutOneNeighbourInEightEachUpdate)
{
	int infected = 0;
	constexpr int runs = 4000;
	const int virus = Put(PT_VIRS, 100, 100);
	sim->parts[virus].pavg1 = 0.0f;
	const int stone = Put(PT_STNE, 100, 101);
	for (int k = 0; k < runs; ++k)
	{
		Update(virus);
		if (sim->parts[stone].type != PT_STNE)
		{
			++infected;
			// Puts stone back in the same slot, so that every update starts with a neighbour that
			// can be infected.
			sim->CreateParticle(stone, 100, 101, PT_STNE, -1);
		}
	}
	EXPECT_NEAR(double(infected) / runs, 1.0 / 8.0, 0.03);
}

TEST_F(Virus, AgesAndDiesUnlessItsLifespanIsOff)
{
	const int mortal = Put(PT_VIRS, 100, 100);
	EXPECT_FLOAT_EQ(sim->parts[mortal].pavg1, 250.0f);
	int updates = 0;
	while (sim->parts[mortal].type == PT_VIRS && updates < 10000)
	{
		Update(mortal);
		++updates;
	}
	EXPECT_EQ(sim->parts[mortal].type, 0);
	// A span of 250 that lasts about 2000 updates loses 1 every 8 updates on average. The immortal
	// one below is given 5000, well over twice a normal life.
	EXPECT_NEAR(updates, 2000, 400);

	const int immortal = Put(PT_VIRS, 120, 100);
	sim->parts[immortal].pavg1 = 0.0f;
	for (int k = 0; k < 5000; ++k)
		Update(immortal);
	EXPECT_EQ(sim->parts[immortal].type, PT_VIRS);

	// A mortal one passes its remaining span, plus one, to what it infects.
	const int parent = Put(PT_VIRS, 140, 100);
	// A span of 40 lasts some 320 updates, while infection takes about 8, so the parent outlives
	// the loop. The loop stops on the update that infects, so both spans are compared as they
	// stood at that moment.
	sim->parts[parent].pavg1 = 40.0f;
	const int stone = Put(PT_STNE, 141, 100);
	sim->parts[stone].temp = 320.0f;
	for (int k = 0; k < 400 && sim->parts[stone].type == PT_STNE; ++k)
		Update(parent);
	ASSERT_EQ(sim->parts[stone].type, PT_VIRS);
	EXPECT_FLOAT_EQ(sim->parts[stone].pavg1, sim->parts[parent].pavg1 + 1.0f);
}

// Only the first virus lies next to the soap, so the other two must catch the cure from their
// neighbours. With ageing off, a virus can vanish only by being cured. The restored stone stays
// stone because a virus under cure does not infect.
TEST_F(Virus, SoapCureSpreadsAndGivesTypesBack)
{
	// A row: soap, a virus that was stone, one that was wood, one made as virus.
	Put(PT_SOAP, 99, 100);
	int row[3];
	const int was[3] = { PT_STNE, PT_WOOD, 0 };
	for (int k = 0; k < 3; ++k)
	{
		row[k] = Put(PT_VIRS, 100 + k, 100);
		sim->parts[row[k]].tmp2 = was[k];
		sim->parts[row[k]].pavg1 = 0.0f;
	}
	Update(row[0]);
	EXPECT_GE(sim->parts[row[0]].pavg0, 10.0f);
	for (int frame = 0; frame < 200; ++frame)
		for (const int v : row)
			if (sim->parts[v].type == PT_VIRS)
				Update(v);
	EXPECT_EQ(sim->parts[row[0]].type, PT_STNE);
	EXPECT_EQ(sim->parts[row[0]].tmp2, 0);
	EXPECT_EQ(sim->parts[row[1]].type, PT_WOOD);
	EXPECT_EQ(sim->parts[row[2]].type, 0) << "made as virus: removed when cured";
}

TEST_F(Virus, CureToNoElementRemovesIt)
{
	// None of these values names an element to return to; PT_NUM is one past the last. The virus
	// must then be removed, not turned into an invalid type, and the update must report it with 1.
	for (const int tmp2 : { 0, -5, 600, PT_NUM })
	{
		sim->Clear();
		const int v = Put(PT_VIRS, 100, 100);
		sim->parts[v].tmp2 = tmp2;
		sim->parts[v].pavg0 = 1.0f;
		int result = 0;
		for (int k = 0; k < 100 && sim->parts[v].type; ++k)
			result = Update(v);
		EXPECT_EQ(sim->parts[v].type, 0) << tmp2;
		EXPECT_EQ(result, 1) << tmp2;
	}
}

TEST_F(Virus, WhileCuredItNeitherInfectsNorAges)
{
	const int v = Put(PT_VIRS, 100, 100);
	// The cure is made too long to run out within 500 updates. The stone could be infected, the
	// plasma could burn the virus and a span of 1 would soon be used up, so any of these rules
	// still running would show.
	sim->parts[v].pavg0 = 1e6f;
	sim->parts[v].pavg1 = 1.0f;
	sim->parts[v].tmp2 = PT_STNE;
	const int stone = Put(PT_STNE, 101, 100);
	Put(PT_PLSM, 99, 100);
	for (int k = 0; k < 500; ++k)
		UpdateWithSpace(v, 5);
	EXPECT_EQ(sim->parts[v].type, PT_VIRS);
	EXPECT_EQ(sim->parts[stone].type, PT_STNE);
	EXPECT_FLOAT_EQ(sim->parts[v].pavg1, 1.0f);
}

TEST_F(Virus, BurnsIntoPlasmaOnlyBesideSpace)
{
	struct Case
	{
		int space;
		float pressure;
		double chance;
	};
	// The chances fit (10 + pressure) in 100: 0.1 at 0, nothing at -10 and 0.5 at 40. Without
	// space around it the virus does not burn at all.
	const Case cases[] = { { 0, 0.0f, 0.0 }, { 1, 0.0f, 0.1 }, { 1, -10.0f, 0.0 }, { 1, 40.0f, 0.5 } };
	for (const Case &c : cases)
	{
		int burnt = 0;
		constexpr int runs = 2000;
		sim->Clear();
		const int v = Put(PT_VIRS, 100, 100);
		Put(PT_PLSM, 100, 101);
		// The pressure is set in the air cell of the plasma, not by the position of the virus.
		sim->pressure[101 / CELL][100 / CELL] = c.pressure;
		for (int k = 0; k < runs; ++k)
		{
			sim->parts[v].pavg1 = 0.0f;
			if (UpdateWithSpace(v, c.space) == 1)
			{
				ASSERT_EQ(sim->parts[v].type, PT_PLSM);
				++burnt;
				sim->CreateParticle(v, 100, 100, PT_VIRS, -1);
			}
		}
		EXPECT_NEAR(double(burnt) / runs, c.chance, 0.03) << c.space << " " << c.pressure;
	}
}

TEST_F(Virus, ProtonBesideItMakesItImmortal)
{
	for (const int beside : { PT_DMND, PT_VIRS, PT_STNE })
	{
		sim->Clear();
		const int v = Put(PT_VIRS, 100, 100);
		const int n = Put(beside, 101, 100);
		sim->parts[n].pavg1 = 0.0f;
		// The proton goes onto the pixel that the neighbour already holds. It ends ageing when
		// that neighbour is diamond or another virus, but not when it is stone.
		Put(PT_PROT, 101, 100);
		Update(v);
		EXPECT_EQ(sim->parts[v].pavg1 == 0.0f, beside != PT_STNE) << beside;
	}
}

TEST_F(Virus, LooksOfTheThreeStates)
{
	struct Case
	{
		int type;
		int mode;
		int fireA;
	};
	const Case cases[] = {
		{ PT_VIRS, PMODE_FLAT | NO_DECO | PMODE_BLUR, 0 },
		{ PT_VRSS, PMODE_FLAT | NO_DECO, 0 },
		{ PT_VRSG, FIRE_BLEND | NO_DECO, 125 },
	};
	for (const Case &c : cases)
	{
		const Look look = DrawParticle(*sim, sim->parts[Put(c.type, 100, 100)]);
		EXPECT_EQ(look.pixelMode, c.mode) << c.type;
		EXPECT_EQ(look.fireA, c.fireA);
		EXPECT_EQ(look.cacheable, 1);
		if (c.type == PT_VRSG)
		{
			EXPECT_EQ(look.fireR, 0xFE / 2);
			EXPECT_EQ(look.fireG, 0x68 / 2);
			EXPECT_EQ(look.fireB, 0xFE / 2);
		}
	}
}
}
