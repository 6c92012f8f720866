// The sim module's particles and cell maps, its signs, stamps and saves, and the
// builder that puts every row and constant of the module into its table. Checks come
// before changes: a call that fails changes nothing.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include "client/Client.h"
#include "core/TextHelpers.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaModules.h"
#include "scripting/private/LuaValueChecks.h"
#include "simulation/Simulation.h"
#include "records/Sign.h"

namespace
{
constexpr std::size_t MaxSignText = 45;
// SetSignTable makes one proxy table for each id up to this number, so a sign past it would have
// no proxy to reach it by.
constexpr int MaxSigns = 16;
constexpr float MaxTemperature = 99999.0f;

using lua::Host;
using lua::Sim;

GameController &Controller(lua_State *L)
{
	return lua::ControllerOf(L);
}

// Lua's plain integer conversion: anything but a number or numeric string is 0.
int AnyInt(lua_State *L, int index)
{
	// A missing argument also counts as 0, so the rows that read through this helper raise no type
	// error: partID() asks about pixel 0,0.
	return lua_isnumber(L, index) ? lua::CheckIntValue(L, index) : 0;
}

bool LiveIndex(const Simulation &sim, int i)
{
	// The range is tested first, because the array read after it needs a valid index. A type of 0
	// marks a free slot.
	return i >= 0 && i < NUM_PARTS && sim.parts[i].type;
}

int CheckElementType(lua_State *L, int t)
{
	// 0 passes, since it is the number of an empty slot and has a count of its own. luaL_error
	// does not come back, so code after a call of this helper can use the number as a table index.
	if (t < 0 || t >= PT_NUM)
		return luaL_error(L, "Invalid element ID (%d)", t);
	return t;
}

// The particle at a map entry's pixel, position map first: its index, or -1.
int ParticleAt(const Simulation &sim, int x, int y)
{
	// An entry holds the particle's index above PMAPBITS and its type in the bits below. Particle
	// 0 therefore still has a nonzero entry, and an entry of 0 can mean an empty pixel. The caller
	// must have checked x and y, as nothing here does.
	const unsigned entry = sim.pmap[y][x] ? sim.pmap[y][x] : sim.photons[y][x];
	return entry ? int(entry >> PMAPBITS) : -1;
}

int PartIdRow(lua_State *L)
{
	const Simulation &sim = Sim(L);
	const int x = AnyInt(L, 1), y = AnyInt(L, 2);
	// The field test guards the map reads. A pixel off the field gives nil, the same answer as an
	// empty one, and not an error.
	const int i = InField(x, y) ? ParticleAt(sim, x, y) : -1;
	if (i < 0)
		lua_pushnil(L);
	else
		lua_pushinteger(L, i);
	return 1;
}

int PartCreateRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int index = AnyInt(L, 1), x = AnyInt(L, 2), y = AnyInt(L, 3), type = AnyInt(L, 4);
	// -3 to -1 go on to CreateParticle as they are; an index from 0 up must name a slot in use.
	// Both -4 and the index of a free slot are answered with -1.
	if (index < -3 || index >= NUM_PARTS || (index >= 0 && !sim.parts[index].type))
	{
		lua_pushinteger(L, -1);
		return 1;
	}
	// The type argument may carry a second number above its PMAPBITS low bits. 5 + (3 << PMAPBITS)
	// creates element 5 with variant 3, while plain 5 passes -1 for the variant. A variant of 0
	// cannot be told from none.
	const int variant = type >> PMAPBITS;
	lua_pushinteger(L, sim.CreateParticle(index, x, y, type & PMAPMASK, variant ? variant : -1));
	return 1;
}

int PartChangeTypeRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int i = AnyInt(L, 1);
	// Only an element number: the maps and counts must agree with the particle.
	const int type = CheckElementType(L, AnyInt(L, 2));
	// ChangeType wants the particle's pixel besides its index. When PixelOf reports none, or the
	// slot is free, the call ends quietly; an invalid type has already raised by then.
	int x, y;
	if (LiveIndex(sim, i) && PixelOf(sim.parts[i], x, y))
		sim.ChangeType(i, x, y, type);
	return 0;
}

// A number is stored as given when finite and, for x and y, in the field; any other
// value stands for 0.
float PositionValue(lua_State *L, int index, const char *field)
{
	return lua_isnumber(L, index) ? lua::CheckParticleFloat(L, index, field) : 0.0f;
}

// The argument count picks the action: exactly three arguments write, any other count reads. For a
// free or invalid index, one argument gives two nils, so that a script unpacking x and y still
// gets two values, and other counts return nothing.
int PartPositionRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int n = lua_gettop(L);
	const int i = AnyInt(L, 1);
	if (!LiveIndex(sim, i))
	{
		if (n != 1)
			return 0;
		lua_pushnil(L);
		lua_pushnil(L);
		return 2;
	}
	if (n == 3)
	{
		// Both values are converted before either is stored, because the conversion can raise.
		// Stored one by one, a bad y would leave the particle with a new x and its old y.
		const float x = PositionValue(L, 2, "x"), y = PositionValue(L, 3, "y");
		sim.parts[i].x = x;
		sim.parts[i].y = y;
		return 0;
	}
	lua_pushnumber(L, sim.parts[i].x);
	lua_pushnumber(L, sim.parts[i].y);
	return 2;
}

const std::vector<FieldDescriptor> &ParticleFields()
{
	// Built on the first call and then kept unchanged, so pointers into it stay valid. The
	// position in this list is the field's number: SetConstants publishes it as FIELD_ constants
	// and partProperty takes it back, so both must use this same list.
	static const std::vector<FieldDescriptor> fields = ParticleRecord::FieldList();
	return fields;
}

int PartPropertyRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int n = lua_gettop(L);
	const int i = lua::CheckIntArgument(L, 1);
	if (!LiveIndex(sim, i))
	{
		// Three arguments are a write and get one nil for a free slot; a read of a free slot
		// returns no value at all.
		if (n != 3)
			return 0;
		lua_pushnil(L);
		return 1;
	}
	const std::vector<FieldDescriptor> &fields = ParticleFields();
	const FieldDescriptor *field = nullptr;
	// lua_type tells real numbers from numeric strings, which lua_isnumber would not. The string
	// "3" is therefore looked up as a field name and not taken as field 3.
	if (lua_type(L, 2) == LUA_TNUMBER)
	{
		const int number = lua::CheckIntValue(L, 2);
		if (number < 0 || number >= int(fields.size()))
			return luaL_error(L, "Invalid field ID (%d)", number);
		field = &fields[number];
	}
	else if (lua_type(L, 2) == LUA_TSTRING)
	{
		const char *name = lua_tostring(L, 2);
		for (const FieldDescriptor &candidate : fields)
			if (candidate.name == name)
				field = &candidate;
		if (!field)
			return luaL_error(L, "Unknown field (%s)", name);
	}
	else
		return luaL_error(L, "Field ID must be an name (string) or identifier (integer)");

	ParticleRecord &part = sim.parts[i];
	if (n != 3)
	{
		// The descriptor's kind decides how the bytes are read. An unsigned field goes out as a
		// Lua number, so 0xFFFFFFFF is read as 4294967295 and not as -1.
		if (field->kind == FieldDescriptor::Float)
			lua_pushnumber(L, *FieldAddress<float>(part, *field));
		else if (field->kind == FieldDescriptor::UInteger)
			lua_pushnumber(L, *FieldAddress<unsigned>(part, *field));
		else
			lua_pushinteger(L, *FieldAddress<int>(part, *field));
		return 1;
	}
	// Compared by offset, so the type field is caught whether the script named it or gave its
	// number.
	if (field->offset == offsetof(ParticleRecord, type))
	{
		// Through ChangeType, so that the maps and counts follow the new type.
		const int type = CheckElementType(L, lua::CheckIntArgument(L, 3));
		int x, y;
		if (PixelOf(part, x, y))
			sim.ChangeType(i, x, y, type);
		return 0;
	}
	switch (field->kind)
	{
	case FieldDescriptor::Float:
		// Raises Lua's usual argument error for a value that is not a number, before the
		// conversion below looks at its range. The field is assigned after both have passed.
		luaL_checknumber(L, 3);
		*FieldAddress<float>(part, *field) = lua::CheckParticleFloat(L, 3, field->name.c_str());
		break;
	case FieldDescriptor::UInteger:
		// The 32-bit pattern of the value, negative ones included.
		*FieldAddress<unsigned>(part, *field) = lua::Low32Bits(L, 3);
		break;
	default:
		*FieldAddress<int>(part, *field) = lua::CheckIntArgument(L, 3, field->name.c_str());
		break;
	}
	return 0;
}

int PartKillRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	// Exactly two arguments are a pixel; with any other count the first argument is a particle
	// index. Places off the field and indexes out of range are ignored without an error.
	if (lua_gettop(L) == 2)
	{
		const int x = AnyInt(L, 1), y = AnyInt(L, 2);
		if (InField(x, y))
			sim.RemoveParticleAt(x, y);
		return 0;
	}
	const int i = AnyInt(L, 1);
	if (i >= 0 && i < NUM_PARTS)
		sim.RemoveParticle(i);
	return 0;
}

// The columns or rows first .. last of the square that lie in the field.
bool ClipRange(long long centre, long long radius, int limit, int &first, int &last)
{
	// The sums are made in 64 bits, since a centre plus a large radius may not fit an int. Centre
	// 5 with radius 10 and limit 100 gives 0 to 15; centre -20 with radius 5 gives 0 to -15, which
	// is empty and returns false.
	const long long from = std::max(centre - radius, 0LL), to = std::min(centre + radius, (long long)limit - 1);
	if (from > to)
		return false;
	first = int(from);
	last = int(to);
	return true;
}

int PartNeighboursRow(lua_State *L)
{
	const Simulation &sim = Sim(L);
	// With a type given, either map may supply the match: a photon of that type is found even
	// where the position map holds a particle of another type. Without one, the position map's
	// entry hides the photon at the same pixel.
	const bool filtered = lua_gettop(L) == 4;
	const int x = AnyInt(L, 1), y = AnyInt(L, 2), radius = AnyInt(L, 3), type = AnyInt(L, 4);
	lua_newtable(L);
	int x0, x1, y0, y1;
	// A negative radius or a square wholly off the field returns the table empty. Past this line
	// the bounds lie within the maps, so the loops need no further test.
	if (radius < 0 || !ClipRange(x, radius, XRES, x0, x1) || !ClipRange(y, radius, YRES, y0, y1))
		return 1;
	// Keys start at 0: the first particle found is t[0], which ipairs does not visit because it
	// starts at 1.
	int key = 0;
	for (int cx = x0; cx <= x1; ++cx)
		for (int cy = y0; cy <= y1; ++cy)
		{
			if (cx == x && cy == y)
				continue;
			unsigned entry;
			if (!filtered)
				entry = sim.pmap[cy][cx] ? sim.pmap[cy][cx] : sim.photons[cy][cx];
			else if (int(sim.pmap[cy][cx] & PMAPMASK) == type && sim.pmap[cy][cx])
				entry = sim.pmap[cy][cx];
			else if (int(sim.photons[cy][cx] & PMAPMASK) == type && sim.photons[cy][cx])
				entry = sim.photons[cy][cx];
			else
				entry = 0;
			if (!entry)
				continue;
			lua_pushinteger(L, int(entry >> PMAPBITS));
			lua_rawseti(L, -2, key++);
		}
	return 1;
}

// Upvalues: rx, ry, x, y, i, j. Pixels outside the field are stepped over in one go,
// so a huge square costs no more than the field.
int NeighboursStep(lua_State *L)
{
	// The walk goes along a row with i and then down with j. For rx = ry = 1 it starts at i = -2,
	// j = -1, and the first increment lands on the corner -1,-1. The state is kept as Lua numbers
	// and handled in 64 bits, because x + i may pass the int range.
	const Simulation &sim = Sim(L);
	const long long rx = (long long)lua_tonumber(L, lua_upvalueindex(1));
	const long long ry = (long long)lua_tonumber(L, lua_upvalueindex(2));
	const long long x = (long long)lua_tonumber(L, lua_upvalueindex(3));
	const long long y = (long long)lua_tonumber(L, lua_upvalueindex(4));
	long long i = (long long)lua_tonumber(L, lua_upvalueindex(5));
	long long j = (long long)lua_tonumber(L, lua_upvalueindex(6));
	int found = -1;
	while (found < 0)
	{
		++i;
		if (i > rx)
		{
			i = -rx;
			++j;
		}
		// y + j only grows from here, so nothing below the field can be found later. Parking j at
		// ry + 1 keeps the iterator finished if it is called again.
		if (j > ry || y + j >= YRES)
		{
			j = ry + 1;
			break;
		}
		if (y + j < 0)
		{
			// Jumps to the row where y + j is 0, with i one short of its start as the loop
			// increments first. With y = -1 and ry = 2, j goes from -2 straight to 1. If that row
			// is past ry, the next turn ends the walk.
			j = -y;
			i = -rx - 1;
			continue;
		}
		if (x + i < 0)
		{
			// One short of column 0, which the next increment reaches. When column 0 is beyond rx,
			// that increment starts the next row instead.
			i = -x - 1;
			continue;
		}
		if (x + i >= XRES)
		{
			// The rest of the row is off the field; from rx the next increment starts a new row.
			i = rx;
			continue;
		}
		if (i == 0 && j == 0)
			continue;
		found = ParticleAt(sim, int(x + i), int(y + j));
	}
	// The position is written back on both ways out, after a find and at the end, so the next call
	// goes on from there.
	lua_pushnumber(L, lua_Number(i));
	lua_replace(L, lua_upvalueindex(5));
	lua_pushnumber(L, lua_Number(j));
	lua_replace(L, lua_upvalueindex(6));
	if (found < 0)
		return 0;
	lua_pushinteger(L, found);
	lua_pushinteger(L, int(x + i));
	lua_pushinteger(L, int(y + j));
	return 3;
}

int NeighboursRow(lua_State *L)
{
	const int x = lua::CheckIntArgument(L, 1), y = lua::CheckIntArgument(L, 2);
	// Without radii the square is 5 by 5 pixels, less its centre.
	const int rx = lua::OptIntArgument(L, 3, 2), ry = lua::OptIntArgument(L, 4, 2);
	// i starts one before the first column because NeighboursStep increments before it looks. The
	// order of the values is the order of the upvalues that function reads.
	for (const long long value : { (long long)rx, (long long)ry, (long long)x, (long long)y, -(long long)rx - 1,
			 -(long long)ry })
		lua_pushnumber(L, lua_Number(value));
	lua_pushcclosure(L, lua::Guarded<NeighboursStep>, 6);
	return 1;
}

int CoordinatesError(lua_State *L, int x, int y)
{
	return luaL_error(L, "coordinates out of range (%d,%d)", x, y);
}

template<bool photons>
int MapRow(lua_State *L)
{
	// Unlike partID, this reads just the map the template argument picks, with no fall back to the
	// other one. Coordinates off the field are an error here.
	const Simulation &sim = Sim(L);
	const int x = lua::CheckIntArgument(L, 1), y = lua::CheckIntArgument(L, 2);
	if (!InField(x, y))
		return CoordinatesError(L, x, y);
	const unsigned entry = photons ? sim.photons[y][x] : sim.pmap[y][x];
	// The type bits decide whether the pixel is taken. An empty one returns no value rather than
	// nil.
	if (!(entry & PMAPMASK))
		return 0;
	lua_pushinteger(L, int(entry >> PMAPBITS));
	return 1;
}

// Upvalue: the index returned last.
int PartsStep(lua_State *L)
{
	const Simulation &sim = Sim(L);
	const int last = int(lua_tointeger(L, lua_upvalueindex(1)));
	// The highest index is read anew at each step, so the loop follows particles that its body
	// creates or removes. The second bound keeps the scan within the array.
	const int end = std::min(sim.highestIndex, NUM_PARTS - 1);
	for (int i = last + 1; i <= end; ++i)
		if (sim.parts[i].type)
		{
			lua_pushinteger(L, i);
			lua_replace(L, lua_upvalueindex(1));
			lua_pushinteger(L, i);
			return 1;
		}
	// Past the last slot, so a finished iterator stays finished even if highestIndex grows
	// afterwards.
	lua_pushinteger(L, NUM_PARTS);
	lua_replace(L, lua_upvalueindex(1));
	return 0;
}

int PartsRow(lua_State *L)
{
	lua_pushinteger(L, -1);
	lua_pushcclosure(L, lua::Guarded<PartsStep>, 1);
	return 1;
}

int ElementCountRow(lua_State *L)
{
	const int t = CheckElementType(L, lua::OptIntArgument(L, 1, 0));
	lua_pushinteger(L, Sim(L).typeCounts[t]);
	return 1;
}

int CanMoveRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int mover = CheckElementType(L, lua::CheckIntArgument(L, 1));
	const int occupant = CheckElementType(L, lua::CheckIntArgument(L, 2));
	// Two arguments read the table directly; a third makes the call a write, which goes through
	// SetMoveKind.
	if (lua_gettop(L) < 3)
	{
		lua_pushinteger(L, sim.MoveKindTable[mover][occupant]);
		return 1;
	}
	// Only the low eight bits are kept: 256 is stored as 0 and -1 as 255.
	sim.SetMoveKind(mover, occupant, static_cast<unsigned char>(lua::CheckIntArgument(L, 3) & 0xFF));
	return 0;
}

// Describes one map of the air grid for CellMapRow, which takes it as a template argument, so one
// function body serves five rows. The members point to the map's row pointer inside Simulation,
// which is looked up again on each call.
struct CellMap
{
	const char *name;
	float (*Simulation::*read)[XCELLS];
	float (*Simulation::*write)[XCELLS];
	// The limits are inclusive, and a value beyond them is moved to the nearer one instead of
	// being refused.
	float low, high;
};

// The largest finite float, so clamping to it and its negative leaves every finite value as it
// was.
constexpr float Unclamped = std::numeric_limits<float>::max();
const CellMap PressureMap{ "pressure", &Simulation::pressure, &Simulation::pressure, -256.0f, 256.0f };
const CellMap HeatMap{ "ambientHeat", &Simulation::ambientHeatMap, &Simulation::ambientHeatMap, 0.0f, MaxTemperature };
const CellMap VelocityXMap{ "velocityX", &Simulation::velocityX, &Simulation::velocityX, -256.0f, 256.0f };
const CellMap VelocityYMap{ "velocityY", &Simulation::velocityY, &Simulation::velocityY, -256.0f, 256.0f };
// Written as mass, the gravity computation's input; read as its result.
const CellMap GravityMap{ "gravMap", &Simulation::magnitude, &Simulation::mass, -Unclamped, Unclamped };

template<const CellMap &map>
int CellMapRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int n = lua_gettop(L);
	const int x = lua::CheckIntArgument(L, 1), y = lua::CheckIntArgument(L, 2);
	// Coordinates here count cells, not pixels. Since x and y cannot be negative after this test,
	// the fill below needs clipping at its far edges alone.
	if (x < 0 || x >= XCELLS || y < 0 || y >= YCELLS)
		return CoordinatesError(L, x, y);
	if (n == 2)
	{
		lua_pushnumber(L, (sim.*map.read)[y][x]);
		return 1;
	}
	long long w = 1, h = 1;
	int valueIndex = 3;
	// With three arguments the value is the third and one cell is set. With more, the third and
	// fourth are the size and the value is the fifth, so a call with exactly four arguments raises
	// for the missing value.
	if (n > 3)
	{
		w = lua::CheckIntArgument(L, 3);
		h = lua::CheckIntArgument(L, 4);
		valueIndex = 5;
	}
	luaL_checknumber(L, valueIndex);
	const float value = std::clamp(lua::CheckFloatValue(L, valueIndex, map.name), map.low, map.high);
	float(*cells)[XCELLS] = sim.*map.write;
	// Cut at the edge of the grid: starting at XCELLS - 2 with w = 5 sets two columns. A size of 0
	// or less leaves the loops nothing to do.
	const long long right = std::min<long long>(x + w, XCELLS), bottom = std::min<long long>(y + h, YCELLS);
	for (long long cy = y; cy < bottom; ++cy)
		for (long long cx = x; cx < right; ++cx)
			cells[cy][cx] = value;
	return 0;
}

int ResetTempRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const bool onlyConductors = lua::OptIntArgument(L, 1, 0) != 0;
	for (int i = 0; i <= sim.highestIndex && i < NUM_PARTS; ++i)
	{
		ParticleRecord &part = sim.parts[i];
		if (!part.type)
			continue;
		const Element &element = sim.elements[part.type];
		// Without the flag each particle in use gets its element's own default temperature; with
		// it, those whose element has a HeatConduct of 0 keep theirs.
		if (!onlyConductors || element.HeatConduct)
			part.temp = element.Temperature;
	}
	return 0;
}

int ResetPressureRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int n = lua_gettop(L);
	// No arguments clear the whole grid, one or two clear a single cell, and three or more give a
	// size. With three, the height left out defaults to the full grid.
	long long x = 0, y = 0, w = XCELLS, h = YCELLS;
	if (n > 0)
	{
		x = lua::Magnitude(lua::OptIntArgument(L, 1, 0));
		y = lua::Magnitude(lua::OptIntArgument(L, 2, 0));
		w = h = 1;
	}
	if (n >= 3)
	{
		w = lua::Magnitude(lua::OptIntArgument(L, 3, XCELLS));
		h = lua::Magnitude(lua::OptIntArgument(L, 4, YCELLS));
	}
	// A start past the grid is pulled back to the last column or row, not refused: x = XCELLS + 5
	// clears cells in the last column. The size is then cut at the edge.
	const long long left = std::min<long long>(x, XCELLS - 1), right = std::min<long long>(left + w, XCELLS);
	const long long top = std::min<long long>(y, YCELLS - 1), bottom = std::min<long long>(top + h, YCELLS);
	for (long long cy = top; cy < bottom; ++cy)
		for (long long cx = left; cx < right; ++cx)
			sim.pressure[cy][cx] = 0.0f;
	return 0;
}

// Signs.

void PushText(lua_State *L, const String &text)
{
	const ByteString bytes = text.EncodeUtf8();
	// The length is passed explicitly, so a zero byte does not end the text early.
	lua_pushlstring(L, bytes.data(), bytes.size());
}

// A script's sign text as the sign window cleans it: formatting removed, line breaks
// blanks, at most 45 characters.
String CleanSignText(lua_State *L, int index)
{
	std::size_t length = 0;
	const char *bytes = luaL_checklstring(L, index, &length);
	String text = SanitizeText(ByteString(bytes, length).DecodeUtf8(true), false, true, true, false);
	// Cut after decoding and cleaning, so the limit counts the characters that remain and cannot
	// split a multi-byte sequence.
	if (text.size() > MaxSignText)
		text.resize(MaxSignText);
	return text;
}

int ProxySignNumber(lua_State *L)
{
	// Gives the zero-based number: id 3 gives 2, and a missing or non-numeric id gives -1, which
	// both callers refuse. The raw read matters, as a plain one would call SignRead again if a
	// script had removed the id.
	lua_pushliteral(L, "id");
	lua_rawget(L, 1);
	// The subtraction is done in 64 bits because the smallest int less 1 would overflow; the
	// result is then brought back into range.
	const long long number = (long long)(lua_isnumber(L, -1) ? lua::SaturatedInt(lua_tonumber(L, -1)) : 0) - 1;
	lua_pop(L, 1);
	return int(std::clamp<long long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Lua calls this for keys the proxy table does not hold itself, which is why "id" has no branch
// below.
int SignRead(lua_State *L)
{
	const char *key = luaL_checkstring(L, 2);
	const int number = ProxySignNumber(L);
	if (number < 0 || number >= MaxSigns)
		return luaL_error(L, "Invalid sign ID (stop messing with things): %d", number);
	Simulation &sim = Sim(L);
	// A valid number without a sign reads as nil, so a script can test signs[5].text to see
	// whether sign 5 exists. Writing to it is an error instead.
	if (number >= int(sim.signs.size()))
		return 0;
	const Sign &sign = sim.signs[number];
	// Measured when one of its four keys is asked for, and from the displayed text, which can
	// differ from the stored text.
	const auto box = [&](int which) {
		int box[4];
		sign.ScreenBox(sign.DisplayText(&sim), box[0], box[1], box[2], box[3]);
		lua_pushinteger(L, box[which]);
		return 1;
	};
	if (!std::strcmp(key, "text"))
		PushText(L, sign.text);
	else if (!std::strcmp(key, "displayText"))
		PushText(L, sign.DisplayText(&sim));
	else if (!std::strcmp(key, "justification"))
		lua_pushinteger(L, sign.justification);
	else if (!std::strcmp(key, "x"))
		lua_pushinteger(L, sign.x);
	else if (!std::strcmp(key, "y"))
		lua_pushinteger(L, sign.y);
	else if (!std::strcmp(key, "screenX"))
		return box(0);
	else if (!std::strcmp(key, "screenY"))
		return box(1);
	else if (!std::strcmp(key, "width"))
		return box(2);
	else if (!std::strcmp(key, "height"))
		return box(3);
	else
		return 0;
	return 1;
}

// The three numbers of a sign, tested as unsigned so that negative values fail.
void CheckSignNumbers(lua_State *L, int justification, int x, int y)
{
	if (unsigned(justification) > 3)
		luaL_error(L, "Invalid justification");
	if (unsigned(x) >= unsigned(XRES))
		luaL_error(L, "Invalid X coordinate");
	if (unsigned(y) >= unsigned(YRES))
		luaL_error(L, "Invalid Y coordinate");
}

int SignWrite(lua_State *L)
{
	const char *key = luaL_checkstring(L, 2);
	const int number = ProxySignNumber(L);
	if (number < 0 || number >= MaxSigns)
		return luaL_error(L, "Invalid sign ID (stop messing with things)");
	Simulation &sim = Sim(L);
	if (number >= int(sim.signs.size()))
		return luaL_error(L, "Sign doesn't exist");
	Sign &sign = sim.signs[number];
	if (!std::strcmp(key, "text"))
	{
		String text = CleanSignText(L, 3);
		// Tested after the cleaning, since the result can be empty though the argument was not.
		if (text.empty())
			return luaL_error(L, "Text is empty");
		sign.text = std::move(text);
	}
	else if (!std::strcmp(key, "justification"))
	{
		const int value = lua::CheckIntArgument(L, 3);
		// The checker takes all three numbers, so the two that stay as they are come from the sign
		// itself. It raises before the assignment.
		CheckSignNumbers(L, value, sign.x, sign.y);
		sign.justification = value;
	}
	else if (!std::strcmp(key, "x"))
	{
		const int value = lua::CheckIntArgument(L, 3);
		CheckSignNumbers(L, sign.justification, value, sign.y);
		sign.x = value;
	}
	else if (!std::strcmp(key, "y"))
	{
		const int value = lua::CheckIntArgument(L, 3);
		CheckSignNumbers(L, sign.justification, sign.x, value);
		sign.y = value;
	}
	else
		for (const char *shown : { "displayText", "screenX", "screenY", "width", "height" })
			if (!std::strcmp(key, shown))
				return luaL_error(L, "That property can't be directly set");
	// The proxy table itself gets nothing: a key that matches no name above is dropped, and
	// reading it afterwards gives nil.
	return 0;
}

int SignNewRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	// A full list returns no value and raises nothing, even when the arguments are wrong, as they
	// are read after this.
	if (int(sim.signs.size()) >= MaxSigns)
		return 0;
	String text = CleanSignText(L, 1);
	const int x = lua::CheckIntArgument(L, 2), y = lua::CheckIntArgument(L, 3);
	const int justification = lua::OptIntArgument(L, 4, Sign::Middle);
	CheckSignNumbers(L, justification, x, y);
	sim.signs.emplace_back(std::move(text), x, y, justification);
	// The size after the append is the new sign's one-based id, which is also the id of its proxy.
	lua_pushinteger(L, int(sim.signs.size()));
	return 1;
}

int SignDeleteRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int id = lua::CheckIntArgument(L, 1);
	if (id < 1 || id > int(sim.signs.size()))
		return luaL_error(L, "Sign doesn't exist");
	// Later signs move down: after deleting id 2, the former sign 3 is id 2. The proxies hold
	// numbers, not signs, so a proxy a script kept now shows a different sign.
	sim.signs.erase(sim.signs.begin() + (id - 1));
	lua_pushvalue(L, 1);
	return 1;
}

// The table must be given as an absolute stack index, because values are pushed before it is used.
// The proxies hold nothing but their id and share one metatable; all of them are made here, before
// any sign exists.
void SetSignTable(lua_State *L, int table)
{
	lua_newtable(L);
	const int signs = lua_gettop(L);
	lua_newtable(L);
	const int meta = lua_gettop(L);
	lua_pushcfunction(L, lua::Guarded<SignRead>);
	lua_setfield(L, meta, "__index");
	lua_pushcfunction(L, lua::Guarded<SignWrite>);
	lua_setfield(L, meta, "__newindex");
	for (int id = 1; id <= MaxSigns; ++id)
	{
		lua_newtable(L);
		// Set before the metatable is attached. Afterwards this assignment would go to SignWrite,
		// which stores nothing in the proxy.
		lua_pushinteger(L, id);
		lua_setfield(L, -2, "id");
		lua_pushvalue(L, meta);
		lua_setmetatable(L, -2);
		lua_rawseti(L, signs, id);
	}
	lua_pop(L, 1);
	lua::SetFunctions(L, signs, { { "new", lua::Guarded<SignNewRow> }, { "delete", lua::Guarded<SignDeleteRow> } });
	lua_setfield(L, table, "signs");
}

// Stamps and saves.

int SaveStampRow(lua_State *L)
{
	// In 64 bits, then onto the int range: x + w must not overflow.
	const long long x = lua::OptIntArgument(L, 1, 0), y = lua::OptIntArgument(L, 2, 0);
	// The sizes are added to x and y to give the far corner, so the defaults reach from 0,0 to the
	// last column and row.
	const long long w = lua::OptIntArgument(L, 3, XRES - 1), h = lua::OptIntArgument(L, 4, YRES - 1);
	const bool pressure = lua::OptIntArgument(L, 5, 1) != 0;
	auto toInt = [](long long value) {
		return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
	};
	const ByteString id = Controller(L).SaveRegionAsStamp(ui::XY(int(x), int(y)), ui::XY(toInt(x + w), toInt(y + h)),
		pressure);
	lua_pushlstring(L, id.data(), id.size());
	return 1;
}

// The stamp the argument names as a stamp id: only ids whose file is in "stamps" are
// read, so a script's text never leads the read to any other file.
std::unique_ptr<SaveFile> LoadNamedStamp(Client &client, const ByteString &name)
{
	if (!Client::StampFileExists(name))
		return nullptr;
	// The pointer owns the file from here on, so a file without content is freed when the function
	// returns null.
	std::unique_ptr<SaveFile> file(client.LoadStamp(name));
	if (!file || !file->Content())
		return nullptr;
	return file;
}

int LoadStampRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	Client &client = Controller(L).ProgramClient();
	const int x = lua::OptIntArgument(L, 2, 0), y = lua::OptIntArgument(L, 3, 0);
	const bool pressure = lua::OptIntArgument(L, 4, 1) != 0;
	std::unique_ptr<SaveFile> file;
	const int type = lua_type(L, 1);
	// A number is first tried as a stamp id and then as a position, so an id made of digits wins
	// over the position. lua_tolstring turns a number argument into a string in its stack slot;
	// lua_isnumber below still accepts it.
	if (type == LUA_TSTRING || type == LUA_TNUMBER)
	{
		std::size_t length = 0;
		const char *name = lua_tolstring(L, 1, &length);
		file = LoadNamedStamp(client, ByteString(name, length));
	}
	if (!file)
	{
		if (!lua_isnumber(L, 1))
		{
			lua_pushnil(L);
			return 1;
		}
		const int position = lua::CheckIntValue(L, 1);
		// Checked before StampIdRange, whose result must have an element for front() to be valid.
		if (position < 0 || position >= client.StampCount())
			return luaL_error(L, "Invalid stamp ID: %d", position);
		file = LoadNamedStamp(client, client.StampIdRange(position, 1).front());
	}
	GameSave *save = file ? file->Content() : nullptr;
	// A result of 0 means the load succeeded. save points into file, so file has to live until the
	// authors have been copied below.
	if (!save || host.CurrentSimulation()->LoadFromSaveAt(x, y, save, pressure) != 0)
	{
		lua_pushnil(L);
		return 1;
	}
	if (!save->authors.isNull() && save->authors.size())
	{
		// The type is set on a copy, which leaves the save's own authorship data as it was loaded.
		Json::Value authors = save->authors;
		authors["type"] = "luastamp";
		client.MergePastedAuthorship(authors);
	}
	lua_pushinteger(L, 1);
	return 1;
}

int DeleteStampRow(lua_State *L)
{
	Client &client = Controller(L).ProgramClient();
	// A copy of the list, so the id passed to RemoveStamp does not refer into a list the client
	// may be changing.
	const std::vector<ByteString> ids = client.StampIdRange(0, client.StampCount());
	if (lua_type(L, 1) == LUA_TSTRING)
	{
		const char *name = lua_tostring(L, 1);
		// Only a stamp of the index is removed.
		for (const ByteString &id : ids)
			if (id == name)
			{
				client.RemoveStamp(id);
				return 0;
			}
	}
	// Also reached by a numeric string that matched no id: "3" then means position 3. An argument
	// that is neither an id nor a number returns -1.
	if (lua_isnumber(L, 1))
	{
		const int position = lua::CheckIntValue(L, 1);
		if (position < 0 || position >= int(ids.size()))
			return luaL_error(L, "Invalid stamp ID: %d", position);
		client.RemoveStamp(ids[position]);
		return 0;
	}
	lua_pushinteger(L, -1);
	return 1;
}

int LoadSaveRow(lua_State *L)
{
	const int id = lua::OptIntArgument(L, 1, 0);
	const bool instant = lua::OptIntArgument(L, 2, 0) != 0;
	const int history = lua::OptIntArgument(L, 3, 0);
	// The save is opened as data, like one the user opens: nothing in it runs.
	Controller(L).ShowSavePreview(id, history, instant);
	return 0;
}

int ReloadSaveRow(lua_State *L)
{
	Controller(L).ReloadSimulation();
	return 0;
}

int GetSaveIdRow(lua_State *L)
{
	OnlineSave *save = Host(L).Model()->OnlineSave();
	if (!save)
		return 0;
	lua_pushinteger(L, save->GetID());
	return 1;
}

void SetConstants(lua_State *L, int table)
{
	// TOOL_WIND is one past the last tool, the number the drawing rows recognise as the wind. The
	// tool count is taken while the module is built, so the simulation must have its tools by
	// then.
	const std::pair<const char *, lua_Number> constants[] = { { "XRES", XRES }, { "YRES", YRES }, { "PT_NUM", PT_NUM },
		{ "NUM_PARTS", 0 }, { "R_TEMP", 22 }, { "MAX_TEMP", MaxTemperature }, { "MIN_TEMP", 0 }, { "TOOL_HEAT", 0 },
		{ "TOOL_COOL", 1 }, { "TOOL_AIR", 2 }, { "TOOL_VAC", 3 }, { "TOOL_PGRV", 4 }, { "TOOL_NGRV", 5 },
		{ "TOOL_MIX", 6 }, { "TOOL_CYCL", 7 }, { "TOOL_WIND", lua_Number(Sim(L).tools.size()) }, { "DECO_DRAW", 0 },
		{ "DECO_CLEAR", 1 }, { "DECO_ADD", 2 }, { "DECO_SUBTRACT", 3 }, { "DECO_MULTIPLY", 4 }, { "DECO_DIVIDE", 5 },
		{ "DECO_SMUDGE", 6 }, { "PMAPBITS", PMAPBITS }, { "PMAPMASK", PMAPMASK } };
	for (const auto &[name, value] : constants)
	{
		lua_pushnumber(L, value);
		lua_setfield(L, table, name);
	}
	const std::vector<FieldDescriptor> &fields = ParticleFields();
	// The value is the field's position in the list partProperty indexes; a field named temp
	// becomes FIELD_TEMP. The cast is needed because toupper is undefined for a negative char.
	for (std::size_t k = 0; k < fields.size(); ++k)
	{
		ByteString name = "FIELD_";
		for (char c : fields[k].name)
			name.push_back(char(std::toupper(static_cast<unsigned char>(c))));
		lua_pushinteger(L, int(k));
		lua_setfield(L, table, name.c_str());
	}
}
}

namespace lua
{
// The table must be an absolute stack index, since the helpers push values while they fill it. The
// named rows go in first because the aliases are read back from the table.
void BuildSimulationModule(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "partNeighbours", Guarded<PartNeighboursRow> },
		{ "partChangeType", Guarded<PartChangeTypeRow> },
		{ "partCreate", Guarded<PartCreateRow> },
		{ "partProperty", Guarded<PartPropertyRow> },
		{ "partPosition", Guarded<PartPositionRow> },
		{ "partID", Guarded<PartIdRow> },
		{ "partKill", Guarded<PartKillRow> },
		{ "pressure", Guarded<CellMapRow<PressureMap>> },
		{ "ambientHeat", Guarded<CellMapRow<HeatMap>> },
		{ "velocityX", Guarded<CellMapRow<VelocityXMap>> },
		{ "velocityY", Guarded<CellMapRow<VelocityYMap>> },
		{ "gravMap", Guarded<CellMapRow<GravityMap>> },
		{ "resetTemp", Guarded<ResetTempRow> },
		{ "resetPressure", Guarded<ResetPressureRow> },
		{ "saveStamp", Guarded<SaveStampRow> },
		{ "loadStamp", Guarded<LoadStampRow> },
		{ "deleteStamp", Guarded<DeleteStampRow> },
		{ "loadSave", Guarded<LoadSaveRow> },
		{ "reloadSave", Guarded<ReloadSaveRow> },
		{ "getSaveID", Guarded<GetSaveIdRow> },
		{ "elementCount", Guarded<ElementCountRow> },
		{ "can_move", Guarded<CanMoveRow> },
		{ "parts", Guarded<PartsRow> },
		{ "pmap", Guarded<MapRow<false>> },
		{ "photons", Guarded<MapRow<true>> },
		{ "neighbours", Guarded<NeighboursRow> },
	});
	// The aliases are the same function values.
	for (const auto &[alias, name] : { std::pair{ "partNeighbors", "partNeighbours" }, { "neighbors", "neighbours" } })
	{
		lua_getfield(L, table, name);
		lua_setfield(L, table, alias);
	}
	RegisterSimulationDrawing(L, table);
	SetConstants(L, table);
	SetSignTable(L, table);
}
}
