#pragma once
// The program's screens as the game controller takes them.
#include "game/ScreenMakers.h"

ScreenMakers ProgramScreens();
