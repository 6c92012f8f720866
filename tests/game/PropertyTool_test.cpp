/*
 * Checks the property tool, which writes one raw 32-bit value into a chosen field of the particles
 * it reaches. The fixture makes a paused simulation; a test places particles, sets the tool's
 * kind, offset and value directly through Choose, applies it as a point, line, box or flood, then
 * reads the particle records back. Choose has to come first, because a tool without a field writes
 * nothing. Tests in which particles must move unpause the simulation and step frames.
 */
#include <cstring>
#include <set>
#include <utility>
#include <gtest/gtest.h>
#include "game/Brush.h"
#include "game/PropertyTool.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameTestSupport.h"
#include "simulation/SceneInvariants.h"

namespace
{
using Pixel = std::pair<int, int>;

class PropertyToolTest : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
	PropertyTool tool;
	Brush dot{ ui::XY(0, 0) };

	void SetUp() override { sim->paused = true; }

	int Place(int x, int y, int type) { return sim->CreateParticle(-1, x, y, type, -1); }
	void Block(int x0, int y0, int x1, int y1, int type)
	{
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				Place(x, y, type);
	}
	// Takes the kind and offset from the record's own field list. A name that is not in the list
	// leaves the tool's previous choice in place, so a misspelt field would silently test the old
	// one.
	void Choose(const char *field, std::uint32_t value)
	{
		for (const FieldDescriptor &descriptor : ParticleRecord::FieldList())
			if (descriptor.name == field)
			{
				tool.chosenKind = descriptor.kind;
				tool.chosenOffset = descriptor.offset;
				tool.chosenValue = value;
			}
	}
	// The pixels whose particle has that tmp.
	std::set<Pixel> WithTmp(int tmp)
	{
		// Sees only the particle that pmap names for each pixel; one that pmap does not hold is
		// not counted.
		std::set<Pixel> pixels;
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				if (sim->pmap[y][x] && sim->parts[ID(sim->pmap[y][x])].tmp == tmp)
					pixels.insert({ x, y });
		return pixels;
	}
};

TEST_F(PropertyToolTest, WritesNothingBeforeAFieldIsChosen)
{
	Block(10, 10, 30, 30, PT_DUST);
	// Copies every record, used or not, so that the byte comparison at the end notices a write
	// anywhere in the array.
	std::vector<ParticleRecord> before(sim->parts, sim->parts + NUM_PARTS);
	Brush square{ ui::XY(3, 3) };
	tool.ApplyAt(sim.get(), &square, { 20, 20 });
	tool.ApplyAlongLine(sim.get(), &square, { 10, 10 }, { 30, 30 }, false);
	tool.ApplyInBox(sim.get(), &square, { 10, 10 }, { 30, 30 });
	tool.ApplyFlood(sim.get(), &square, { 20, 20 });
	EXPECT_EQ(std::memcmp(before.data(), sim->parts, sizeof(sim->parts)), 0);
}

TEST_F(PropertyToolTest, PointsBoxesAndFloodsWriteWhereTheyReach)
{
	Block(10, 10, 40, 40, PT_DUST);
	Block(50, 10, 60, 20, PT_DUST); // apart from the first body
	Choose("tmp", 7);
	Brush square{ ui::XY(1, 1) };
	tool.ApplyAt(sim.get(), &square, { 20, 20 });
	std::set<Pixel> nine;
	// A radius of 1 reaches one pixel each way from 20, so 19 to 21 on both axes.
	for (int y = 19; y <= 21; ++y)
		for (int x = 19; x <= 21; ++x)
			nine.insert({ x, y });
	EXPECT_EQ(WithTmp(7), nine);

	Choose("tmp", 8);
	// The corners come in reverse order: x from 30 back to 25 is 6 columns and y from 32 back to
	// 30 is 3 rows, 18 pixels in all.
	tool.ApplyInBox(sim.get(), &square, { 30, 32 }, { 25, 30 });
	EXPECT_EQ(WithTmp(8).size(), 6u * 3u) << "the box's own pixels, the brush unused";
	EXPECT_TRUE(WithTmp(8).count({ 25, 30 }) && WithTmp(8).count({ 30, 32 }));

	Choose("tmp", 9);
	tool.ApplyFlood(sim.get(), &square, { 12, 12 });
	// The body runs from 10 to 40 on both axes, 31 by 31. By now some of its pixels hold 7 or 8 in
	// tmp, which must not stop the flood.
	EXPECT_EQ(WithTmp(9).size(), 31u * 31u) << "the connected body only";
	EXPECT_FALSE(WithTmp(9).count({ 55, 15 }));
}

TEST_F(PropertyToolTest, AOnePixelLineIsFourConnectedAndALargerBrushStampsEachStep)
{
	Block(0, 0, 80, 40, PT_DUST);
	Choose("tmp", 3);
	tool.ApplyAlongLine(sim.get(), &dot, { 10, 10 }, { 30, 17 }, true);
	const std::set<Pixel> line = WithTmp(3);
	ASSERT_TRUE(line.count({ 10, 10 }) && line.count({ 30, 17 }));
	// Every pixel reachable from the start through left, right, up and down steps.
	std::set<Pixel> reached{ { 10, 10 } };
	std::vector<Pixel> pending{ { 10, 10 } };
	while (!pending.empty())
	{
		const Pixel p = pending.back();
		pending.pop_back();
		for (const Pixel &step : { Pixel{ 1, 0 }, Pixel{ -1, 0 }, Pixel{ 0, 1 }, Pixel{ 0, -1 } })
		{
			const Pixel next{ p.first + step.first, p.second + step.second };
			// insert reports true only the first time, so a pixel is queued once and the search
			// ends.
			if (line.count(next) && reached.insert(next).second)
				pending.push_back(next);
		}
	}
	EXPECT_EQ(reached, line);
	// Columns 10 to 30 make 21 pixels, and going down from row 10 to row 17 adds 7 more, 28
	// together.
	EXPECT_EQ(line.size(), 21u + 7u) << "one pixel per column and one per step down";

	Choose("tmp", 4);
	Brush square{ ui::XY(1, 1) };
	tool.ApplyAlongLine(sim.get(), &square, { 50, 30 }, { 60, 30 }, false);
	// The centres run from 50 to 60, 11 columns; the brush adds one at each end and is 3 rows
	// high, so 39 pixels.
	EXPECT_EQ(WithTmp(4).size(), 13u * 3u);
}

TEST_F(PropertyToolTest, APixelsParticleTakesTheValueBeforeItsPhoton)
{
	const int dust = Place(100, 100, PT_DUST);
	const int covering = sim->CreateParticle(-3, 100, 100, PT_PHOT, -1);
	const int alone = Place(120, 100, PT_PHOT);
	ASSERT_GE(dust, 0);
	ASSERT_GE(covering, 0);
	ASSERT_GE(alone, 0);
	const float before = sim->parts[covering].temp;
	Choose("temp", 0);
	float hot = 1000.0f;
	// The tool holds raw bits, so the float is copied bytewise. Assigning 1000.0f would store the
	// integer 1000, which read as a float is almost zero.
	std::memcpy(&tool.chosenValue, &hot, 4);
	tool.ApplyAt(sim.get(), &dot, { 100, 100 });
	tool.ApplyAt(sim.get(), &dot, { 120, 100 });
	EXPECT_EQ(sim->parts[dust].temp, hot);
	EXPECT_EQ(sim->parts[covering].temp, before);
	EXPECT_EQ(sim->parts[alone].temp, hot);
}

TEST_F(PropertyToolTest, ATypeWrittenOverSpecialElementsKeepsTheirRecords)
{
	const int figure = Place(100, 100, PT_STKM);
	const int fighter = Place(200, 100, PT_FIGH);
	ASSERT_GE(figure, 0);
	ASSERT_GE(fighter, 0);
	// The figures step off the spawn point they stand on when made.
	sim->paused = false;
	StepFrames(*sim, 10);
	// The figures have moved, and the check below needs pmap to name them at their present pixels.
	sim->RebuildMaps(false);
	ASSERT_TRUE(sim->stickman1.present);
	ASSERT_EQ(sim->fighterCount, 1);
	const int soapA = Place(300, 300, PT_SOAP), soapB = Place(301, 300, PT_SOAP);
	Element_SOAP::Link(sim->parts, soapA, soapB);
	ASSERT_TRUE(sim->parts[soapA].ctype & 2);

	Choose("type", PT_DUST);
	for (const int i : { figure, fighter })
	{
		int x, y;
		ASSERT_TRUE(PixelOf(sim->parts[i], x, y));
		ASSERT_EQ(ID(sim->pmap[y][x]), i);
		tool.ApplyAt(sim.get(), &dot, { x, y });
		EXPECT_EQ(sim->parts[i].type, PT_DUST);
	}
	// The two soap particles are neighbours, so a flood started on one reaches the other.
	tool.ApplyFlood(sim.get(), &dot, { 301, 300 });
	EXPECT_FALSE(sim->stickman1.present);
	EXPECT_EQ(sim->fighterCount, 0);
	EXPECT_EQ(sim->parts[soapA].type, PT_DUST);
	EXPECT_EQ(sim->parts[soapB].type, PT_DUST);

	const int another = Place(400, 100, PT_STKM);
	ASSERT_GE(another, 0) << "a new figure can be placed";
	// Writing the figure's own type over it leaves it.
	sim->RebuildMaps(false);
	int x, y;
	ASSERT_TRUE(PixelOf(sim->parts[another], x, y));
	Choose("type", PT_STKM);
	Brush square{ ui::XY(2, 2) };
	tool.ApplyAt(sim.get(), &square, { x, y });
	EXPECT_EQ(sim->parts[another].type, PT_STKM);
	EXPECT_TRUE(sim->stickman1.present);
}

TEST_F(PropertyToolTest, ASoapChainLosesItsLinkToAParticleTurnedAway)
{
	// One empty pixel lies between the two, so the dot brush writes soapB alone, and the link bit
	// has to disappear from a record the brush never touched.
	const int soapA = Place(300, 100, PT_SOAP), soapB = Place(302, 100, PT_SOAP);
	Element_SOAP::Link(sim->parts, soapA, soapB);
	Choose("type", PT_DUST);
	tool.ApplyAt(sim.get(), &dot, { 302, 100 });
	EXPECT_FALSE(sim->parts[soapA].ctype & 2);
}

TEST_F(PropertyToolTest, WrittenPositionsAreRepairedByTheNextFrames)
{
	sim->paused = false;
	Block(100, 100, 110, 110, PT_DUST);
	Block(200, 300, 205, 305, PT_WATR);
	Choose("x", 0);
	float x = 400.0f;
	std::memcpy(&tool.chosenValue, &x, 4);
	Brush square{ ui::XY(2, 2) };
	// Moves the records of 25 dust particles to x 400 by writing the field alone; the frames that
	// follow must bring the maps back into agreement.
	tool.ApplyAt(sim.get(), &square, { 105, 105 });
	Choose("y", 0);
	float y = 50.0f;
	std::memcpy(&tool.chosenValue, &y, 4);
	tool.ApplyAt(sim.get(), &square, { 202, 302 });
	StepFrames(*sim, 3);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}
}
