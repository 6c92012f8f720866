/*
 * Applies decoration tools to rows of DUST and checks the dcolour left in each particle. The brush
 * strokes are compared with the simulation's own DecoratePixel on an identical second set of rows,
 * so each mode is checked without repeating its arithmetic. Floods are different: they spread over
 * the colours of the last drawn frame, which comes first from a hand-filled buffer and then from a
 * real renderer. That frame has to exist before the flood is applied.
 */
#include <vector>
#include <gtest/gtest.h>
#include "game/Brush.h"
#include "game/DecorationTool.h"
#include "graphics/Canvas.h"
#include "graphics/Raster.h"
#include "graphics/Renderer.h"
#include "simulation/ElementGraphics.h"
#include "simulation/SimulationTestSupport.h"

namespace
{
// The constructor leaves the colour at zero, so it is set afterwards. The renderer may stay null
// for strokes, and the flood tests pass one in.
DecorationTool Decoration(int mode, ui::Colour colour, Renderer *renderer = nullptr)
{
	DecorationTool tool(renderer, mode, "D", "decoration", 0, 0, 0, "DEFAULT_DECOR_D");
	tool.colour = colour;
	return tool;
}

class DecorationTools : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// A row of DUST from x0 to x1 on row y.
	void Row(int x0, int x1, int y, unsigned dcolour)
	{
		for (int x = x0; x <= x1; ++x)
			sim->parts[sim->CreateParticle(-3, x, y, PT_DUST, -1)].dcolour = dcolour;
	}
	unsigned ColourAt(int x, int y) const
	{
		// A map cell packs the particle's slot with other bits, and ID takes the slot out. The
		// cell must hold a particle for the answer to mean anything.
		return sim->parts[ID(sim->pmap[y][x])].dcolour;
	}
};

TEST_F(DecorationTools, AsMade)
{
	DecorationTool tool(nullptr, DECO_SMUDGE, "SMDG", "Smudge tool, blends surrounding deco together.", 0, 0, 0,
		"DEFAULT_DECOR_SMDG");
	EXPECT_EQ(tool.typeID, DECO_SMUDGE);
	EXPECT_EQ(tool.colour, ui::Colour(0, 0, 0, 0));
	EXPECT_EQ(tool.MakeIcon(26, 14), nullptr);
}

TEST_F(DecorationTools, PointsLinesAndBoxesInEachMode)
{
	const ui::Colour colour(200, 100, 50, 160);
	Brush dot({ 0, 0 });
	// The loop counts through the modes by number, so DECO_DRAW has to be the lowest and
	// DECO_SMUDGE the highest.
	for (int mode = DECO_DRAW; mode <= DECO_SMUDGE; ++mode)
	{
		SCOPED_TRACE(mode);
		sim->Clear();
		// The same start twice: one decorated by the tool, one by the simulation itself.
		Row(10, 12, 10, 0xFF405060);
		// The second row differs in colour and lies two pixels from the first, and rows 20 and 22
		// repeat that layout. A mode that mixes in its surroundings then finds the same neighbours
		// in both sets.
		Row(10, 12, 12, 0xFF204080);
		Row(10, 12, 20, 0xFF405060);
		Row(10, 12, 22, 0xFF204080);
		DecorationTool tool = Decoration(mode, colour);
		tool.ApplyAt(sim.get(), &dot, { 11, 10 });
		tool.ApplyAlongLine(sim.get(), &dot, { 10, 12 }, { 11, 12 }, true);
		tool.ApplyInBox(sim.get(), &dot, { 12, 12 }, { 12, 12 });
		// These calls follow the order in which the tool reached the pixels, because blending can
		// depend on what was changed just before.
		sim->DecoratePixel(11, 20, 200, 100, 50, 160, mode);
		sim->DecoratePixel(10, 22, 200, 100, 50, 160, mode);
		sim->DecoratePixel(11, 22, 200, 100, 50, 160, mode);
		sim->DecoratePixel(12, 22, 200, 100, 50, 160, mode);
		for (int x = 10; x <= 12; ++x)
		{
			EXPECT_EQ(ColourAt(x, 10), ColourAt(x, 20)) << x;
			EXPECT_EQ(ColourAt(x, 12), ColourAt(x, 22)) << x;
		}
		if (mode == DECO_DRAW)
		{
			// Alpha goes in the top byte, then red, green and blue: 160, 200, 100, 50 become A0,
			// C8, 64, 32.
			EXPECT_EQ(ColourAt(11, 10), 0xA0C86432u);
		}
		if (mode == DECO_CLEAR)
		{
			EXPECT_EQ(ColourAt(11, 10), 0u);
		}
	}
}

TEST_F(DecorationTools, FloodSpreadsOverTheDrawnColourAndClearPassesZeros)
{
	// What the renderer drew last, as the flood reads it.
	std::vector<unsigned> drawnFrame(WINDOWW * WINDOWH, 0);
	RendererHooks drawn;
	// The hooks hold a bare pointer into the vector, which therefore has to outlive each flood and
	// must not be resized.
	drawn.lastFrame = drawnFrame.data();
	// Red drawn from x 10 to 20, black beyond; DUST from 10 to 25 underneath.
	for (int x = 10; x <= 20; ++x)
		drawnFrame[10 * WINDOWW + x] = 0xFF0000;
	Row(10, 25, 10, 0);
	Renderer *renderer = RendererHandle(drawn);
	Brush dot({ 0, 0 });

	// The DUST runs on to x 25, but the drawn red ends at 20. The flood has to stop there, which
	// shows that it follows the picture and not the particles.
	Decoration(DECO_DRAW, ui::Colour(1, 2, 3, 4), renderer).ApplyFlood(sim.get(), &dot, { 12, 10 });
	EXPECT_EQ(ColourAt(10, 10), 0x04010203u);
	EXPECT_EQ(ColourAt(20, 10), 0x04010203u);
	EXPECT_EQ(ColourAt(21, 10), 0u) << "drawn black: not alike";

	// Clearing passes zeros, whatever colour the tool holds; from a black pixel it takes
	// the black region.
	Row(21, 25, 10, 0xFFFFFFFF);
	Decoration(DECO_CLEAR, ui::Colour(9, 9, 9, 255), renderer).ApplyFlood(sim.get(), &dot, { 23, 10 });
	EXPECT_EQ(ColourAt(25, 10), 0u);
	EXPECT_EQ(ColourAt(20, 10), 0x04010203u);

	// Nothing drawn yet: no flood.
	drawn.lastFrame = nullptr;
	// A flood that ran anyway would leave 0x04010203 here, so the zero from the clearing shows
	// that nothing happened.
	Decoration(DECO_DRAW, ui::Colour(1, 2, 3, 4), renderer).ApplyFlood(sim.get(), &dot, { 23, 10 });
	EXPECT_EQ(ColourAt(25, 10), 0u);
}

TEST_F(DecorationTools, FloodReadsTheFrameTheRendererDrew)
{
	Row(10, 20, 10, 0);
	for (int x = 21; x <= 30; ++x)
		sim->CreateParticle(-3, x, 10, PT_WATR, -1);
	Canvas canvas;
	Renderer renderer(&canvas, sim.get());
	// The flood reads the frame this call draws, so it must come after the particles are placed
	// and before the tool is applied.
	renderer.RenderSimulation();
	// Both rows touch at x 21, and only a difference in drawn colour can stop the flood there.
	// Without it the last check would prove nothing.
	ASSERT_NE(renderer.GetPixel(15, 10), renderer.GetPixel(25, 10));

	Brush dot({ 0, 0 });
	Decoration(DECO_DRAW, ui::Colour(1, 2, 3, 255), renderer.Handle()).ApplyFlood(sim.get(), &dot, { 15, 10 });
	EXPECT_EQ(ColourAt(10, 10), 0xFF010203u);
	EXPECT_EQ(ColourAt(20, 10), 0xFF010203u);
	EXPECT_EQ(ColourAt(21, 10), 0u) << "drawn in another colour";
}
}
