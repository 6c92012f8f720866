#pragma once
// Sensors hand numbers on through FILT's ctype, in two forms above the 30 wavelength bits
// a filter otherwise holds: 0x10000000 + a temperature in whole kelvins, and 0x10000100 +
// a pressure (read back from 0x10000000 to 0x10000200, so -256 to 256). A sensor fills
// whole lines of filters outward from itself.
#include <cmath>
#include "records/ElementNumbers.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

constexpr unsigned FILT_NUMBER_BASE = 0x10000000u;
constexpr unsigned FILT_PRESSURE_ZERO = 0x10000100u;
constexpr unsigned FILT_PRESSURE_TOP = 0x200u;
constexpr unsigned FILT_TEMPERATURE_TOP = 99999u;

// base + value as the int field holds it: wrapped, so a value a script pushed far out
// reads back as no number rather than overflowing.
constexpr int FiltNumber(unsigned base, int value)
{
	return int(base + unsigned(value));
}

// The temperature form of a temperature, truncated to whole kelvins.
inline int FiltTemperatureNumber(float temp)
{
	return FiltNumber(FILT_NUMBER_BASE, SaturateToInt(temp));
}

// The temperature a filter's ctype carries; false when it holds none (below the base or
// above 99999 K).
inline bool FiltTemperature(int ctype, float &temp)
{
	const unsigned c = unsigned(ctype) - FILT_NUMBER_BASE;
	if (c > FILT_TEMPERATURE_TOP)
		return false;
	temp = float(c);
	return true;
}

// The pressure form of a pressure, rounded to the nearest whole number, halves away from
// zero.
inline int FiltPressureNumber(float pressure)
{
	return FiltNumber(FILT_PRESSURE_ZERO, SaturateToInt(std::round(pressure)));
}

// The pressure a filter's ctype carries; false when it holds none.
inline bool FiltPressure(int ctype, float &pressure)
{
	const unsigned c = unsigned(ctype) - FILT_NUMBER_BASE;
	if (c > FILT_PRESSURE_TOP)
		return false;
	pressure = float(int(c) - int(FILT_PRESSURE_ZERO - FILT_NUMBER_BASE));
	return true;
}

// Writes ctype into each FILT of the unbroken line that starts at the neighbour
// (x + dx, y + dy) of a sensor at (x, y) and runs on away from it, up to the first pixel
// that holds no FILT or lies outside the field. The number of filters written.
inline int SetFiltLine(Simulation *sim, int x, int y, int dx, int dy, int ctype)
{
	if (!dx && !dy)
		return 0;
	int written = 0;
	for (int fx = x + dx, fy = y + dy; InField(fx, fy); fx += dx, fy += dy)
	{
		const unsigned r = sim->pmap[fy][fx];
		if (TYP(r) != PT_FILT)
			break;
		sim->parts[ID(r)].ctype = ctype;
		++written;
	}
	return written;
}
