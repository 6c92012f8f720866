#pragma once
// Small rules shared by the steps of a frame: the temperature range, the area in which
// element updates run, the gravity of the gravity modes and the transition targets.
#include <algorithm>
#include <climits>
#include <cmath>
#include "simulation/Element.h"
#include "records/ParticleRecord.h"
#include "simulation/Simulation.h"
#include "simulation/private/Lanes.h"

constexpr float MIN_TEMPERATURE = 0.0f;
constexpr float MAX_TEMPERATURE = 99999.0f;

// A NaN becomes the top of the range, as ClampFloat does.
inline float ClampTemperature(float t)
{
	if (t < MIN_TEMPERATURE)
		return MIN_TEMPERATURE;
	return t < MAX_TEMPERATURE ? t : MAX_TEMPERATURE;
}

// Whether a void takes a particle of the given type: its ctype, or with tmp bit 0
// everything but that; a ctype of 0 takes all.
inline bool VoidTakes(const ParticleRecord &v, int type)
{
	return !v.ctype || ((v.ctype == type) != bool(v.tmp & 1));
}

// The pressure beyond which (either way) INVIS lets particles through: its tmp, or 4
// when that is not above 0.
inline float InvisibleWallLimit(const ParticleRecord &invis)
{
	return invis.tmp > 0 ? float(invis.tmp) : 4.0f;
}

// Element updates read four pixels around their particle without bounds tests; the
// pass removes every particle outside this area first.
constexpr bool InUpdateArea(int x, int y)
{
	return x >= CELL && x < XRES - CELL && y >= CELL && y < YRES - CELL;
}

// The rounded pixel of a particle when it lies in the update area.
inline bool PixelInUpdateArea(const ParticleRecord &part, int &x, int &y)
{
	return RoundedPixelIn<CELL, XRES - CELL, CELL, YRES - CELL>(part, x, y);
}

// The gravity of a gravity mode at pixel (x, y) for an element of the given Gravity,
// without the Newtonian field. Unknown modes act as mode 0.
inline void ModeGravity(int mode, float gravity, int x, int y, float &gx, float &gy)
{
	gx = 0.0f;
	gy = 0.0f;
	if (mode == 1)
		return;
	if (mode != 2)
	{
		gy = gravity;
		return;
	}
	const float dx = float(x - XRES / 2);
	const float dy = float(y - YRES / 2);
	const float toward = 0.01f - std::sqrt(dx * dx + dy * dy);
	gx = gravity * dx / toward;
	gy = gravity * dy / toward;
}

// A transition target the engine acts on: an element number (0 removes) or the element
// rule; NO_TRANSITION and numbers outside the table (a script can write any) do nothing.
constexpr bool IsTransitionTarget(int n)
{
	return n == SPECIAL_TRANSITION || (n >= 0 && n < PT_NUM);
}

// (int)(f + 0.5), the pixel of a coordinate; -1 for NaN or a coordinate far off the field.
inline int RoundToPixel(float f)
{
	// The truncating conversion gives INT_MIN for NaN and for anything past int; every
	// other value outside (-1e8, 1e8) truncates outside the integer range tested here.
	const int r = lanes::TruncateOrMin(f + 0.5f);
	return unsigned(r) + 99999999u <= 2u * 99999999u ? r : -1;
}

// (int)value for a number that particle data may have pushed past int; NaN is 0.
inline int SaturateToInt(double value)
{
	if (value >= 2147483648.0)
		return 2147483647;
	if (value <= -2147483648.0)
		return -2147483647 - 1;
	return value == value ? int(value) : 0;
}

inline int SaturateToInt(float value)
{
	return SaturateToInt(double(value));
}

// a + b pinned to int, for counts a script may have pushed to either end.
inline int SaturatingAdd(int a, int b)
{
	return int(std::clamp<long long>((long long)a + b, INT_MIN, INT_MAX));
}

// The air pressure of the cell holding pixel (x, y), to read or to add to.
inline float &CellPressure(Simulation *sim, int x, int y)
{
	return sim->pressure[y / CELL][x / CELL];
}

// Changes of state by temperature of particle i of type t at its pixel (x, y), inside
// the field, run when its heat exchange took place; t follows the particle's type.
enum class StateChangeResult
{
	Removed,
	Changed, // by a transition: it does not move this pass
	Unchanged
};
StateChangeResult ChangeStateByTemperature(Simulation &sim, int i, int x, int y, int &t);

// The temperatures (stillTemp) and temperatures less twice the cell's pressure
// (stillAdjusted), each [low, high), within both of which ChangeStateByTemperature
// certainly changes nothing for a particle of type t; empty where that depends on more
// than the element records.
void FindStillTemperatures(const Simulation &sim, int t, float stillTemp[2], float stillAdjusted[2]);

// The last step of a turn: particle i moves by its velocity by the rule of element t
// (the type its update was called for) from its pixel (x, y); gX and gY are the
// gravity of its turn.
void MoveByVelocity(Simulation &sim, int i, int t, int x, int y, int otherNeighbours, float gX, float gY);
// The same by the plain rule alone, without the fused turn of the plain movers (the
// equivalence tests' reference).
void MoveByVelocityPlainly(Simulation &sim, int i, int t, int x, int y, int otherNeighbours, float gX, float gY);
