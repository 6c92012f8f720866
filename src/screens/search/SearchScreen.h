#pragma once
// The save browser as the game controller keeps it, and the callback through which the
// game takes the save chosen there.
#include <memory>
#include "game/ControllerCallback.h"
#include "game/GameController.h"
#include "game/ScreenMakers.h"

class SearchController;

// Loads the chosen save behind one undo step; the browser forgets it only once it is
// loaded, so a save the game refused is offered again at the next closing.
class GameController::SearchCallback : public ControllerCallback
{
public:
	explicit SearchCallback(GameController &game) : game(game) {}
	void Watch(SearchController *newBrowser) { browser = newBrowser; }
	void ControllerFinished() override;

private:
	GameController &game;
	SearchController *browser = nullptr;
};

class SearchScreen : public ScreenHandle
{
public:
	explicit SearchScreen(std::unique_ptr<SearchController> controller);
	~SearchScreen() override;

	ui::Window *ScreenWindow() override;
	bool HasExited() const override;
	// Also the window of the preview opened from the browser, and of a sign-in screen
	// opened from that preview.
	bool OwnsWindow(const ui::Window *window) override;
	SearchController *Get() const { return controller.get(); }

	// The game's opener: makes the browser on the first call, then runs a non-empty query.
	static void Open(Client &client, GameController &game, std::unique_ptr<ScreenHandle> &browser, const String &query);

private:
	std::unique_ptr<SearchController> controller;
};
