#pragma once
// What the layers above fill in for one simulation: the script host's element updates
// and graphics. Each Simulation owns its own, so a thumbnail's or a test's simulation
// never runs the game's scripts, and two simulations on two threads share nothing.
#include "simulation/ElementGraphicsHook.h"
#include "simulation/ElementUpdateHook.h"

struct SimulationHooks
{
	ScriptElementUpdates scriptUpdates;
	ScriptElementGraphics scriptGraphics;
};
