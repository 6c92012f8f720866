#include "screens/ProgramScreens.h"
#include "game/GameController.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/preview/SaveOpenCallback.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/save/SaveCallbacks.h"
#include "screens/search/SearchScreen.h"

ScreenMakers ProgramScreens()
{
	ScreenMakers makers;
	makers.makeLogin = [](Client &client) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<LoginController>>(std::make_unique<LoginController>(client, nullptr));
	};
	// The window shows and deletes itself.
	makers.openProfile = [](Client &client, const ByteString &username) { new ProfileActivity(client, username); };
	// The upload and save-to-computer dialogs show and delete themselves.
	makers.openSaveWindow = [](GameController &game, const OnlineSave &record) {
		new ServerSaveActivity(game.ProgramClient(), record, new SaveUploadedToGame(game, true));
	};
	makers.saveAsCurrent = [](GameController &game, const OnlineSave &record) {
		new ServerSaveActivity(game.ProgramClient(), record, true, new SaveUploadedToGame(game, false));
	};
	makers.openLocalSaveWindow = [](GameController &game, const SaveFile &file) {
		new LocalSaveActivity(game.ProgramClient(), file, new LocalSaveCallback(game));
	};
	// The save preview, with the game's callback watching it.
	makers.makePreview = [](Client &client, GameController &game, int saveId, int saveDate,
							 bool instant) -> std::unique_ptr<ScreenHandle> {
		auto *callback = new GameController::SaveOpenCallback(&game);
		auto preview = std::make_unique<PreviewController>(client, saveId, saveDate, instant, callback);
		callback->Watch(preview.get());
		return std::make_unique<KeptScreen<PreviewController>>(std::move(preview));
	};
	// The save browser, kept by the game to the end.
	makers.openSearch = &SearchScreen::Open;
	return makers;
}
