/*
 * Exercises the simulation's light code by placing photons and neutrons at exact positions with
 * exact velocities and calling single optics steps, with no frame run in between. The pure helpers
 * for direction and wavelength come first, then surface normals, refraction, reflection and the
 * light given off in GLOW and GLAS. The fixture's helpers build the slabs and photons, and the
 * results are read straight from the particle records, where type 0 means that the particle was
 * removed.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include "SimulationTestSupport.h"

namespace
{
class SimOptics : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// Creation takes a whole pixel, so the exact position is written afterwards. The two can
	// disagree: y = 198.6 is created on row 198, while the refraction tests pass row 199, its
	// rounded value.
	int Create(int type, float x, float y)
	{
		const int i = sim->CreateParticle(-1, int(x), int(y), type, -1);
		EXPECT_GE(i, 0);
		sim->parts[i].x = x;
		sim->parts[i].y = y;
		return i;
	}

	// A slab of the given material over rows y0 to y1 and columns x0 to x1.
	void Slab(int type, int x0, int x1, int y0, int y1)
	{
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				Create(type, float(x), float(y));
	}

	// The ctype of a photon is its spectrum, one bit for each of 30 bands, so 0x3FFFFFFF is white
	// and 1 << 15 is a single band. It is set after creation to replace whatever creation put
	// there.
	int Photon(float x, float y, float vx, float vy, int ctype)
	{
		const int i = Create(PT_PHOT, x, y);
		sim->parts[i].vx = vx;
		sim->parts[i].vy = vy;
		sim->parts[i].ctype = ctype;
		return i;
	}
};

TEST_F(SimOptics, DirectionMaskHoldsTheDirectionsFacingTheVector)
{
	// With no direction to face, all eight bits are set.
	EXPECT_EQ(Simulation::DirectionMask(0.0f, 0.0f), 0xFF);
	// Facing (1, 0): east, its diagonals and the two perpendiculars.
	EXPECT_EQ(Simulation::DirectionMask(1.0f, 0.0f), 0b11000111);
	// Bits go round in steps of 45 degrees from east at bit 0, with y growing downwards, so up is
	// bit 6. Its mask is bits 4 to 7 and bit 0.
	EXPECT_EQ(Simulation::DirectionMask(0.0f, -2.0f), 0b11110001);
	// Down and left is bit 3, so the five directions around it are bits 1 to 5.
	EXPECT_EQ(Simulation::DirectionMask(-1.0f, 1.0f), 0b00111110);
}

TEST_F(SimOptics, WavelengthBinNarrowsWideSpectra)
{
	// The bin is the lowest band plus the highest. A single band n counts twice, which gives 2 *
	// n.
	for (int n = 0; n < 30; ++n)
	{
		int ctype = 1 << n;
		EXPECT_EQ(sim->WavelengthBin(&ctype), 2 * n);
		EXPECT_EQ(ctype, 1 << n);
	}
	// Bit 30 lies just above the 30 bands, so this spectrum holds no band at all.
	int none = 0x40000000;
	EXPECT_EQ(sim->WavelengthBin(&none), -1);
	// Bands 7, 9 and 11 span five bands, gaps included. That is narrow enough to be left alone,
	// and the bin is 7 + 11 = 18.
	int narrow = 0b10101 << 7;
	EXPECT_EQ(sim->WavelengthBin(&narrow), 7 + 11);
	EXPECT_EQ(narrow, 0b10101 << 7);

	bool sawFour = false;
	bool sawFive = false;
	// The narrowing picks its place and width at random, so many rounds are needed to see both
	// widths.
	for (int round = 0; round < 200; ++round)
	{
		// Refilled in each round, because the call narrows the spectrum in place.
		int white = 0x3FFFFFFF;
		const int bin = sim->WavelengthBin(&white);
		const int lo = std::countr_zero(unsigned(white));
		const int width = std::popcount(unsigned(white));
		ASSERT_TRUE(width == 4 || width == 5) << std::hex << white;
		ASSERT_EQ(unsigned(white) >> lo, (1u << width) - 1) << "adjacent bands";
		ASSERT_LE(lo, 24);
		// The same sum of lowest and highest band: for lo = 10 and width = 5 the highest is 14 and
		// the bin is 24.
		ASSERT_EQ(bin, 2 * lo + width - 1);
		sawFour |= width == 4;
		sawFive |= width == 5;
	}
	EXPECT_TRUE(sawFour && sawFive);
}

TEST_F(SimOptics, LonelyGlassPixelGivesNoNormalAndRemovesThePhoton)
{
	Create(PT_GLAS, 200.0f, 200.0f);
	const int photon = Photon(200.0f, 198.6f, 0.0f, 3.0f, 1 << 15);
	float nx = 0.0f;
	float ny = 0.0f;
	EXPECT_FALSE(sim->TracePhotonPath(-1, &nx, &ny, photon, 200.0f, 198.6f, 0.0f, 3.0f));
	// Without a normal there is no way to bend the path, so the call returns false and the photon
	// is removed.
	bool stays = true;
	EXPECT_FALSE(sim->RefractPhoton(photon, 200, 199, stays));
	EXPECT_EQ(sim->parts[photon].type, 0);
}

TEST_F(SimOptics, FlatGlassSurfaceHasAnUpwardNormal)
{
	Slab(PT_GLAS, 150, 250, 200, 205);
	const int photon = Photon(200.0f, 198.6f, 0.0f, 3.0f, 1 << 15);
	float nx = 0.0f;
	float ny = 0.0f;
	ASSERT_TRUE(sim->TracePhotonPath(-1, &nx, &ny, photon, 200.0f, 198.6f, 0.0f, 3.0f));
	EXPECT_NEAR(nx, 0.0f, 1e-6f);
	// The sign of the normal is left open; the test asks just for a vertical unit vector.
	EXPECT_NEAR(std::fabs(ny), 1.0f, 1e-6f);
}

TEST_F(SimOptics, PhotonEnteringGlassBendsByItsBand)
{
	Slab(PT_GLAS, 150, 250, 200, 205);
	struct Case
	{
		float vx;
		float vy;
	};
	for (const Case c : { Case{ 0.0f, 3.0f }, Case{ 1.5f, 2.5f }, Case{ -2.0f, 2.0f } })
	{
		const int photon = Photon(200.0f, 198.6f, c.vx, c.vy, 1 << 15);
		// Set to the opposite of the expected answer, so the check below proves that the call
		// wrote it.
		bool stays = true;
		ASSERT_TRUE(sim->RefractPhoton(photon, 200, 199, stays));
		EXPECT_FALSE(stays);
		// Band 30 has index 1.9; entering, the ratio is its inverse square.
		const double eta = 1.0 / (1.9 * 1.9);
		const double c0 = 1.0 * c.vy; // the reversed normal points into the glass
		// The velocity goes in without being normalised. For (0, 3), eta is 0.277, q is 8 * 0.0767
		// = 0.614 and k is 1.270 - 0.831 = 0.439, so vy ends at 0.831 + 0.439 = 1.270.
		const double q = (c0 * c0 - 1.0) * eta * eta;
		const double k = std::sqrt(1.0 + q) - c0 * eta;
		EXPECT_NEAR(sim->parts[photon].vx, eta * c.vx, 1e-5);
		EXPECT_NEAR(sim->parts[photon].vy, eta * c.vy + k, 1e-5);
		sim->RemoveParticle(photon);
	}
}

TEST_F(SimOptics, GrazingPhotonLeavingGlassIsTotallyReflected)
{
	Slab(PT_GLAS, 150, 250, 200, 230);
	// Row 200.55 rounds to 201, inside the glass, and the photon rises at a shallow angle. With a
	// ratio of 3.61 in the formula of the entering test, 1 + q is about -10.9, which has no real
	// root, so there is no refracted direction.
	const int photon = Photon(200.0f, 200.55f, 3.0f, -0.3f, 1 << 15);
	bool stays = false;
	ASSERT_TRUE(sim->RefractPhoton(photon, 200, 201, stays));
	EXPECT_TRUE(stays);
	EXPECT_FLOAT_EQ(sim->parts[photon].vx, 3.0f);
	EXPECT_FLOAT_EQ(sim->parts[photon].vy, 0.3f);
}

TEST_F(SimOptics, PhotonIsMirroredByABlockingSurface)
{
	Slab(PT_DMND, 100, 200, 200, 205);
	const int photon = Photon(150.0f, 198.0f, 1.0f, 2.0f, 0x3FFFFFFF);
	ASSERT_TRUE(sim->ReflectParticle(photon, PT_PHOT, 151, 200));
	EXPECT_NEAR(sim->parts[photon].vx, 1.0f, 1e-5f);
	EXPECT_NEAR(sim->parts[photon].vy, -2.0f, 1e-5f);

	// A surface that reflects none of its bands swallows it.
	sim->elements[PT_DMND].PhotonReflectWavelengths = 0x3FFF;
	// Bands 16 to 29 share no bit with the surface's bands 0 to 13. The velocity is set again as
	// well, since the first reflection turned it upwards.
	sim->parts[photon].ctype = 0x3FFF0000;
	sim->parts[photon].vx = 1.0f;
	sim->parts[photon].vy = 2.0f;
	EXPECT_FALSE(sim->ReflectParticle(photon, PT_PHOT, 151, 200));
	EXPECT_EQ(sim->parts[photon].type, 0);
}

// Ceramic turns the normal by at most 0.125 rad, so the light comes back within twice that
// of the mirror's direction, and not always straight.
TEST_F(SimOptics, CeramicScattersReflectedLightByASmallAngleOnly)
{
	Slab(PT_CRMC, 100, 200, 200, 205);
	const int photon = Photon(150.0f, 198.0f, 0.0f, 2.0f, 0x3FFFFFFF);
	float widest = 0.0f;
	for (int shot = 0; shot < 300; ++shot)
	{
		// Restored for every shot, so that the turns do not add up from one reflection to the
		// next.
		sim->parts[photon].vx = 0.0f;
		sim->parts[photon].vy = 2.0f;
		ASSERT_TRUE(sim->ReflectParticle(photon, PT_PHOT, 150, 200));
		const float vx = sim->parts[photon].vx, vy = sim->parts[photon].vy;
		EXPECT_NEAR(std::hypot(vx, vy), 2.0f, 1e-4f);
		// The angle between the outgoing path and straight up, which is where a perfect mirror
		// would send this photon.
		widest = std::max(widest, std::fabs(std::atan2(vx, -vy)));
	}
	EXPECT_LE(widest, 0.25f + 1e-4f);
	EXPECT_GT(widest, 0.0f);
}

TEST_F(SimOptics, FailedReflectionRemovesAllButNeutrons)
{
	// Nothing to reflect off within reach: the trace finds no surface.
	const int neutron = Create(PT_NEUT, 300.0f, 100.0f);
	sim->parts[neutron].vx = 1.0f;
	// For a neutron the failed trace still counts as success, and its velocity stays as it was.
	EXPECT_TRUE(sim->ReflectParticle(neutron, PT_NEUT, 301, 100));
	EXPECT_EQ(sim->parts[neutron].type, PT_NEUT);
	EXPECT_FLOAT_EQ(sim->parts[neutron].vx, 1.0f);
	const int photon = Photon(300.0f, 120.0f, 1.0f, 0.0f, 1);
	EXPECT_FALSE(sim->ReflectParticle(photon, PT_PHOT, 301, 120));
	EXPECT_EQ(sim->parts[photon].type, 0);
}

TEST_F(SimOptics, GlowGainsLightOnlyOverGlow)
{
	const int glow = Create(PT_GLOW, 100.0f, 100.0f);
	sim->parts[glow].temp = 373.15f;
	const int photon = Photon(100.0f, 100.0f, 0.0f, 1.0f, 1);
	// The head of the free list is the slot the next particle will take, so it is read before the
	// call to find the new photon afterwards.
	const int slot = sim->freeHead;
	const int countBefore = CountLive(*sim, PT_PHOT);
	sim->EmitGainPhoton(photon);
	ASSERT_EQ(CountLive(*sim, PT_PHOT), countBefore + 1);
	const ParticleRecord &gained = sim->parts[slot];
	EXPECT_EQ(gained.type, PT_PHOT);
	EXPECT_EQ(gained.life, 680);
	// Bands 25 to 29, whatever the band of the photon that set it off.
	EXPECT_EQ(gained.ctype, 0x1F << 25);
	EXPECT_FLOAT_EQ(gained.temp, 373.15f);
	EXPECT_FLOAT_EQ(gained.vy, 1.0f);
	// The new photon starts 0.3 pixels to one side of the path. Either side is accepted, and both
	// 99.7 and 100.3 round to column 100, where the map must list it.
	EXPECT_NEAR(std::fabs(gained.x - 100.0f), 0.3f, 1e-5f);
	EXPECT_EQ(sim->photons[100][100], PMAP(slot, PT_PHOT));

	// Aimed at a pixel that is not GLOW, or outside the field: nothing.
	const int elsewhere = Photon(300.0f, 300.0f, 0.0f, 1.0f, 1);
	const int edge = Photon(0.0f, 50.0f, 10.0f, 10.0f, 1);
	const int before = CountLive(*sim, PT_PHOT);
	sim->EmitGainPhoton(elsewhere);
	sim->EmitGainPhoton(edge);
	EXPECT_EQ(CountLive(*sim, PT_PHOT), before);
}

TEST_F(SimOptics, FastNeutronsInGlassEmitLight)
{
	Create(PT_GLAS, 100.0f, 100.0f);
	const int neutron = Create(PT_NEUT, 100.0f, 100.0f);
	sim->parts[neutron].vx = 2.0f;
	sim->parts[neutron].vy = 0.0f;
	const int slot = sim->freeHead;
	sim->EmitGlassPhoton(neutron);
	const ParticleRecord &light = sim->parts[slot];
	ASSERT_EQ(light.type, PT_PHOT);
	EXPECT_EQ(light.ctype, 0xF80);
	EXPECT_NEAR(std::hypot(light.vx, light.vy), 1.269f, 1e-5f);
	// Turned by atan(2.5) to one side or the other.
	EXPECT_NEAR(std::fabs(light.vy / light.vx), 2.5f, 1e-4f);

	// A squared speed of 2 gives no light, where the 4 of the first neutron did.
	const int slow = Create(PT_NEUT, 100.0f, 100.0f);
	sim->parts[slow].vx = 1.0f;
	sim->parts[slow].vy = 1.0f;
	const int before = CountLive(*sim, PT_PHOT);
	sim->EmitGlassPhoton(slow);
	EXPECT_EQ(CountLive(*sim, PT_PHOT), before);
}

TEST_F(SimOptics, EmittersDoNothingWhenTheArrayIsFull)
{
	Create(PT_GLAS, 100.0f, 100.0f);
	const int neutron = Create(PT_NEUT, 100.0f, 100.0f);
	sim->parts[neutron].vx = 2.0f;
	// An empty free list. The neutron is fast and inside glass, so the full array is what stops
	// the light, and the -1 must survive both calls.
	sim->freeHead = -1;
	sim->EmitGlassPhoton(neutron);
	sim->EmitGainPhoton(neutron);
	EXPECT_EQ(CountLive(*sim, PT_PHOT), 0);
	EXPECT_EQ(sim->freeHead, -1);
}
}
