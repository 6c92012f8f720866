// Whole frames of the program without SDL: the engine's step (the game screen's tick, the
// world's frame) and paint (the renderer, the previews, the heads-up texts, the toolkit's
// widgets) with the game screen on top, over a field filled with SAND and WATR and over a
// lively scene of about 20,000 falling particles. The world's frame alone is measured
// beside them, so the rest of the frame is the difference.
#include <chrono>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include "CountingNew.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
struct Program
{
	Canvas canvas;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameController> game;
	ui::Engine &engine = ui::Engine::Instance();

	explicit Program(bool full)
	{
		// The client reads and the model writes preferences where the program runs.
		char folder[] = "/tmp/velmora_bench_XXXXXX";
		if (mkdtemp(folder) && chdir(folder) == 0)
		{
			// A returning user's settings: a first run would offer the installation in
			// a prompt over the game screen, and the world would stand still behind it.
			std::ofstream("velmo.pref") << "{}";
		}
		InstallGraphicsHooks();
		canvas.Blank();
		engine.Surface = &canvas;
		engine.Start(WINDOWW, WINDOWH);
		client = std::make_unique<Client>();
		game = std::make_unique<GameController>(*client);
		engine.PushWindow(game->View());
		Simulation &sim = *game->Model()->CurrentSimulation();
		RandomGenerator mix;
		mix.s0 = 0x9E3779B97F4A7C15ull;
		mix.s1 = 0xBF58476D1CE4E5B9ull;
		if (full)
		{
			for (int y = 0; y < YRES; ++y)
				for (int x = 0; x < XRES; ++x)
					sim.CreateParticle(-3, x, y, mix.Trial(1, 2) ? PT_SAND : PT_WATR, -1);
		}
		else
			SeedLively();
		// Past the introduction, with the pointer over the field as a user's would be.
		for (int i = 0; i < 60; ++i)
			engine.KeyPressed('a', 0, true, false, false, false);
		engine.MouseMovedTo(300, 200);
		engine.StepFrame();
		engine.PaintFrame();
	}
	Simulation &Sim()
	{
		return *game->Model()->CurrentSimulation();
	}

	// About 20,000 grains and drops in the upper field, one in three pixels; they fall
	// out through the open bottom edge, so the scene is sown again when it thins out.
	void SeedLively()
	{
		Simulation &sim = Sim();
		sim.Clear();
		RandomGenerator mix;
		mix.s0 = 0x2545F4914F6CDD1Dull;
		mix.s1 = 0x9E3779B97F4A7C15ull;
		for (int y = 8; y < 8 + 98; ++y)
			for (int x = 4; x < XRES - 4; ++x)
				if (mix.Trial(1, 3))
					sim.CreateParticle(-3, x, y, mix.Trial(1, 2) ? PT_SAND : PT_WATR, -1);
	}
	bool Thin()
	{
		return Sim().highestIndex < 15000;
	}

	~Program()
	{
		engine.PopWindow();
		game.reset();
		engine.Surface = nullptr;
	}
};

double Milliseconds(std::chrono::steady_clock::duration d)
{
	return std::chrono::duration<double, std::milli>(d).count();
}

// Whole frames, with their parts timed inside each run so that the machine's drift does not
// blur the small share that is not the world's step (render, heads-up display, toolkit):
// the paint is timed as it happens, and the step's own share beside the world's frame as a
// paused step (the game screen's tick and the world's paused BeforeFrame) less a bare paused
// BeforeFrame.
void FrameShares(benchmark::State &state, bool full)
{
	using Clock = std::chrono::steady_clock;
	Program program(full);
	Simulation &sim = program.Sim();
	if (program.engine.CurrentWindow != program.game->View())
	{
		state.SkipWithError("a window stands over the game screen: its world would not step");
		return;
	}
	AllocationCounter counter(state);
	Clock::duration whole{}, paint{}, tick{};
	for (auto _ : state)
	{
		if (!full && program.Thin())
		{
			state.PauseTiming();
			program.SeedLively();
			state.ResumeTiming();
		}
		counter.Start();
		const auto t0 = Clock::now();
		program.engine.StepFrame();
		const auto t1 = Clock::now();
		program.engine.PaintFrame();
		const auto t2 = Clock::now();
		counter.Stop();
		sim.paused = 1;
		program.engine.StepFrame();
		const auto t3 = Clock::now();
		sim.BeforeFrame();
		const auto t4 = Clock::now();
		sim.paused = 0;
		whole += t2 - t0;
		paint += t2 - t1;
		tick += (t3 - t2) - (t4 - t3);
		benchmark::ClobberMemory();
	}
	const double runs = state.iterations() ? double(state.iterations()) : 1.0;
	const double rest = Milliseconds(paint + tick) / runs;
	state.counters["whole_ms"] = Milliseconds(whole) / runs;
	state.counters["rest_ms"] = rest;
	state.counters["paint_ms"] = Milliseconds(paint) / runs;
	state.counters["world_ms"] = Milliseconds(whole) / runs - rest;
	state.counters["particles"] = double(program.Sim().highestIndex + 1);
}

void BM_FrameSharesFullField(benchmark::State &state)
{
	FrameShares(state, true);
}
void BM_FrameSharesLivelyScene(benchmark::State &state)
{
	FrameShares(state, false);
}
}

BENCHMARK(BM_FrameSharesFullField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSharesLivelyScene)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
