#include "screens/ProgramScreens.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/search/SearchScreen.h"

ScreenMakers ProgramScreens()
{
	ScreenMakers makers;
	makers.makeLogin = [](Client &client) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<LoginController>>(std::make_unique<LoginController>(client, nullptr));
	};
	// The window shows and deletes itself.
	makers.openProfile = [](Client &client, const ByteString &username) { new ProfileActivity(client, username); };
	// The save browser, kept by the game to the end.
	makers.openSearch = &SearchScreen::Open;
	return makers;
}
