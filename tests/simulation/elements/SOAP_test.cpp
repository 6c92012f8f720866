// Soap: liquid in still air, film when pressed, chains whose links stay mutual, and the
// links that count as broken.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "simulation/ElementClasses.h"
#include "simulation/FrameTestSupport.h"

namespace
{
constexpr int FILM = 1;
constexpr int FORWARD = 2;
constexpr int BACKWARD = 4;

class Soap : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	void SetUp() override
	{
		SeedGenerators();
	}

	// Soap whose link fields name no particle yet (a new one holds -1 there, which the
	// film's first update takes for a broken link).
	int Put(int x, int y)
	{
		const int i = sim->CreateParticle(-3, x, y, PT_SOAP, -1);
		EXPECT_GE(i, 0);
		sim->parts[i].tmp = 0;
		sim->parts[i].tmp2 = 0;
		return i;
	}

	int Update(int i)
	{
		const ParticleRecord &p = sim->parts[i];
		return Element_SOAP::Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), 0, 0, sim->parts, sim->pmap);
	}

	// An empty text when every link of every SOAP particle is answered by its partner,
	// otherwise the first link that is not.
	std::string UnansweredLink() const
	{
		for (int i = 0; i <= sim->highestIndex; ++i)
		{
			const ParticleRecord &p = sim->parts[i];
			if (p.type != PT_SOAP)
				continue;
			auto answered = [&](int partner, int bit, bool forward) {
				if (partner < 0 || partner >= NUM_PARTS || sim->parts[partner].type != PT_SOAP)
					return false;
				const ParticleRecord &q = sim->parts[partner];
				return (q.ctype & bit) && (forward ? q.tmp2 : q.tmp) == i;
			};
			if ((p.ctype & FORWARD) && !answered(p.tmp, BACKWARD, true))
				return "forward link of " + std::to_string(i) + " to " + std::to_string(p.tmp);
			if ((p.ctype & BACKWARD) && !answered(p.tmp2, FORWARD, false))
				return "backward link of " + std::to_string(i) + " to " + std::to_string(p.tmp2);
		}
		return "";
	}

	int ForwardLinks() const
	{
		int links = 0;
		for (int i = 0; i <= sim->highestIndex; ++i)
			links += sim->parts[i].type == PT_SOAP && (sim->parts[i].ctype & FORWARD);
		return links;
	}

	// A block of soap in a box of diamond (glass would shatter at the first push), pressed by
	// the air for its first frames.
	void PressedBlock(int frames)
	{
		for (int x = 196; x <= 224; ++x)
		{
			sim->CreateParticle(-3, x, 216, PT_DMND, -1);
			sim->CreateParticle(-3, x, 184, PT_DMND, -1);
		}
		for (int y = 184; y <= 216; ++y)
		{
			sim->CreateParticle(-3, 196, y, PT_DMND, -1);
			sim->CreateParticle(-3, 224, y, PT_DMND, -1);
		}
		for (int x = 204; x < 216; ++x)
			for (int y = 200; y < 214; ++y)
				Put(x, y);
		for (int frame = 0; frame < frames; ++frame)
		{
			if (frame < 5)
				for (int cy = 184 / CELL; cy <= 216 / CELL; ++cy)
					for (int cx = 196 / CELL; cx <= 224 / CELL; ++cx)
						sim->pressure[cy][cx] = 1.0f;
			StepFrame(*sim);
			ASSERT_EQ(UnansweredLink(), "") << "frame " << frame;
			mostLinks = std::max(mostLinks, ForwardLinks());
		}
	}
	int mostLinks = 0;
};

TEST_F(Soap, StaysLiquidInStillAirAndAtExactlyHalfAPressure)
{
	for (float pressure : { 0.0f, 0.5f, -0.5f })
	{
		sim->Clear();
		const int soap = Put(100, 100);
		sim->pressure[100 / CELL][100 / CELL] = pressure;
		Update(soap);
		EXPECT_EQ(sim->parts[soap].ctype, 0) << pressure;
	}
	sim->Clear();
	for (int x = 100; x < 120; ++x)
		Put(x, 300);
	StepFrames(*sim, 100);
	for (int i = 0; i <= sim->highestIndex; ++i)
	{
		if (sim->parts[i].type == PT_SOAP)
		{
			EXPECT_EQ(sim->parts[i].ctype, 0);
		}
	}
}

TEST_F(Soap, PressedSoapLinksIntoFilmWhoseLinksStayMutual)
{
	PressedBlock(30);
	EXPECT_GT(mostLinks, 50);
	// The springs and the drift go on; the links stay answered throughout.
	for (int frame = 0; frame < 120; ++frame)
	{
		StepFrame(*sim);
		ASSERT_EQ(UnansweredLink(), "") << "frame " << frame;
	}
}

TEST_F(Soap, RemovingAChainParticleLeavesNoLinkPointingAtIt)
{
	PressedBlock(30);
	int middle = -1;
	for (int i = 0; i <= sim->highestIndex && middle < 0; ++i)
		if (sim->parts[i].type == PT_SOAP && (sim->parts[i].ctype & (FORWARD | BACKWARD)) == (FORWARD | BACKWARD))
			middle = i;
	ASSERT_GE(middle, 0);
	sim->RemoveParticle(middle);
	for (int i = 0; i <= sim->highestIndex; ++i)
	{
		const ParticleRecord &p = sim->parts[i];
		if (p.type != PT_SOAP)
			continue;
		EXPECT_FALSE((p.ctype & FORWARD) && p.tmp == middle) << i;
		EXPECT_FALSE((p.ctype & BACKWARD) && p.tmp2 == middle) << i;
	}
	EXPECT_EQ(UnansweredLink(), "");
}

// A link to an index outside the array, or to a particle that is no soap (as a pasted
// save leaves links whose partner it did not hold), counts as broken: the film lets go
// of all its links, and its partner of its link to it.
TEST_F(Soap, ABrokenLinkUndoesTheFilmAndItsPartnerLetsGo)
{
	struct Case
	{
		const char *what;
		int forward; // the broken forward link's target
	};
	const int outside = NUM_PARTS + 5;
	for (const Case &c : { Case{ "outside the array", outside }, Case{ "a particle of sand", -1 } })
	{
		sim->Clear();
		const int a = Put(100, 100);
		const int b = Put(101, 100);
		sim->parts[a].ctype = sim->parts[b].ctype = FILM;
		Element_SOAP::Link(sim->parts, a, b);
		ASSERT_EQ(UnansweredLink(), "");
		const int sand = sim->CreateParticle(-3, 150, 150, PT_SAND, -1);
		sim->parts[b].ctype |= FORWARD;
		sim->parts[b].tmp = c.forward < 0 ? sand : c.forward;
		Update(b);
		EXPECT_EQ(sim->parts[b].ctype, 0) << c.what;
		EXPECT_EQ(sim->parts[a].ctype & FORWARD, 0) << c.what;
		EXPECT_EQ(UnansweredLink(), "") << c.what;
	}
}

TEST_F(Soap, LinkingMovesAForwardLinkWithoutLeavingTheOldPartnerLinked)
{
	const int a = Put(100, 100);
	const int b = Put(101, 100);
	const int c = Put(102, 100);
	for (int i : { a, b, c })
		sim->parts[i].ctype = FILM;
	Element_SOAP::Link(sim->parts, a, b);
	Element_SOAP::Link(sim->parts, a, c);
	EXPECT_EQ(sim->parts[a].tmp, c);
	EXPECT_EQ(sim->parts[b].ctype, FILM);
	EXPECT_EQ(UnansweredLink(), "");
	// A partner whose backward link is taken is joined by its forward one.
	const int d = Put(103, 100);
	sim->parts[d].ctype = FILM;
	Element_SOAP::Link(sim->parts, d, c);
	EXPECT_EQ(sim->parts[c].tmp, d);
	EXPECT_EQ(sim->parts[d].tmp2, c);
	EXPECT_EQ(UnansweredLink(), "");
}

TEST_F(Soap, ASpentRingOfTwoIsBrokenAndOpenEndsLetGo)
{
	const int a = Put(100, 100);
	const int b = Put(101, 100);
	sim->parts[a].ctype = sim->parts[b].ctype = FILM;
	Element_SOAP::Link(sim->parts, a, b);
	Element_SOAP::Link(sim->parts, b, a);
	ASSERT_EQ(sim->parts[a].ctype, FILM | FORWARD | BACKWARD);
	Update(a);
	EXPECT_EQ(sim->parts[a].ctype, 0);
	EXPECT_EQ(sim->parts[b].ctype, FILM);
	EXPECT_EQ(UnansweredLink(), "");

	// An open chain of three loses both ends from one of them.
	sim->Clear();
	const int x = Put(100, 100);
	const int y = Put(103, 100);
	const int z = Put(106, 100);
	for (int i : { x, y, z })
		sim->parts[i].ctype = FILM;
	Element_SOAP::Link(sim->parts, x, y);
	Element_SOAP::Link(sim->parts, y, z);
	Update(z);
	EXPECT_EQ(sim->parts[z].ctype, 0);
	EXPECT_EQ(sim->parts[y].ctype, 0);
	EXPECT_EQ(sim->parts[x].ctype, FILM);
	EXPECT_EQ(UnansweredLink(), "");
}

// The middle of a chain: no open end to lose, so only what it touches pops it.
TEST_F(Soap, SpentFilmPopsOnANonGlassNeighbourOnlyWhenWarm)
{
	for (float temp : { 293.15f, 240.0f })
	{
		sim->Clear();
		const int x = Put(97, 100);
		const int a = Put(100, 100);
		const int b = Put(103, 100);
		for (int i : { x, a, b })
			sim->parts[i].ctype = FILM;
		Element_SOAP::Link(sim->parts, x, a);
		Element_SOAP::Link(sim->parts, a, b);
		sim->parts[a].temp = temp;
		sim->CreateParticle(-3, 100, 102, PT_DMND, -1);
		Update(a);
		EXPECT_EQ(sim->parts[a].ctype == 0, temp > 248.15f) << temp;
		EXPECT_EQ(UnansweredLink(), "") << temp;
	}
}

TEST_F(Soap, FadesTheDecorationOfWhatItTouches)
{
	const int soap = Put(100, 100);
	const int stone = sim->CreateParticle(-3, 102, 100, PT_STNE, -1);
	const int other = Put(101, 100);
	sim->parts[stone].dcolour = 0xFF8040C8;
	sim->parts[other].dcolour = 0xFF8040C8;
	Update(soap);
	EXPECT_EQ(sim->parts[stone].dcolour, 0xD86C36AAu);
	EXPECT_EQ(sim->parts[other].dcolour, 0xFF8040C8u);
}

TEST_F(Soap, DrawsBlurredWithItsChainLines)
{
	int mode = PMODE_FLAT, a = 255, r = 0, g = 0, b = 0, fa = 0, fr = 0, fg = 0, fb = 0;
	ParticleRecord part{};
	EXPECT_EQ(Element_SOAP::Graphics(nullptr, &part, 0, 0, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 1);
	EXPECT_EQ(mode, PMODE_FLAT | PMODE_BLUR | EFFECT_LINES);
}
}
