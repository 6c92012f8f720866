#pragma once
// What the particle update needs of the script host: the update mode a script has
// registered for each element, and the host's runner of those script updates. The
// host lives above the engine, so it fills these in (in the hooks of the simulation it
// drives) when it starts.
#include "simulation/Element.h"

// Per-element update modes.
constexpr int SCRIPT_UPDATE_NONE = 0;
constexpr int SCRIPT_UPDATE_AFTER = 1; // any non-zero value other than 2 and 3
constexpr int SCRIPT_UPDATE_REPLACE = 2;
constexpr int SCRIPT_UPDATE_BEFORE = 3;

struct ScriptElementUpdates
{
	// 0 for every element until a script registers an update function.
	int modes[PT_NUM] = {};
	// LuaElementUpdateHook once the script host is up: runs the script update of the
	// particle's element; non-zero when the particle was removed or changed and its turn
	// must end. Null while no host runs.
	ElementUpdateFn hook = nullptr;
	// The host the hook runs for; null with the hook.
	void *host = nullptr;
};
