#pragma once
// The element menu sections, in section order (SC_WALL ... SC_CRACKER2).
#include <vector>
#include "core/String.h"

struct MenuSectionInfo
{
	int icon; // a private-use code point of the interface font
	String name;
	int visible;
};

// The 18 sections; the game model makes menus from the first 16 only.
std::vector<MenuSectionInfo> CreateMenuSectionList();
