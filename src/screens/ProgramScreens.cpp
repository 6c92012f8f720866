/*
 * Fills the table of functions through which the game opens its screens. Screens run by a
 * controller come back in a KeptScreen, which owns the controller and reports its view and its
 * end; the other windows are created with new and no handle is returned. The lambdas capture
 * nothing, so each works only from its arguments. Where a callback must also know its controller,
 * it is created first, passed to the constructor and then given the controller to watch.
 */
#include "screens/ProgramScreens.h"
#include "game/GameController.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/preview/SaveOpenCallback.h"
#include "screens/profile/ProfileActivity.h"
#include "screens/options/OptionsCallback.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"
#include "screens/render/RenderController.h"
#include "screens/render/RenderView.h"
#include "screens/save/SaveCallbacks.h"
#include "screens/tags/TagsCallback.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"
#include "screens/colourpicker/ColourPickerActivity.h"
#include "screens/colourpicker/ColourPickerCallback.h"
#include "screens/elementsearch/ElementSearchActivity.h"
#include "screens/update/UpdateActivity.h"
#include "screens/search/SearchScreen.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "screens/filebrowser/LocalSaveOpenCallback.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/stamps/StampsCallback.h"

ScreenMakers ProgramScreens()
{
	ScreenMakers makers;
	makers.makeLogin = [](Client &client) -> std::unique_ptr<ScreenHandle> {
		// The handle owns the controller, so destroying the handle destroys the controller with
		// it. The caller can see the end by asking HasExited, which reads the controller's own
		// flag.
		return std::make_unique<KeptScreen<LoginController>>(std::make_unique<LoginController>(client, nullptr));
	};
	// The window shows and deletes itself.
	makers.openProfile = [](Client &client, const ByteString &username) { new ProfileActivity(client, username); };
	// The upload and save-to-computer dialogs show and delete themselves.
	makers.openSaveWindow = [](GameController &game, const OnlineSave &record) {
		new ServerSaveActivity(game.ProgramClient(), record, new SaveUploadedToGame(game, true));
	};
	makers.saveAsCurrent = [](GameController &game, const OnlineSave &record) {
		// Differs from openSaveWindow in both flags: the dialog gets an extra true, and the
		// callback gets false instead of true. Keep the two entries apart when changing either.
		new ServerSaveActivity(game.ProgramClient(), record, true, new SaveUploadedToGame(game, false));
	};
	makers.openLocalSaveWindow = [](GameController &game, const SaveFile &file) {
		new LocalSaveActivity(game.ProgramClient(), file, new LocalSaveCallback(game));
	};
	// The tag editor, the options screen and the render options.
	makers.makeTags = [](GameController &game, Client &client, OnlineSave *save) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<TagsController>>(
			std::make_unique<TagsController>(client, new TagsCallback(game), save));
	};
	makers.makeOptions = [](GameController &game, GameModel *model, Client &client) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<OptionsController>>(
			std::make_unique<OptionsController>(model, client, new OptionsCallback(game)));
	};
	makers.makeRenderOptions = [](Renderer *renderer) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<RenderController>>(std::make_unique<RenderController>(renderer, nullptr));
	};
	// The save preview, with the game's callback watching it.
	makers.makePreview = [](Client &client, GameController &game, int saveId, int saveDate,
							 bool instant) -> std::unique_ptr<ScreenHandle> {
		// The controller takes the callback in its constructor, and the callback can watch the
		// controller only once that exists, so this cannot be a single expression.
		auto *callback = new GameController::SaveOpenCallback(&game);
		auto preview = std::make_unique<PreviewController>(client, saveId, saveDate, instant, callback);
		// This has to come before the move below, which leaves preview null. Moving the unique_ptr
		// does not move the controller itself, so the watched address stays good for as long as
		// the handle keeps the controller.
		callback->Watch(preview.get());
		return std::make_unique<KeptScreen<PreviewController>>(std::move(preview));
	};
	// The save browser, kept by the game to the end.
	makers.openSearch = &SearchScreen::Open;
	// The element search, the colour picker and the self-update show and delete themselves.
	makers.openElementSearch = [](GameController &controller, std::vector<Tool *> tools) {
		// The list arrived by value, so moving it lets the activity take over the vector instead
		// of copying it.
		new ElementSearchActivity(&controller, std::move(tools));
	};
	makers.openColourPicker = [](GameController &controller, ui::Colour colour) {
		new ColourPickerActivity(colour, new ColourPickerCallback(&controller));
	};
	makers.startUpdate = [](Client &client) { new UpdateActivity(client); };
	// The local save browser and the stamps browser.
	makers.openLocalBrowse = [](GameController &game) { new FileBrowserActivity("Saves/", new LocalSaveOpenCallback(game)); };
	makers.makeStamps = [](Client &client, GameController &game) -> std::unique_ptr<ScreenHandle> {
		auto *callback = new StampsCallback(game);
		auto controller = std::make_unique<LocalBrowserController>(client, callback);
		// As with the preview, Watch needs the pointer before the move empties it.
		callback->Watch(controller.get());
		return std::make_unique<KeptScreen<LocalBrowserController>>(std::move(controller));
	};
	return makers;
}
