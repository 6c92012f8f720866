/*
 * Keeps a list of entries and turns it into a fresh set of buttons at each opening. A press on a
 * button goes through its ItemSelectedAction to ItemPressed, which closes the menu and passes the
 * entry's id to the source component. A press outside the menu closes it without telling the
 * source. Edits to the entries touch no existing button, so they wait for the next OpenAt.
 */
#include "ui/ContextMenu.h"

#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/Component.h"

#include <algorithm>

namespace ui
{
namespace
{
constexpr int MenuWidth = 100;
constexpr int ItemPitch = 15; // the buttons overlap by a pixel so borders are not doubled
constexpr int ItemHeight = 16;
}

void ContextMenu::ItemSelectedAction::Pressed(Button *)
{
	menu->ItemPressed(id);
}

ContextMenu::ContextMenu(Component *source) : Window(XY(0, 0), XY(0, 0)), Source(source), MenuStyle(source->Style)
{
	MenuStyle.SetPicture(nullptr);
}

void ContextMenu::OnDraw()
{
	Canvas &g = *DrawingCanvas();
	g.FillRect(Position.x, Position.y, Size.x, Size.y, 100, 100, 100, 255);
	const Colour &c = MenuStyle.BackgroundNormal;
	g.DrawRect(Position.x, Position.y, Size.x, Size.y, c.Red, c.Green, c.Blue, c.Alpha);
}

void ContextMenu::OnMouseDown(int x, int y, unsigned)
{
	// A press on the menu's edge closes it too.
	if (Position.x < x && x < Position.x + Size.x && Position.y < y && y < Position.y + Size.y)
		return;
	DismissIfTop();
}

void ContextMenu::ItemPressed(int id)
{
	// The menu closes before the source hears of the choice, so a window opened by MenuItemChosen
	// does not end up stacked over the menu.
	DismissIfTop();
	HaltDispatch();
	Source->MenuItemChosen(id);
}

void ContextMenu::AppendItem(MenuEntry entry)
{
	Items.push_back(std::move(entry));
}

void ContextMenu::DeleteItem(int id)
{
	auto it = std::find_if(Items.begin(), Items.end(), [id](const MenuEntry &entry) { return entry.ID == id; });
	if (it != Items.end())
		Items.erase(it);
}

void ContextMenu::RenameItem(int id, String text)
{
	auto it = std::find_if(Items.begin(), Items.end(), [id](const MenuEntry &entry) { return entry.ID == id; });
	if (it != Items.end())
		it->Text = std::move(text);
}

void ContextMenu::OpenAt(XY position)
{
	for (Button *button : ItemButtons)
	{
		// Taken out of the window before deletion, or the window would be left holding a dead
		// pointer.
		RemoveComponent(button);
		delete button;
	}
	ItemButtons.clear();

	const int height = ItemHeight * int(Items.size()) - 1;
	Size = XY(MenuWidth, height);
	// Left of the pointer near the right edge, above it near the bottom, never above the top.
	Position.x = position.x > WINDOWW - MenuWidth ? position.x - MenuWidth : position.x;
	// A 47-pixel menu opened at WINDOWH - 10 would overflow, so its top moves to WINDOWH - 57 and
	// its bottom meets the pointer. The min stops a menu taller than the pointer's y from getting
	// a negative top.
	Position.y = position.y + height > WINDOWH ? position.y - std::min(position.y, height) : position.y;

	for (std::size_t i = 0; i < Items.size(); ++i)
	{
		auto *button = new Button(XY(1, 1 + ItemPitch * int(i)), XY(MenuWidth - 2, ItemHeight), Items[i].Text);
		button->Style = MenuStyle;
		button->Enabled = Items[i].Enabled;
		// The action carries the entry's id, not its index, so deleting another entry while the
		// menu is open does not redirect the press.
		button->AttachAction(new ItemSelectedAction(this, Items[i].ID));
		ItemButtons.push_back(button);
		AddComponent(button);
	}
	Present();
}
}
