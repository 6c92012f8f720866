// Photons: quartz scattering and banding, glass bending, the jitter filter, isotope
// emission, the accelerator contact rule, burning, and their colour.
#include <bit>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Gives the photon tests a seeded scene and two helpers: one places a photon with known velocity,
// wavelengths and temperature, the other measures its speed. A test sets a material under or
// beside the photon, updates the photon by index and reads back what changed in either. Photons
// are kept in a map of their own, so one can share a cell with solid matter. Seeding before each
// test makes the random scattering repeatable.
class Photons : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	int Photon(int x, int y, float vx, float vy, int ctype = 0x3FFFFFFF)
	{
		// Velocity, ctype and temperature are overwritten after creation, so results rest on the
		// caller's numbers. The default ctype has all 30 wavelength bits set, which is white
		// light.
		const int p = Put(PT_PHOT, x, y);
		ParticleRecord &part = sim->parts[p];
		part.vx = vx;
		part.vy = vy;
		part.ctype = ctype;
		part.temp = 300.0f;
		return p;
	}

	float Speed(int p) const
	{
		return std::hypot(sim->parts[p].vx, sim->parts[p].vy);
	}
};

TEST_F(Photons, WithoutWavelengthsTheyAreGone)
{
	// Bit 30 lies just above the 30 wavelength bits, so ctype is not zero and yet holds no light.
	const int p = Photon(100, 100, 3.0f, 0.0f, 0x40000000);
	EXPECT_EQ(Update(p), 1);
	EXPECT_EQ(sim->parts[p].type, 0);
}

TEST_F(Photons, QuartzScattersAndSplitsWhiteLightIntoABand)
{
	Put(PT_QRTZ, 100, 100);
	for (int k = 0; k < 50; ++k)
	{
		const int white = Photon(100, 100, 3.0f, 0.0f);
		sim->parts[white].life = 10;
		Update(white);
		const int band = sim->parts[white].ctype;
		// The lowest set bit gives the band's position: 31 << 3 is 0xF8, whose shift is 3. A shift
		// of 25 puts the top of the five bits at bit 29, the last wavelength.
		const int shift = std::countr_zero(unsigned(band));
		EXPECT_EQ(band, 31 << shift);
		EXPECT_LE(shift, 25);
		EXPECT_NEAR(Speed(white), 3.0f, 1e-4f);
		EXPECT_EQ(sim->parts[white].life, 11);
		sim->RemoveParticle(white);
	}
	const int coloured = Photon(100, 100, 3.0f, 0.0f, 0x00000F00);
	// Life 10 became 11 above, but a life of 0 must stay 0.
	sim->parts[coloured].life = 0;
	Update(coloured);
	EXPECT_EQ(sim->parts[coloured].ctype, 0x00000F00);
	EXPECT_EQ(sim->parts[coloured].life, 0);
	EXPECT_NEAR(Speed(coloured), 3.0f, 1e-4f);

	// Quartz beside the photon does nothing.
	sim->Clear();
	Put(PT_QRTZ, 101, 100);
	const int passing = Photon(100, 100, 3.0f, 0.0f);
	Update(passing);
	EXPECT_EQ(sim->parts[passing].ctype, 0x3FFFFFFF);
	EXPECT_FLOAT_EQ(sim->parts[passing].vx, 3.0f);
}

TEST_F(Photons, GlassBendsByAtMostAFewHundredthsOfARadian)
{
	Put(PT_BGLA, 100, 100);
	const int p = Photon(100, 100, 3.0f, 0.0f);
	bool turned = false;
	// Twenty turns of at most 0.05 add up to 1 radian from the x axis, so the angle never wraps at
	// pi and plain subtraction is enough.
	for (int k = 0; k < 20; ++k)
	{
		const float before = std::atan2(sim->parts[p].vy, sim->parts[p].vx);
		Update(p);
		const float after = std::atan2(sim->parts[p].vy, sim->parts[p].vx);
		EXPECT_LE(std::abs(after - before), 0.0501f);
		turned = turned || after != before;
		EXPECT_NEAR(Speed(p), 3.0f, 1e-3f);
	}
	EXPECT_TRUE(turned);
}

TEST_F(Photons, JitterFilterShakesTheLight)
{
	const int filt = Put(PT_FILT, 101, 101);
	sim->parts[filt].tmp = 9;
	const int p = Photon(100, 100, 3.0f, 0.0f);
	Update(p);
	EXPECT_NEAR(sim->parts[p].vx, 3.0f, 0.5001f);
	EXPECT_NEAR(sim->parts[p].vy, 0.0f, 0.5001f);
	EXPECT_FALSE(sim->parts[p].vx == 3.0f && sim->parts[p].vy == 0.0f);

	// The same filter in another mode must leave the light alone; the velocity is reset first
	// because the jitter has already changed it.
	sim->parts[filt].tmp = 0;
	sim->parts[p].vx = 3.0f;
	sim->parts[p].vy = 0.0f;
	Update(p);
	EXPECT_FLOAT_EQ(sim->parts[p].vx, 3.0f);
}

TEST_F(Photons, IsotopesStruckSendOutPhotonsOfTheirOwnSpeed)
{
	struct Case
	{
		int isotope;
		float top;
	};
	for (const Case c : { Case{ PT_ISOZ, 255.0f / 127.0f }, Case{ PT_ISZS, 355.0f / 127.0f } })
	{
		sim->Clear();
		const int iso = Put(c.isotope, 101, 100);
		const int p = Photon(100, 100, 3.0f, 0.0f);
		int updates = 0;
		// Ends at the first emission, so the slowing from 3 to 2.7 and the pressure of -15 checked
		// below belong to a single hit.
		while (sim->parts[iso].type == c.isotope && updates < 5000)
		{
			Update(p);
			++updates;
		}
		ASSERT_EQ(sim->parts[iso].type, PT_PHOT) << c.isotope;
		EXPECT_GE(Speed(iso), 128.0f / 127.0f - 1e-4f);
		EXPECT_LE(Speed(iso), c.top + 1e-4f);
		EXPECT_NEAR(sim->parts[p].vx, 2.7f, 1e-5f);
		EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][100 / CELL], -15.0f);
		// The isotope's slot is reused for the new photon, which must now be listed in the photon
		// map at the isotope's cell.
		EXPECT_EQ(sim->photons[100][101], unsigned(PMAP(iso, PT_PHOT)));
	}
}

TEST_F(Photons, AcceleratorsAndConvertersUnderThem)
{
	struct Case
	{
		int under;
		int life;
		float factor;
	};
	// A positive life works as a percentage: 50 gives 1 + 0.5 on an accelerator and 1 - 0.5 on a
	// decelerator. Zero means the default, 1.1 or its inverse. The gain stops at 11, as 5000
	// shows, and a decelerator at 101 stops the light instead of reversing it.
	const Case cases[] = {
		{ PT_ACEL, 0, 1.1f },
		{ PT_ACEL, 50, 1.5f },
		{ PT_ACEL, 5000, 11.0f },
		{ PT_ACEL, -5, 1.0f }, // a negative setting leaves light alone
		{ PT_DCEL, 0, 0.9090909f },
		{ PT_DCEL, 50, 0.5f },
		{ PT_DCEL, 101, 0.0f },
		{ PT_DCEL, -5, 1.0f },
		{ PT_STNE, 0, 1.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int under = Put(c.under, 100, 100);
		sim->parts[under].life = c.life;
		const int p = Photon(100, 100, 2.0f, -1.0f);
		Update(p);
		EXPECT_FLOAT_EQ(sim->parts[p].vx, 2.0f * c.factor) << c.under << " " << c.life;
		EXPECT_FLOAT_EQ(sim->parts[p].vy, -1.0f * c.factor) << c.under << " " << c.life;
		if (c.under != PT_STNE && c.life >= 0)
		{
			EXPECT_EQ(sim->parts[under].tmp, 1);
		}
	}

	sim->Clear();
	const int conv = Put(PT_CONV, 100, 100);
	sim->parts[conv].ctype = PT_NEUT;
	const int p = Photon(100, 100, 2.0f, 0.0f);
	Update(p);
	EXPECT_EQ(sim->parts[p].type, PT_NEUT);
}

TEST_F(Photons, OnlyHotLightSetsThingsAlight)
{
	for (const float temp : { 1195.15f, 500.0f })
	{
		sim->Clear();
		// Seeded again for each temperature, so both runs begin from the same random state.
		SeedGenerators();
		const int gunp = Put(PT_GUNP, 101, 100);
		const int p = Photon(100, 100, 0.0f, 0.0f);
		sim->parts[p].temp = temp;
		for (int k = 0; k < 3000 && sim->parts[gunp].type == PT_GUNP; ++k)
			Update(p);
		EXPECT_EQ(sim->parts[gunp].type == PT_FIRE, temp > 506.0f) << temp;
	}
}

// Blue, green and red each count the set bits in a window of 12, and the windows overlap, so
// white's 30 bits count as 36. The scale is 624 / (count + 1): a lone bit at either end gives 624
// / 2 = 312, which is not cut to 255 here.
TEST_F(Photons, ColourCountsTheirWavelengthBands)
{
	struct Case
	{
		int ctype;
		int r, g, b;
		unsigned flags;
	};
	const Case cases[] = {
		{ 0x1, 0, 0, 312, 0 },
		{ 0x20000000, 312, 0, 0, 0 },
		// White: 12 of each window, 624 / 37 = 16 per band.
		{ 0x3FFFFFFF, 192, 192, 192, 0 },
		{ 0x3FFFFFFF, 192, 192, 192, FLAG_PHOTDECO },
	};
	for (const Case &c : cases)
	{
		// A copy, so setting flags does not touch the photon in the scene.
		ParticleRecord part = sim->parts[Photon(100, 100, 3.0f, 0.0f, c.ctype)];
		part.flags = c.flags;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, c.r) << std::hex << c.ctype;
		EXPECT_EQ(look.colG, c.g) << std::hex << c.ctype;
		EXPECT_EQ(look.colB, c.b) << std::hex << c.ctype;
		EXPECT_EQ(look.fireA, 100);
		EXPECT_EQ(look.fireR, c.r);
		EXPECT_EQ(look.fireB, c.b);
		// The decoration flag leaves the colour as it is and only drops NO_DECO from the mode.
		const int mode = PMODE_ADD | FIRE_ADD | (c.flags ? 0 : NO_DECO);
		EXPECT_EQ(look.pixelMode, mode);
		EXPECT_EQ(look.cacheable, 0);
	}
}
}
