/*
 * Builds the fixed list of menu sections, each with an icon, a title and a visible flag.
 */
#include "simulation/MenuSections.h"

// Position is the section number, from Walls at 0 to Decoration tools at 15, so entries cannot be
// reordered alone.
std::vector<MenuSectionInfo> CreateMenuSectionList()
{
	// The last two are homes for hidden elements and never become menus.
	return {
		{ 0xE041, "Walls", 1 },
		{ 0xE042, "Electronics", 1 },
		{ 0xE056, "Powered Materials", 1 },
		{ 0xE019, "Sensors", 1 },
		{ 0xE062, "Force", 1 },
		{ 0xE043, "Explosives", 1 },
		{ 0xE045, "Gases", 1 },
		{ 0xE044, "Liquids", 1 },
		{ 0xE050, "Powders", 1 },
		{ 0xE051, "Solids", 1 },
		{ 0xE046, "Radioactive", 1 },
		{ 0xE04C, "Special", 1 },
		{ 0xE052, "Game Of Life", 1 },
		{ 0xE057, "Tools", 1 },
		{ 0xE067, "Favorites", 1 },
		{ 0xE064, "Decoration tools", 1 },
		{ 0xE048, "Tessick", 0 },
		{ 0xE048, "Tessick!", 0 },
	};
}
