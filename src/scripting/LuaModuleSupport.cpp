// What the module files share: the host's objects, colour arguments, the low 32 bits
// of a number and the line clip.
#include <algorithm>
#include <cmath>
#include "game/GameController.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaModules.h"
#include "scripting/private/LuaValueChecks.h"

namespace lua
{
LuaScriptInterface &Host(lua_State *L)
{
	return LuaScriptInterface::Of(L);
}

Simulation &Sim(lua_State *L)
{
	return *Host(L).CurrentSimulation();
}

GameController &ControllerOf(lua_State *L)
{
	GameController *controller = Host(L).Controller();
	if (!controller)
		luaL_error(L, "No game screen");
	return *controller;
}

Canvas &SurfaceOf(lua_State *L)
{
	Canvas *canvas = Host(L).Surface();
	if (!canvas)
		luaL_error(L, "No screen to draw on");
	return *canvas;
}

Rgba ColourArguments(lua_State *L, int first)
{
	int values[4];
	for (int k = 0; k < 4; ++k)
		values[k] = std::clamp(OptIntArgument(L, first + k, 255), 0, 255);
	return { values[0], values[1], values[2], values[3] };
}

unsigned Low32Bits(lua_State *L, int index)
{
	const lua_Number value = std::trunc(luaL_checknumber(L, index));
	if (!std::isfinite(value))
		return unsigned(luaL_argerror(L, index, "not a finite number"));
	return unsigned(static_cast<long long>(std::fmod(value, 4294967296.0)));
}

// Liang-Barsky: a line far off the canvas or field would otherwise be walked pixel by
// pixel, and its length overflow the walk's int arithmetic.
bool ClipLine(double &x1, double &y1, double &x2, double &y2, double left, double top, double right, double bottom)
{
	const double dx = x2 - x1, dy = y2 - y1;
	double t0 = 0, t1 = 1;
	const double p[] = { -dx, dx, -dy, dy };
	const double q[] = { x1 - left, right - x1, y1 - top, bottom - y1 };
	for (int k = 0; k < 4; ++k)
	{
		if (p[k] == 0)
		{
			if (q[k] < 0)
				return false;
			continue;
		}
		const double t = q[k] / p[k];
		if (p[k] < 0)
			t0 = std::max(t0, t);
		else
			t1 = std::min(t1, t);
		if (t0 > t1)
			return false;
	}
	const double sx = x1, sy = y1;
	x1 = sx + t0 * dx, y1 = sy + t0 * dy;
	x2 = sx + t1 * dx, y2 = sy + t1 * dy;
	return true;
}

bool ClipLineEnds(long long &x1, long long &y1, long long &x2, long long &y2, long long left, long long top,
	long long right, long long bottom)
{
	auto inside = [&](long long x, long long y) { return x >= left && x <= right && y >= top && y <= bottom; };
	// A line inside is drawn exactly as given; only one reaching out of it is cut.
	if (inside(x1, y1) && inside(x2, y2))
		return true;
	double fx1 = double(x1), fy1 = double(y1), fx2 = double(x2), fy2 = double(y2);
	if (!ClipLine(fx1, fy1, fx2, fy2, double(left), double(top), double(right), double(bottom)))
		return false;
	x1 = std::llround(fx1), y1 = std::llround(fy1), x2 = std::llround(fx2), y2 = std::llround(fy2);
	return true;
}
}
