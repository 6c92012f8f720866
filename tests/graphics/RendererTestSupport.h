#pragma once
// Shared by the renderer tests: a real simulation and canvas with a renderer over them,
// particles placed by hand, and the pixels read back.
#include <memory>
#include <set>
#include <utility>
#include <gtest/gtest.h>
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

using Points = std::set<std::pair<int, int>>;

class RendererTest : public testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>();
	std::unique_ptr<Renderer> ren = std::make_unique<Renderer>(canvas.get(), sim.get());

	void SetUp() override
	{
		canvas->Blank();
	}

	Pixel32 At(int x, int y) const
	{
		return canvas->Buffer[y * WINDOWW + x];
	}

	void Fill(Pixel32 colour)
	{
		std::fill(canvas->Buffer, canvas->Buffer + WINDOWW * WINDOWH, colour);
	}

	// Every pixel that is no longer `background`.
	Points Changed(Pixel32 background = 0) const
	{
		Points points;
		for (int y = 0; y < WINDOWH; ++y)
			for (int x = 0; x < WINDOWW; ++x)
				if (At(x, y) != background)
					points.insert({ x, y });
		return points;
	}

	// A particle of type at (x, y), on top of whatever is there.
	int Put(int type, float x, float y)
	{
		const int i = sim->CreateParticle(-3, int(x), int(y), type, -1);
		EXPECT_GE(i, 0);
		sim->parts[i].x = x;
		sim->parts[i].y = y;
		return i;
	}

	// Only these render modes, no display mode, the default colour mode.
	void Modes(std::vector<unsigned> modes)
	{
		ren->ReplaceRenderModes(modes);
		ren->ReplaceDisplayModes({});
		ren->ChooseColourMode(COLOUR_DEFAULT);
	}

	static Pixel32 ElementColour(const Simulation &sim, int type)
	{
		return Pixel32(sim.elements[type].Colour) & 0xFFFFFF;
	}
};

// A graphics function a test installs in an element record: it sets what the test asks
// for and counts its calls.
struct GraphicsProbe
{
	static inline int calls = 0;
	static inline int answer = 0;
	static inline int pixelMode = PMODE_FLAT;
	static inline int look[8] = { 255, 0, 0, 0, 0, 0, 0, 0 }; // colA, colR, colG, colB, fireA, fireR, fireG, fireB
	static inline bool keepColour = true;

	static void Reset(int mode, int cacheable)
	{
		calls = 0;
		answer = cacheable;
		pixelMode = mode;
		keepColour = true;
	}

	static int Graphics(GRAPHICS_FUNC_ARGS)
	{
		(void)ren;
		(void)cpart;
		(void)nx;
		(void)ny;
		++calls;
		*pixelMode = GraphicsProbe::pixelMode;
		if (!keepColour)
		{
			*colA = look[0];
			*colR = look[1];
			*colG = look[2];
			*colB = look[3];
			*fireA = look[4];
			*fireR = look[5];
			*fireG = look[6];
			*fireB = look[7];
		}
		return answer;
	}
};
