#pragma once
// The one check that Lua values pass on their way into the engine's records: floats are
// finite and within float range, element numbers lie in 0 to 511 (each refused with a
// Lua error naming the field), and integers are finite, cut toward zero and saturated to
// the int range. A number that is not finite stands for no integer (converting NaN to
// one is undefined), so it is refused: "Invalid value for <field>: not a finite number"
// where a field is named, else the argument error "not a finite number". A missing value
// is 0.
#include <lua.hpp>

namespace lua
{
float CheckFloatValue(lua_State *L, int index, const char *field);
int CheckIntValue(lua_State *L, int index, const char *field = nullptr);
int CheckElementValue(lua_State *L, int index, const char *field);
// A float field of a particle: the check above, and "x" and "y" within the field.
float CheckParticleFloat(lua_State *L, int index, const char *field);
// An integer argument with Lua's optional-argument rule (nil or none gives fallback,
// anything but a number or numeric string is the argument error), then the rule above.
int OptIntArgument(lua_State *L, int index, int fallback);
// The same for a required argument.
int CheckIntArgument(lua_State *L, int index, const char *field = nullptr);
// A coordinate or index: the same as OptIntArgument.
int OptPlaceArgument(lua_State *L, int index, int fallback);
// For what the host reads back from a script's results, where no error may be raised:
// cut toward zero and saturated, NaN as 0.
int SaturatedInt(lua_Number value);
// |value| without overflow: |-2^31| does not fit an int.
inline long long Magnitude(int value)
{
	return value < 0 ? -static_cast<long long>(value) : value;
}
}
