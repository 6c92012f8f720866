// One frame of the renderer over a field filled to the last pixel with SAND and WATR:
// with the game screen's default modes (fire, effects, basic; no display mode; the
// default colours) and with the "Fancy Display" preset (glow, blur and the warp lens).
// Each run reports the heap allocations the frame made.
#include <memory>
#include <benchmark/benchmark.h>
#include "CountingNew.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
struct Scene
{
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	Canvas canvas;
	Renderer renderer{ &canvas, sim.get() };

	Scene()
	{
		RandomGenerator mix;
		mix.s0 = 0x9E3779B97F4A7C15ull;
		mix.s1 = 0xBF58476D1CE4E5B9ull;
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				sim->CreateParticle(-3, x, y, mix.Trial(1, 2) ? PT_SAND : PT_WATR, -1);
	}
};

Scene &Shared()
{
	static Scene scene;
	return scene;
}

void RunFrames(benchmark::State &state, const std::vector<unsigned> &renderModes,
	const std::vector<unsigned> &displayModes, unsigned colourMode)
{
	Scene &scene = Shared();
	scene.renderer.ReplaceRenderModes(renderModes);
	scene.renderer.ReplaceDisplayModes(displayModes);
	scene.renderer.ChooseColourMode(colourMode);
	// The look cache fills on the first frame, as it does in the game.
	scene.canvas.Blank();
	scene.renderer.RenderSimulation();
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		counter.Start();
		scene.canvas.Blank();
		scene.renderer.RenderSimulation();
		counter.Stop();
		benchmark::ClobberMemory();
	}
	state.counters["particles"] = double(scene.sim->highestIndex + 1);
}

void BM_RenderFullFieldDefaultModes(benchmark::State &state)
{
	RunFrames(state, { unsigned(RENDER_FIRE), unsigned(RENDER_EFFE), RENDER_BASC }, {}, COLOUR_DEFAULT);
}
BENCHMARK(BM_RenderFullFieldDefaultModes)->Unit(benchmark::kMillisecond);

void BM_RenderFullFieldFancyDisplay(benchmark::State &state)
{
	const RenderPreset &fancy = Shared().renderer.presets[7];
	RunFrames(state, fancy.renderModeList, fancy.displayModeList, fancy.colourMode);
}
BENCHMARK(BM_RenderFullFieldFancyDisplay)->Unit(benchmark::kMillisecond);
}
