#pragma once
// The right-click menu a component owns: a small window pushed at the pointer with one
// button per entry, reporting the chosen entry back through MenuItemChosen.
#include "core/String.h"
#include "ui/ButtonAction.h"
#include "ui/Style.h"
#include "ui/Window.h"

#include <vector>

namespace ui
{
class Component;

struct MenuEntry
{
	int ID;
	String Text;
	bool Enabled = true;
};

class ContextMenu : public Window, public ButtonAction
{
public:
	std::vector<Button *> ItemButtons; // built by the last OpenAt; owned as the window's components
	std::vector<MenuEntry> Items;
	Component *Source; // not owned: it owns the menu
	ui::Style MenuStyle;

	class ItemSelectedAction : public ButtonAction
	{
		ContextMenu *menu;
		int id;

	public:
		ItemSelectedAction(ContextMenu *menu, int id) : menu(menu), id(id) {}
		void Pressed(Button *) override;
	};

	explicit ContextMenu(Component *source);

	void OnDraw() override;
	void OnMouseDown(int x, int y, unsigned button) override;

	virtual void ItemPressed(int id);
	virtual void AppendItem(MenuEntry entry);
	// Only the first entry with the id; changes show at the next opening.
	virtual void DeleteItem(int id);
	virtual void RenameItem(int id, String text);
	// Rebuilds the buttons and shows the menu with its corner at the position, moved
	// to stay on the surface.
	virtual void OpenAt(XY position);
};
}
