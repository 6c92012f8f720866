#pragma once
// The Lua host: the program's one interpreter state (LuaJIT through the Lua 5.1 API)
// with the program's modules, the scripts' event hooks, the console's evaluation, the
// time-out that stops a runaway script through a prompt, and the start-up script
// "autorun.lua". Everything a Lua function needs of the program it reaches through the
// host that owns its state, so any number of hosts can live side by side. Main thread
// only.
#include <array>
#include <memory>
#include <vector>
#include "core/String.h"
#include "game/CommandInterface.h"
#include "records/ParticleRecord.h"

struct lua_State;
struct lua_Debug;
class Canvas;
class LuaScriptObject;
class LuaUiObject;
class Renderer;
class Simulation;

class LuaScriptInterface : public CommandInterface
{
public:
	// The prompt's answer "Stop" raises this error in the running script.
	static constexpr char TimeoutError[] = "Error: Script not responding";
	// A script may run this long past the reference time before the prompt asks.
	static constexpr long long TimeoutMilliseconds = 3000;
	// The interpreter calls the time-out check after this many instructions.
	static constexpr int TimeoutCheckInstructions = 200;

	LuaScriptInterface(GameController *controller, GameModel *model);
	~LuaScriptInterface() override;

	bool HandleToolSelection(int slot, Tool *tool) override;
	bool HandleMouseMove(int x, int y, int dx, int dy) override;
	bool HandleMouseDown(int x, int y, unsigned button) override;
	bool HandleMouseUp(int x, int y, unsigned button, unsigned char kind) override;
	bool HandleMouseWheel(int x, int y, int delta) override;
	bool HandleKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	bool HandleKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	bool HandleMouseTick() override;
	void HandleFrame() override;
	int RunCommand(String command) override;
	String HighlightCommand(String command) override;
	void RunAutorun() override;
	void AttachWindow(ui::Window *window) override;
	bool OwnsWindow(const ui::Window *window) const override;

	// The host whose state this is; every Lua function of the program starts here.
	static LuaScriptInterface &Of(lua_State *state);
	lua_State *State() const { return state; }
	GameModel *Model() const { return model; }
	GameController *Controller() const { return controller; }
	Simulation *CurrentSimulation() const;
	Renderer *CurrentRenderer() const;
	Canvas *Surface() const;
	ui::Window *GameWindow() const { return gameWindow; }
	const ByteString &SelectedIdentifier(int slot) const { return selectedIdentifiers[slot]; }

	// Script output (vlm.log and print): while a console line runs it joins the line's
	// result text, otherwise it goes to the log.
	void WriteScriptOutput(const String &text);
	// When false, key events no callback consumed are kept from the game all the same.
	bool shortcutsEnabled = true;
	// The particle that vlm.parts addressed last.
	int currentParticle = 0;
	// Registry references of the elements' Lua update and graphics functions, 0 for none.
	std::array<int, PT_NUM> elementUpdateRefs{};
	std::array<int, PT_NUM> elementUpdateModes{};
	std::array<int, PT_NUM> elementGraphicsRefs{};

	// The time-out measures a script from now on.
	static void ResetTimeout();
	// lua_pcall, on the host's state or one of its threads, for every call of the program
	// into a script. Once the user stops a script (or the program is ending), every
	// instruction it runs raises the time-out's error until the outermost of these calls
	// returns, so that no pcall, xpcall or coroutine can catch the error and run on.
	// A call that met the stop has its function dropped from every place it is
	// registered, and the outermost one also takes back whatever was registered while it
	// ran, so that one Stop ends what the runaway script set running. A call asked for
	// when CallsScripts() is false (while a stop unwinds, say, or once the program is
	// ending) runs nothing: it fails at once with the time-out's error and drops nothing.
	int ProtectedCall(lua_State *L, int arguments, int results);
	// True from the stop until the stopped script is back in the host.
	bool Stopping() const { return stopping; }
	// Once the engine no longer runs, no main loop is left: the program is ending.
	static bool ProgramEnding();
	// False while the time-out's prompt is up: the script it asks about waits inside the
	// hook, where no time-out reaches, so no other script may run then (the prompt's
	// nested loop ticks and paints the window it reveals, and its window blurs and
	// focuses the one below). False too while a stop unwinds, and once the program is
	// ending. The host's callbacks are passed over meanwhile.
	bool CallsScripts() const
	{
		return !closing && !asking && !(stopping && scriptDepth > 0) && !ProgramEnding();
	}
	// The registrations that a stop takes back: a function added to one of the step, key
	// and mouse lists (at index on the stack), a registry reference that an element hook
	// now holds, or the key of a script object's callback in that object's own table.
	// Noted only inside a call of the program into a script, and forgotten when the
	// outermost one returns.
	void NoteListRegistration(lua_State *L, const char *list, int index);
	void NoteCallbackReference(int reference, const LuaScriptObject *owner = nullptr);
	// The live script windows and widgets, whose callbacks a stop looks through.
	void TrackScriptObject(LuaScriptObject *object, bool live);
	// Set by the scripts' jit.on(): the next outermost call turns the compiler off again.
	bool compilerTurnedOn = false;
	// How long a script of this host may run before the prompt asks. A test of anything
	// but the time-out gives its scripts more, as a loaded machine may take seconds.
	long long timeoutMilliseconds = TimeoutMilliseconds;

	// The one place that writes the game simulation's element hooks from the tables
	// above; attached false clears them (the host's end).
	void WriteElementHooks(bool attached = true);
	// Drops the renderer's cached look of element type (-1: of every type).
	void ForgetElementLooks(int type);
	// The two element hooks' work: the Lua update function of particle i's type (1 when
	// it returned true), and the Lua graphics function of type t with the nine outputs
	// pixel mode, colour a, r, g, b and fire a, r, g, b (the cache flag, 0 on error).
	int RunElementUpdate(int i, int x, int y, int surroundSpace, int otherNeighbours);
	// A registry reference to the function at index, for an element's update or graphics
	// hook, noted as a registration of the running call.
	int ReferenceElementFunction(lua_State *L, int index);
	int RunElementGraphics(int t, int i, int *const outputs[9]);

	// Script windows (the ui module's): the host owns each until it deletes it.
	void TrackScriptWindow(const ui::Window *window, bool live);
	// A collected script window or widget, already off the stack and out of its window;
	// deleted at the next game tick or at the host's end, when no toolkit call can be
	// running inside it.
	void Retire(std::unique_ptr<LuaUiObject> object);
	void DeleteRetired();
	// True while the interpreter closes: no script is called any more.
	bool Closing() const { return closing; }

	// vlm's particle iteration: -1 after a start or the last particle, else the index found.
	int partIndexCursor = 0;
	// The script server's host (and port) for vlm.getscript, set when the program is built.
	ByteString scriptHost;

private:
	int mouseX = 0;
	int mouseY = 0;
	int mouseButton = 0; // Lua's numbering: 1 left, 2 middle, 4 right; 0 none
	ByteString selectedIdentifiers[4];
	bool mouseHeld = false;
	bool consoleCommandRunning = false;
	// The "!" lines' interpreter.
	std::unique_ptr<CommandInterface> commandLanguage;
	ui::Window *gameWindow = nullptr;
	std::vector<const ui::Window *> scriptWindows;
	std::vector<std::unique_ptr<LuaUiObject>> retired;
	bool closing = false;
	lua_State *state = nullptr;
	// The lines of an unfinished console chunk, joined by newlines.
	String pendingInput;
	// The legacy table as the host made it, kept even when a script replaces the global.
	int legacyTableRef = 0;
	// Calls of the program into scripts now running, nested ones included.
	int scriptDepth = 0;
	bool stopping = false;
	bool asking = false;
	std::vector<LuaScriptObject *> scriptObjects;
	// What the running outermost call registered: list is the list's registry key and
	// reference the host's own reference to the function, or list is null and reference
	// the one the element hook holds (owner null) or the callback's key in its owner.
	struct Registration
	{
		const char *list;
		int reference;
		const LuaScriptObject *owner;
	};
	std::vector<Registration> registrations;
	// The step, key and mouse lists being dispatched, each with the index of the entry
	// now running, which a removal before it moves down.
	struct Dispatch
	{
		const char *list;
		int *index;
	};
	std::vector<Dispatch> dispatches;

	// Counts one call of the program into a script for as long as it lives.
	class ScriptEntry
	{
	public:
		explicit ScriptEntry(LuaScriptInterface &host);
		~ScriptEntry();
		ScriptEntry(const ScriptEntry &) = delete;
		ScriptEntry &operator=(const ScriptEntry &) = delete;

	private:
		LuaScriptInterface &host;
	};

	static void TimeoutHook(lua_State *L, lua_Debug *event);
	// Whether the script past its time is to stop: the prompt's answer.
	bool AskToStop();
	// The start of an outermost call into a script.
	void EnterLua();
	void EndStop();
	// After a call that met the stop: the function at index goes from every place it is
	// registered, and with registered also whatever the running outermost call registered.
	void DropStopped(lua_State *L, int index, bool registered);
	bool RegisteredInThisCall(int reference, const LuaScriptObject *owner = nullptr) const;
	// Takes the entries that match out of a list, moving its dispatch's index.
	template<class Match>
	void RemoveFromList(lua_State *L, const char *list, Match match);
	void ForgetRegistrations();

	void Build();
	// Logs the error on top, and pops it.
	void LogCallError();
	// The console's Lua line (with the lines before it that it continues), inside the
	// protected call the console makes: its status, with the result or error in lastError.
	int RunPendingChunk(lua_State *L);
	// Runs the registry table's callbacks in order with the arguments push puts on the
	// stack; stops after a false result when asked to. False when one returned false.
	template<class PushArguments>
	bool RunCallbacks(const char *table, int argumentCount, bool stopOnFalse, PushArguments push);
	// Its work, inside the protected call it makes.
	template<class PushArguments>
	bool CallEach(lua_State *L, const char *table, int argumentCount, bool stopOnFalse, PushArguments push);
	bool MouseDispatch(int x, int y, int button, int event, int wheel);
	bool KeyDispatch(int key, int character, int modifiers, int event);
};
