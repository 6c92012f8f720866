/*
 * Floods a connected body of particles from a starting pixel, either turning a conductor into
 * sparks or writing one field of its particles, and checks exactly which pixels changed. The
 * fixture draws bodies as filled rectangles and reads results back through the position maps,
 * which give a particle's index into the particle array. Return codes matter as much as the
 * pixels: 1 when the flood ran or had nothing it could do, 0 when a spark could not be made or no
 * particle was there to set, and -1 for a bad offset. The last test covers the coordinate stack by
 * itself.
 */
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/BrushShape.h"
#include "simulation/CoordStack.h"

namespace
{
class SimFlood : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// Both ends are inclusive, and the first corner must not exceed the second, or the loops
	// create nothing.
	void Line(int x1, int y1, int x2, int y2, int type)
	{
		for (int y = y1; y <= y2; ++y)
			for (int x = x1; x <= x2; ++x)
				sim->CreateParticle(-3, x, y, type, -1);
	}

	// A sparked conductor changes type and keeps its old type in ctype, so both are compared; a
	// spark left on another material does not count.
	bool Sparked(int x, int y) const
	{
		const unsigned entry = sim->pmap[y][x];
		return TYP(entry) == PT_SPRK && sim->parts[ID(entry)].ctype == PT_INST;
	}

	int Spark(int x, int y)
	{
		return sim->FloodSpark(x, y, PT_SPRK, PT_INST);
	}
};

TEST_F(SimFlood, HorizontalWireLeavesTheCrossingWireAlone)
{
	Line(90, 100, 110, 100, PT_INST);
	Line(100, 90, 100, 110, PT_INST);
	EXPECT_EQ(Spark(90, 100), 1);
	// The row is sparked including the shared pixel at x = 100, but the flood does not turn into
	// the column there.
	for (int x = 90; x <= 110; ++x)
		EXPECT_TRUE(Sparked(x, 100)) << x;
	for (int y = 90; y <= 110; ++y)
		EXPECT_EQ(Sparked(100, y), y == 100) << y;
}

TEST_F(SimFlood, VerticalWireJumpsAcrossTheHorizontalOne)
{
	Line(90, 100, 110, 100, PT_INST);
	Line(100, 90, 100, 110, PT_INST);
	EXPECT_EQ(Spark(100, 90), 1);
	// Started from the column, the flood skips the shared pixel at y = 100 and goes on below it,
	// so that pixel stays unsparked.
	for (int y = 90; y <= 110; ++y)
		EXPECT_EQ(Sparked(100, y), y != 100) << y;
	for (int x = 90; x <= 110; ++x)
		EXPECT_FALSE(Sparked(x, 100)) << x;
}

TEST_F(SimFlood, BusyConductorsAndTheOuterColumns)
{
	Line(50, 200, 70, 200, PT_INST);
	// A nonzero life marks this pixel busy, which cuts the wire: 50 to 59 spark, 60 to 70 do not.
	sim->parts[ID(sim->pmap[200][60])].life = 1;
	EXPECT_EQ(Spark(50, 200), 1);
	for (int x = 50; x <= 70; ++x)
		EXPECT_EQ(Sparked(x, 200), x < 60) << x;
	// A busy start sparks nothing, and so does a pixel without the conductor.
	EXPECT_EQ(Spark(60, 200), 1);
	EXPECT_FALSE(Sparked(61, 200));
	EXPECT_EQ(Spark(300, 300), 1);
	EXPECT_EQ(Spark(-1, 300), 1);
	EXPECT_EQ(sim->FloodSpark(300, 300, PT_SPRK, 0), 1);

	Line(0, 150, 20, 150, PT_INST);
	EXPECT_EQ(Spark(10, 150), 1);
	// The wire reaches x = 0, yet columns 0 to 2 are left out of the flood.
	for (int x = 0; x <= 20; ++x)
		EXPECT_EQ(Sparked(x, 150), x >= 3) << x;
}

TEST_F(SimFlood, ASparkThatCannotBeMadeEndsTheFlood)
{
	Line(100, 100, 150, 140, PT_DUST);
	EXPECT_EQ(sim->FloodSpark(120, 120, PT_SPRK, PT_DUST), 0);
	Line(200, 100, 250, 140, PT_INST);
	// With the spark element disabled creation fails even on a proper conductor, so the flood
	// reports 0 and leaves no spark behind.
	sim->elements[PT_SPRK].Enabled = 0;
	EXPECT_EQ(Spark(220, 120), 0);
	EXPECT_EQ(CountLive(*sim, PT_SPRK), 0);
}

TEST_F(SimFlood, BrushSparkOnInstFloodsTheBody)
{
	Line(100, 100, 140, 102, PT_INST);
	BrushShape dot(0, 0);
	sim->PaintParticles(100, 100, PT_SPRK, &dot, 0);
	// 41 columns by 3 rows gives 123 sparks, all from a brush that touches one pixel.
	EXPECT_EQ(CountLive(*sim, PT_SPRK), 41 * 3);
	EXPECT_EQ(CountLive(*sim, PT_INST), 0);
}

TEST_F(SimFlood, SetPropertyOnABody)
{
	const std::size_t tmp = offsetof(ParticleRecord, tmp);
	EXPECT_EQ(sim->FloodSetProperty(50, 50, tmp, 2, FieldDescriptor::Integer), 0);

	Line(100, 100, 109, 100, PT_BANG);
	const int neighbour = sim->CreateParticle(-3, 110, 100, PT_DUST, -1);
	EXPECT_EQ(sim->FloodSetProperty(104, 100, tmp, 2, FieldDescriptor::Integer), 1);
	EXPECT_EQ(sim->typeCounts[PT_BANG], 10);
	for (int x = 100; x <= 109; ++x)
		EXPECT_EQ(sim->parts[ID(sim->pmap[100][x])].tmp, 2) << x;
	// Dust touches the end of the row but is of another type, so the flood stops before it.
	EXPECT_EQ(sim->parts[neighbour].tmp, 0);

	EXPECT_EQ(sim->FloodSetProperty(104, 100, tmp, 7, FieldDescriptor::Colour), 1);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][104])].tmp, 2) << "a colour kind writes nothing";

	float hot = 500.0f;
	int bits;
	// The value travels as an int, so a float field needs its bit pattern copied, not a numeric
	// conversion.
	std::memcpy(&bits, &hot, 4);
	EXPECT_EQ(sim->FloodSetProperty(100, 100, offsetof(ParticleRecord, temp), bits, FieldDescriptor::Float), 1);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][107])].temp, 500.0f);

	// An offset that names no whole field is refused.
	EXPECT_EQ(sim->FloodSetProperty(100, 100, 2, 9, FieldDescriptor::Integer), -1);
	// An offset equal to the record's size points just past its end.
	EXPECT_EQ(sim->FloodSetProperty(100, 100, sizeof(ParticleRecord), 9, FieldDescriptor::Integer), -1);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][100])].temp, 500.0f);
}

TEST_F(SimFlood, SetPropertyOnAnEnergyRegion)
{
	Line(100, 100, 104, 100, PT_PHOT);
	const int dust = sim->CreateParticle(-3, 102, 100, PT_DUST, -1);
	// At x = 102 a photon and the dust share a pixel, one in each map.
	const int photonOverDust = ID(sim->photons[100][102]);
	EXPECT_EQ(sim->FloodSetProperty(100, 100, offsetof(ParticleRecord, tmp2), 5, FieldDescriptor::Integer), 1);
	EXPECT_EQ(sim->parts[ID(sim->photons[100][104])].tmp2, 5);
	EXPECT_EQ(sim->parts[dust].tmp2, 5) << "the particle beneath takes the value";
	EXPECT_EQ(sim->parts[photonOverDust].tmp2, 0);
}

TEST_F(SimFlood, WholeFieldBodyIsFilled)
{
	sim->FillParticleBox(0, 0, XRES - 1, YRES - 1, PT_BANG, 0);
	EXPECT_EQ(sim->FloodSetProperty(300, 200, offsetof(ParticleRecord, tmp), 2, FieldDescriptor::Integer), 1);
	int set = 0;
	for (int i = 0; i <= sim->highestIndex; ++i)
		set += sim->parts[i].tmp == 2;
	// Columns 3 to 608 of rows 4 to 379.
	EXPECT_EQ(set, (XRES - 6) * (YRES - 8));
}

TEST(SimCoordStack, RefusesAPushBeyondItsSize)
{
	CoordStack stack;
	// Coordinates run row by row, so the last push that fits is the bottom right pixel.
	for (int k = 0; k < CoordStack::capacity; ++k)
		stack.Push(k % XRES, k / XRES);
	EXPECT_THROW(stack.Push(0, 0), CoordStackOverflowException);
	int x, y;
	// The refused push must leave the stack unchanged, so the pop returns the last accepted pair.
	stack.Pop(x, y);
	EXPECT_EQ(x, XRES - 1);
	EXPECT_EQ(y, YRES - 1);
	EXPECT_STREQ(CoordStackOverflowException().what(),
		"Maximum number of entries in the coordinate stack was exceeded");
}
}
