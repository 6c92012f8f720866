// Until the game controller is part of the build, the view's buttons, keys and pointer
// reach nothing: no action is attached and the world does not advance. The file goes
// when the controller comes.
#include "game/GameView.h"
#include "game/private/GameViewActions.h"

void GameView::AttachBarActions()
{
}

ui::ButtonAction *GameView::MakeToolAction(Tool *)
{
	return nullptr;
}

ui::ButtonAction *GameView::MakeColourPresetAction(int)
{
	return nullptr;
}

ui::ButtonAction *GameView::MakeNotificationAction(Notification *)
{
	return nullptr;
}

ui::ButtonAction *GameView::MakeCloseNotificationAction(Notification *)
{
	return nullptr;
}

void GameView::ChooseNoColourPreset()
{
}

void GameView::AnnounceSlots(Tool *const *)
{
}

void GameView::TickInput()
{
}

void GameView::AdvanceWorld()
{
}

void GameView::DrawPreviews()
{
}

GameView::SampleNames *GameView::ElementNames()
{
	return nullptr;
}

bool GameView::AmbientHeatShown()
{
	return false;
}

int GameView::ReplaceFlagsShown()
{
	return 0;
}

void GameView::MenuAction::Pressed(ui::Button *)
{
}
