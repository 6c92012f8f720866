// The rows of vlm that work on the interface: drawing on the window surface, the game
// screen's switches, menus and presets, the dialogs, screenshots and recording, and the
// download of scripts from the script server.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "client/Client.h"
#include "client/http/Http.h"
#include "core/Composer.h"
#include "core/ImageEncoders.h"
#include "core/PixelImage.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaModules.h"
#include "scripting/private/LuaValueChecks.h"
#include "simulation/Simulation.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/TextPrompt.h"

namespace
{
constexpr int ScreenWidth = WINDOWW;
constexpr int ScreenHeight = WINDOWH;
// The bound CheckMenu uses: 0 to 15 pass, however many sections the simulation has, so
// MenuEnabledRow checks that number as well.
constexpr int MenuCount = 16;
// Downloaded scripts land here, inside the data folder, and nowhere else.
constexpr char ScriptsFolder[] = "scripts";

LuaScriptInterface &Host(lua_State *L)
{
	return LuaScriptInterface::Of(L);
}

// A missing or nil argument takes the fallback, a number is turned into text and any other type
// raises an error. The length comes along, so a zero byte inside the string does not cut it short.
String TextArgument(lua_State *L, int index, const char *fallback)
{
	std::size_t length = 0;
	const char *text = luaL_optlstring(L, index, fallback, &length);
	return ByteString(text, length).DecodeUtf8(true);
}

void PushText(lua_State *L, const String &text)
{
	const ByteString bytes = text.EncodeUtf8();
	// Lua copies the bytes as it pushes them, so the local string may go when the function
	// returns.
	lua_pushlstring(L, bytes.data(), bytes.size());
}

// The values may be 2^31 or more, beyond what the error formatting's %d takes.
int ScreenCheck(lua_State *L, long long x, long long y)
{
	// Only a point on the screen gets past this function: luaL_error does not return, which is why
	// the callers ignore the result.
	if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight)
		return 0;
	// Room for any two 64-bit values: 33 characters before them, at most 20 for each, the comma,
	// the bracket and the closing zero make 76.
	char text[80];
	std::snprintf(text, sizeof(text), "Screen coordinates out of range (%lld,%lld)", x, y);
	return luaL_error(L, "%s", text);
}

Canvas &Surface(lua_State *L)
{
	return lua::SurfaceOf(L);
}

// Raises a Lua error when there is no controller, so the rows can use the reference without a test
// of their own.
GameController &Controller(lua_State *L)
{
	GameController *controller = Host(L).Controller();
	if (!controller)
		luaL_error(L, "No game screen");
	return *controller;
}

int TestRow(lua_State *L)
{
	std::printf("Test successful, got %d\n", lua::OptIntArgument(L, 1, 0));
	return 0;
}

int DrawTextRow(lua_State *L)
{
	const int x = lua::OptPlaceArgument(L, 1, 0), y = lua::OptPlaceArgument(L, 2, 0);
	const String text = TextArgument(L, 3, "");
	const lua::Rgba c = lua::ColourArguments(L, 4);
	// Only the starting point is checked here, not how far the text reaches.
	ScreenCheck(L, x, y);
	Surface(L).DrawText(x, y, text, c.r, c.g, c.b, c.a);
	return 0;
}

int DrawPixelRow(lua_State *L)
{
	const int x = lua::OptPlaceArgument(L, 1, 0), y = lua::OptPlaceArgument(L, 2, 0);
	const lua::Rgba c = lua::ColourArguments(L, 3);
	ScreenCheck(L, x, y);
	Surface(L).DrawPixel(x, y, c.r, c.g, c.b, c.a);
	return 0;
}

int DrawRectRow(lua_State *L)
{
	const long long x = lua::OptPlaceArgument(L, 1, 0), y = lua::OptPlaceArgument(L, 2, 0);
	const long long w = lua::OptPlaceArgument(L, 3, 10), h = lua::OptPlaceArgument(L, 4, 10);
	const lua::Rgba c = lua::ColourArguments(L, 5);
	ScreenCheck(L, x, y);
	// In 64 bits: x + w + 1 overflows an int.
	const long long width = x + w + 1 >= ScreenWidth + 1 ? ScreenWidth - x : w + 1;
	// The size passed on is one more than the script's, cut at the screen's edge: y 5 and h 10
	// give 11, while y at ScreenHeight - 4 with the same h gives 4, the rows left from y down. The
	// width follows the same rule, though its test is written differently.
	const long long height = y + h + 1 > ScreenHeight ? ScreenHeight - y : h + 1;
	// A negative size ends at -1 at the lowest: w -5 gives -4 above and -1 here. With the cut at
	// the edge and ScreenCheck on x and y, every value fits an int before it is narrowed.
	Surface(L).DrawRect(int(x), int(y), int(std::max(width, -1LL)), int(std::max(height, -1LL)), c.r, c.g, c.b, c.a);
	return 0;
}

int FillRectRow(lua_State *L)
{
	const long long x = lua::OptPlaceArgument(L, 1, 0), y = lua::OptPlaceArgument(L, 2, 0);
	const long long w = lua::OptPlaceArgument(L, 3, 10), h = lua::OptPlaceArgument(L, 4, 10);
	const lua::Rgba c = lua::ColourArguments(L, 5);
	// The fill is the inside of what drawrect outlines for the same arguments, so it starts one
	// pixel further in and that pixel is the one checked: x -1 is accepted, x at ScreenWidth - 1
	// is refused.
	ScreenCheck(L, x + 1, y + 1);
	// x 0 and w 10 fill 9 columns from column 1. A rectangle reaching past the edge is cut so that
	// x + 1 + width comes to ScreenWidth.
	const long long width = x + w >= ScreenWidth + 1 ? ScreenWidth - 1 - x : w - 1;
	const long long height = y + h >= ScreenHeight + 1 ? ScreenHeight - 1 - y : h - 1;
	Surface(L).FillRect(int(x + 1), int(y + 1), int(std::max(width, -1LL)), int(std::max(height, -1LL)), c.r, c.g, c.b,
		c.a);
	return 0;
}

int DrawLineRow(lua_State *L)
{
	long long x1 = lua::OptPlaceArgument(L, 1, 0), y1 = lua::OptPlaceArgument(L, 2, 0);
	long long x2 = lua::OptPlaceArgument(L, 3, 10), y2 = lua::OptPlaceArgument(L, 4, 10);
	const lua::Rgba c = lua::ColourArguments(L, 5);
	// Ends off the screen are no error here, unlike in the other drawing rows: the line is clipped
	// to the last column and row, and when the clipping gives false nothing is drawn. The ends
	// stay in 64 bits until then.
	if (!lua::ClipLineEnds(x1, y1, x2, y2, 0, 0, ScreenWidth - 1, ScreenHeight - 1))
		return 0;
	Surface(L).DrawLine(int(x1), int(y1), int(x2), int(y2), c.r, c.g, c.b, c.a);
	return 0;
}

int TextWidthRow(lua_State *L)
{
	lua_pushinteger(L, Canvas::TextWidth(TextArgument(L, 1, "")));
	return 1;
}

int GetNameRow(lua_State *L)
{
	const UserSession user = Host(L).Model()->CurrentUser();
	// Without a user the script gets an empty string rather than nil, so it can join the result to
	// other text.
	if (!user.userId)
		lua_pushliteral(L, "");
	else
		lua_pushlstring(L, user.username.data(), user.username.size());
	return 1;
}

int SetShortcutsRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	// The number of arguments, not their value, separates setting from reading: an explicit nil
	// goes to the integer check. Setting returns nothing, reading returns 1 or 0; several rows
	// below follow this pattern.
	if (lua_gettop(L) > 0)
	{
		host.shortcutsEnabled = lua::CheckIntArgument(L, 1) != 0;
		return 0;
	}
	lua_pushinteger(L, host.shortcutsEnabled ? 1 : 0);
	return 1;
}

int SetConsoleRow(lua_State *L)
{
	if (lua_gettop(L) > 0)
	{
		if (lua::CheckIntArgument(L, 1))
			Controller(L).OpenConsole();
		else
			Controller(L).CloseConsole();
		return 0;
	}
	// Reading compares windows, so it gives 1 while any window other than the game's is the
	// current one.
	lua_pushinteger(L, ui::Engine::Instance().CurrentWindow != Host(L).GameWindow() ? 1 : 0);
	return 1;
}

int HudRow(lua_State *L)
{
	if (lua_gettop(L) > 0)
	{
		Controller(L).ShowHud(lua::CheckIntArgument(L, 1) != 0);
		return 0;
	}
	lua_pushinteger(L, Controller(L).IsHudShown() ? 1 : 0);
	return 1;
}

int CheckMenu(lua_State *L, int index)
{
	const int menu = lua::CheckIntArgument(L, index);
	if (menu < 0 || menu >= MenuCount)
		return luaL_error(L, "Invalid menu");
	return menu;
}

int ActiveMenuRow(lua_State *L)
{
	if (lua_gettop(L) > 0)
	{
		Controller(L).SelectMenu(CheckMenu(L, 1));
		return 0;
	}
	lua_pushinteger(L, Host(L).Model()->CurrentMenuIndex());
	return 1;
}

int MenuEnabledRow(lua_State *L)
{
	const int menu = CheckMenu(L, 1);
	std::vector<MenuSectionInfo> &sections = Host(L).CurrentSimulation()->menuSections;
	// CheckMenu allows up to 15, but the simulation may have fewer sections; without this test the
	// indexing below could run past the list.
	if (std::size_t(menu) >= sections.size())
		return luaL_error(L, "Invalid menu");
	if (lua_gettop(L) < 2)
	{
		lua_pushboolean(L, sections[menu].visible);
		return 1;
	}
	// A real boolean is required because Lua counts the number 0 as true: without the check,
	// passing 0 would show the menu.
	luaL_checktype(L, 2, LUA_TBOOLEAN);
	sections[menu].visible = lua_toboolean(L, 2);
	// The flag was written straight into the simulation's list through the reference, so the model
	// has to be told to rebuild its menus afterwards.
	Host(L).Model()->RebuildMenus();
	return 0;
}

int NumMenusRow(lua_State *L)
{
	bool visibleOnly = true;
	if (lua_gettop(L) > 0)
	{
		luaL_checktype(L, 1, LUA_TBOOLEAN);
		visibleOnly = lua_toboolean(L, 1);
	}
	lua_pushinteger(L, Controller(L).CountMenus(visibleOnly));
	return 1;
}

int DecorationsRow(lua_State *L)
{
	GameModel &model = *Host(L).Model();
	if (lua_gettop(L) > 0)
	{
		model.ShowDecorations(lua::CheckIntArgument(L, 1) != 0);
		model.RefreshQuickOptions();
		return 0;
	}
	lua_pushinteger(L, model.DecorationsShown() ? 1 : 0);
	return 1;
}

int DisplayModeRow(lua_State *L)
{
	const int mode = lua::OptIntArgument(L, 1, 3);
	if (mode < -1 || mode > 10)
		return luaL_error(L, "Invalid display mode");
	// Modes run from -1 to 10 and presets lie one higher, with 10 wrapping round to 0: the default
	// 3 selects preset 4, 9 selects 10, and both -1 and 10 select 0.
	Controller(L).ApplyRenderPreset(mode == 10 ? 0 : mode + 1);
	return 0;
}

int SetFireRow(lua_State *L)
{
	const float intensity = lua_isnoneornil(L, 1) ? 1.0f : lua::CheckFloatValue(L, 1, "intensity");
	lua::OptIntArgument(L, 2, 4);
	// Without a renderer the call does nothing and raises no error.
	if (Renderer *renderer = Host(L).CurrentRenderer())
		renderer->BuildFireKernel(intensity);
	return 0;
}

int SetDebugRow(lua_State *L)
{
	Controller(L).SetDebugFlags(lua::OptIntArgument(L, 1, 0));
	return 0;
}

int SetFpsCapRow(lua_State *L)
{
	ui::Engine &engine = ui::Engine::Instance();
	if (lua_gettop(L) > 0)
	{
		const int cap = lua::CheckIntArgument(L, 1);
		// Tested before the assignment, so a refused value leaves the present limit as it was.
		if (cap < 2)
			return luaL_error(L, "fps cap too small");
		engine.FrameRateLimit = float(cap);
		return 0;
	}
	lua_pushinteger(L, int(engine.FrameRateLimit));
	return 1;
}

int SetWindowSizeRow(lua_State *L)
{
	const int scale = lua::OptIntArgument(L, 1, 1);
	const int fullscreen = lua::OptIntArgument(L, 2, 0);
	ui::Engine &engine = ui::Engine::Instance();
	// Unsuitable values fall back instead of raising an error: a scale of 0 or 11 becomes 1, and
	// only exactly 1 turns fullscreen on.
	engine.Scale = scale >= 1 && scale <= 10 ? scale : 1;
	engine.Fullscreen = fullscreen == 1;
	return 0;
}

int ScreenshotRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	const int whole = lua::OptIntArgument(L, 1, 0);
	const int format = lua::OptIntArgument(L, 2, 0);
	GameController *controller = host.Controller();
	Renderer *renderer = host.CurrentRenderer();
	Canvas *canvas = host.Surface();
	std::vector<char> bytes;
	// The whole screen comes from the canvas, the simulation area from the renderer. When the one
	// needed is absent, bytes stays empty, and that leads to the same log line and nil as a
	// missing controller or a failed write.
	if (whole ? canvas != nullptr : renderer != nullptr)
	{
		// Both arms give a raw pointer that this unique_ptr then owns and deletes.
		const std::unique_ptr<PixelImage> picture(
			whole ? new PixelImage(canvas->CaptureImage()) : renderer->CaptureSimArea());
		bytes = format == 1 ? EncodeBmp(*picture) : format == 2 ? EncodePpm(*picture) : EncodePng(*picture);
	}
	// Must choose as the encoder above does, or the suffix would not fit the contents; any format
	// but 1 and 2 is PNG in both places.
	const char *suffix = format == 1 ? ".bmp" : format == 2 ? ".ppm" : ".png";
	const ByteString name =
		controller && !bytes.empty() ? controller->View()->WriteScreenshotFile(bytes, suffix) : ByteString();
	if (name.empty())
	{
		host.WriteLog(CommandInterface::LogError, "Could not write the screenshot");
		lua_pushnil(L);
		return 1;
	}
	lua_pushlstring(L, name.data(), name.size());
	return 1;
}

int RecordRow(lua_State *L)
{
	// The flag is the last argument, whatever stands before it: with (5, true) index 2 is read.
	// With no arguments the index is still 1, where nothing is found, so the type error is raised.
	const int last = std::max(lua_gettop(L), 1);
	if (!lua_isboolean(L, last))
		return luaL_typerror(L, 1, lua_typename(L, LUA_TBOOLEAN));
	const bool record = lua_toboolean(L, last);
	lua_pushinteger(L, Controller(L).SetFrameRecording(record));
	return 1;
}

int ThrowErrorRow(lua_State *L)
{
	ErrorMessage::Blocking("Error", TextArgument(L, 1, "Error text"));
	return 0;
}

int InputRow(lua_State *L)
{
	const String title = TextArgument(L, 1, "Title"), message = TextArgument(L, 2, "Enter some text:");
	const String text = TextArgument(L, 3, ""), placeholder = TextArgument(L, 4, "");
	PushText(L, TextPrompt::Blocking(title, message, text, placeholder, false));
	return 1;
}

int MessageBoxRow(lua_State *L)
{
	// Read before the box is created: an argument of the wrong type raises its error here, with
	// nothing allocated yet.
	const String title = TextArgument(L, 1, "Title"), message = TextArgument(L, 2, "Message");
	// It shows itself and deletes itself when dismissed.
	new InformationMessage(title, message, lua_toboolean(L, 3));
	return 0;
}

int ConfirmRow(lua_State *L)
{
	const String title = TextArgument(L, 1, "Title"), message = TextArgument(L, 2, "Message");
	const String button = TextArgument(L, 3, "Confirm");
	lua_pushboolean(L, ConfirmPrompt::Blocking(title, message, button));
	return 1;
}

// A downloaded script's name: a relative path below the scripts folder.
bool AcceptableScriptName(const ByteString &name)
{
	// An empty name is refused separately, since the path built from it would be "scripts/", the
	// folder itself.
	return !name.empty() && Client::IsNameInsideFolder(name);
}

// Runs in a fixed order: check the arguments, ask the user, fetch, check the reply, ask again if
// the file exists, write, and run if wanted. The name "a.lua" becomes the path "scripts/a.lua" and
// the chunk name "@scripts/a.lua".
int GetScriptRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	const int id = lua::CheckIntArgument(L, 1);
	std::size_t nameLength = 0;
	const char *nameText = luaL_checklstring(L, 2, &nameLength);
	const ByteString name(nameText, nameLength);
	const bool run = lua::OptIntArgument(L, 3, 0) != 0;
	lua::OptIntArgument(L, 4, 1);
	if (!AcceptableScriptName(name))
		return luaL_error(L, "Invalid script file name");
	ByteStringComposer address;
	address.AppendCString("http://").AppendByteString(host.scriptHost).AppendCString("/scripts/main.lua?get=").AppendInt(id);
	const ByteString url = address.ToString();
	const ByteString path = ByteString(ScriptsFolder) + "/" + name;

	// Whatever the script asked for, the user sees where the code comes from, where it
	// goes and whether it runs, before anything is fetched.
	const String question = String("Address: ") + url.DecodeUtf8(true) + String("\nFile: ") +
		path.DecodeUtf8(true) +
		(run ? String("\nThe script runs once it is installed.") : String("\nThe script is installed, not run."));
	if (!ConfirmPrompt::Blocking("Do you want to install script?", question, "Install"))
	{
		// Declining is not an error: it is logged and the calling script goes on.
		host.WriteLog(CommandInterface::LogNotice, "Script not installed: " + path.DecodeUtf8(true));
		return 0;
	}

	int status = 0, length = 0;
	std::vector<char> body;
	{
		// The buffer is released with free, not delete. Its contents are copied into body so that
		// it is gone before the error exits and prompts below.
		const std::unique_ptr<char, decltype(&std::free)> reply(Http::Get(url.c_str(), &status, &length), &std::free);
		if (reply && length > 0)
			body.assign(reply.get(), reply.get() + length);
	}
	// Tested before the status, so a failed request without a body is reported with this message
	// and not with its status text.
	if (body.empty())
		return luaL_error(L, "Server did not return data");
	if (status != 200)
		return luaL_error(L, "%s", Http::StatusText(status));
	static constexpr char InvalidId[] = "Invalid script ID\r\n";
	// This refusal comes with status 200, so only its text gives it away. The array's size counts
	// the closing zero, hence 20 - 1 = 19; comparing sizes first keeps std::equal inside the array
	// and lets through a script that merely contains the words.
	if (body.size() == sizeof(InvalidId) - 1 && std::equal(body.begin(), body.end(), InvalidId))
		return luaL_error(L, "Invalid Script ID");

	std::error_code error;
	// With the error argument, exists reports trouble through it instead of throwing. Declining
	// the overwrite leaves the old file untouched and runs nothing.
	if (std::filesystem::exists(std::filesystem::path(std::string(path)), error) &&
		!ConfirmPrompt::Blocking("File already exists, overwrite?", path.DecodeUtf8(true), "Overwrite"))
		return 0;
	Client::CreateFolder(ScriptsFolder);
	if (Client::WriteBytesToFile(body, path) != 0)
		return luaL_error(L, "Unable to write to file");
	// Run from what was written, not read back: nothing at the path can hold the load up.
	const ByteString chunkName = "@" + path;
	// The "@" makes Lua's messages name the chunk as a file. The call happens only if loading
	// succeeded, and either failure leaves one error value on the stack, which is logged and
	// popped; the script stays installed and the caller sees no error.
	if (run && (luaL_loadbuffer(L, body.data(), body.size(), chunkName.c_str()) != 0 ||
		host.ProtectedCall(L, 0, 0) != 0))
	{
		host.WriteLog(CommandInterface::LogError, lua::ErrorValueText(L));
		lua_pop(L, 1);
	}
	return 0;
}
}

namespace lua
{
void RegisterInterfaceRows(lua_State *L, int table)
{
	// The strings are the names scripts call, so changing one breaks its callers; a row function
	// added above is out of their reach until it is listed here.
	SetFunctions(L, table, {
		{ "test", Guarded<TestRow> },
		{ "drawtext", Guarded<DrawTextRow> },
		{ "drawpixel", Guarded<DrawPixelRow> },
		{ "drawrect", Guarded<DrawRectRow> },
		{ "fillrect", Guarded<FillRectRow> },
		{ "drawline", Guarded<DrawLineRow> },
		{ "textwidth", Guarded<TextWidthRow> },
		{ "get_name", Guarded<GetNameRow> },
		{ "set_shortcuts", Guarded<SetShortcutsRow> },
		{ "set_console", Guarded<SetConsoleRow> },
		{ "hud", Guarded<HudRow> },
		{ "active_menu", Guarded<ActiveMenuRow> },
		{ "menu_enabled", Guarded<MenuEnabledRow> },
		{ "num_menus", Guarded<NumMenusRow> },
		{ "decorations_enable", Guarded<DecorationsRow> },
		{ "display_mode", Guarded<DisplayModeRow> },
		{ "setfire", Guarded<SetFireRow> },
		{ "setdebug", Guarded<SetDebugRow> },
		{ "setfpscap", Guarded<SetFpsCapRow> },
		{ "getscript", Guarded<GetScriptRow> },
		{ "setwindowsize", Guarded<SetWindowSizeRow> },
		{ "screenshot", Guarded<ScreenshotRow> },
		{ "record", Guarded<RecordRow> },
		{ "throw_error", Guarded<ThrowErrorRow> },
		{ "input", Guarded<InputRow> },
		{ "message_box", Guarded<MessageBoxRow> },
		{ "confirm", Guarded<ConfirmRow> },
	});
}
}
