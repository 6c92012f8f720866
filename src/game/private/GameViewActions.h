/*
 * Small handler objects that carry what a button or option callback needs to know: the view and a
 * menu number, a quick option, or the button to update. They are filled when constructed and hold
 * plain pointers.
 */
#pragma once
// The actions of the game view's own buttons, shared by the view's files.
#include "game/GameView.h"
#include "game/QuickOption.h"
#include "ui/ButtonAction.h"

class GameView::MenuAction : public ui::ButtonAction
{
public:
	GameView *view;
	int menu;
	bool needsClick;

	MenuAction(GameView *view, int menu, bool needsClick) : view(view), menu(menu), needsClick(needsClick)
	{
	}
	void Pressed(ui::Button *button) override;
	void PointerEntered(ui::Button *button) override;
};

class GameView::OptionAction : public ui::ButtonAction
{
public:
	// Not owned: the option must outlive this action.
	QuickOption *option;

	explicit OptionAction(QuickOption *option) : option(option)
	{
	}
	void Pressed(ui::Button *button) override;
};

class GameView::OptionListener : public QuickOptionListener
{
public:
	// Not owned either; the button must live for as long as option changes can arrive.
	ui::Button *button;

	explicit OptionListener(ui::Button *button) : button(button)
	{
	}
	void OptionChanged(QuickOption *option) override;
};
