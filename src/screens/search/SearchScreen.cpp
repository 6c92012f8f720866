/*
 * Connects the save browser to the game: Open makes the browser once and keeps it in the caller's
 * handle, and the callback passes a chosen save to the game when the browser closes.
 */
#include "screens/search/SearchScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchView.h"

void GameController::SearchCallback::ControllerFinished()
{
	if (!browser || !browser->ChosenSave())
		return;
	if (game.OpenChosenSave(browser->ChosenSave()))
		browser->ForgetChosenSave();
}

SearchScreen::SearchScreen(std::unique_ptr<SearchController> controller) : controller(std::move(controller)) {}

SearchScreen::~SearchScreen() = default;

ui::Window *SearchScreen::ScreenWindow()
{
	return controller->GetView();
}

bool SearchScreen::HasExited() const
{
	return controller->HasExited;
}

bool SearchScreen::OwnsWindow(const ui::Window *window)
{
	if (window == controller->GetView())
		return true;
	PreviewController *preview = controller->ActivePreview();
	if (!preview)
		return false;
	// SignIn may be null, so it is tested before its view is compared.
	return window == preview->GetWindow() || (preview->SignIn() && window == preview->SignIn()->GetView());
}

void SearchScreen::Open(Client &client, GameController &game, std::unique_ptr<ScreenHandle> &browser,
	const String &query)
{
	if (!browser)
	{
		// The callback needs the browser and the browser's constructor needs the callback, so the
		// callback is made first and given the address afterwards. The controller owns it; until
		// Watch runs, ControllerFinished does nothing.
		auto *callback = new GameController::SearchCallback(game);
		auto controller = std::make_unique<SearchController>(client, callback);
		callback->Watch(controller.get());
		browser = std::make_unique<SearchScreen>(std::move(controller));
	}
	if (!query.empty())
		static_cast<SearchScreen &>(*browser).Get()->RunQuery(query);
}
