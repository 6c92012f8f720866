#pragma once
// The program's screens as the game controller takes them.
#include "screens/ScreenMakers.h"

ScreenMakers ProgramScreens();
