#pragma once
// The default temperature of every element belongs to the element records of the engine.
// The legacy reader needs them for saves that stored no temperatures, but sits below the
// engine, so the engine hands them over once at start-up, as it does the firework colours.

// Copies `count` temperatures in kelvin, indexed by element number (at most 512 are kept).
void InstallElementTemperatures(const float *temperatures, int count);
bool ElementTemperaturesInstalled();
// The installed default of an element; a number without an installed entry gets the base
// element record's default, 273.15 K, as the engine's table gives unused numbers.
float DefaultElementTemperature(int type);
