// The game screen's undo history over a full field: a snapshot pushed (at the limit, so
// the oldest goes), an undo and a redo, and the memory a full history holds at the
// default limit, with the redo snapshot, in MiB. At the largest limit (200) a history
// holds 201 such snapshots: for a full field the per-snapshot figure times 201
// (MiB_at_largest_limit, not allocated here as that would take gigabytes); for an empty
// field the whole history is made at that limit and measured.
#include <memory>
#include <string>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"
#include "ui/Engine.h"

namespace
{
struct Screen
{
	Canvas canvas;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameController> game;

	explicit Screen(const char *preferences, bool fullField = true)
	{
		char folder[] = "/tmp/velmora_bench_XXXXXX";
		if (mkdtemp(folder) && chdir(folder) == 0)
			if (FILE *file = std::fopen("velmo.pref", "w"))
			{
				std::fputs(preferences, file);
				std::fclose(file);
			}
		InstallGraphicsHooks();
		ui::Engine::Instance().Surface = &canvas;
		client = std::make_unique<Client>();
		game = std::make_unique<GameController>(*client);
		Simulation &sim = *game->Model()->CurrentSimulation();
		for (int y = 0; y < (fullField ? YRES : 0); ++y)
			for (int x = 0; x < XRES; ++x)
				sim.CreateParticle(-3, x, y, PT_DUST, -1);
	}
};

std::size_t SnapshotBytes(const Snapshot &s)
{
	std::size_t bytes = sizeof(Snapshot);
	const auto add = [&](const auto &v) { bytes += v.capacity() * sizeof(v[0]); };
	add(s.pressure), add(s.velocityX), add(s.velocityY), add(s.ambientHeat), add(s.particles);
	add(s.gravityX), add(s.gravityY), add(s.gravityMagnitude), add(s.gravityMass), add(s.walls);
	add(s.electricWalls), add(s.fanVelocityX), add(s.fanVelocityY), add(s.portalStore), add(s.wireless);
	add(s.stickmen), add(s.signs);
	return bytes;
}

void BM_PushUndoSnapshotFull(benchmark::State &state)
{
	Screen screen("{}");
	for (int i = 0; i < 5; ++i)
		screen.game->PushUndoSnapshot();
	for (auto _ : state)
		screen.game->PushUndoSnapshot();
}
BENCHMARK(BM_PushUndoSnapshotFull)->Unit(benchmark::kMillisecond);

void BM_UndoThenRedoFull(benchmark::State &state)
{
	Screen screen("{}");
	for (int i = 0; i < 5; ++i)
		screen.game->PushUndoSnapshot();
	for (auto _ : state)
	{
		screen.game->UndoStep();
		screen.game->RedoStep();
	}
}
BENCHMARK(BM_UndoThenRedoFull)->Unit(benchmark::kMillisecond);

// Fills the history to its limit, undoes once so that the redo snapshot joins, and
// counts what all of them hold.
void MeasureHistory(benchmark::State &state, Screen &screen)
{
	GameModel &model = *screen.game->Model();
	for (auto _ : state)
		for (unsigned i = 0; i < model.UndoLimit(); ++i)
			screen.game->PushUndoSnapshot();
	screen.game->UndoStep();
	GameModel::SnapshotHistory history = model.TakeHistory();
	std::size_t bytes = model.RedoSnapshot() ? SnapshotBytes(*model.RedoSnapshot()) : 0;
	for (const auto &snapshot : history)
		bytes += SnapshotBytes(*snapshot);
	const double perSnapshot = double(bytes) / double(history.size() + 1) / (1024.0 * 1024.0);
	state.counters["entries"] = double(history.size());
	state.counters["MiB"] = double(bytes) / (1024.0 * 1024.0);
	state.counters["MiB_per_snapshot"] = perSnapshot;
	state.counters["MiB_at_largest_limit"] = perSnapshot * (GameModel::UndoLimitMax + 1);
	model.SetHistory(std::move(history));
}

void BM_FullHistoryMemory(benchmark::State &state)
{
	Screen screen("{}");
	MeasureHistory(state, screen);
}
BENCHMARK(BM_FullHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptyFieldHistoryMemoryAtTheLargestLimit(benchmark::State &state)
{
	const std::string preferences =
		"{\"Simulation\":{\"UndoHistoryLimit\":" + std::to_string(GameModel::UndoLimitMax) + "}}";
	Screen screen(preferences.c_str(), false);
	MeasureHistory(state, screen);
}
BENCHMARK(BM_EmptyFieldHistoryMemoryAtTheLargestLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
}
