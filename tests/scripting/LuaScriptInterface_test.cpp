// The Lua host as scripts find it: its global names and modules, bit and socket, print,
// vlm's fields and particle view, the text form of values, the start-up script and the
// panic handler.
#include <fstream>
#include <stdexcept>
#include "LuaHostTestSupport.h"
#include "game/Tool.h"
#include "scripting/private/LuaHelpers.h"
#include "support/HugeFile.h"
#include "support/NotAFile.h"

namespace
{
using LuaHost = LuaHostTest;

// Has the signature of a lua_CFunction but never returns a result count. It is registered through
// lua::Guarded, so that the exception does not travel through the interpreter's own frames.
int Throws(lua_State *)
{
	throw std::runtime_error("from C++");
}

TEST_F(LuaHost, GlobalsAndModulesAreInPlaceUnderBothNames)
{
	const std::pair<const char *, const char *> modules[] = { { "simulation", "sim" }, { "interface", "ui" },
		{ "renderer", "ren" }, { "elements", "elem" }, { "graphics", "gfx" }, { "fileSystem", "fs" },
		{ "platform", "plat" } };
	for (const auto &[name, shortName] : modules)
	{
		EXPECT_EQ(Eval(std::string("type(") + name + ")"), "table") << name;
		// Tables compare by identity in Lua, so both names hold one table and a field changed
		// through one is seen through the other.
		EXPECT_EQ(Eval(std::string(name) + " == " + shortName), "true") << name;
	}
	for (const char *name : { "Window", "Button", "Label", "Textbox", "Checkbox", "Slider", "ProgressBar" })
	{
		EXPECT_EQ(Eval(std::string("type(") + name + ")"), "table") << name;
		EXPECT_EQ(Eval(std::string("type(debug.getregistry().") + name + ")"), "table") << name;
	}
	for (const char *name : { "vlm", "vlm.parts", "vlm.el", "vlm.eltransition", "string", "table", "math", "io", "os",
			 "debug", "coroutine", "package", "jit" })
		EXPECT_EQ(Eval(std::string("type(") + name + ")"), "table") << name;
	EXPECT_EQ(Eval("debug.getregistry().Luacon_ci ~= nil"), "true");
	EXPECT_EQ(Eval("vlm.version.major .. '.' .. vlm.version.minor .. '.' .. vlm.version.build .. ' ' .. "
				   "vlm.version.snapshot .. ' ' .. vlm.version.modid"),
		"93.3.340 2 5");
	EXPECT_EQ(Eval("vlm.mousex .. ',' .. vlm.mousey"), "0,0");
	EXPECT_EQ(Eval("print == vlm.log"), "true");
	for (const char *alias : { "register_mouseevent == vlm.register_mouseclick", "unregister_mouseevent == vlm.unregister_mouseclick",
			 "register_keyevent == vlm.register_keypress", "unregister_keyevent == vlm.unregister_keypress" })
		EXPECT_EQ(Eval(std::string("vlm.") + alias), "true") << alias;
	// The compiler stays off: the time-out can only stop interpreted code.
	EXPECT_EQ(Eval("jit.status()"), "false");
}

TEST_F(LuaHost, BitAndSocketAreTheRealLibraries)
{
	// 0xF0F0 and 0x0FF0 share only 0x00F0 = 240; 5 xor 3 is 101 ^ 011 = 110, or 6; tohex pads to
	// eight digits.
	EXPECT_EQ(Eval("bit.band(0xF0F0, 0x0FF0) .. ' ' .. bit.bxor(5, 3) .. ' ' .. bit.lshift(1, 10) .. ' ' .. bit.tohex(255)"),
		"240 6 1024 000000ff");
	// require() returns what package.loaded holds under the name, so with these entries in place
	// it finds the module without searching for a file.
	EXPECT_EQ(Eval("package.loaded.socket == socket and package.loaded['socket.core'] == socket"), "true");
	EXPECT_EQ(Eval("require('socket') == socket"), "true");
	EXPECT_EQ(Eval("socket._VERSION").rfind("LuaSocket 3.", 0), 0u);
	// From the module text: helpers written in Lua beside the C core.
	EXPECT_EQ(Eval("type(socket.connect4) .. type(socket.bind) .. type(socket.sink)"), "functionfunctionfunction");
	EXPECT_EQ(Eval("type(socket.gettime())"), "number");
	// A real loopback round trip through the core.
	EXPECT_EQ(Run(R"lua(
		local server = assert(socket.bind("127.0.0.1", 0))
		local _, port = server:getsockname()
		local client = assert(socket.connect("127.0.0.1", port))
		local peer = assert(server:accept())
		client:send("ping\n")
		assert(peer:receive("*l") == "ping")
		client:close(); peer:close(); server:close()
	)lua"),
		"");
}

TEST_F(LuaHost, PrintAndLogWriteOneLineOfValueTexts)
{
	testing::internal::CaptureStdout();
	EXPECT_EQ(Run("print(1, nil, true, 'a', 2.5)"), "");
	EXPECT_EQ(Run("vlm.log()"), "");
	const std::string printed = testing::internal::GetCapturedStdout();
	// The second newline belongs to vlm.log() without values, which still writes a line.
	EXPECT_EQ(printed, "1, nil, true, a, 2.5\n\n");
	EXPECT_TRUE(Logged("1, nil, true, a, 2.5"));
	EXPECT_EQ(Run("print({}, print)"), "");
	EXPECT_NE(LastLog().find("table: 0x"), std::string::npos) << LastLog();
	EXPECT_NE(LastLog().find(", function: "), std::string::npos) << LastLog();
}

TEST_F(LuaHost, ParticleViewAndItsRules)
{
	const int i = Sim().CreateParticle(-1, 100, 50, PT_DUST, 0);
	ASSERT_GE(i, 0);
	const std::string p = "vlm.parts[" + std::to_string(i) + "]";
	// Rows run in order on one particle, so later ones see earlier writes: the last reads temp as
	// 500.5 to show that the refused 0/0 left it alone. The view is one shared object that follows
	// the latest index, hence a.id gives 2 once b was taken from vlm.parts[2]. Integer fields cut
	// the fraction towards zero (-42.9 becomes -42) and saturate at the int limits, but refuse NaN
	// and infinity; float fields also refuse 1e39, which is too large for a float.
	const struct
	{
		std::string code;
		std::string result; // the value, or "error: " and the message's end
	} cases[] = {
		{ "vlm.parts[0].id", "0" },
		{ p + ".id", std::to_string(i) },
		{ p + ".type", std::to_string(PT_DUST) },
		{ p + ".x .. ',' .. " + p + ".y", "100,50" },
		{ p + ".dcolor == " + p + ".dcolour", "true" },
		{ "vlm.parts[1] == vlm.parts[2]", "true" },
		{ "(function() local a = vlm.parts[1]; local b = vlm.parts[2]; return a.id end)()", "2" },
		{ "vlm.parts[235008]", "error: array index out of bounds" },
		{ "vlm.parts[-1]", "error: array index out of bounds" },
		{ p + ".colour", "error: Invalid property" },
		{ p + ".flags", "error: Invalid property" },
		// An empty slot reads as it is, and refuses writes.
		{ "vlm.parts[235000].life", std::to_string(Sim().parts[235000].life) },
		{ "(function() vlm.parts[235000].life = 5 end)()", "error: Dead particle" },
		{ "(function() vlm.parts[5] = 1 end)()", "error: table readonly" },
		{ "(function() " + p + ".id = 1 end)()", "error: Invalid property" },
		{ "(function() " + p + ".life = 42.9 end)() or " + p + ".life", "42" },
		{ "(function() " + p + ".life = -42.9 end)() or " + p + ".life", "-42" },
		{ "(function() " + p + ".tmp = 1e20 end)() or " + p + ".tmp", "2147483647" },
		{ "(function() " + p + ".tmp = -1e20 end)() or " + p + ".tmp", "-2147483648" },
		{ "(function() " + p + ".tmp = 0/0 end)()", "error: Invalid value for tmp: not a finite number" },
		{ "(function() " + p + ".life = -1/0 end)()", "error: Invalid value for life: not a finite number" },
		{ "vlm.parts[0/0]", "error: array index out of bounds" },
		{ "(function() " + p + ".temp = 500.5 end)() or " + p + ".temp", "500.5" },
		{ "(function() " + p + ".temp = 0/0 end)()", "error: Invalid value for temp: not a finite float" },
		{ "(function() " + p + ".vx = 1/0 end)()", "error: Invalid value for vx: not a finite float" },
		{ "(function() " + p + ".vy = 1e39 end)()", "error: Invalid value for vy: not a finite float" },
		{ "(function() " + p + ".type = 512 end)()", "error: Invalid value for type: not an element number" },
		{ "(function() " + p + ".type = -1 end)()", "error: Invalid value for type: not an element number" },
		{ p + ".temp", "500.5" },
	};
	for (const auto &c : cases)
	{
		const std::string value = Eval(c.code);
		if (c.result.rfind("error: ", 0) == 0)
		{
			// Only the start and the message are checked, since a script position may stand
			// between them. substr(7) drops the seven characters of "error: " from the expected
			// text.
			EXPECT_EQ(value.rfind("error: ", 0), 0u) << c.code << " gave " << value;
			EXPECT_NE(value.find(c.result.substr(7)), std::string::npos) << c.code << " gave " << value;
		}
		else
			EXPECT_EQ(value, c.result) << c.code;
	}
}

TEST_F(LuaHost, TypeWritesChangeTheParticleAtItsRoundedPixel)
{
	const int i = Sim().CreateParticle(-1, 100, 50, PT_DUST, 0);
	ASSERT_GE(i, 0);
	// Half a pixel off: the position map holds it at (101, 51).
	Sim().parts[i].x = 100.6f;
	// Rounding adds a half and cuts: 100.6 gives 101 and 50.5 gives 51, whereas cutting alone
	// would give (100, 50).
	Sim().parts[i].y = 50.5f;
	// The map is indexed [y][x]. Writing the coordinates directly does not touch it, so the entry
	// is moved by hand to keep the two in step.
	Sim().pmap[50][100] = 0;
	Sim().pmap[51][101] = PMAP(i, PT_DUST);
	EXPECT_EQ(Run("vlm.parts[" + std::to_string(i) + "].type = " + std::to_string(PT_SAND)), "");
	EXPECT_EQ(Sim().parts[i].type, PT_SAND);
	EXPECT_EQ(TYP(Sim().pmap[51][101]), PT_SAND);
	EXPECT_EQ(Sim().pmap[50][100], 0u);
}

TEST_F(LuaHost, LegacyTableFieldsReachTheSelectedToolsAndTheBrush)
{
	Tool *sand = Model().FindTool("DEFAULT_PT_SAND");
	ASSERT_NE(sand, nullptr);
	// Slot 1 is what vlm.selectedr reads and slot 0 what vlm.selectedl writes, so each direction
	// is checked against the model.
	controller->AssignTool(1, sand);
	EXPECT_EQ(Eval("vlm.selectedr"), "DEFAULT_PT_SAND");
	EXPECT_EQ(Run("vlm.selectedl = 'DEFAULT_PT_WATR'"), "");
	EXPECT_EQ(Model().ToolInSlot(0)->Identifier(), "DEFAULT_PT_WATR");
	EXPECT_EQ(Eval("vlm.selectedl"), "DEFAULT_PT_WATR");
	EXPECT_NE(Run("vlm.selecteda = 'NO_SUCH_TOOL'").find("Invalid tool identifier: NO_SUCH_TOOL"), std::string::npos);
	EXPECT_EQ(Run("vlm.brushx = 7 vlm.brushy = 3"), "");
	EXPECT_EQ(Eval("vlm.brushx .. ',' .. vlm.brushy"), "7,3");
	EXPECT_EQ(Run("vlm.brushID = 1"), "");
	EXPECT_EQ(Model().CurrentBrushIndex(), 1);
	EXPECT_EQ(Eval("vlm.brushID"), "1");
	// Numbers beyond the int range are saturated on their way in; the brush refuses a
	// radius it cannot make and keeps its own.
	const std::string radius = Eval("vlm.brushx .. ',' .. vlm.brushy");
	// 1e300 arrives as the largest int. The radius was read again just before because another
	// brush has been selected since 7,3 was set, and the test does not assume that brush's size.
	EXPECT_EQ(Run("vlm.brushx = 1e300"), "");
	EXPECT_EQ(Eval("vlm.brushx .. ',' .. vlm.brushy"), radius);
	EXPECT_NE(Run("vlm.brushy = 'wide'").find("number expected"), std::string::npos);
	// Any other key is the table's own.
	EXPECT_EQ(Run("vlm.mine = 5"), "");
	// rawget() skips the metatable, which shows that the value is stored in the table itself and
	// not answered by a handler.
	EXPECT_EQ(Eval("rawget(vlm, 'mine')"), "5");
	EXPECT_NE(Eval("vlm[{}]").find("string expected"), std::string::npos);
}

TEST_F(LuaHost, ValueTextsOfEveryKind)
{
	// The texts are beginnings only, since addresses vary. The table whose __tostring returns 'no'
	// still has to show as a table: the log does not use the metamethod.
	const std::pair<const char *, const char *> cases[] = {
		{ "nil", "nil" }, { "true", "true" }, { "false", "false" }, { "12", "12" }, { "0.5", "0.5" },
		{ "'text'", "text" }, { "setmetatable({}, {__tostring = function() return 'no' end})", "table: 0x" },
		{ "print", "function: " }, { "coroutine.create(print)", "thread: 0x" },
	};
	for (const auto &[value, text] : cases)
	{
		ASSERT_EQ(Run(std::string("vlm.log(") + value + ")"), "") << value;
		EXPECT_EQ(LastLog().rfind(text, 0), 0u) << value << " gave " << LastLog();
	}
}

TEST_F(LuaHost, AutorunRunsFromTheWorkingFolderAndReportsItsErrors)
{
	host->RunAutorun();
	EXPECT_TRUE(Model().LogLines().empty());

	const struct
	{
		const char *script;
		const char *logged;
	} cases[] = {
		{ "ran = 1", "Loaded autorun.lua" },
		{ "x = = 1", "autorun.lua:1: unexpected symbol near '='" },
		{ "error('broke')", "autorun.lua:1: broke" },
	};
	for (const auto &c : cases)
	{
		// The temporary stream is closed at the end of this statement, so the script is complete
		// on disk before RunAutorun() reads it.
		std::ofstream("autorun.lua") << c.script;
		testing::internal::CaptureStdout();
		host->RunAutorun();
		const std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_EQ(LastLog(), c.logged);
		// Errors go to standard output as well as to the log; a successful run prints nothing
		// there.
		EXPECT_EQ(printed.empty(), std::string(c.logged) == "Loaded autorun.lua") << printed;
	}
	// The global from the first script outlives the two failing ones, as all three run in the same
	// interpreter.
	EXPECT_EQ(Eval("ran"), "1");
	EXPECT_EQ(lua_gettop(L()), 0) << "nothing is left on the host's stack";
}

// A FIFO in its place held the first frame for ever: the open waited for a writer.
TEST_F(LuaHost, AnAutorunThatIsNoFileIsRefusedAtOnceAndTheHostGoesOn)
{
	const HangBound bound;
	for (const NotAFile &kind : NotAFileKinds())
	{
		ASSERT_TRUE(kind.plant("autorun.lua")) << kind.kind;
		host->RunAutorun();
		EXPECT_EQ(LastLog(), std::string("autorun.lua: ") + kind.kind + ", not a regular file");
		EXPECT_EQ(Run("goesOn = 1"), "") << kind.kind;
		ASSERT_EQ(std::system("rm -rf autorun.lua"), 0);
	}
	EXPECT_EQ(lua_gettop(L()), 0);
}

// It was read whole however large, the size of the file deciding the host's memory.
TEST_F(LuaHost, AnAutorunLargerThanAScriptCanNeedIsRefusedUnreadAndTheHostGoesOn)
{
	// 16 << 20 is 16777216, the largest size allowed, so one byte more is the smallest size
	// refused.
	for (const std::int64_t size : { std::int64_t(16 << 20) + 1, OneTerabyte })
	{
		// The planted text is a valid script whose -- turns what follows on its line into a
		// comment: had it been run, `ran` would be 1 at the end.
		ASSERT_TRUE(PlantSparseFile("autorun.lua", size, "ran = 1 --")) << size;
		host->RunAutorun();
		EXPECT_EQ(LastLog(), "autorun.lua: " + std::to_string(size) + " bytes, more than the 16777216 a script may have");
		EXPECT_EQ(Run("goesOn = 1"), "");
	}
	EXPECT_EQ(Eval("ran"), "nil");
	EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaHost, ThePanicHandlerThrowsTheCrashScreensException)
{
	// The interpreter calls it for an error no protected call catches.
	const lua_CFunction panic = lua_atpanic(L(), nullptr);
	// lua_atpanic() gives the current handler only while setting another, so null is put in for a
	// moment and the host's own goes back here.
	lua_atpanic(L(), panic);
	ASSERT_NE(panic, nullptr);
	// The table lies below the message, so a handler that read the bottom of the stack instead of
	// its top would not find the string.
	lua_newtable(L());
	lua_pushstring(L(), "lost");
	try
	{
		panic(L());
		FAIL() << "the handler returned";
	}
	catch (const std::runtime_error &error)
	{
		EXPECT_STREQ(error.what(), "Unprotected lua panic: lost");
	}
	// The exception leaves the handler without a normal return to Lua, so whatever is still on the
	// stack is cleared by hand.
	lua_settop(L(), 0);
}

TEST_F(LuaHost, ACxxExceptionInsideAProtectedRunIsThatRunsError)
{
	// The host's own Lua functions throw nothing today; a C function of the test stands in.
	lua_pushcfunction(L(), lua::Guarded<Throws>);
	lua_setglobal(L(), "throws");
	// The guard turns the exception into a Lua error: uncaught, it ends the run with the
	// exception's text, and a script can catch it with pcall().
	EXPECT_NE(Run("throws()").find("from C++"), std::string::npos);
	EXPECT_EQ(Eval("pcall(throws)"), "false");
}

TEST_F(LuaHost, EachHostIsItsOwn)
{
	Client otherClient;
	GameModel otherModel(otherClient);
	LuaScriptInterface other(nullptr, &otherModel);
	EXPECT_EQ(Run("mine = 1 vlm.set = 2"), "");
	lua_getglobal(other.State(), "mine");
	EXPECT_TRUE(lua_isnil(other.State(), -1));
	lua_pop(other.State(), 1);
	// Of() finds the host from the bare lua_State, which is all that a C function called by Lua is
	// given.
	EXPECT_EQ(&LuaScriptInterface::Of(other.State()), &other);
	EXPECT_EQ(&LuaScriptInterface::Of(L()), host);
	EXPECT_EQ(other.RunCommand("print('there')"), 0);
	// What print() writes during a console line ends up in LastError() of the host that ran it,
	// and the other host's text stays empty.
	EXPECT_EQ(other.LastError(), String("there"));
	EXPECT_EQ(host->LastError(), String());
}
}
