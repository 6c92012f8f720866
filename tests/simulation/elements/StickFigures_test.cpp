// The stick figures on tiny scenes: walking, jumping and flying, throwing, taking up an
// element, being hurt, healed and killed, respawning, entering holes and voids, the pull
// of each gravity mode, fighters stepped as players, and the look.
#include <algorithm>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// The figure starts 14 pixels above the floor, which leaves room for the legs below its body.
constexpr int FLOOR_Y = 150;
constexpr int START_X = 150;
constexpr int START_Y = 136;

// A fighter record stepped by its command bits alone, the way a player's is.
int StepFighterByCommands(UPDATE_FUNC_ARGS)
{
	// A fighter's tmp is its index into sim->fighters. Going straight to StepFigure leaves the
	// command bits as the test set them.
	Element_STKM::StepFigure(&sim->fighters[parts[i].tmp], sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap);
	return 0;
}

// Every test starts from the same random state, since walking, throwing and harm all draw on
// chance.
class Figures : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// Thick enough that a foot moving fast does not pass through it.
	void Floor()
	{
		// The floor reaches 90 pixels to the left of the start and 110 to the right, room enough
		// for the walking tests.
		for (int x = 60; x <= 260; ++x)
			for (int y = FLOOR_Y; y < FLOOR_Y + 6; ++y)
				Put(PT_DMND, x, y);
	}

	// A first figure holding dust, standing on the floor after a few frames.
	int StandingFigure()
	{
		Floor();
		const int figure = Put(PT_STKM, START_X, START_Y);
		sim->stickman1.element = PT_DUST;
		// The legs need some frames to settle, and a start position read earlier would include
		// that movement.
		StepFrames(*sim, 40);
		EXPECT_EQ(sim->parts[figure].type, PT_STKM);
		return figure;
	}

	ParticleRecord &Part(int i)
	{
		return sim->parts[i];
	}

	// Rounds to the nearest pixel. The cast cuts toward zero, so this holds for coordinates that
	// are not negative, as here.
	int Pixel(float v)
	{
		return int(v + 0.5f);
	}
};

TEST_F(Figures, OnAFloorAFigureWalksTheWayItIsTold)
{
	const int figure = StandingFigure();
	const float start = Part(figure).x;
	// Command bits: 1 is left, 2 right, 4 up and 8 throw.
	sim->stickman1.commands = 2;
	StepFrames(*sim, 80);
	const float right = Part(figure).x;
	EXPECT_GT(right, start + 5.0f);
	sim->stickman1.commands = 1;
	// The walk back gets twice the frames, since the figure must first lose its speed to the
	// right.
	StepFrames(*sim, 160);
	EXPECT_LT(Part(figure).x, right - 5.0f);
	EXPECT_EQ(Part(figure).type, PT_STKM);
}

TEST_F(Figures, AFigureJumpsOffTheGroundAndRisesWithRocketBoots)
{
	const int figure = StandingFigure();
	const float ground = Part(figure).y;
	sim->stickman1.commands = 4;
	StepFrame(*sim);
	// Releasing the command after one frame tests a single jump and not a held one.
	sim->stickman1.commands = 0;
	float highest = ground;
	for (int k = 0; k < 20; ++k)
	{
		StepFrame(*sim);
		// y grows downward, so the highest point is the smallest value.
		highest = std::min(highest, Part(figure).y);
	}
	EXPECT_LT(highest, ground - 3.0f);

	// Sixty frames let the figure land before the boots are tried, so that the jump does not add
	// to the climb.
	StepFrames(*sim, 60);
	sim->stickman1.rocketBoots = 1;
	sim->stickman1.commands = 4;
	StepFrames(*sim, 20);
	ASSERT_EQ(Part(figure).type, PT_STKM);
	EXPECT_LT(Part(figure).y, ground - 10.0f);
	EXPECT_GT(CountLive(*sim, PT_PLSM), 0);
	// Its own exhaust neither hurts it nor becomes what it holds.
	EXPECT_EQ(Part(figure).life, 100);
	// Plasma is something a figure without rocket boots would take up, so keeping the dust shows
	// that the boots prevent it.
	EXPECT_EQ(sim->stickman1.element, PT_DUST);
}

TEST_F(Figures, AFigureThrowsItsElementTheWayItFaces)
{
	for (unsigned char facing : { 1, 2 })
	{
		sim->Clear();
		SeedGenerators();
		const int figure = Put(PT_STKM, START_X, START_Y);
		sim->stickman1.element = PT_WATR;
		// lastCommands holds the way the figure faces, 1 for left and 2 for right. It is set by
		// hand because the figure has not walked.
		sim->stickman1.lastCommands = facing;
		sim->stickman1.commands = 8;
		Update(figure);
		const int thrown = Find(PT_WATR);
		ASSERT_GE(thrown, 0) << int(facing);
		EXPECT_EQ(Pixel(Part(thrown).x), facing == 2 ? START_X + 3 : START_X - 3);
		const int y = Pixel(Part(thrown).y);
		// The throw height varies by chance between one and three pixels above the centre.
		EXPECT_TRUE(y == START_Y - 1 || y == START_Y - 3) << y;
		EXPECT_EQ(sim->stickman1.framesSinceEmit, 0);
	}
}

TEST_F(Figures, ThrowingAtASolidConductorSparksItInstead)
{
	const int figure = Put(PT_STKM, START_X, START_Y);
	sim->stickman1.element = PT_WATR;
	sim->stickman1.lastCommands = 2;
	sim->stickman1.commands = 8;
	// Metal covers both heights a throw can start from, so whichever is picked is blocked.
	Put(PT_METL, START_X + 3, START_Y - 1);
	Put(PT_METL, START_X + 3, START_Y - 3);
	Update(figure);
	// One throw tries one pixel, so just one of the two pieces is sparked and no water appears.
	EXPECT_EQ(CountLive(*sim, PT_SPRK), 1);
	EXPECT_EQ(CountLive(*sim, PT_WATR), 0);
}

TEST_F(Figures, LightningIsThrownAtMostOnceInThirtyFrames)
{
	const int figure = Put(PT_STKM, START_X, START_Y);
	sim->stickman1.element = PT_LIGH;
	sim->stickman1.lastCommands = 2;
	sim->stickman1.commands = 8;
	// Starting past the wait of thirty lets the first bolt go at once. Sixty updates then leave
	// room for just one more.
	sim->stickman1.framesSinceEmit = 40;
	int throws = 0;
	for (int k = 0; k < 60; ++k)
	{
		const int before = CountLive(*sim, PT_LIGH);
		Update(figure);
		const int bolt = Find(PT_LIGH);
		if (CountLive(*sim, PT_LIGH) > before)
		{
			++throws;
			EXPECT_EQ(Part(bolt).tmp2, 1);
			EXPECT_GE(Part(bolt).life, 14);
			EXPECT_LE(Part(bolt).life, 22);
			// A bolt's heat follows its random life: 14 gives 560 and 22 gives 880.
			EXPECT_FLOAT_EQ(Part(bolt).temp, float(Part(bolt).life) * 40.0f);
			// Taking the bolt away keeps the count at zero, so Find returns the new bolt next time
			// and the figure cannot touch the old one.
			sim->RemoveParticle(bolt);
		}
	}
	EXPECT_EQ(throws, 2);
}

TEST_F(Figures, AFigureTakesUpWhatItCanThrow)
{
	struct Case
	{
		int offered;
		bool rocketBoots;
		int holds;
	};
	// Solids such as diamond are refused, a tesla coil gives lightning, and plasma is refused only
	// with rocket boots. The last two rows are numbers that name no element and must be refused
	// without reading the element table out of range.
	const Case cases[] = {
		{ PT_WATR, false, PT_WATR }, { PT_DUST, false, PT_DUST }, { PT_PHOT, false, PT_PHOT },
		{ PT_LOVE, false, PT_LOVE }, { PT_DMND, false, PT_SAND }, { PT_LIGH, false, PT_LIGH },
		{ PT_TESC, false, PT_LIGH }, { PT_PLSM, false, PT_PLSM }, { PT_PLSM, true, PT_SAND },
		{ PT_LIGH, true, PT_LIGH }, { -1, false, PT_SAND }, { 600, false, PT_SAND },
	};
	for (const Case &c : cases)
	{
		StickmanState figure;
		// The figure begins with sand and the fan on, so a refusal shows as both unchanged. Taking
		// up an element also switches the fan off.
		figure.element = PT_SAND;
		figure.fan = 1;
		figure.rocketBoots = c.rocketBoots;
		Element_STKM::ChooseElement(sim.get(), &figure, c.offered);
		EXPECT_EQ(figure.element, c.holds) << c.offered;
		EXPECT_EQ(figure.fan, c.holds == PT_SAND) << c.offered;
	}
}

TEST_F(Figures, AFigureTakesUpWhatItTouchesAndAdoptsACtypeGivenFromOutside)
{
	const int figure = Put(PT_STKM, START_X, START_Y);
	sim->stickman1.element = PT_DUST;
	Put(PT_WATR, START_X + 2, START_Y + 1);
	Update(figure);
	EXPECT_EQ(sim->stickman1.element, PT_WATR);
	// The held element is mirrored in the particle's ctype.
	EXPECT_EQ(Part(figure).ctype, PT_WATR);

	sim->Clear();
	const int again = Put(PT_STKM, START_X, START_Y);
	sim->stickman1.element = PT_DUST;
	// Here ctype disagrees with the held element, as when something outside has written it. The
	// write must win and not be overwritten by the old dust.
	Part(again).ctype = PT_OIL;
	Update(again);
	EXPECT_EQ(sim->stickman1.element, PT_OIL);
}

TEST_F(Figures, ColdCostsLifeAndWarmthRisesToBodyHeat)
{
	struct Case
	{
		float temp;
		int life;
		float nextTemp;
	};
	// At 242 the cold costs one life and the body does not warm. Between cold and body heat it
	// gains one degree per update, so 309.5 overshoots to 310.5, while 309.7 already counts as
	// warm.
	const Case cases[] = { { 242.0f, 99, 242.0f }, { 300.0f, 100, 301.0f }, { 309.5f, 100, 310.5f },
		{ 309.7f, 100, 309.7f } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int figure = Put(PT_STKM, START_X, START_Y);
		Part(figure).temp = c.temp;
		Update(figure);
		EXPECT_EQ(Part(figure).life, c.life) << c.temp;
		EXPECT_FLOAT_EQ(Part(figure).temp, c.nextTemp) << c.temp;
	}
}

TEST_F(Figures, AKilledFigureLeavesARingOfItsElementAndComesBackAtItsSpawnPoint)
{
	enum Death
	{
		COLD,
		HEAT,
		PRESSURE
	};
	for (Death death : { COLD, HEAT, PRESSURE })
	{
		sim->Clear();
		const int figure = Put(PT_STKM, START_X, START_Y);
		sim->stickman1.element = PT_DUST;
		// Moved off its spawn point, which stays where it was made.
		Part(figure).x = START_X + 40;
		// The death spot is kept apart, because the ring is expected here while the new figure is
		// expected back at START_X.
		const int x = START_X + 40;
		const int y = START_Y;
		if (death == COLD)
		{
			Part(figure).temp = 200.0f;
			// With one life left, a single update in the cold is enough to kill.
			Part(figure).life = 1;
		}
		else if (death == HEAT)
		{
			// It stands on hot metal: burnt feet cost the last of its life, and it dies
			// on its next step.
			Element_STKM::ResetLegs(sim.get(), &sim->stickman1, figure);
			// The legs were just reset under the body's new place, so the feet come down on this
			// metal some twelve pixels below it.
			for (int mx = x - 4; mx <= x + 4; ++mx)
				for (int my = y + 12; my <= y + 14; ++my)
					Part(Put(PT_METL, mx, my)).temp = 400.0f;
			Part(figure).life = 2;
			ASSERT_EQ(Update(figure), 0);
			ASSERT_EQ(Part(figure).type, PT_STKM);
			// The harm comes after the check for death within an update, so the figure is still
			// there with no life left.
			ASSERT_LE(Part(figure).life, 0);
		}
		else
			sim->pressure[y / CELL][x / CELL] = 5.0f;
		EXPECT_EQ(Update(figure), 0);
		EXPECT_EQ(Part(figure).type, 0);
		EXPECT_EQ(sim->stickman1.present, 0);
		// Only the outline of the 5 x 5 square is filled, 16 pixels, so the inner ones are
		// skipped.
		for (int dx = -2; dx <= 2; ++dx)
		{
			for (int dy = -2; dy <= 2; ++dy)
			{
				if (std::abs(dx) == 2 || std::abs(dy) == 2)
				{
					EXPECT_EQ(At(*sim, x + dx, y + dy), PT_DUST) << dx << "," << dy;
				}
			}
		}

		// The pressure is cleared before the next frame so that it plays no part in the return.
		sim->pressure[y / CELL][x / CELL] = 0.0f;
		StepFrame(*sim);
		const int back = Find(PT_STKM);
		ASSERT_GE(back, 0);
		EXPECT_EQ(Pixel(Part(back).x), START_X);
		EXPECT_EQ(Part(back).life, 100);
	}
}

TEST_F(Figures, WithTheFanAFigureSurvivesPressureAndBlowsAirInsteadOfThrowing)
{
	const int figure = Put(PT_STKM, START_X, START_Y);
	sim->stickman1.element = PT_DUST;
	// A fan wall within its reach gives it the fan.
	WallBox(*sim, START_X + 2, START_Y + 2, START_X + 2, START_Y + 2, WL_FAN);
	Update(figure);
	ASSERT_EQ(sim->stickman1.fan, 1);

	// This is more than the 5 that kills a figure without the fan in the test above.
	sim->pressure[START_Y / CELL][START_X / CELL] = 6.0f;
	sim->stickman1.lastCommands = 2;
	sim->stickman1.commands = 8;
	// Read after the pressure is set, so that the rise below comes from the fan alone. The spot
	// lies six pixels ahead, the way the figure faces.
	const float ahead = sim->pressure[(START_Y - 2) / CELL][(START_X + 6) / CELL];
	Update(figure);
	EXPECT_EQ(Part(figure).type, PT_STKM);
	EXPECT_GT(sim->pressure[(START_Y - 2) / CELL][(START_X + 6) / CELL], ahead + 0.1f);
	// The figure still holds dust, yet the throw command must blow air and release none of it.
	EXPECT_EQ(CountLive(*sim, PT_DUST), 0);
}

TEST_F(Figures, RadiationHurtsAndPlantsHeal)
{
	struct Case
	{
		int type;
		int life;
		int nextLife;
		bool consumed;
	};
	// Radiation takes a tenth of a life above 100, 150 losing 15, and hits harder the lower life
	// falls below that: 100 loses 1 but 50 loses 26. A plant gives 5 up to a limit of 100, so 98
	// gains only 2, and at full life the plant is left uneaten.
	const Case cases[] = {
		{ PT_NEUT, 150, 135, true }, { PT_NEUT, 100, 99, true }, { PT_GAMMA, 50, 24, true },
		{ PT_PLNT, 90, 95, true }, { PT_PLNT, 98, 100, true }, { PT_PLNT, 100, 100, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int figure = Put(PT_STKM, START_X, START_Y);
		Part(figure).life = c.life;
		const int other = Put(c.type, START_X + 1, START_Y - 1);
		Update(figure);
		EXPECT_EQ(Part(figure).life, c.nextLife) << c.type << " " << c.life;
		EXPECT_EQ(Part(other).type == 0, c.consumed) << c.type << " " << c.life;
	}
}

TEST_F(Figures, TouchingHurtsByHeatColdSparksAndDeadlyMatter)
{
	struct Case
	{
		int type;
		float temp; // 0: the element's own
		int holds;
		bool rocketBoots;
		int minLoss, maxLoss;
	};
	// Holding lightning protects from heat and sparks but not from cold, and rocket boots protect
	// from plasma. A spark's harm is random, hence the range from 32 to 52.
	const Case cases[] = {
		{ PT_DMND, 0.0f, PT_DUST, false, 0, 0 }, // no heat exchange, no harm
		{ PT_METL, 400.0f, PT_DUST, false, 2, 2 },
		{ PT_METL, 400.0f, PT_LIGH, false, 0, 0 },
		{ PT_METL, 200.0f, PT_LIGH, false, 2, 2 },
		{ PT_ACID, 0.0f, PT_DUST, false, 5, 5 },
		{ PT_URAN, 0.0f, PT_DUST, false, 3, 3 }, // warm and radioactive
		{ PT_PLSM, 0.0f, PT_DUST, false, 2, 2 },
		{ PT_PLSM, 0.0f, PT_DUST, true, 0, 0 },
		{ PT_SPRK, 0.0f, PT_DUST, false, 32, 52 },
		{ PT_SPRK, 0.0f, PT_LIGH, false, 0, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int figure = Put(PT_STKM, START_X, START_Y);
		sim->stickman1.element = c.holds;
		sim->stickman1.rocketBoots = c.rocketBoots;
		const int other = c.type == PT_SPRK ? PutSpark(200, 200, PT_METL) : Put(c.type, 200, 200);
		if (c.temp > 0.0f)
			Part(other).temp = c.temp;
		// The touch is called directly with the other particle's place, so the figure can stay far
		// off and nothing else can hurt it.
		Element_STKM::TouchParticle(sim.get(), &sim->stickman1, figure, 200, 200);
		// A new figure has a life of 100, so whatever is missing is the harm done by this one
		// touch.
		const int loss = 100 - Part(figure).life;
		EXPECT_GE(loss, c.minLoss) << c.type << " " << c.temp;
		EXPECT_LE(loss, c.maxLoss) << c.type << " " << c.temp;
	}
}

TEST_F(Figures, HolesTakeTheFigureAndVoidsByTheirSettings)
{
	struct Case
	{
		int type;
		int ctype, tmp, life;
		bool taken;
	};
	// A void with ctype 0 takes anything. Otherwise it takes only that type, and tmp 1 turns the
	// choice round: dust with tmp 1 takes the figure, its own type with tmp 1 does not. A powered
	// void also needs life, here 10.
	const Case cases[] = {
		{ PT_BHOL, 0, 0, 0, true }, { PT_NBHL, 0, 0, 0, true }, { PT_VOID, 0, 0, 0, true },
		{ PT_VOID, PT_STKM, 0, 0, true }, { PT_VOID, PT_STKM, 1, 0, false }, { PT_VOID, PT_DUST, 0, 0, false },
		{ PT_VOID, PT_DUST, 1, 0, true }, { PT_PVOD, 0, 0, 10, true }, { PT_PVOD, 0, 0, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int figure = Put(PT_STKM, START_X, START_Y);
		const int hole = Put(c.type, 200, 200);
		Part(hole).ctype = c.ctype;
		Part(hole).tmp = c.tmp;
		Part(hole).life = c.life;
		Element_STKM::TouchParticle(sim.get(), &sim->stickman1, figure, 200, 200);
		EXPECT_EQ(Part(figure).type == 0, c.taken) << c.type << " " << c.ctype << " " << c.tmp;
	}
}

TEST_F(Figures, ABlackHoleSwallowsTheFigureAndIsWarmedByItOutsideLegacyMode)
{
	for (int legacy : { 0, 1 })
	{
		sim->Clear();
		SeedGenerators();
		sim->legacyMode = legacy;
		const int figure = Put(PT_STKM, START_X, START_Y);
		sim->stickman1.element = PT_DUST;
		// A block of black hole where the left foot stands.
		float before = 0.0f;
		// Here the hole is met through a foot in a whole frame, not by calling TouchParticle, so
		// the path from leg to touch is covered too.
		for (int x = START_X - 4; x <= START_X - 2; ++x)
			for (int y = START_Y + 11; y <= START_Y + 13; ++y)
				before += Part(Put(PT_BHOL, x, y)).temp;
		StepFrame(*sim);
		EXPECT_EQ(Part(figure).type, 0) << legacy;
		float after = 0.0f;
		for (int i = 0; i <= sim->highestIndex; ++i)
			if (Part(i).type == PT_BHOL)
				after += Part(i).temp;
		// The hole gains half the figure's temperature of 309.75, about 154.9. Summing over the
		// block makes it unimportant which pixel was warmed, and the margin of 1 takes up
		// rounding.
		EXPECT_NEAR(after - before, legacy ? 0.0f : 0.5f * 309.75f, 1.0f) << legacy;
	}
}

TEST_F(Figures, EachGravityModePullsTheFigureItsWay)
{
	struct Case
	{
		int mode;
		float x, y;
		int dxSign, dySign;
	};
	// Mode 0 pulls down, 1 not at all and 2 toward a centre. The last row starts level with that
	// centre and to its left, so the pull shows only as a move to the right. There is no floor to
	// stop any of them.
	const Case cases[] = { { 0, 150.0f, 100.0f, 0, 1 }, { 1, 150.0f, 100.0f, 0, 0 }, { 2, 150.0f, 192.0f, 1, 0 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		SeedGenerators();
		sim->gravityMode = c.mode;
		const int figure = Put(PT_STKM, int(c.x), int(c.y));
		sim->stickman1.element = PT_DUST;
		StepFrames(*sim, 40);
		ASSERT_EQ(Part(figure).type, PT_STKM) << c.mode;
		const float dx = Part(figure).x - c.x;
		const float dy = Part(figure).y - c.y;
		// Settling into its legs moves a figure by a few pixels at most.
		auto sign = [](float v) { return std::fabs(v) < 5.0f ? 0 : v > 0 ? 1 : -1; };
		EXPECT_EQ(sign(dx), c.dxSign) << c.mode << " moved " << dx;
		EXPECT_EQ(sign(dy), c.dySign) << c.mode << " moved " << dy;
	}
}

TEST_F(Figures, AFighterRecordDrivenByCommandsMovesAsAPlayersDoes)
{
	// Positions and all sixteen leg values are kept for each frame, so a difference in the legs
	// shows even before it moves the body.
	struct Track
	{
		float x, y, legs[16];
	};
	auto run = [this](int type) {
		sim->Clear();
		SeedGenerators();
		if (type == PT_FIGH)
		{
			Element fighter = sim->elements[PT_FIGH];
			// The fighter's own update is replaced, since it would choose commands itself and the
			// two runs could not be compared.
			fighter.Update = &StepFighterByCommands;
			sim->SetElement(PT_FIGH, fighter);
		}
		Floor();
		const int figure = Put(type, START_X, START_Y);
		StickmanState &state = type == PT_FIGH ? sim->fighters[Part(figure).tmp] : sim->stickman1;
		if (type == PT_STKM)
			sim->RemoveParticle(sim->stickman1.spawnIndex);
		state.element = PT_DUST;
		std::vector<Track> track;
		// Standing, walking right, jumping to the right, walking left and throwing, for 20 frames
		// each, give 100 samples.
		const unsigned char commands[] = { 0, 2, 2 | 4, 1, 8 };
		for (unsigned char command : commands)
		{
			state.commands = command;
			// The mask keeps only the two direction bits: 2 | 4 gives 2, and 8 gives 0.
			state.lastCommands = command & 3;
			for (int k = 0; k < 20; ++k)
			{
				StepFrame(*sim);
				Track t{ Part(figure).x, Part(figure).y, {} };
				std::copy(std::begin(state.legs), std::end(state.legs), t.legs);
				track.push_back(t);
			}
		}
		return track;
	};
	const std::vector<Track> player = run(PT_STKM);
	const std::vector<Track> fighter = run(PT_FIGH);
	ASSERT_EQ(player.size(), fighter.size());
	for (std::size_t k = 0; k < player.size(); ++k)
	{
		// Exact equality is meant, since both runs go through the same StepFigure from the same
		// seed. Stopping at the first mismatch names the frame where they part.
		ASSERT_EQ(player[k].x, fighter[k].x) << "frame " << k;
		ASSERT_EQ(player[k].y, fighter[k].y) << "frame " << k;
		for (int j = 0; j < 16; ++j)
			ASSERT_EQ(player[k].legs[j], fighter[k].legs[j]) << "frame " << k << " leg " << j;
	}
	// Two figures that both stood still would also agree, so this makes sure there was movement to
	// compare.
	EXPECT_GT(std::fabs(player.back().x - float(START_X)), 3.0f);
}

TEST_F(Figures, TheSameSceneRunTwiceGivesTheSameParticles)
{
	auto run = [](Simulation &s) {
		// Each run reseeds, since the second would otherwise carry on from the random numbers the
		// first left behind.
		SeedGenerators();
		for (int x = 60; x <= 260; ++x)
			s.CreateParticle(-3, x, FLOOR_Y, PT_DMND, -1);
		s.CreateParticle(-3, START_X, START_Y, PT_STKM, -1);
		// A portal pair beside the walk adds its own moving of particles to what must repeat,
		// along with the thrown water.
		s.CreateParticle(-3, 200, FLOOR_Y - 1, PT_PRTI, -1);
		s.CreateParticle(-3, 100, 60, PT_PRTO, -1);
		s.stickman1.element = PT_WATR;
		s.stickman1.commands = 2 | 8;
		s.stickman1.lastCommands = 2;
		StepFrames(s, 150);
	};
	auto other = MakeSimulation();
	// The runs follow one another and are not interleaved, because stepping one would use up
	// random numbers meant for the other.
	run(*sim);
	run(*other);
	EXPECT_TRUE(SameParticles(*sim, *other));
}

TEST_F(Figures, AllFiguresDrawAsFiguresAndTheLookIsKept)
{
	for (int type : { PT_STKM, PT_STKM2, PT_FIGH })
	{
		// The record is all zero but for its type, so the look cannot depend on a life, a position
		// or a figure's state.
		ParticleRecord part{};
		part.type = type;
		const Look look = DrawParticle(*sim, part);
		// Equality, not a flag test: no other drawing mode may be set beside the figure one.
		EXPECT_EQ(look.pixelMode, PSPEC_STICKMAN) << type;
		EXPECT_EQ(look.colA, 0);
		EXPECT_EQ(look.colR, 0);
		EXPECT_EQ(look.colG, 0);
		EXPECT_EQ(look.colB, 0);
		EXPECT_EQ(look.cacheable, 1);
	}
}

TEST_F(Figures, TheSecondFigureSteersByItsOwnState)
{
	Floor();
	const int figure = Put(PT_STKM2, START_X, START_Y);
	sim->stickman2.element = PT_DUST;
	StepFrames(*sim, 40);
	const float start = Part(figure).x;
	sim->stickman2.commands = 2;
	// The first figure's state is told to go left, although no such figure is in the scene. If the
	// second read the wrong state it would walk the other way.
	sim->stickman1.commands = 1;
	StepFrames(*sim, 80);
	EXPECT_GT(Part(figure).x, start + 5.0f);
}
}
