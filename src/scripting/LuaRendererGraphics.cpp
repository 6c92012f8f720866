// The ren and gfx modules: the renderer's modes, decorations, grid and the debug
// display; text and shapes straight onto the window surface, and packed colours.
#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>
#include "game/GameController.h"
#include "game/GameModel.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaModules.h"
#include "scripting/private/LuaValueChecks.h"

namespace
{
using lua::Host;

// luaL_error does not return, so the last line is reached with a renderer in hand.
Renderer &Ren(lua_State *L)
{
	Renderer *renderer = Host(L).CurrentRenderer();
	if (!renderer)
		luaL_error(L, "No renderer");
	return *renderer;
}

Canvas &Surface(lua_State *L)
{
	return lua::SurfaceOf(L);
}

// Integers as this module reads them: anything but a number or numeric string is 0.
int AnyInt(lua_State *L, int index)
{
	// The string "12" reads as 12, and nil or a table as 0. NaN and infinities still raise the
	// error of CheckIntValue.
	return lua_isnumber(L, index) ? lua::CheckIntValue(L, index) : 0;
}

// One body for the render and the display modes, which differ in the two member functions given.
// Without arguments it returns the list as a table; with a table it replaces the list.
template<std::vector<unsigned> (Renderer::*read)() const, void (Renderer::*replace)(const std::vector<unsigned> &)>
int ModeListRow(lua_State *L)
{
	Renderer &renderer = Ren(L);
	if (lua_gettop(L) == 0)
	{
		const std::vector<unsigned> modes = (renderer.*read)();
		lua_createtable(L, int(modes.size()), 0);
		for (std::size_t k = 0; k < modes.size(); ++k)
		{
			// Pushed as a number, because an unsigned mode such as 0xFF000000 is too large for a
			// 32-bit integer.
			lua_pushnumber(L, modes[k]);
			lua_rawseti(L, -2, int(k + 1));
		}
		return 1;
	}
	luaL_checktype(L, 1, LUA_TTABLE);
	std::vector<unsigned> modes;
	const int length = int(lua_objlen(L, 1));
	// The renderer's list is replaced after the whole table has been read, so a bad entry leaves
	// the old modes in force.
	for (int k = 1; k <= length; ++k)
	{
		lua_rawgeti(L, 1, k);
		// Tested here so that the error names the entry; Low32Bits would blame argument -1.
		if (lua_isnumber(L, -1) && !std::isfinite(lua_tonumber(L, -1)))
			return luaL_error(L, "Invalid value for entry %d: not a finite number", k);
		// An entry that is no number becomes mode 0 instead of being left out.
		modes.push_back(lua_isnumber(L, -1) ? lua::Low32Bits(L, -1) : 0u);
		// Keeps the stack from growing with the length of the table.
		lua_pop(L, 1);
	}
	(renderer.*replace)(modes);
	return 0;
}

int ColourModeRow(lua_State *L)
{
	Renderer &renderer = Ren(L);
	if (lua_gettop(L) == 0)
	{
		lua_pushnumber(L, renderer.CurrentColourMode());
		return 1;
	}
	// Negative numbers wrap, so -1 selects 4294967295.
	renderer.ChooseColourMode(lua::Low32Bits(L, 1));
	return 0;
}

int DecorationsRow(lua_State *L)
{
	Renderer &renderer = Ren(L);
	if (lua_gettop(L) == 0)
	{
		lua_pushboolean(L, renderer.decorationsOn != 0);
		return 1;
	}
	// Lua's truth applies: 0 counts as true, so decorations(0) turns them on, and false or nil
	// turns them off.
	renderer.decorationsOn = lua_toboolean(L, 1) ? 1 : 0;
	return 0;
}

int GridRow(lua_State *L)
{
	Renderer &renderer = Ren(L);
	if (lua_gettop(L) == 0)
	{
		lua_pushinteger(L, renderer.gridSpacing);
		return 1;
	}
	const int size = lua::OptIntArgument(L, 1, -1);
	// The renderer steps by 4 x size pixels, which must be an int above 0.
	if (size > INT_MAX / 4)
		return luaL_error(L, "Invalid grid size (%d)", size);
	// The largest size that gets here is 536870911, and four times that is 2147483644, still an
	// int.
	renderer.gridSpacing = size;
	return 0;
}

int DebugHudRow(lua_State *L)
{
	GameController *controller = Host(L).Controller();
	if (!controller)
		return luaL_error(L, "No game screen");
	if (lua_gettop(L) == 0)
	{
		lua_pushinteger(L, controller->IsDebugHudShown() ? 1 : 0);
		return 1;
	}
	// An explicit nil becomes -1 and shows the display, as any number but 0 does.
	controller->ShowDebugHud(lua::OptIntArgument(L, 1, -1) != 0);
	return 0;
}

int Depth3dRow(lua_State *L)
{
	return luaL_error(L, "This feature is no longer supported");
}

String TextArgument(lua_State *L, int index)
{
	std::size_t length = 0;
	// The length is taken along, so a zero byte inside the string does not end the text.
	const char *text = luaL_optlstring(L, index, "", &length);
	return ByteString(text, length).DecodeUtf8(true);
}

int TextSizeRow(lua_State *L)
{
	int width = 0, height = 0;
	Canvas::TextSize(TextArgument(L, 1), width, height);
	lua_pushinteger(L, width);
	lua_pushinteger(L, height);
	return 2;
}

int DrawTextRow(lua_State *L)
{
	const int x = AnyInt(L, 1), y = AnyInt(L, 2);
	const String text = TextArgument(L, 3);
	// Missing components are 255, so text without a colour is opaque white.
	const lua::Rgba c = lua::ColourArguments(L, 4);
	Surface(L).DrawText(x, y, text, c.r, c.g, c.b, c.a);
	return 0;
}

int DrawLineRow(lua_State *L)
{
	long long x1 = AnyInt(L, 1), y1 = AnyInt(L, 2), x2 = AnyInt(L, 3), y2 = AnyInt(L, 4);
	const lua::Rgba c = lua::ColourArguments(L, 5);
	// The limits are inclusive, hence the - 1. A line from (-10,5) to (10,5) is cut to start at
	// (0,5), and one that misses the window draws nothing.
	if (!lua::ClipLineEnds(x1, y1, x2, y2, 0, 0, WINDOWW - 1, WINDOWH - 1))
		return 0;
	Surface(L).DrawLine(int(x1), int(y1), int(x2), int(y2), c.r, c.g, c.b, c.a);
	return 0;
}

// Serves the outline and the filled rectangle. Position and size go to the canvas as given,
// negative ones too.
template<void (Canvas::*draw)(int, int, int, int, int, int, int, int)>
int ShapeRow(lua_State *L)
{
	const int x = AnyInt(L, 1), y = AnyInt(L, 2), w = AnyInt(L, 3), h = AnyInt(L, 4);
	const lua::Rgba c = lua::ColourArguments(L, 5);
	(Surface(L).*draw)(x, y, w, h, c.r, c.g, c.b, c.a);
	return 0;
}

// The radii made non-negative; |-2^31| does not fit an int.
template<void (Canvas::*draw)(int, int, int, int, int, int, int, int)>
int EllipseRow(lua_State *L)
{
	const int x = AnyInt(L, 1), y = AnyInt(L, 2);
	// -2147483648 has the magnitude 2147483648, which is limited to 2147483647 before the cast.
	const int rx = int(std::min<long long>(lua::Magnitude(AnyInt(L, 3)), INT_MAX));
	const int ry = int(std::min<long long>(lua::Magnitude(AnyInt(L, 4)), INT_MAX));
	const lua::Rgba c = lua::ColourArguments(L, 5);
	(Surface(L).*draw)(x, y, rx, ry, c.r, c.g, c.b, c.a);
	return 0;
}

// Splits a packed colour and returns the top byte last: 0x80FF4020 gives 255, 64, 32, 128. A
// missing or non-numeric argument counts as 0.
int GetColorsRow(lua_State *L)
{
	const unsigned colour = lua_isnumber(L, 1) ? lua::Low32Bits(L, 1) : 0u;
	lua_pushinteger(L, (colour >> 16) & 0xFF);
	lua_pushinteger(L, (colour >> 8) & 0xFF);
	lua_pushinteger(L, colour & 0xFF);
	lua_pushinteger(L, colour >> 24);
	return 4;
}

int GetHexColorRow(lua_State *L)
{
	// In 64 bits, keeping the low 32: the components are not limited and may spill.
	const long long r = AnyInt(L, 1), g = AnyInt(L, 2), b = AnyInt(L, 3), a = lua_gettop(L) > 3 ? AnyInt(L, 4) : 0;
	// The parts are added, not masked, so g = 256 adds 65536 and raises red by one. The largest
	// term is about 2^55, which long long holds with room to spare.
	const unsigned long long packed = (unsigned long long)(r * 65536 + g * 256 + b + a * 16777216);
	// Goes out as a non-negative number, also when the top byte is 128 or more.
	lua_pushnumber(L, lua_Number(unsigned(packed & 0xFFFFFFFFu)));
	return 1;
}

// The values are lua_Number because some constants, such as 4278190080, do not fit an int.
void SetIntegers(lua_State *L, int table, std::initializer_list<std::pair<const char *, lua_Number>> constants)
{
	for (const auto &[name, value] : constants)
	{
		lua_pushnumber(L, value);
		lua_setfield(L, table, name);
	}
}
}

namespace lua
{
void BuildRendererModule(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "renderModes", Guarded<ModeListRow<&Renderer::CurrentRenderModes, &Renderer::ReplaceRenderModes>> },
		{ "displayModes", Guarded<ModeListRow<&Renderer::CurrentDisplayModes, &Renderer::ReplaceDisplayModes>> },
		{ "colourMode", Guarded<ColourModeRow> },
		{ "decorations", Guarded<DecorationsRow> },
		{ "grid", Guarded<GridRow> },
		{ "debugHUD", Guarded<DebugHudRow> },
		{ "depth3d", Guarded<Depth3dRow> },
	});
	// The second spelling gets the same function value, so it has to be set after the rows are in
	// the table.
	lua_getfield(L, table, "colourMode");
	lua_setfield(L, table, "colorMode");
	// Many of the values are bits to be combined: DISPLAY_AIR is 1 + 2 + 4 + 8, and RENDER_GLOW is
	// OPTIONS plus PSPEC_STICKMAN, PMODE_BLEND, PMODE_ADD and PMODE_GLOW, 0xF000 + 0x388. A
	// changed bit must be changed in its sums too.
	SetIntegers(L, table,
		{ { "PMODE", 0xFFF }, { "PMODE_NONE", 0 }, { "PMODE_FLAT", 1 }, { "PMODE_BLOB", 2 }, { "PMODE_BLUR", 4 },
			{ "PMODE_GLOW", 8 }, { "PMODE_SPARK", 16 }, { "PMODE_FLARE", 32 }, { "PMODE_LFLARE", 64 },
			{ "PMODE_ADD", 128 }, { "PMODE_BLEND", 256 }, { "PSPEC_STICKMAN", 512 }, { "OPTIONS", 0xF000 },
			{ "NO_DECO", 0x1000 }, { "DECO_FIRE", 0x2000 }, { "FIREMODE", 0xFF0000 }, { "FIRE_ADD", 0x10000 },
			{ "FIRE_BLEND", 0x20000 }, { "EFFECT", 4278190080.0 }, { "EFFECT_GRAVIN", 0x1000000 },
			{ "EFFECT_GRAVOUT", 0x2000000 }, { "EFFECT_LINES", 0x4000000 }, { "EFFECT_DBGLINES", 0x8000000 },
			{ "RENDER_EFFE", 4278252144.0 }, { "RENDER_FIRE", 0x3F380 }, { "RENDER_GLOW", 0xF388 },
			{ "RENDER_BLUR", 0xF384 }, { "RENDER_BLOB", 0xF382 }, { "RENDER_BASC", 0x400F381 },
			{ "RENDER_NONE", 0xF201 }, { "COLOUR_HEAT", 1 }, { "COLOUR_LIFE", 2 }, { "COLOUR_GRAD", 4 },
			{ "COLOUR_BASC", 8 }, { "COLOUR_DEFAULT", 0 }, { "DISPLAY_AIRC", 1 }, { "DISPLAY_AIRP", 2 },
			{ "DISPLAY_AIRV", 4 }, { "DISPLAY_AIRH", 8 }, { "DISPLAY_AIR", 15 }, { "DISPLAY_WARP", 16 },
			{ "DISPLAY_PERS", 32 }, { "DISPLAY_EFFE", 64 } });
}

void BuildGraphicsModule(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "textSize", Guarded<TextSizeRow> },
		{ "drawText", Guarded<DrawTextRow> },
		{ "drawLine", Guarded<DrawLineRow> },
		{ "drawRect", Guarded<ShapeRow<&Canvas::DrawRect>> },
		{ "fillRect", Guarded<ShapeRow<&Canvas::FillRect>> },
		{ "drawCircle", Guarded<EllipseRow<&Canvas::DrawCircle>> },
		{ "fillCircle", Guarded<EllipseRow<&Canvas::FillCircle>> },
		{ "getColors", Guarded<GetColorsRow> },
		{ "getHexColor", Guarded<GetHexColorRow> },
	});
	// These are sizes, so the last column and row that drawLine reaches are WIDTH - 1 and HEIGHT -
	// 1.
	SetIntegers(L, table, { { "WIDTH", WINDOWW }, { "HEIGHT", WINDOWH } });
}
}
