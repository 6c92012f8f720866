#pragma once
// The newer modules' builders (sim, elem, ren, gfx) and what their files share: the
// brush a call borrows, the default element and the line clip that keeps far-off
// lines from being walked pixel by pixel.
#include <lua.hpp>

class Canvas;
class GameController;
class LuaScriptInterface;
class Simulation;

namespace lua
{
LuaScriptInterface &Host(lua_State *L);
Simulation &Sim(lua_State *L);
// The game screen's controller and the window surface; a Lua error when there is none.
GameController &ControllerOf(lua_State *L);
Canvas &SurfaceOf(lua_State *L);

struct Rgba
{
	int r, g, b, a;
};
// Four optional components from first on, 255 each by default, cut to 0 .. 255.
Rgba ColourArguments(lua_State *L, int first);

// The rows and constants of sim, set into the table at index.
void BuildSimulationModule(lua_State *L, int table);
// sim's drawing, tool and settings rows.
void RegisterSimulationDrawing(lua_State *L, int table);
// A new elem table with its rows and constants, stored as the globals "elements" and
// "elem".
void BuildElementsModule(lua_State *L);
void BuildRendererModule(lua_State *L, int table);
void BuildGraphicsModule(lua_State *L, int table);

// The number at index (Lua's argument error for anything else, and for a number that
// is not finite), cut toward zero and taken modulo 2^32: what a 32-bit unsigned field or
// a packed colour holds.
unsigned Low32Bits(lua_State *L, int index);

// Cuts the line from (x1, y1) to (x2, y2) to the rectangle left .. right, top ..
// bottom (inclusive); false when no part of it lies inside.
bool ClipLine(double &x1, double &y1, double &x2, double &y2, double left, double top, double right, double bottom);
// The line's ends as integers: unchanged when both lie inside the rectangle, else cut
// to it; false when nothing of it is inside.
bool ClipLineEnds(long long &x1, long long &y1, long long &x2, long long &y2, long long left, long long top,
	long long right, long long bottom);
}
