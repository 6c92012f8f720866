// The script host's costs. The time-out needs LuaJIT's compiler off (its compiled code
// runs no count hook), so a plain Lua loop is timed in the host's own state (hook every
// 200 instructions, interpreter only) against a state with the compiler on, and against
// the interpreter without the hook to tell the two costs apart. Then the host's frame
// hook with no step function and with one, and whole game frames with and without a
// script window of a few dozen widgets on top.
#include <memory>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include <lua.hpp>
extern "C"
{
#include <luajit.h>
}
#include "CountingNew.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"
#include "graphics/Renderer.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/ProgramScripting.h"
#include "simulation/Simulation.h"
#include "records/ElementNumbers.h"
#include "ui/Engine.h"

namespace
{
constexpr char Loop[] = "local s = 0 for i = 1, 1000000 do s = s + i % 7 end return s";

struct Host
{
	Canvas canvas;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameModel> model;
	std::unique_ptr<LuaScriptInterface> host;

	Host()
	{
		char folder[] = "/tmp/velmora_bench_XXXXXX";
		if (mkdtemp(folder) && chdir(folder) == 0)
		{
		}
		InstallGraphicsHooks();
		canvas.Blank();
		ui::Engine::Instance().Surface = &canvas;
		// A stopped engine is a program that ends, where the host calls no script.
		ui::Engine::Instance().Start(WINDOWW, WINDOWH);
		client = std::make_unique<Client>();
		model = std::make_unique<GameModel>(*client);
		host = std::make_unique<LuaScriptInterface>(nullptr, model.get());
	}
};

void RunLoop(benchmark::State &state, lua_State *L)
{
	for (auto _ : state)
	{
		LuaScriptInterface::ResetTimeout();
		if (luaL_loadstring(L, Loop) != 0 || lua_pcall(L, 0, 1, 0) != 0)
		{
			state.SkipWithError(lua_tostring(L, -1));
			break;
		}
		benchmark::DoNotOptimize(lua_tonumber(L, -1));
		lua_pop(L, 1);
	}
	state.SetItemsProcessed(state.iterations() * 1000000);
}

void BM_LuaLoop_HostHookCompilerOff(benchmark::State &state)
{
	Host host;
	RunLoop(state, host.host->State());
}
BENCHMARK(BM_LuaLoop_HostHookCompilerOff)->Unit(benchmark::kMillisecond);

void BM_LuaLoop_InterpreterNoHook(benchmark::State &state)
{
	lua_State *L = luaL_newstate();
	luaL_openlibs(L);
	luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
	RunLoop(state, L);
	lua_close(L);
}
BENCHMARK(BM_LuaLoop_InterpreterNoHook)->Unit(benchmark::kMillisecond);

void BM_LuaLoop_CompilerOn(benchmark::State &state)
{
	lua_State *L = luaL_newstate();
	luaL_openlibs(L);
	RunLoop(state, L);
	lua_close(L);
}
BENCHMARK(BM_LuaLoop_CompilerOn)->Unit(benchmark::kMillisecond);

void HandleFrame(benchmark::State &state, const char *setup)
{
	Host host;
	if (luaL_dostring(host.host->State(), setup) != 0)
	{
		state.SkipWithError("the set-up script failed");
		return;
	}
	AllocationCounter allocations(state);
	for (auto _ : state)
	{
		allocations.Start();
		host.host->HandleFrame();
		allocations.Stop();
	}
}

void BM_HandleFrame_NoStepFunction(benchmark::State &state)
{
	HandleFrame(state, "");
}
BENCHMARK(BM_HandleFrame_NoStepFunction);

void BM_HandleFrame_OneStepFunction(benchmark::State &state)
{
	HandleFrame(state, "n = 0 vlm.register_step(function() n = n + 1 end)");
}
BENCHMARK(BM_HandleFrame_OneStepFunction);

// A whole field of one element, with the set-up script's element functions: the
// particle pass (update) or the particle drawing (graphics). The difference from the
// runs without a script, divided by the particles, is the cost of one Lua call.
void ElementPass(benchmark::State &state, int type, const char *setup, bool drawing)
{
	Host host;
	Simulation &sim = *host.model->CurrentSimulation();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim.CreateParticle(-3, x, y, type, -1);
	if (luaL_dostring(host.host->State(), setup) != 0)
	{
		state.SkipWithError("the set-up script failed");
		return;
	}
	Renderer &renderer = *host.model->CurrentRenderer();
	AllocationCounter allocations(state);
	for (auto _ : state)
	{
		LuaScriptInterface::ResetTimeout();
		allocations.Start();
		if (drawing)
			renderer.DrawParticles();
		else
			sim.UpdateParticleRange(0, NUM_PARTS);
		allocations.Stop();
	}
	state.SetItemsProcessed(state.iterations() * NUM_PARTS);
}

void BM_ElementUpdate_NoScript(benchmark::State &state)
{
	ElementPass(state, PT_METL, "", false);
}
BENCHMARK(BM_ElementUpdate_NoScript)->Unit(benchmark::kMillisecond);

void BM_ElementUpdate_TrivialLua(benchmark::State &state)
{
	ElementPass(state, PT_METL, "vlm.element_func(function() end, vlm.element('metl'))", false);
}
BENCHMARK(BM_ElementUpdate_TrivialLua)->Unit(benchmark::kMillisecond);

void BM_ElementUpdate_HookThroughElemProperty(benchmark::State &state)
{
	ElementPass(state, PT_METL, "elem.property(elem.DEFAULT_PT_METL, 'Update', function() end)", false);
}
BENCHMARK(BM_ElementUpdate_HookThroughElemProperty)->Unit(benchmark::kMillisecond);

// A script that walks every live particle of a full field through sim.parts and reads
// one field of each: per item, the cost of one step of the walk.
void BM_SimParts_WalkFullField(benchmark::State &state)
{
	Host host;
	Simulation &sim = *host.model->CurrentSimulation();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim.CreateParticle(-3, x, y, PT_METL, -1);
	lua_State *L = host.host->State();
	if (luaL_dostring(L, "function walk() local n = 0 for i in sim.parts() do "
						 "n = n + sim.partProperty(i, 'life') end return n end") != 0)
	{
		state.SkipWithError("the set-up script failed");
		return;
	}
	for (auto _ : state)
	{
		LuaScriptInterface::ResetTimeout();
		lua_getglobal(L, "walk");
		if (lua_pcall(L, 0, 1, 0) != 0)
		{
			state.SkipWithError(lua_tostring(L, -1));
			break;
		}
		lua_pop(L, 1);
	}
	state.SetItemsProcessed(state.iterations() * XRES * YRES);
}
BENCHMARK(BM_SimParts_WalkFullField)->Unit(benchmark::kMillisecond);

void BM_ElementGraphics_NoScript(benchmark::State &state)
{
	ElementPass(state, PT_BRCK, "", true);
}
BENCHMARK(BM_ElementGraphics_NoScript)->Unit(benchmark::kMillisecond);

void BM_ElementGraphics_LuaAnsweringZero(benchmark::State &state)
{
	ElementPass(state, PT_BRCK, "vlm.graphics_func(function() return 0 end, vlm.element('brck'))", true);
}
BENCHMARK(BM_ElementGraphics_LuaAnsweringZero)->Unit(benchmark::kMillisecond);

// The whole program's frame (the engine's step and paint) with the Lua host, either with
// the game screen on top or with a script window of 36 widgets over it, each with an
// action where the class has one.
void GameFrame(benchmark::State &state, bool window)
{
	char folder[] = "/tmp/velmora_bench_XXXXXX";
	if (mkdtemp(folder) && chdir(folder) == 0)
	{
	}
	InstallGraphicsHooks();
	Canvas canvas;
	canvas.Blank();
	ui::Engine &engine = ui::Engine::Instance();
	engine.Surface = &canvas;
	engine.Start(WINDOWW, WINDOWH);
	Client client;
	auto game = std::make_unique<GameController>(client, ProgramScripting());
	engine.PushWindow(game->View());
	for (int i = 0; i < 60; ++i)
		engine.KeyPressed('a', 0, true, false, false, false);
	engine.MouseMovedTo(300, 200);
	engine.StepFrame();
	engine.PaintFrame();
	// The first frame's end offers to install the program: out of the way.
	while (engine.CurrentWindow != game->View())
	{
		ui::Window *offer = engine.CurrentWindow;
		engine.PopWindow();
		delete offer;
	}
	auto *host = static_cast<LuaScriptInterface *>(game->ScriptInterface());
	constexpr char Setup[] = R"lua(
w = Window(20, 20, 580, 380)
local classes = { Button, Label, Checkbox, Textbox, Slider, ProgressBar }
local n = 0
for row = 0, 5 do
  for column = 0, 5 do
    local class = classes[column + 1]
    local fifth = (class == Slider or class == ProgressBar) and 10 or 'widget'
    local o = class(10 + column * 95, 10 + row * 60, 90, 20, fifth)
    if class == Button or class == Checkbox then o:action(function() n = n + 1 end) end
    if class == Slider then o:onValueChanged(function() n = n + 1 end) end
    if class == Textbox then o:onTextChanged(function() n = n + 1 end) end
    w:addComponent(o)
  end
end
w:onTick(function(dt) n = n + dt end)
w:onDraw(function() end)
ui.showWindow(w)
)lua";
	if (window && luaL_dostring(host->State(), Setup) != 0)
	{
		state.SkipWithError(lua_tostring(host->State(), -1));
		return;
	}
	engine.StepFrame();
	engine.PaintFrame();
	AllocationCounter allocations(state);
	for (auto _ : state)
	{
		allocations.Start();
		engine.StepFrame();
		engine.PaintFrame();
		allocations.Stop();
	}
	while (!engine.PopWindow())
	{
	}
	game.reset();
	engine.Surface = nullptr;
}

void BM_GameFrame_GameScreenOnTop(benchmark::State &state)
{
	GameFrame(state, false);
}
BENCHMARK(BM_GameFrame_GameScreenOnTop)->Unit(benchmark::kMillisecond);

void BM_GameFrame_ScriptWindowOf36Widgets(benchmark::State &state)
{
	GameFrame(state, true);
}
BENCHMARK(BM_GameFrame_ScriptWindowOf36Widgets)->Unit(benchmark::kMillisecond);
}
