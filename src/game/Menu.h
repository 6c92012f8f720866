#pragma once
// One section of the game screen's menu bar with the tools it shows. A menu owns its
// tools; the favourites menu only borrows them and is emptied before it goes.
#include <vector>
#include "core/String.h"

class Tool;

class Menu
{
public:
	// icon: a code point of the interface font.
	Menu(int icon, String description, bool visible);
	Menu(const Menu &) = delete;
	Menu &operator=(const Menu &) = delete;
	virtual ~Menu();

	int Icon() const
	{
		return icon;
	}
	String Description() const
	{
		return description;
	}
	bool Visible() const
	{
		return visible;
	}
	const std::vector<Tool *> &Tools() const
	{
		return tools;
	}

	// The menu owns the tool from now on (unless it is emptied before it is deleted).
	void AddTool(Tool *tool);
	// Forgets every tool without deleting it.
	void ClearTools();

private:
	int icon;
	String description;
	std::vector<Tool *> tools;
	bool visible;
};
