/*
 * Keeps an ordered list of tool pointers that is deleted with the menu unless cleared first.
 */
#include "game/Menu.h"
#include <utility>
#include "game/Tool.h"

Menu::Menu(int icon, String description, bool visible) :
	icon(icon), description(std::move(description)), visible(visible)
{
}

Menu::~Menu()
{
	for (Tool *tool : tools)
		delete tool;
}

void Menu::AddTool(Tool *tool)
{
	tools.push_back(tool);
}

void Menu::ClearTools()
{
	tools.clear();
}
