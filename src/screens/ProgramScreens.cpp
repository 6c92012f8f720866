#include "screens/ProgramScreens.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/profile/ProfileActivity.h"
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
