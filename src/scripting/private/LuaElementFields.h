#pragma once
// Element properties as scripts see them: one reader and one writer by the field's
// kind, for every table that reaches element records by name.
#include <lua.hpp>
#include "simulation/Element.h"
#include "records/FieldDescriptor.h"

class LuaScriptInterface;

namespace lua
{
// Pushes the field of the record: integers and floats as numbers, texts as strings,
// nil for a removed property.
void PushElementField(lua_State *L, const Element &element, const FieldDescriptor &field);
// Stores the value at index into the field of the record: Lua's argument error for a
// value of the wrong type, a Lua error for a transition target that is none of -1,
// an element number or 512; the record is untouched then. A removed property takes
// nothing.
void StoreElementField(lua_State *L, int index, Element &element, const FieldDescriptor &field);
// Writes the value at index into element t of the host's simulation through
// SetElement, so what derives from the records follows; with refreshLooks the menus
// are rebuilt and every cached look is dropped too. "Invalid index" for a t the
// simulation refuses.
void WriteElementField(lua_State *L, LuaScriptInterface &host, int t, const FieldDescriptor &field, int index,
	bool refreshLooks);
// vlm.el and vlm.eltransition, set into the table at index.
void SetElementTables(lua_State *L, int table, const Simulation &sim);
// vlm.element, vlm.element_func and vlm.graphics_func, set into the table at index.
void RegisterElementFunctions(lua_State *L, int table);
}
