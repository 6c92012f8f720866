#pragma once
// The firework rainbow table belongs to the FIRW element. The save readers need it to
// colour the embers that fireworks of old saves become, but sit below the engine, so the
// engine hands the table over once at start-up.

constexpr int FireworkColourBytes = 600; // 200 red, green, blue triples

// `table` must stay valid for the rest of the process.
void InstallFireworkColourTable(const unsigned char *table);
// Null until installed.
const unsigned char *InstalledFireworkColourTable();
