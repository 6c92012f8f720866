// Bizarre matter, the Boyle gas, anti-air dust, the cold explosive and its cold flame.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int X = 100;
constexpr int Y = 100;
constexpr int ALL_BANDS = 0x3FFFFFFF;

class Bizarre : public ElementScene
{
};

TEST_F(Bizarre, AllThreeStatesRunTheirChangesBackwards)
{
	struct Case
	{
		int type;
		float temp;
		int becomes;
	};
	// Cold makes BIZRG and heat makes BIZRS. The pairs 99 / 100.5 and 399 / 401 stand close on
	// either side of the two limits, and 295.15 must change nothing.
	const Case cases[] = {
		{ PT_BIZR, 99.0f, PT_BIZRG },
		{ PT_BIZR, 401.0f, PT_BIZRS },
		{ PT_BIZR, 295.15f, PT_BIZR },
		{ PT_BIZRG, 100.5f, PT_BIZR },
		{ PT_BIZRS, 399.0f, PT_BIZR },
	};
	// Changes of state wait for a turn of heat exchange: enough frames for one, in a cup
	// at the particle's own temperature.
	for (const Case &c : cases)
	{
		sim->Clear();
		// Only the rim of the 7 by 7 square is filled, 24 DMND. It keeps the particle from
		// drifting off and, being equally warm, neither heats nor cools it.
		for (int dx = -3; dx <= 3; ++dx)
			for (int dy = -3; dy <= 3; ++dy)
				if (dx == -3 || dx == 3 || dy == -3 || dy == 3)
					sim->parts[Put(PT_DMND, X + dx, Y + dy)].temp = c.temp;
		const int i = Put(c.type, X, Y);
		sim->parts[i].temp = c.temp;
		for (int k = 0; k < 150 && sim->parts[i].type == c.type; ++k)
			StepFrame(*sim);
		EXPECT_EQ(sim->parts[i].type, c.becomes) << c.type << " at " << c.temp;
	}
}

TEST_F(Bizarre, PaintsTheDecorationOfWhatIsNearButNeverOfBizarreMatter)
{
	for (int type : { PT_BIZR, PT_BIZRG, PT_BIZRS })
	{
		sim->Clear();
		const int painter = Put(type, X, Y);
		const int near = Put(PT_DMND, X + 1, Y);
		const int far = Put(PT_DMND, X - 2, Y + 2);
		const int beyond = Put(PT_DMND, X + 3, Y);
		const int other = Put(PT_BIZRS, X, Y + 1);
		sim->parts[other].dcolour = 0;
		// Despite its name this is not the painter's kind: BIZRG beside BIZR, BIZR beside the
		// other two. The painter's own kind is met when BIZRS paints, through the neighbour above.
		const int same = Put(type == PT_BIZR ? PT_BIZRG : PT_BIZR, X, Y - 1);
		sim->parts[same].dcolour = 0;

		Update(painter);
		EXPECT_EQ(sim->parts[near].dcolour, 0u) << "no colour of its own paints nothing";

		sim->parts[painter].dcolour = 0xFFFF0000u;
		Update(painter);
		// From 0 the blend gives 0xFF * 0.05 = 12.75, cut to 12 = 0x0C, in the alpha byte as in
		// red. The corner at (-2, +2) is within reach, 3 pixels away is not.
		EXPECT_EQ(sim->parts[near].dcolour, 0x0C0C0000u) << type;
		EXPECT_EQ(sim->parts[far].dcolour, 0x0C0C0000u);
		EXPECT_EQ(sim->parts[beyond].dcolour, 0u);
		EXPECT_EQ(sim->parts[other].dcolour, 0u);
		EXPECT_EQ(sim->parts[same].dcolour, 0u);

		// A blend towards white from grey: 0x80 * 0.95 + 0xFF * 0.05 = 134.35.
		sim->parts[painter].dcolour = 0xFFFFFFFFu;
		sim->parts[near].dcolour = 0x80808080u;
		Update(painter);
		EXPECT_EQ(sim->parts[near].dcolour, 0x86868686u);
	}
}

TEST_F(Bizarre, IsColouredByItsWavelengthsAndGlowsWithItsSpeed)
{
	const int i = Put(PT_BIZR, X, Y);
	ASSERT_EQ(sim->parts[i].ctype, 0x47FFFF);
	Look rest = DrawParticle(*sim, sim->parts[i]);
	EXPECT_EQ(rest.colR, 48);
	EXPECT_EQ(rest.colG, 240);
	EXPECT_EQ(rest.colB, 288) << "left for the renderer to clamp";
	EXPECT_EQ(rest.pixelMode, PMODE_FLAT | PMODE_BLUR);
	EXPECT_EQ(rest.fireA, 0);
	EXPECT_EQ(rest.cacheable, 0);

	// Movement switches on the glow, which copies the body's colour, the unclamped 288 included.
	sim->parts[i].vx = 3.0f;
	sim->parts[i].vy = -2.0f;
	Look moving = DrawParticle(*sim, sim->parts[i]);
	EXPECT_EQ(moving.pixelMode, PMODE_FLAT | PMODE_BLUR | FIRE_ADD);
	EXPECT_EQ(moving.fireA, 255);
	EXPECT_EQ(moving.fireR, 48);
	EXPECT_EQ(moving.fireG, 240);
	EXPECT_EQ(moving.fireB, 288);

	// Without wavelengths the colour falls back to the plain 0x00FF77.
	sim->parts[i].ctype = 0;
	sim->parts[i].vx = sim->parts[i].vy = 0.0f;
	Look plain = DrawParticle(*sim, sim->parts[i]);
	EXPECT_EQ(plain.colR, 0x00);
	EXPECT_EQ(plain.colG, 0xFF);
	EXPECT_EQ(plain.colB, 0x77);

	for (int type : { PT_BIZRG, PT_BIZRS })
	{
		EXPECT_EQ(sim->elements[type].Update, &Element_BIZR::Update);
		EXPECT_EQ(sim->elements[type].Graphics, &Element_BIZR::Graphics);
	}
}

TEST_F(Bizarre, BoyleGasPullsThePressureAroundItTowardsItsTarget)
{
	const int i = Put(PT_BOYL, X, Y);
	const int cx = X / CELL;
	const int cy = Y / CELL;
	struct Cell
	{
		int dy, dx;
		bool onlyRaised;
	};
	// Offsets are in cells, dy first. The gas's own column only gains pressure, the side cells are
	// pulled both ways, and (-1, 1) and (1, -1) are left out.
	const Cell cells[] = { { 0, 0, true }, { 1, 0, true }, { -1, 0, true }, { 0, 1, false }, { 1, 1, false },
		{ 0, -1, false }, { -1, -1, false } };
	const float target = 0.01f * sim->parts[i].temp;
	for (float start : { 10.0f, 0.0f })
	{
		for (int dy = -1; dy <= 1; ++dy)
			for (int dx = -1; dx <= 1; ++dx)
				sim->pressure[cy + dy][cx + dx] = start;
		Update(i);
		for (const Cell &c : cells)
		{
			// An update closes a thousandth of the gap. With a target of 2.9515 a side cell goes
			// from 10 to about 9.993 and from 0 to 0.0029515, while the middle column stays at 10.
			const float expected = c.onlyRaised && start > target ? start : start + (target - start) * 0.001f;
			EXPECT_FLOAT_EQ(sim->pressure[cy + c.dy][cx + c.dx], expected) << c.dy << "," << c.dx << " from " << start;
		}
		EXPECT_EQ(sim->pressure[cy - 1][cx + 1], start) << "a cell it never touches";
	}
}

TEST_F(Bizarre, BoyleGasMakesFogOfWaterAndBurnsOxygenIntoWater)
{
	const int boyl = Put(PT_BOYL, X, Y);
	const int water = Put(PT_WATR, X - 1, Y);
	int frames = 0;
	// The change need not come on the first update, so the loop allows 1000 tries and stops at the
	// first success.
	while (sim->parts[water].type == PT_WATR && frames < 1000)
	{
		Update(boyl);
		++frames;
	}
	EXPECT_EQ(sim->parts[water].type, PT_FOG);

	sim->Clear();
	const int gas = Put(PT_BOYL, X, Y);
	const int oxygen = Put(PT_O2, X + 1, Y + 1);
	float &p = sim->pressure[Y / CELL][X / CELL];
	p = 2.9515f; // at the target, so only the burning moves it
	for (frames = 0; sim->parts[gas].type == PT_BOYL && frames < 1000; ++frames)
		Update(gas);
	EXPECT_EQ(sim->parts[gas].type, PT_WATR);
	EXPECT_EQ(sim->parts[oxygen].type, 0);
	// The burning adds 4 to the cell: 2.9515 + 4 = 6.9515.
	EXPECT_NEAR(p, 6.9515f, 1e-4f);
}

TEST_F(Bizarre, AntiAirRisesAndBecomesColdFlameBesideColdFlame)
{
	const int dust = Put(PT_ANAR, X, Y);
	StepFrames(*sim, 10);
	EXPECT_LT(sim->parts[dust].y, float(Y));

	sim->Clear();
	const int anar = Put(PT_ANAR, X, Y);
	const int flame = Put(PT_CFLM, X, Y + 1);
	sim->parts[flame].temp = 50.0f;
	sim->parts[flame].life = 1000;
	// Ends with the update that makes the flame, so the pressure below shows a single drop of 0.5.
	for (int k = 0; k < 200 && sim->parts[anar].type == PT_ANAR; ++k)
		Update(anar);
	ASSERT_EQ(sim->parts[anar].type, PT_CFLM);
	EXPECT_EQ(sim->parts[anar].temp, 0.0f);
	EXPECT_EQ(sim->parts[flame].temp, 0.0f);
	EXPECT_GE(sim->parts[anar].life, 50);
	EXPECT_LE(sim->parts[anar].life, 199);
	EXPECT_FLOAT_EQ(sim->pressure[Y / CELL][X / CELL], -0.5f);
}

class ColdExplosive : public ElementScene
{
protected:
	// Updates of particle i until it turns into CFLM, at most n; n + 1 when it never does.
	int UpdatesUntilFlame(int i, int n)
	{
		for (int k = 1; k <= n; ++k)
		{
			Update(i);
			if (sim->parts[i].type == PT_CFLM)
				return k;
		}
		// Lies above n, so that a caller testing took <= n needs no special value.
		return n + 1;
	}
};

TEST_F(ColdExplosive, GoesOffBesideColdMatterThatConductsHeatAndBesideColdFlame)
{
	struct Case
	{
		const char *what;
		int type;
		float temp;
		int life;
		bool goesOff;
	};
	// Heat must be able to flow: a cold CRAY or an HSWC of life 0 has no effect. The limit is
	// strict, 100 K itself is not cold, and CFLM works even at 500 K. Another C5 at 50 K does not.
	const Case cases[] = {
		{ "cold ice", PT_ICEI, 50.0f, 0, true },
		{ "ice just at 100 K", PT_ICEI, 100.0f, 0, false },
		{ "a cold emitter, which conducts no heat", PT_CRAY, 50.0f, 0, false },
		{ "a cold heat switch that is on", PT_HSWC, 50.0f, 10, true },
		{ "a cold heat switch that is off", PT_HSWC, 50.0f, 0, false },
		{ "cold flame at any temperature", PT_CFLM, 500.0f, 1000, true },
		{ "cold explosive", PT_C5, 50.0f, 0, false },
		{ "warm dust", PT_DUST, 295.15f, 0, false },
	};
	for (const Case &c : cases)
	{
		// Also resets the pressure, so the 1.5 below comes from one explosion only.
		sim->Clear();
		const int c5 = Put(PT_C5, X, Y);
		const int n = Put(c.type, X + 2, Y - 2);
		sim->parts[n].temp = c.temp;
		sim->parts[n].life = c.life;
		const int took = UpdatesUntilFlame(c5, 300);
		EXPECT_EQ(took <= 300, c.goesOff) << c.what;
		if (!c.goesOff)
			continue;
		EXPECT_EQ(sim->parts[c5].temp, 0.0f);
		EXPECT_EQ(sim->parts[n].temp, 0.0f);
		EXPECT_GE(sim->parts[c5].life, 50);
		EXPECT_LE(sim->parts[c5].life, 199);
		EXPECT_FLOAT_EQ(sim->pressure[Y / CELL][X / CELL], 1.5f);
	}
}

TEST_F(ColdExplosive, ReleasesAHeldPhotonWithItsVelocity)
{
	// Two signed 16-bit halves in units of 1/255. The mask keeps the sign bits of a negative low
	// half out of the high one. pack(765, -765) is 0xFD0302FD, the velocity (3, -3); pack(51, -51)
	// is the offset (0.2, -0.2).
	auto pack = [](int low, int high) { return int((unsigned(high) << 16) | (unsigned(low) & 0xFFFFu)); };
	const int c5 = Put(PT_C5, X, Y);
	ParticleRecord &self = sim->parts[c5];
	self.ctype = ALL_BANDS;
	self.tmp = pack(765, -765);
	self.tmp2 = pack(51, -51);
	self.life = 1;
	self.temp = 400.0f;
	Update(c5);
	EXPECT_EQ(sim->photons[Y][X], 0u) << "held while its life lasts";
	self.life = 0;
	Update(c5);
	const unsigned r = sim->photons[Y][X];
	ASSERT_EQ(TYP(r), PT_PHOT);
	const ParticleRecord &photon = sim->parts[ID(r)];
	EXPECT_NEAR(photon.vx, 3.0f, 1e-5f);
	EXPECT_NEAR(photon.vy, -3.0f, 1e-5f);
	EXPECT_NEAR(photon.x, X + 0.2f, 1e-5f);
	EXPECT_NEAR(photon.y, Y - 0.2f, 1e-5f);
	EXPECT_EQ(photon.ctype, ALL_BANDS);
	EXPECT_EQ(photon.temp, 400.0f);
	// The hold must be empty afterwards, or the next update would release the photon a second
	// time.
	EXPECT_EQ(self.ctype, 0);
	EXPECT_EQ(self.tmp, 0);
	EXPECT_EQ(self.tmp2, 0);

	// No photon can be made: the hold is emptied all the same.
	sim->Clear();
	const int again = Put(PT_C5, X, Y);
	// A disabled element cannot be created, which forces the failure; it is enabled again before
	// the next scene needs a photon.
	sim->elements[PT_PHOT].Enabled = 0;
	sim->parts[again].ctype = 0xFF;
	sim->parts[again].tmp = pack(765, 0);
	Update(again);
	sim->elements[PT_PHOT].Enabled = 1;
	EXPECT_EQ(sim->photons[Y][X], 0u);
	EXPECT_EQ(sim->parts[again].ctype, 0);
	EXPECT_EQ(sim->parts[again].tmp, 0);

	// An offset a script packed beyond the pixel: the photon map follows the photon.
	sim->Clear();
	const int far = Put(PT_C5, X, Y);
	sim->parts[far].ctype = 0xFF;
	// 3 * 255 puts the photon 3 pixels to the right, so its map entry has to be at X + 3 and none
	// at X.
	sim->parts[far].tmp2 = pack(3 * 255, 0);
	Update(far);
	EXPECT_EQ(sim->photons[Y][X], 0u);
	EXPECT_EQ(TYP(sim->photons[Y][X + 3]), PT_PHOT);
	EXPECT_TRUE(sim->MapsAndFreeListAgree());
}

TEST_F(ColdExplosive, DrawsItsHeldLightAsAGlow)
{
	const int c5 = Put(PT_C5, X, Y);
	Look empty = DrawParticle(*sim, sim->parts[c5]);
	EXPECT_EQ(empty.pixelMode, PMODE_FLAT);
	EXPECT_EQ(empty.colR, 0x20);
	EXPECT_EQ(empty.colG, 0x50);
	EXPECT_EQ(empty.colB, 0xE0);

	// With all bands set the three channels come out equal, a grey-white of 192 instead of the
	// blue body.
	sim->parts[c5].ctype = ALL_BANDS;
	Look lit = DrawParticle(*sim, sim->parts[c5]);
	EXPECT_EQ(lit.colR, 192);
	EXPECT_EQ(lit.colG, 192);
	EXPECT_EQ(lit.colB, 192);
	EXPECT_EQ(lit.fireA, 100);
	EXPECT_EQ(lit.fireR, 192);
	EXPECT_EQ(lit.pixelMode, PMODE_ADD | NO_DECO | FIRE_ADD);
	EXPECT_EQ(lit.cacheable, 0);
}

TEST_F(ColdExplosive, ColdFlameRunsFromBlackToPaleBlueByItsLife)
{
	struct Case
	{
		int life, r, g, b;
	};
	// Negative life counts as 0. The table checked below has 200 entries, and the last colour is
	// already there at life 398 = 2 * 199, so a longer life such as 5000 changes nothing.
	const Case cases[] = {
		{ -7, 0, 0, 0 }, { 0, 0, 0, 0 }, { 1, 0, 0, 0 }, { 50, 13, 12, 34 }, { 101, 33, 31, 78 },
		{ 150, 49, 56, 113 }, { 200, 64, 89, 138 }, { 250, 75, 123, 157 }, { 300, 84, 150, 174 },
		{ 350, 90, 176, 188 }, { 398, 94, 193, 196 }, { 5000, 94, 193, 196 },
	};
	const int flame = Put(PT_CFLM, X, Y);
	for (const Case &c : cases)
	{
		sim->parts[flame].life = c.life;
		Look look = DrawParticle(*sim, sim->parts[flame]);
		EXPECT_EQ(look.colR, c.r) << c.life;
		EXPECT_EQ(look.colG, c.g) << c.life;
		EXPECT_EQ(look.colB, c.b) << c.life;
		EXPECT_EQ(look.fireA, 255);
		EXPECT_EQ(look.fireR, c.r);
		EXPECT_EQ(look.fireG, c.g);
		EXPECT_EQ(look.fireB, c.b);
		EXPECT_EQ(look.pixelMode, FIRE_ADD);
	}
	// Starts at 1 because each entry is compared with the one before; no channel may get darker as
	// life grows.
	for (int e = 1; e < 200; ++e)
		for (int channel = 0; channel < 3; ++channel)
			EXPECT_GE(Element_CFLM::ColourTable[3 * e + channel], Element_CFLM::ColourTable[3 * (e - 1) + channel])
				<< "entry " << e;
}
}
