/*
 * Checks that turns, flips and nudges move particles, walls, fans, air and signs together, against
 * positions worked out by hand. Most tests start from one 40 x 20 pixel sample whose content is
 * off-centre, so swapped axes or a wrong mirror show up. Particles and signs move by pixels, while
 * cell maps can move only by whole cells, so the save carries the remainder in subCellShift from
 * one nudge to the next. Content that leaves the save is blanked in its slot and disappears when
 * the save is encoded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "save/GameSave.h"
#include "save/SaveFieldsRoundTrip.h"
#include "records/ElementNumbers.h"

namespace
{
// Rows come first, so x' = -y and y' = x: the velocity (1.5, -0.5) becomes (0.5, 1.5).
constexpr Mat2 QuarterTurn{ 0, -1, 1, 0 };
constexpr Mat2 FlipHorizontal{ -1, 0, 0, 1 };

ParticleRecord Particle(int type, float x, float y, float vx = 0, float vy = 0)
{
	ParticleRecord p = MakeParticle(type, x, y);
	p.vx = vx;
	p.vy = vy;
	return p;
}

void Add(GameSave &save, const ParticleRecord &p)
{
	// Particles keep the order in which they are added, and the tests rely on those indexes.
	save.particles[save.particleCount++] = p;
}

// A 10 x 5-cell save with particles, walls, a fan, air and a sign, all off-centre.
std::unique_ptr<GameSave> Sample()
{
	// WATR touches the right edge and STNE the left and bottom ones, so a nudge of one pixel to
	// either side already pushes a particle out.
	auto save = std::make_unique<GameSave>(10, 5);
	Add(*save, Particle(PT_DUST, 3, 7, 1.5f, -0.5f));
	Add(*save, Particle(PT_WATR, 39, 0, 0, 2));
	Add(*save, Particle(PT_STNE, 0, 19));
	save->wallMap[1][2] = 8;
	save->wallMap[4][9] = 5;
	save->fanVelocityX[4][9] = 0.25f;
	save->fanVelocityY[4][9] = -1;
	save->pressMap[0][3] = 7;
	save->vxMap[0][3] = 2;
	save->vyMap[2][1] = -3;
	save->ambientMap[3][8] = 310;
	save->signs.emplace_back(String("sign"), 12, 4, 1);
	return save;
}

struct Cell
{
	int x, y;
	bool operator==(const Cell &) const = default;
};

std::vector<Cell> WallCells(const GameSave &save)
{
	// Cells are listed row by row from the top, and expected lists must use the same order.
	std::vector<Cell> cells;
	for (int y = 0; y < save.heightCells; ++y)
		for (int x = 0; x < save.widthCells; ++x)
			if (save.wallMap[y][x])
				cells.push_back({ x, y });
	return cells;
}

void ExpectSameContent(const GameSave &a, const GameSave &b)
{
	// The sizes must match before the loops, which index both saves by the bounds of the first.
	ASSERT_EQ(a.widthCells, b.widthCells);
	ASSERT_EQ(a.heightCells, b.heightCells);
	ASSERT_EQ(a.particleCount, b.particleCount);
	for (int k = 0; k < a.particleCount; ++k)
	{
		SCOPED_TRACE(k);
		EXPECT_EQ(a.particles[k].type, b.particles[k].type);
		EXPECT_EQ(a.particles[k].x, b.particles[k].x);
		EXPECT_EQ(a.particles[k].y, b.particles[k].y);
		// Rotated velocities and fan values allow for rounding; air values are only moved, so they
		// must match exactly.
		EXPECT_FLOAT_EQ(a.particles[k].vx, b.particles[k].vx);
		EXPECT_FLOAT_EQ(a.particles[k].vy, b.particles[k].vy);
	}
	for (int y = 0; y < a.heightCells; ++y)
	{
		for (int x = 0; x < a.widthCells; ++x)
		{
			EXPECT_EQ(a.wallMap[y][x], b.wallMap[y][x]);
			EXPECT_FLOAT_EQ(a.fanVelocityX[y][x], b.fanVelocityX[y][x]);
			EXPECT_FLOAT_EQ(a.fanVelocityY[y][x], b.fanVelocityY[y][x]);
			EXPECT_EQ(a.pressMap[y][x], b.pressMap[y][x]);
			EXPECT_EQ(a.vxMap[y][x], b.vxMap[y][x]);
			EXPECT_EQ(a.vyMap[y][x], b.vyMap[y][x]);
			EXPECT_EQ(a.ambientMap[y][x], b.ambientMap[y][x]);
		}
	}
	ASSERT_EQ(a.signs.size(), b.signs.size());
	for (std::size_t k = 0; k < a.signs.size(); ++k)
	{
		EXPECT_EQ(a.signs[k].x, b.signs[k].x);
		EXPECT_EQ(a.signs[k].y, b.signs[k].y);
		EXPECT_EQ(a.signs[k].text, b.signs[k].text);
	}
}
}

TEST(SaveTransform, QuarterTurnsTurnEverythingAndFourRestoreIt)
{
	auto save = Sample();
	const auto original = std::make_unique<GameSave>(*save);
	save->ApplyLinearMap(QuarterTurn, { 0, 0 });
	EXPECT_EQ(save->widthCells, 5);
	EXPECT_EQ(save->heightCells, 10);
	// (x, y) -> (4H - 1 - y, x) in pixels, (H - 1 - y, x) in cells.
	EXPECT_EQ(save->particles[0].x, 12);
	EXPECT_EQ(save->particles[0].y, 3);
	EXPECT_FLOAT_EQ(save->particles[0].vx, 0.5f);
	EXPECT_FLOAT_EQ(save->particles[0].vy, 1.5f);
	EXPECT_EQ(save->particles[1].x, 19);
	EXPECT_EQ(save->particles[1].y, 39);
	EXPECT_EQ(save->particles[2].x, 0);
	EXPECT_EQ(save->particles[2].y, 0);
	// Cell (2, 1) goes to (5 - 1 - 1, 2), and the maps are indexed row first.
	EXPECT_EQ(save->wallMap[2][3], 8);
	EXPECT_EQ(save->wallMap[9][0], 5);
	// Fans turn with the save; air velocities keep their values.
	EXPECT_FLOAT_EQ(save->fanVelocityX[9][0], 1);
	EXPECT_FLOAT_EQ(save->fanVelocityY[9][0], 0.25f);
	EXPECT_EQ(save->vxMap[3][4], 2);
	EXPECT_EQ(save->pressMap[3][4], 7);
	// The sign follows the pixel rule: (12, 4) goes to (20 - 1 - 4, 12).
	EXPECT_EQ(save->signs[0].x, 15);
	EXPECT_EQ(save->signs[0].y, 12);

	// Three more turns complete the circle, which also brings the size back to 10 x 5.
	for (int k = 0; k < 3; ++k)
		save->ApplyLinearMap(QuarterTurn, { 0, 0 });
	ExpectSameContent(*save, *original);
}

TEST(SaveTransform, FlipMirrorsPositionsAndVelocities)
{
	auto save = Sample();
	save->ApplyLinearMap(FlipHorizontal, { 0, 0 });
	EXPECT_EQ(save->widthCells, 10);
	EXPECT_EQ(save->heightCells, 5);
	// A pixel x becomes 39 - x and a cell x becomes 9 - x, so 3 goes to 36 and the wall in column
	// 2 to column 7.
	EXPECT_EQ(save->particles[0].x, 36);
	EXPECT_EQ(save->particles[0].y, 7);
	EXPECT_FLOAT_EQ(save->particles[0].vx, -1.5f);
	EXPECT_FLOAT_EQ(save->particles[0].vy, -0.5f);
	EXPECT_EQ(save->particles[1].x, 0);
	EXPECT_EQ(save->particles[2].x, 39);
	EXPECT_EQ(save->wallMap[1][7], 8);
	EXPECT_EQ(save->wallMap[4][0], 5);
	EXPECT_FLOAT_EQ(save->fanVelocityX[4][0], -0.25f);
	EXPECT_EQ(save->pressMap[0][6], 7);
	EXPECT_EQ(save->signs[0].x, 27);
}

TEST(SaveTransform, NudgesMoveCellMapsWhenTheShiftCrossesACell)
{
	auto save = Sample();
	const std::vector<Cell> before = WallCells(*save);
	// The fourth nudge completes a 4-pixel cell, and both walls then step one column to the right.
	const std::vector<Cell> movedRight = { { 3, 1 }, { 10, 4 } };
	for (int nudge = 1; nudge <= 4; ++nudge)
	{
		SCOPED_TRACE(nudge);
		const Vec2 moved = save->Offset({ 1, 0 });
		EXPECT_EQ(save->particles[0].x, 3 + nudge);
		if (nudge < 4)
		{
			EXPECT_EQ(WallCells(*save), before);
		}
		else
		{
			EXPECT_EQ(WallCells(*save), movedRight);
			EXPECT_EQ(save->fanVelocityY[4][10], -1);
		}
		// The WATR at x = 39 pushes the save one cell wider on the first nudge.
		EXPECT_EQ(save->widthCells, 11);
		EXPECT_EQ(moved.x, nudge == 1 ? 4 : 0);
		EXPECT_EQ(moved.y, 0);
	}
	// The shift stays at 4 instead of wrapping to 0, which is why a single step back returns the
	// walls.
	EXPECT_EQ(save->subCellShift.x, 4);

	// Back to the left: the shift drops below 4 at once, and so do the walls.
	for (int nudge = 1; nudge <= 4; ++nudge)
	{
		save->Offset({ -1, 0 });
		EXPECT_EQ(WallCells(*save), before);
		EXPECT_EQ(save->particles[0].x, 7 - nudge);
	}
}

TEST(SaveTransform, NudgeOverTheFrontEdgeGrowsTheSaveAndKeepsWallsInTheWorld)
{
	auto save = Sample();
	const Vec2 moved = save->Offset({ -1, 0 });
	EXPECT_EQ(moved.x, -4);
	EXPECT_EQ(moved.y, 0);
	EXPECT_EQ(save->widthCells, 11);
	// One cell was added in front, so what stayed put in the world sits one cell further in.
	EXPECT_EQ(WallCells(*save), (std::vector<Cell>{ { 3, 1 }, { 10, 4 } }));
	// STNE goes from 0 to -1, and the 4 pixels added in front bring it to 3; DUST likewise goes 3
	// - 1 + 4 = 6.
	EXPECT_EQ(save->particles[2].x, 3);
	EXPECT_EQ(save->particles[0].x, 6);
}

// A save as large as the field cannot grow: a nudge on either axis, either way, drops what
// crosses the edge and keeps the size.
TEST(SaveTransform, ContentLeavingAFullSizeSaveIsDropped)
{
	struct Case
	{
		Vec2 nudge;
		float edgeX, edgeY; // what the nudge pushes off the field
	};
	const Case cases[] = {
		{ { 1, 0 }, XRES - 1, 3 },
		{ { -1, 0 }, 0, 3 },
		{ { 0, 1 }, 3, YRES - 1 },
		{ { 0, -1 }, 3, 0 },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.nudge.x << "," << c.nudge.y);
		GameSave save(XCELLS, YCELLS);
		Add(save, Particle(PT_DUST, c.edgeX, c.edgeY));
		Add(save, Particle(PT_DUST, 100, 50));
		save.signs.emplace_back(String("edge"), int(c.edgeX), int(c.edgeY), 0);
		const Vec2 moved = save.Offset(c.nudge);
		EXPECT_EQ(moved.x, 0);
		EXPECT_EQ(moved.y, 0);
		EXPECT_EQ(save.widthCells, XCELLS);
		EXPECT_EQ(save.heightCells, YCELLS);
		// The dropped particle keeps its slot with type 0, so the surviving one stays at index 1.
		// The sign likewise stays in the list with empty text.
		EXPECT_EQ(save.particles[0].type, 0);
		EXPECT_EQ(save.particles[1].type, PT_DUST);
		EXPECT_EQ(save.particles[1].x, 100 + c.nudge.x);
		EXPECT_EQ(save.particles[1].y, 50 + c.nudge.y);
		EXPECT_TRUE(save.signs[0].text.empty());

		// Encoding and reading back leaves out both blanked entries.
		GameSave back(save.EncodeToVector());
		EXPECT_EQ(back.particleCount, 1);
		EXPECT_TRUE(back.signs.empty());
	}
}

TEST(SaveTransform, EmptySaveNudgeReturnsNothingButStillShifts)
{
	GameSave save(3, 3);
	save.wallMap[1][1] = 8;
	// With no particles the save has no reason to grow, so the returned move stays 0, but the
	// fourth nudge still carries the wall from row 1 to row 2.
	for (int k = 0; k < 4; ++k)
		EXPECT_EQ(save.Offset({ 0, 1 }).y, 0);
	EXPECT_EQ(save.heightCells, 3);
	EXPECT_EQ(save.wallMap[2][1], 8);
	EXPECT_EQ(save.wallMap[1][1], 0);
}

TEST(SaveTransform, ParticlesNeverEndOutsideTheWholeCells)
{
	// 45 degrees: the box is not a whole number of cells.
	auto save = Sample();
	// Fills the area with a grid of 40 x 7 particles, so that some land close to the slanted
	// edges.
	for (int x = 0; x < 40; ++x)
		for (int y = 0; y < 20; y += 3)
			Add(*save, Particle(PT_SAND, float(x), float(y)));
	save->ApplyLinearMap({ 0.70710678f, -0.70710678f, 0.70710678f, 0.70710678f }, { 0, 0 });
	int kept = 0;
	for (int k = 0; k < save->particleCount; ++k)
	{
		const ParticleRecord &p = save->particles[k];
		if (!p.type)
			continue;
		kept++;
		EXPECT_GE(p.x, 0);
		EXPECT_GE(p.y, 0);
		EXPECT_LT(p.x, save->widthCells * CELL);
		EXPECT_LT(p.y, save->heightCells * CELL);
	}
	// Without this the bounds checks would pass even if the turn had dropped everything.
	EXPECT_GT(kept, 0);
	GameSave back(save->EncodeToVector());
	EXPECT_EQ(back.particleCount, kept);

	// A size cut inside a cell.
	GameSave small(3, 3);
	Add(small, Particle(PT_DUST, 9, 2));
	Add(small, Particle(PT_DUST, 7, 2));
	// Ten pixels hold two whole cells, or 8 pixels. The particle at x = 9 is inside the requested
	// size but beyond the last cell, so it goes, while x = 7 stays.
	small.ApplyLinearMapSized(10, 10, { 1, 0, 0, 1 }, { 0, 0 }, { 0, 0 });
	EXPECT_EQ(small.widthCells, 2);
	EXPECT_EQ(small.particles[0].type, 0);
	EXPECT_EQ(small.particles[1].type, PT_DUST);
}

TEST(SaveTransform, BytesOnlySavesAreDecodedFirst)
{
	GameSave save(Sample()->EncodeToVector());
	// Leaves just the encoded bytes, so the turn has to decode them before there is anything to
	// move; the new width of 5 comes from the old height.
	save.DiscardDecoded();
	save.ApplyLinearMap(QuarterTurn, { 0, 0 });
	EXPECT_FALSE(save.NeedsDecode());
	EXPECT_EQ(save.widthCells, 5);
	EXPECT_EQ(save.particleCount, 3);
}
