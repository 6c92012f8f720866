#pragma once
// The one check that Lua values pass on their way into the engine's records: floats are
// finite and within float range, element numbers lie in 0 to 511 (each refused with a
// Lua error naming the field), and integers are cut toward zero and saturated to the
// int range (NaN becomes 0). A missing value is 0.
#include <lua.hpp>

namespace lua
{
float CheckFloatValue(lua_State *L, int index, const char *field);
int CheckIntValue(lua_State *L, int index);
int CheckElementValue(lua_State *L, int index, const char *field);
}
