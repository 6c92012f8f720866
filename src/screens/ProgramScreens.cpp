#include "screens/ProgramScreens.h"
#include "game/GameController.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/save/SaveCallbacks.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "screens/colourpicker/ColourPickerCallback.h"
#include "screens/elementsearch/ElementSearchActivity.h"
#include "screens/update/UpdateActivity.h"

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
	// The element search, the colour picker and the self-update show and delete themselves.
	makers.openElementSearch = [](GameController &controller, std::vector<Tool *> tools) {
		new ElementSearchActivity(&controller, std::move(tools));
	};
	makers.openColourPicker = [](GameController &controller, ui::Colour colour) {
		new ColourPickerActivity(colour, new ColourPickerCallback(&controller));
	};
	makers.startUpdate = [](Client &client) { new UpdateActivity(client); };
	return makers;
}
