#include <algorithm>
#include <string>
#include <gtest/gtest.h>
#include "game/EllipseBrush.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/SimulationTestSupport.h"

namespace
{
class BrushPreview : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
	Canvas canvas;
	std::unique_ptr<Renderer> renderer;

	void SetUp() override
	{
		canvas.Blank();
		renderer = std::make_unique<Renderer>(&canvas, sim.get());
	}

	Pixel32 At(int x, int y) const
	{
		return canvas.Buffer[y * WINDOWW + x];
	}
	// Every pixel is still black or has become the light contrast grey; the count of
	// grey ones, and how many of them lie outside the field.
	int Drawn(int *outsideField = nullptr) const
	{
		int drawn = 0, outside = 0;
		for (int y = 0; y < WINDOWH; ++y)
			for (int x = 0; x < WINDOWW; ++x)
			{
				const Pixel32 p = At(x, y);
				EXPECT_TRUE(p == 0 || p == 0xC0C0C0) << x << ", " << y;
				if (p)
				{
					++drawn;
					outside += x >= FIELDW || y >= FIELDH;
				}
			}
		if (outsideField)
			*outsideField = outside;
		return drawn;
	}
	// The rows of the frame from (x, y), "#" for a drawn pixel.
	std::string Rows(int x, int y, int w, int h) const
	{
		std::string rows;
		for (int j = 0; j < h; ++j)
		{
			if (j)
				rows += " / ";
			for (int i = 0; i < w; ++i)
				rows += At(x + i, y + j) ? '#' : '.';
		}
		return rows;
	}
};

TEST_F(BrushPreview, OutlineAtThePointClippedToTheField)
{
	EllipseBrush brush({ 4, 4 });
	brush.outline.reset(); // built on the first preview
	brush.PreviewAt(renderer.get(), { 100, 50 });
	EXPECT_EQ(Rows(96, 46, 9, 9),
		"....#.... / ..##.##.. / .#.....#. / .#.....#. / #.......# / .#.....#. / .#.....#. / ..##.##.. / "
		"....#....");
	EXPECT_EQ(Drawn(), 20);

	// Over the corner of the field: nothing beside or below it is drawn.
	canvas.Blank();
	Brush square({ 3, 3 });
	square.PreviewAt(renderer.get(), { FIELDW - 1, FIELDH - 1 });
	int outside = -1;
	EXPECT_EQ(Drawn(&outside), 7);
	EXPECT_EQ(outside, 0);
	EXPECT_EQ(Rows(FIELDW - 4, FIELDH - 4, 4, 4), "#### / #... / #... / #...");
}

TEST_F(BrushPreview, BoxesDrawEachEdgePixelOnce)
{
	struct Case
	{
		ui::XY first, second;
		int drawn;
		const char *rows; // from (9, 9), 7 x 5
	} cases[] = {
		{ { 10, 10 }, { 10, 10 }, 1, "....... / .#..... / ....... / ....... / ......." },
		{ { 14, 11 }, { 10, 10 }, 10, "....... / .#####. / .#####. / ....... / ......." },
		{ { 10, 10 }, { 14, 13 }, 14, "....... / .#####. / .#...#. / .#...#. / .#####." },
		{ { 12, 13 }, { 12, 10 }, 4, "....... / ...#... / ...#... / ...#... / ...#..." },
	};
	Brush brush({ 1, 1 });
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.rows);
		canvas.Blank();
		brush.PreviewBox(renderer.get(), c.first, c.second);
		EXPECT_EQ(Rows(9, 9, 7, 5), c.rows);
		EXPECT_EQ(Drawn(), c.drawn);
	}

	// Partly outside the field: only the field is drawn on.
	canvas.Blank();
	brush.PreviewBox(renderer.get(), { 600, 370 }, { 625, 400 });
	int outside = -1;
	EXPECT_EQ(Drawn(&outside), 12 + 13); // the top edge and the left one
	EXPECT_EQ(outside, 0);
}

TEST_F(BrushPreview, LinesAndTheFillCursor)
{
	Brush brush({ 1, 1 });
	brush.PreviewLine(renderer.get(), { 10, 10 }, { 20, 10 });
	EXPECT_EQ(Drawn(), 11);

	canvas.Blank();
	brush.PreviewFillCursor(renderer.get(), { 50, 50 });
	EXPECT_EQ(Rows(45, 45, 11, 11),
		".....#..... / .....#..... / .....#..... / .....#..... / .....#..... / #####.##### / .....#..... / "
		".....#..... / .....#..... / .....#..... / .....#.....");
	EXPECT_EQ(Drawn(), 20);

	// A light pixel turns dark.
	canvas.Buffer[10 * WINDOWW + 30] = 0xFFFFFF;
	brush.PreviewLine(renderer.get(), { 30, 10 }, { 30, 10 });
	EXPECT_EQ(At(30, 10), 0x404040u);
}
}
