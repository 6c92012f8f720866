#pragma once
// The program's scripting layer as the game controller takes it: the Lua host and the
// console screen.
#include "game/ScriptingSeam.h"

ScriptingSeam ProgramScripting();
