#include "screens/ProgramScreens.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/preview/SaveOpenCallback.h"
#include "screens/profile/ProfileActivity.h"

ScreenMakers ProgramScreens()
{
	ScreenMakers makers;
	makers.makeLogin = [](Client &client) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<LoginController>>(std::make_unique<LoginController>(client, nullptr));
	};
	// The window shows and deletes itself.
	makers.openProfile = [](Client &client, const ByteString &username) { new ProfileActivity(client, username); };
	// The save preview, with the game's callback watching it.
	makers.makePreview = [](Client &client, GameController &game, int saveId, int saveDate,
							 bool instant) -> std::unique_ptr<ScreenHandle> {
		auto *callback = new GameController::SaveOpenCallback(&game);
		auto preview = std::make_unique<PreviewController>(client, saveId, saveDate, instant, callback);
		callback->Watch(preview.get());
		return std::make_unique<KeptScreen<PreviewController>>(std::move(preview));
	};
	return makers;
}
