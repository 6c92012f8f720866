// Pipes and powered pipes: walling in, the flow marks, carrying particles from end to
// end, the store, switching and reversing by sparks (also after a load), the edges of
// the field and the drawing of what a pipe holds.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "save/GameSave.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameTestSupport.h"

namespace
{
constexpr int MARKS = 0xC0000;
constexpr int BUILT = 0x20000;
constexpr int SINGLE_FILE = 0x100;
constexpr int REVERSED = 0x1000000;
constexpr int OFF = 0x2000000;
constexpr int PENDING_NSCN = 0x40000000;

class Pipes : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	void SetUp() override
	{
		SeedGenerators();
	}

	int Put(int x, int y, int type)
	{
		const int i = sim->CreateParticle(-1, x, y, type, -1);
		EXPECT_GE(i, 0) << type;
		return i;
	}

	void Erase(int x, int y)
	{
		ASSERT_NE(sim->pmap[y][x], 0u) << x << "," << y;
		sim->RemoveParticle(ID(sim->pmap[y][x]));
	}

	ParticleRecord &Part(int i)
	{
		return sim->parts[i];
	}

	// A one-pixel-wide run of pipe from x1 to x2 on row y, walled in, opened at its right
	// end and marked from there to its left end; the left end is opened too when asked.
	std::vector<int> MarkedRun(int type, int x1, int x2, int y, bool openLeft)
	{
		std::vector<int> run;
		for (int x = x1; x <= x2; ++x)
			run.push_back(Put(x, y, type));
		StepFrames(*sim, 70);
		Erase(x2 + 1, y);
		for (int k = 0; k < 600 && !(Part(run.front()).tmp & MARKS); ++k)
			StepFrame(*sim);
		EXPECT_NE(Part(run.front()).tmp & MARKS, 0) << "the marks never reached the far end";
		if (openLeft)
			Erase(x1 - 1, y);
		return run;
	}

	int RunUpdate(int i, int surroundSpace, int otherNeighbours)
	{
		const ParticleRecord &p = Part(i);
		return Element_PIPE::Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), surroundSpace, otherNeighbours,
			sim->parts, sim->pmap);
	}
};

TEST_F(Pipes, WallsItselfInAndWaitsUntilABrickIsErased)
{
	const int pipe = Put(100, 100, PT_PIPE);
	StepFrames(*sim, 250);
	int bricks = 0;
	for (int x = 98; x <= 102; ++x)
		for (int y = 98; y <= 102; ++y)
			bricks += At(*sim, x, y) == PT_BRCK;
	EXPECT_EQ(bricks, 24);
	EXPECT_EQ(Part(pipe).tmp & (BUILT | MARKS), BUILT);

	Erase(101, 100);
	StepFrames(*sim, 60);
	EXPECT_NE(Part(pipe).tmp & MARKS, 0);
	EXPECT_EQ(Part(pipe).tmp & BUILT, 0);
	EXPECT_NE(Part(pipe).tmp & SINGLE_FILE, 0) << "a lone pixel is single-file";
}

TEST_F(Pipes, AnOpeningOnlyBehindWallsThatStopEverythingStartsNoFlow)
{
	struct Case
	{
		int wall;
		bool powered;
		bool flows;
	};
	const Case cases[] = {
		{ WL_WALL, false, false }, { WL_AIR, false, false }, { WL_CNDTW, false, false },
		{ WL_EWALL, false, false }, { WL_EWALL, true, true }, { WL_POWDR, false, true },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// The cell left of the pipe's own, x 100 to 103.
		sim->walls[104 / CELL][100 / CELL] = (unsigned char)c.wall;
		const int pipe = Put(104, 104, PT_PIPE);
		StepFrames(*sim, 70);
		for (int k = 0; k < 150; ++k)
		{
			if (c.powered)
				sim->electricWalls[104 / CELL][100 / CELL] = 200;
			StepFrame(*sim);
		}
		EXPECT_EQ((Part(pipe).tmp & MARKS) != 0, c.flows) << "wall " << c.wall << (c.powered ? " powered" : "");
	}
}

TEST_F(Pipes, AOnePixelPipeCarriesARowFromEntryToExitInOrder)
{
	constexpr int COUNT = 10;
	const std::vector<int> run = MarkedRun(PT_PIPE, 100, 140, 100, true);
	int fed = 0;
	std::vector<int> arrived;
	for (int frame = 0; frame < 3000 && int(arrived.size()) < COUNT; ++frame)
	{
		if (!sim->pmap[100][99] && fed < COUNT)
		{
			const int grain = Put(99, 100, PT_DUST);
			Part(grain).tmp = ++fed;
		}
		if (const unsigned out = sim->pmap[100][141])
		{
			arrived.push_back(Part(ID(out)).tmp);
			sim->RemoveParticle(ID(out));
		}
		StepFrame(*sim);
	}
	std::vector<int> expected;
	for (int k = 1; k <= COUNT; ++k)
		expected.push_back(k);
	EXPECT_EQ(arrived, expected);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 0);
	for (int i : run)
		EXPECT_EQ(Part(i).ctype, 0);
}

TEST_F(Pipes, TheStoreGivesBackWhatItHeld)
{
	struct Case
	{
		int type;
		int ctype;
		int tmp;
		int expectCtype;
		int expectTmp2;
		bool keepsVelocity;
	};
	const Case cases[] = {
		{ PT_PHOT, 0x3FFFFFFF, 7, 0x3FFFFFFF, 0, true },
		{ PT_METL, 0, 3, 0, 1000, false },
		{ PT_WATR, 0, 0x6666666, 0, 0, false },
	};
	for (const Case &c : cases)
	{
		ParticleRecord held{};
		held.type = c.type;
		held.life = 12;
		held.ctype = c.ctype;
		held.tmp = c.tmp;
		held.tmp2 = 5;
		held.temp = 333.0f;
		ParticleRecord pipe{};
		Element_PIPE::PackParticle(held, pipe);
		ParticleRecord out{};
		out.vx = 1.5f;
		out.vy = -2.0f;
		out.flags = 0xFF;
		Element_PIPE::UnpackParticle(sim.get(), pipe, out, false);
		EXPECT_EQ(pipe.ctype, 0) << c.type;
		EXPECT_EQ(out.type, c.type);
		EXPECT_EQ(out.life, 12);
		EXPECT_EQ(out.ctype, c.expectCtype) << c.type;
		EXPECT_EQ(out.tmp, int(float(c.tmp))) << c.type;
		EXPECT_EQ(out.tmp2, c.expectTmp2) << c.type;
		EXPECT_FLOAT_EQ(out.temp, 333.0f);
		EXPECT_EQ(out.flags, 0u);
		EXPECT_EQ(out.vx == 1.5f && out.vy == -2.0f, c.keepsVelocity) << c.type;
	}
}

// Scripts can write any float into a store: tmp and ctype come back saturated, and
// truncated within range.
TEST_F(Pipes, StoredNumbersComeBackSaturated)
{
	struct Case
	{
		float stored;
		int back;
	};
	const Case cases[] = {
		{ 5.7f, 5 }, { -5.7f, -5 }, { 1e20f, 2147483647 }, { -1e20f, -2147483647 - 1 },
		{ std::numeric_limits<float>::quiet_NaN(), 0 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord pipe{};
		pipe.ctype = PT_DUST;
		pipe.pavg0 = c.stored;
		pipe.pavg1 = c.stored;
		ParticleRecord out{};
		Element_PIPE::UnpackParticle(sim.get(), pipe, out, false);
		EXPECT_EQ(out.tmp, c.back) << c.stored;
		EXPECT_EQ(out.ctype, c.back) << c.stored;
	}
}

// What a flowing pipe takes in: loose matter and loosened solids, never anchored ones,
// and nothing when no neighbour is empty or of another element.
TEST_F(Pipes, TakesInLooseMatterAndLoosenedSolidsOnly)
{
	struct Case
	{
		int type;
		int tmp2;
		int otherNeighbours;
		bool taken;
	};
	const Case cases[] = {
		{ PT_METL, 1000, 1, true }, { PT_METL, 0, 1, false }, { PT_DUST, 0, 1, true }, { PT_DUST, 0, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int pipe = sim->CreateParticle(-3, 100, 100, PT_PIPE, -1);
		Part(pipe).tmp = 0x40000; // marked
		Part(pipe).life = 20;
		const int n = sim->CreateParticle(-3, 101, 100, c.type, -1);
		Part(n).tmp2 = c.tmp2;
		for (int k = 0; k < 200 && Part(n).type == c.type; ++k)
			RunUpdate(pipe, 0, c.otherNeighbours);
		EXPECT_EQ(Part(pipe).ctype == c.type, c.taken) << c.type << " " << c.tmp2 << " " << c.otherNeighbours;
		EXPECT_EQ(Part(n).type == 0, c.taken);
	}
}

TEST_F(Pipes, AHeldElementThatIsDisabledVanishes)
{
	const int pipe = sim->CreateParticle(-3, 100, 100, PT_PIPE, -1);
	Part(pipe).ctype = PT_GOLD;
	sim->elements[PT_GOLD].Enabled = 0;
	RunUpdate(pipe, 8, 8);
	EXPECT_EQ(Part(pipe).ctype, 0);
}

// Near the field's edge nothing beyond the maps is read: a neighbour a row away in
// memory is never taken for one beside the pixel.
TEST_F(Pipes, NothingBeyondTheFieldsEdgeIsRead)
{
	const int start = sim->CreateParticle(-3, 0, 1, PT_PPIP, -1);
	const int strayLeft = sim->CreateParticle(-3, XRES - 1, 1, PT_PPIP, -1);
	Element_PPIP::MarkConnected(sim.get(), 0, 1, PT_NSCN);
	EXPECT_NE(Part(start).tmp & PENDING_NSCN, 0);
	EXPECT_EQ(Part(strayLeft).tmp & PENDING_NSCN, 0);

	const int right = sim->CreateParticle(-3, XRES - 1, 200, PT_PPIP, -1);
	const int strayRight = sim->CreateParticle(-3, 0, 202, PT_PPIP, -1);
	Element_PPIP::MarkConnected(sim.get(), XRES - 1, 200, PT_NSCN);
	EXPECT_NE(Part(right).tmp & PENDING_NSCN, 0);
	EXPECT_EQ(Part(strayRight).tmp & PENDING_NSCN, 0);

	// A pipe in the border column sending to its left.
	const int edge = sim->CreateParticle(-3, 0, 100, PT_PIPE, -1);
	Part(edge).ctype = PT_DUST;
	Part(edge).tmp = 0x40000 | 0x200 | (6 << 10);
	const int beyond = sim->CreateParticle(-3, XRES - 1, 99, PT_PIPE, -1);
	Element_PIPE::ForwardContents(sim.get(), edge, 0, edge);
	EXPECT_EQ(Part(edge).ctype, PT_DUST);
	EXPECT_EQ(Part(beyond).ctype, 0);
}

// A body spanning the whole area where particles live (the border band is emptied by
// the update loop) is marked to its last pixel.
TEST_F(Pipes, AMarkReachesEveryPixelOfABodyAcrossTheField)
{
	for (int y = CELL; y < YRES - CELL; ++y)
		for (int x = CELL; x < XRES - CELL; ++x)
			if (y < 12 || y >= YRES - 12 || x % 50 < 3 || x >= XRES - 8)
				sim->CreateParticle(-3, x, y, PT_PPIP, -1);
	Element_PPIP::MarkConnected(sim.get(), XRES / 2, CELL, PT_NSCN);
	int unmarked = 0;
	for (int i = 0; i <= sim->highestIndex; ++i)
		unmarked += Part(i).type == PT_PPIP && !(Part(i).tmp & PENDING_NSCN);
	EXPECT_EQ(unmarked, 0);
}

// Sparks from PSCN, NSCN and INST reach a powered pipe body; every pixel of it changes
// in the same frame, the bricks show the power, and a plain pipe joined to it stays.
TEST_F(Pipes, SparksSwitchAndReverseAWholePoweredBodyAtOnce)
{
	struct Case
	{
		int source;
		bool startsOff;
		bool endsOff;
		bool reversed;
	};
	const Case cases[] = {
		{ PT_PSCN, true, false, false }, { PT_NSCN, false, true, false }, { PT_INST, false, false, true },
		{ PT_METL, false, false, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		SeedGenerators();
		Put(100, 102, c.source);
		std::vector<int> body;
		for (int x = 100; x <= 110; ++x)
			body.push_back(Put(x, 100, PT_PPIP));
		const int plain = Put(111, 100, PT_PIPE);
		StepFrames(*sim, 70);
		if (c.startsOff)
		{
			for (int i : body)
				Part(i).tmp |= OFF;
			for (int i = 0; i <= sim->highestIndex; ++i)
				if (Part(i).type == PT_BRCK)
					Part(i).tmp = 0;
		}
		ASSERT_GE(sim->CreateParticle(-1, 100, 102, PT_SPRK, -1), 0);
		const int before = Part(body.front()).tmp;
		for (int frame = 0; frame < 8; ++frame)
		{
			StepFrame(*sim);
			int changed = 0;
			for (int i : body)
				changed += (Part(i).tmp & (OFF | REVERSED)) != (before & (OFF | REVERSED));
			ASSERT_TRUE(changed == 0 || changed == int(body.size())) << "frame " << frame;
		}
		const std::string what = sim->elements[c.source].Name;
		for (int i : body)
		{
			EXPECT_EQ((Part(i).tmp & OFF) != 0, c.endsOff) << what;
			EXPECT_EQ((Part(i).tmp & REVERSED) != 0, c.reversed) << what;
		}
		EXPECT_EQ(Part(plain).tmp & (OFF | REVERSED), 0) << what;
		if (c.source != PT_PSCN && c.source != PT_NSCN)
			continue;
		for (int x = 98; x <= 112; ++x)
		{
			for (int y = 98; y <= 99; ++y)
			{
				if (At(*sim, x, y) == PT_BRCK)
				{
					EXPECT_EQ(Part(ID(sim->pmap[y][x])).tmp, c.endsOff ? 0 : 1) << what << " " << x;
				}
			}
		}
	}
}

TEST_F(Pipes, AReversedBodySendsItsParticlesOutTheOtherEnd)
{
	for (bool reverse : { false, true })
	{
		sim->Clear();
		SeedGenerators();
		const std::vector<int> run = MarkedRun(PT_PPIP, 100, 140, 100, true);
		ParticleRecord grain{};
		grain.type = PT_DUST;
		grain.temp = 300.0f;
		Element_PIPE::PackParticle(grain, Part(run[20]));
		if (reverse)
			Element_PPIP::MarkConnected(sim.get(), 120, 100, PT_INST);
		int side = 0;
		for (int frame = 0; frame < 500 && !side; ++frame)
		{
			StepFrame(*sim);
			if (At(*sim, 99, 100) == PT_DUST)
				side = -1;
			else if (At(*sim, 141, 100) == PT_DUST)
				side = 1;
		}
		EXPECT_EQ(side, reverse ? -1 : 1);
	}
}

TEST_F(Pipes, TwoReversalsRestoreMarksAndDirections)
{
	const std::vector<int> run = MarkedRun(PT_PPIP, 100, 120, 100, false);
	constexpr int KEPT = 0x1FE00 | MARKS | SINGLE_FILE | REVERSED;
	std::vector<int> before;
	for (int i : run)
		before.push_back(Part(i).tmp & KEPT);
	Element_PPIP::MarkConnected(sim.get(), 110, 100, PT_INST);
	StepFrame(*sim);
	EXPECT_NE(Part(run[3]).tmp & REVERSED, 0);
	Element_PPIP::MarkConnected(sim.get(), 110, 100, PT_INST);
	StepFrame(*sim);
	for (std::size_t k = 0; k < run.size(); ++k)
		EXPECT_EQ(Part(run[k]).tmp & KEPT, before[k]) << k;

	// An unmarked pixel reversed takes mark 2, and keeps it.
	const int fresh = Put(300, 300, PT_PPIP);
	for (int k = 0; k < 2; ++k)
	{
		Element_PPIP::MarkConnected(sim.get(), 300, 300, PT_INST);
		StepFrame(*sim);
		EXPECT_EQ(Part(fresh).tmp & MARKS, 0x80000) << k;
	}
}

TEST_F(Pipes, TheTriggerFlagRisesOnlyForNewBitsOfTheThreeSources)
{
	const int pipe = Put(100, 100, PT_PPIP);
	Element_PPIP::MarkConnected(sim.get(), 100, 100, PT_METL);
	EXPECT_EQ(Part(pipe).tmp, 0);
	EXPECT_EQ(Element_PPIP::TriggerPending(*sim), 0);
	Element_PPIP::MarkConnected(sim.get(), 100, 100, PT_NSCN);
	EXPECT_EQ(Element_PPIP::TriggerPending(*sim), 1);
	Element_PPIP::TriggerPending(*sim) = 0;
	Element_PPIP::MarkConnected(sim.get(), 100, 100, PT_NSCN);
	EXPECT_EQ(Element_PPIP::TriggerPending(*sim), 0);
	// Both on and off in one frame: on wins.
	Element_PPIP::MarkConnected(sim.get(), 100, 100, PT_PSCN);
	StepFrame(*sim);
	EXPECT_EQ(Part(pipe).tmp & (OFF | 0xFC000000), 0);
	// Not while paused: the bits wait for a frame that runs.
	Element_PPIP::MarkConnected(sim.get(), 100, 100, PT_NSCN);
	sim->paused = 1;
	StepFrame(*sim);
	EXPECT_NE(Part(pipe).tmp & PENDING_NSCN, 0);
	sim->paused = 0;
	StepFrame(*sim);
	EXPECT_NE(Part(pipe).tmp & OFF, 0);
}

// Pending bits saved with a body act after the load, in the simulation that loaded it
// and in no other.
TEST_F(Pipes, ABodySavedWithPendingBitsActsAfterLoading)
{
	std::vector<int> body;
	for (int x = 100; x <= 105; ++x)
		body.push_back(Put(x, 100, PT_PPIP));
	for (int i : body)
		Part(i).tmp |= PENDING_NSCN;
	auto save = sim->SaveWhole(false);
	auto loaded = MakeSimulation();
	ASSERT_EQ(loaded->LoadFromSave(save.get(), false), 0);
	EXPECT_EQ(Element_PPIP::TriggerPending(*loaded), 1);
	EXPECT_EQ(Element_PPIP::TriggerPending(*sim), 0);
	StepFrame(*loaded);
	StepFrame(*sim);
	int off = 0;
	for (int i = 0; i <= loaded->highestIndex; ++i)
		off += loaded->parts[i].type == PT_PPIP && (loaded->parts[i].tmp & OFF);
	EXPECT_EQ(off, int(body.size()));
	for (int i : body)
		EXPECT_EQ(Part(i).tmp & OFF, 0);
}

class PipeGraphics : public Pipes
{
protected:
	RendererHooks hooks;
	LookCacheEntry cache[PT_NUM] = {};
	int mode = PMODE_FLAT, a = 255, r = 0x44, g = 0x44, b = 0x44, fa = 0, fr = 0, fg = 0, fb = 0;

	void SetUp() override
	{
		hooks.sim = sim.get();
	}

	void Draw(ParticleRecord &pipe)
	{
		mode = PMODE_FLAT;
		a = 255;
		r = g = b = 0x44;
		fa = fr = fg = fb = 0;
		EXPECT_EQ(Element_PIPE::Graphics(RendererHandle(hooks), &pipe, 1, 1, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb),
			0);
	}
};

TEST_F(PipeGraphics, AnEmptyPipeShowsItsMarkAndAFigureIsNotDrawn)
{
	struct Case
	{
		int tmp;
		int ctype;
		int r, g, b;
	};
	const Case cases[] = {
		{ 0x40000, 0, 50, 1, 1 }, { 0x80000, 0, 1, 50, 1 }, { 0xC0000, 0, 1, 1, 50 }, { 0, 0, 0x44, 0x44, 0x44 },
		{ 0x40000, PT_STKM, 0x44, 0x44, 0x44 }, { 0x40000, PT_FIGH, 0x44, 0x44, 0x44 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord pipe{};
		pipe.type = PT_PIPE;
		pipe.tmp = c.tmp;
		pipe.ctype = c.ctype;
		Draw(pipe);
		EXPECT_EQ(r, c.r) << c.tmp << " " << c.ctype;
		EXPECT_EQ(g, c.g);
		EXPECT_EQ(b, c.b);
		EXPECT_EQ(mode, PMODE_FLAT);
	}
}

TEST_F(PipeGraphics, AHeldParticleIsDrawnByItsElementOrFromTheLookCache)
{
	ParticleRecord pipe{};
	pipe.type = PT_PIPE;
	pipe.ctype = PT_SPRK;
	Draw(pipe);
	EXPECT_EQ(r, 0xFF);
	EXPECT_EQ(b, 0x80);
	EXPECT_EQ(mode, PMODE_FLAT | FIRE_SPARK);
	EXPECT_EQ(fa, 60);

	// An element without a graphics function of its own draws as the base does.
	sim->elements[PT_WATR].Graphics = nullptr;
	pipe.ctype = PT_WATR;
	Draw(pipe);
	EXPECT_EQ(mode, PMODE_FLAT | PMODE_BLUR);

	hooks.lookCache = cache;
	cache[PT_WATR] = { 1, PMODE_ADD, 200, 1, 2, 3, 4, 5, 6, 7 };
	Draw(pipe);
	EXPECT_EQ(mode, PMODE_ADD);
	EXPECT_EQ(a, 200);
	EXPECT_EQ(b, 3);
	EXPECT_EQ(fb, 7);
}
}
