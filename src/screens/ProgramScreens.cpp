#include "screens/ProgramScreens.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "screens/filebrowser/LocalSaveOpenCallback.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/stamps/StampsCallback.h"

ScreenMakers ProgramScreens()
{
	ScreenMakers makers;
	makers.makeLogin = [](Client &client) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<LoginController>>(std::make_unique<LoginController>(client, nullptr));
	};
	// The window shows and deletes itself.
	makers.openProfile = [](Client &client, const ByteString &username) { new ProfileActivity(client, username); };
	// The local save browser and the stamps browser.
	makers.openLocalBrowse = [](GameController &game) { new FileBrowserActivity("Saves/", new LocalSaveOpenCallback(game)); };
	makers.makeStamps = [](Client &client, GameController &game) -> std::unique_ptr<ScreenHandle> {
		auto *callback = new StampsCallback(game);
		auto controller = std::make_unique<LocalBrowserController>(client, callback);
		callback->Watch(controller.get());
		return std::make_unique<KeptScreen<LocalBrowserController>>(std::move(controller));
	};
	return makers;
}
