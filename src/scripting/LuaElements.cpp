// Element records through scripts: the property reader and writer by field kind, the
// legacy element tables vlm.el and vlm.eltransition, the rows that give elements Lua
// update and graphics functions, and the two hooks through which the simulation and
// the renderer call those functions.
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>
#include "game/GameModel.h"
#include "graphics/Renderer.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaElementFields.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaValueChecks.h"
#include "simulation/Simulation.h"

namespace
{
using NamedFields = std::vector<std::pair<ByteString, FieldDescriptor>>;

// Matches the exact spelling and returns null for an unknown name. The result points into the
// list, so the list must outlive it; the static ones below do.
const FieldDescriptor *FindField(const NamedFields &fields, const char *name)
{
	for (const auto &[key, field] : fields)
		if (key == name)
			return &field;
	return nullptr;
}

bool IsTransitionField(const FieldDescriptor &field)
{
	const ByteString &name = field.name;
	// True for a name that ends in "Transition" with something before it: "LowPressureTransition"
	// has 21 letters, and its last 10 are compared.
	return name.size() > 10 && name.compare(name.size() - 10, 10, "Transition") == 0;
}

// vlm.el's names: lower case, three renamed, the wavelengths and transitions left out.
const NamedFields &LegacyElementProperties()
{
	// Built at the first use and then kept, so pointers into it stay valid.
	static const NamedFields fields = [] {
		NamedFields made;
		for (const FieldDescriptor &field : Element::PropertyList())
		{
			// The pressure and temperature limits are skipped too; scripts reach them through
			// vlm.eltransition.
			if (field.name == "PhotonReflectWavelengths" || IsTransitionField(field) || field.name == "LowPressure" ||
				field.name == "HighPressure" || field.name == "LowTemperature" || field.name == "HighTemperature")
				continue;
			ByteString key;
			if (field.name == "MenuVisible")
				key = "menu";
			else if (field.name == "Temperature")
				key = "heat";
			else if (field.name == "HeatConduct")
				key = "hconduct";
			else
				for (char c : field.name)
					key.push_back(char(std::tolower(static_cast<unsigned char>(c))));
			made.emplace_back(key, field);
		}
		return made;
	}();
	return fields;
}

const NamedFields &LegacyTransitionProperties()
{
	// Pairs each script name with the record's field; a field that the property list does not hold
	// is left out, and its name is then an invalid property.
	static const NamedFields fields = [] {
		const std::pair<const char *, const char *> names[] = { { "presLowValue", "LowPressure" },
			{ "presLowType", "LowPressureTransition" }, { "presHighValue", "HighPressure" },
			{ "presHighType", "HighPressureTransition" }, { "tempLowValue", "LowTemperature" },
			{ "tempLowType", "LowTemperatureTransition" }, { "tempHighValue", "HighTemperature" },
			{ "tempHighType", "HighTemperatureTransition" } };
		const std::vector<FieldDescriptor> all = Element::PropertyList();
		NamedFields made;
		for (const auto &[key, name] : names)
			for (const FieldDescriptor &field : all)
				if (field.name == name)
					made.emplace_back(key, field);
		return made;
	}();
	return fields;
}

// The two proxies differ in their map and in the raw field that holds the number.
struct ProxyKind
{
	// A function and not the list itself, so the list is only built when a proxy is first used.
	const NamedFields &(*fields)();
	const char *numberField;
	// Whether a write must also rebuild the menus and forget the cached looks.
	bool refreshLooks;
};
// The proxies' closures keep the addresses of these two, so they must last as long as the
// interpreter.
const ProxyKind ElementProxy{ &LegacyElementProperties, "id", true };
const ProxyKind TransitionProxy{ &LegacyTransitionProperties, "value", false };

// Finds the field and element that a proxy access means: the kind comes with the closure, the key
// is argument 2 and the number is stored in the proxy table, argument 1. Raises an error if either
// is invalid.
std::pair<const FieldDescriptor *, int> ProxyTarget(lua_State *L)
{
	const auto &kind = *static_cast<const ProxyKind *>(lua_touserdata(L, lua_upvalueindex(1)));
	const char *key = luaL_optstring(L, 2, "");
	const FieldDescriptor *field = FindField(kind.fields(), key);
	if (!field)
		luaL_error(L, "Invalid property");
	lua_pushstring(L, kind.numberField);
	// Raw, so that a table without the number does not come back here through __index.
	lua_rawget(L, 1);
	const lua_Number number = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0;
	lua_pop(L, 1);
	// Checked on every access, because a script can assign the existing number field without
	// passing __newindex. Written as a negation so that NaN fails as well.
	if (!(number >= 0 && number < PT_NUM))
		luaL_error(L, "Invalid index");
	return { field, int(number) };
}

// Serves __index, which Lua calls only for keys the proxy table lacks, so the number field itself
// is read directly.
int ProxyRead(lua_State *L)
{
	const auto [field, t] = ProxyTarget(L);
	lua::PushElementField(L, LuaScriptInterface::Of(L).CurrentSimulation()->elements[t], *field);
	return 1;
}

int ProxyWrite(lua_State *L)
{
	const auto &kind = *static_cast<const ProxyKind *>(lua_touserdata(L, lua_upvalueindex(1)));
	const auto [field, t] = ProxyTarget(L);
	// Lua calls __newindex with table, key and value, so the value is argument 3. Element 0 can be
	// read but is refused here.
	lua::WriteElementField(L, LuaScriptInterface::Of(L), t, *field, 3, kind.refreshLooks);
	return 0;
}

// Makes a table of proxies, one for each element under its lower-case name, and stores it in table
// under name. The proxies hold nothing but their number; one metatable serves them all.
void SetProxyTable(lua_State *L, int table, const char *name, const ProxyKind &kind, const Simulation &sim)
{
	lua_newtable(L);
	const int proxies = lua_gettop(L);
	lua_newtable(L);
	const int meta = lua_gettop(L);
	lua_pushlightuserdata(L, const_cast<ProxyKind *>(&kind));
	lua_pushcclosure(L, lua::Guarded<ProxyRead>, 1);
	lua_setfield(L, meta, "__index");
	lua_pushlightuserdata(L, const_cast<ProxyKind *>(&kind));
	lua_pushcclosure(L, lua::Guarded<ProxyWrite>, 1);
	lua_setfield(L, meta, "__newindex");
	// Element 0 gets no proxy.
	for (int t = 1; t < PT_NUM; ++t)
	{
		ByteString key;
		for (char c : sim.elements[t].Name)
			key.push_back(char(std::tolower(static_cast<unsigned char>(c))));
		// The key stays on the stack beneath the new proxy until lua_rawset takes both.
		lua_pushlstring(L, key.data(), key.size());
		lua_newtable(L);
		lua_pushinteger(L, t);
		lua_setfield(L, -2, kind.numberField);
		lua_pushvalue(L, meta);
		lua_setmetatable(L, -2);
		lua_rawset(L, proxies);
	}
	// Drops the metatable, which leaves the proxies on top for lua_setfield.
	lua_pop(L, 1);
	lua_setfield(L, table, name);
}

// An element left out counts as 0, which is refused along with numbers from PT_NUM up.
int CheckHookElement(lua_State *L, int index)
{
	const int t = lua::OptPlaceArgument(L, index, 0);
	if (t < 1 || t >= PT_NUM)
		return luaL_error(L, "Invalid element");
	return t;
}

int ElementFunction(lua_State *L)
{
	// Nil must be given outright to take a function away; a call without arguments is an error.
	if (!lua_isfunction(L, 1) && !lua_isnil(L, 1))
		return luaL_error(L, "Not a function");
	const int t = CheckHookElement(L, 2);
	const int replace = lua::OptIntArgument(L, 3, 0);
	LuaScriptInterface &host = LuaScriptInterface::Of(L);
	if (lua_isfunction(L, 1))
	{
		host.elementUpdateRefs[t] = host.ReferenceElementFunction(L, 1);
		// 0 or nothing runs the function after the built-in update, 2 before it, and any other
		// number in its place.
		host.elementUpdateModes[t] = replace == 0 ? SCRIPT_UPDATE_AFTER :
			replace == 2                          ? SCRIPT_UPDATE_BEFORE :
												  SCRIPT_UPDATE_REPLACE;
	}
	else
	{
		// A reference of 0 means no function throughout these tables.
		host.elementUpdateRefs[t] = 0;
		host.elementUpdateModes[t] = SCRIPT_UPDATE_NONE;
	}
	// The simulation reads its own copy of the modes, so each change has to be written there.
	host.WriteElementHooks();
	return 0;
}

int GraphicsFunction(lua_State *L)
{
	if (!lua_isfunction(L, 1) && !lua_isnil(L, 1))
		return luaL_error(L, "Not a function");
	const int t = CheckHookElement(L, 2);
	LuaScriptInterface &host = LuaScriptInterface::Of(L);
	if (lua_isfunction(L, 1))
	{
		host.elementGraphicsRefs[t] = host.ReferenceElementFunction(L, 1);
	}
	else
		host.elementGraphicsRefs[t] = 0;
	host.WriteElementHooks();
	// A look cached before the change would otherwise still be drawn without asking the new
	// function.
	host.ForgetElementLooks(t);
	return 0;
}

// Works both ways: a number gives the name, a name gives the number. Text that reads as a number,
// such as "5", is taken as a number.
int ElementLookup(lua_State *L)
{
	const Simulation &sim = *LuaScriptInterface::Of(L).CurrentSimulation();
	if (lua_isnumber(L, 1))
	{
		const int t = lua::OptPlaceArgument(L, 1, 0);
		if (t < 0 || t >= PT_NUM)
			return luaL_error(L, "Unrecognised element number '%d'", t);
		const ByteString &name = sim.elements[t].Name;
		lua_pushlstring(L, name.data(), name.size());
		return 1;
	}
	const char *name = luaL_checkstring(L, 1);
	const int t = sim.ElementByName(name);
	if (t < 0)
		return luaL_error(L, "Unrecognised element '%s'", name);
	lua_pushinteger(L, t);
	return 1;
}

// Unsigned fields take any finite number: negative ones as their 32-bit pattern.
unsigned UnsignedValue(lua_State *L, int index, const char *field)
{
	// 4294967296 saturates to 4294967295, and -1 ends as 4294967295 too, by way of the signed
	// conversion below.
	const lua_Number value = lua_tonumber(L, index);
	if (value >= 0 && std::isfinite(value))
		return value >= lua_Number(std::numeric_limits<unsigned>::max()) ? std::numeric_limits<unsigned>::max() :
																		   unsigned(value);
	return unsigned(lua::CheckIntValue(L, index, field));
}

// A script's graphics result: a number replaces the value, anything else keeps it.
void ReadResult(lua_State *L, int index, int *value, bool colour)
{
	// Results the script did not return arrive as nil and so keep the value as well.
	if (!lua_isnumber(L, index))
		return;
	// Outside any protected call: no error may be raised here.
	int result = lua::SaturatedInt(lua_tonumber(L, index));
	// Colours come out of scripts as the drawing rows take them in: 0 to 255 each.
	if (colour)
		result = result < 0 ? 0 : result > 255 ? 255 : result;
	*value = result;
}

// A plain function, as the simulation calls it through a pointer; the script host is found through
// the simulation. 0 says that no script function returned true.
int UpdateHook(Simulation *sim, int i, int x, int y, int surroundSpace, int otherNeighbours, ParticleRecord *,
	PositionMap *)
{
	auto *host = static_cast<LuaScriptInterface *>(sim->hooks.scriptUpdates.host);
	return host ? host->RunElementUpdate(i, x, y, surroundSpace, otherNeighbours) : 0;
}

int GraphicsHook(Renderer *ren, ParticleRecord *cpart, int, int, int *pixelMode, int *colA, int *colR, int *colG,
	int *colB, int *fireA, int *fireR, int *fireG, int *fireB, int i)
{
	const RendererHooks *hooks = HooksOf(ren);
	// The renderer is not tied to a script host, so the way leads through the simulation it draws.
	auto *host = static_cast<LuaScriptInterface *>(hooks->sim->hooks.scriptGraphics.host);
	if (!host)
		return 0;
	// In the order in which a script returns them after its first result; RunElementGraphics
	// relies on these positions.
	int *outputs[] = { pixelMode, colA, colR, colG, colB, fireA, fireR, fireG, fireB };
	return host->RunElementGraphics(cpart->type, i, outputs);
}
}

namespace lua
{
void PushElementField(lua_State *L, const Element &element, const FieldDescriptor &field)
{
	// FieldAddress takes a record that can be changed; here it is only read.
	auto &record = const_cast<Element &>(element);
	switch (field.kind)
	{
	case FieldDescriptor::ElementNumber:
	case FieldDescriptor::Integer:
		lua_pushinteger(L, *FieldAddress<int>(record, field));
		break;
	case FieldDescriptor::Colour:
	case FieldDescriptor::UInteger:
		// Pushed as a floating number, since an unsigned value above 2147483647 may not fit Lua's
		// integer type.
		lua_pushnumber(L, *FieldAddress<unsigned>(record, field));
		break;
	case FieldDescriptor::Float:
		lua_pushnumber(L, *FieldAddress<float>(record, field));
		break;
	case FieldDescriptor::Bytes:
	{
		const ByteString &text = *FieldAddress<ByteString>(record, field);
		lua_pushlstring(L, text.data(), text.size());
		break;
	}
	case FieldDescriptor::Text:
	{
		const ByteString text = FieldAddress<String>(record, field)->EncodeUtf8();
		lua_pushlstring(L, text.data(), text.size());
		break;
	}
	case FieldDescriptor::SignedByte:
		lua_pushinteger(L, *FieldAddress<signed char>(record, field));
		break;
	case FieldDescriptor::UnsignedByte:
		lua_pushinteger(L, *FieldAddress<unsigned char>(record, field));
		break;
	default:
		// A kind without a case reads as nil.
		lua_pushnil(L);
		break;
	}
}

// Converts the value at index by the field's kind and puts it into element. A wrong value raises
// an error before its field is written.
void StoreElementField(lua_State *L, int index, Element &element, const FieldDescriptor &field)
{
	switch (field.kind)
	{
	case FieldDescriptor::ElementNumber:
		luaL_checknumber(L, index);
		*FieldAddress<int>(element, field) = CheckElementValue(L, index, field.name.c_str());
		break;
	case FieldDescriptor::Integer:
	{
		const int value = CheckIntArgument(L, index, field.name.c_str());
		// An integer is otherwise free, but a transition must lie between NO_TRANSITION and
		// SPECIAL_TRANSITION.
		if (IsTransitionField(field) && !(value >= NO_TRANSITION && value <= SPECIAL_TRANSITION))
			luaL_error(L, "Invalid value for %s: not a transition", field.name.c_str());
		*FieldAddress<int>(element, field) = value;
		break;
	}
	case FieldDescriptor::Colour:
	case FieldDescriptor::UInteger:
		luaL_checknumber(L, index);
		*FieldAddress<unsigned>(element, field) = UnsignedValue(L, index, field.name.c_str());
		break;
	case FieldDescriptor::Float:
		luaL_checknumber(L, index);
		*FieldAddress<float>(element, field) = CheckFloatValue(L, index, field.name.c_str());
		break;
	case FieldDescriptor::Bytes:
	{
		std::size_t length = 0;
		const char *text = luaL_checklstring(L, index, &length);
		*FieldAddress<ByteString>(element, field) = ByteString(text, length);
		break;
	}
	case FieldDescriptor::Text:
	{
		std::size_t length = 0;
		const char *text = luaL_checklstring(L, index, &length);
		*FieldAddress<String>(element, field) = ByteString(text, length).DecodeUtf8(true);
		break;
	}
	// Keeps the low eight bits and does not saturate: 200 is stored as -56, and 300 as 44.
	case FieldDescriptor::SignedByte:
		*FieldAddress<signed char>(element, field) =
			static_cast<signed char>(CheckIntArgument(L, index, field.name.c_str()) & 0xFF);
		break;
	// The same cut without a sign: 256 becomes 0 and -1 becomes 255.
	case FieldDescriptor::UnsignedByte:
		*FieldAddress<unsigned char>(element, field) =
			static_cast<unsigned char>(CheckIntArgument(L, index, field.name.c_str()) & 0xFF);
		break;
	default:
		break;
	}
}

void WriteElementField(lua_State *L, LuaScriptInterface &host, int t, const FieldDescriptor &field, int index,
	bool refreshLooks)
{
	Simulation &sim = *host.CurrentSimulation();
	// Element 0 is not for scripts to change.
	if (t < 1 || t >= PT_NUM)
		luaL_error(L, "Invalid index");
	// Works on a copy, so a value that raises an error leaves the simulation's element as it was;
	// SetElement then takes the whole record.
	Element record = sim.elements[t];
	StoreElementField(L, index, record, field);
	sim.SetElement(t, record);
	if (!refreshLooks)
		return;
	host.Model()->RebuildMenus();
	// -1 stands for every element.
	host.ForgetElementLooks(-1);
}

void SetElementTables(lua_State *L, int table, const Simulation &sim)
{
	SetProxyTable(L, table, "el", ElementProxy, sim);
	SetProxyTable(L, table, "eltransition", TransitionProxy, sim);
}

void RegisterElementFunctions(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "element", Guarded<ElementLookup> },
		{ "element_func", Guarded<ElementFunction> },
		{ "graphics_func", Guarded<GraphicsFunction> },
	});
}
}

// Copies the host's references and modes into the simulation's hook tables. Needed after each
// change to them; with attached false it clears every entry and the pointers to this object, so
// the simulation no longer calls it.
void LuaScriptInterface::WriteElementHooks(bool attached)
{
	Simulation *sim = model ? model->CurrentSimulation() : nullptr;
	if (!sim)
		return;
	ScriptElementUpdates &updates = sim->hooks.scriptUpdates;
	ScriptElementGraphics &graphics = sim->hooks.scriptGraphics;
	for (int t = 0; t < PT_NUM; ++t)
	{
		// A mode counts only together with a function.
		updates.modes[t] = attached && elementUpdateRefs[t] ? elementUpdateModes[t] : SCRIPT_UPDATE_NONE;
		graphics.flags[t] = attached && elementGraphicsRefs[t] != 0;
	}
	updates.hook = attached ? &UpdateHook : nullptr;
	updates.host = attached ? this : nullptr;
	graphics.hook = attached ? &GraphicsHook : nullptr;
	graphics.host = attached ? this : nullptr;
}

void LuaScriptInterface::ForgetElementLooks(int type)
{
	Renderer *renderer = model ? model->CurrentRenderer() : nullptr;
	if (!renderer || !renderer->lookCache)
		return;
	// Zero bytes mark an entry as not ready, so its look is worked out again when next needed. A
	// type from PT_NUM up changes nothing.
	if (type < 0)
		std::memset(static_cast<void *>(renderer->lookCache), 0, sizeof(LookCacheEntry) * PT_NUM);
	else if (type < PT_NUM)
		renderer->lookCache[type].ready = 0;
}

int LuaScriptInterface::ReferenceElementFunction(lua_State *L, int index)
{
	// luaL_ref pops what it stores, so it gets a copy and the argument stays in place.
	lua_pushvalue(L, index);
	const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
	NoteCallbackReference(reference);
	return reference;
}

// Call only right after a failed call, while its error value is on top of the stack; it is logged
// and popped.
void LuaScriptInterface::LogCallError()
{
	WriteLog(LogError, lua::ErrorValueText(state));
	lua_pop(state, 1);
}

int LuaScriptInterface::RunElementUpdate(int i, int x, int y, int surroundSpace, int otherNeighbours)
{
	Simulation &sim = *CurrentSimulation();
	const int t = sim.parts[i].type;
	// The simulation's tables may still name an element without a function here, so the reference
	// is checked before the call.
	if (t < 0 || t >= PT_NUM || !elementUpdateRefs[t] || !CallsScripts())
		return 0;
	lua_State *L = state;
	lua_rawgeti(L, LUA_REGISTRYINDEX, elementUpdateRefs[t]);
	lua_pushinteger(L, i);
	lua_pushinteger(L, x);
	lua_pushinteger(L, y);
	lua_pushinteger(L, surroundSpace);
	lua_pushinteger(L, otherNeighbours);
	// A stopped function is dropped by the call, or the next particle would ask again.
	if (ProtectedCall(L, 5, 1) != 0)
	{
		LogCallError();
		return 0;
	}
	// Only a returned true counts; a number, even 1, gives 0.
	const int result = lua_isboolean(L, -1) && lua_toboolean(L, -1);
	lua_pop(L, 1);
	return result;
}

// Calls the function with the particle's index, red, green and blue, and writes its results back
// through outputs. Returns the script's first result, which says whether the look may be cached,
// or 0 when there is none.
int LuaScriptInterface::RunElementGraphics(int t, int i, int *const outputs[9])
{
	if (t < 0 || t >= PT_NUM || !elementGraphicsRefs[t] || !CallsScripts())
		return 0;
	lua_State *L = state;
	lua_rawgeti(L, LUA_REGISTRYINDEX, elementGraphicsRefs[t]);
	lua_pushinteger(L, i);
	// Red, green and blue.
	for (int k = 2; k <= 4; ++k)
		lua_pushinteger(L, *outputs[k]);
	// Lua fills up or cuts the results to exactly ten, so the negative positions below always
	// hold.
	if (ProtectedCall(L, 4, 10) != 0)
	{
		LogCallError();
		return 0;
	}
	int cacheable = 0;
	ReadResult(L, -10, &cacheable, false);
	// The pixel mode, k = 0, is a set of flags and is not limited to 255. A script returning 1,
	// nil, 300 allows caching, keeps the pixel mode and sets colA to 255.
	for (int k = 0; k < 9; ++k)
		ReadResult(L, -9 + k, outputs[k], k != 0);
	lua_pop(L, 10);
	return cacheable;
}
