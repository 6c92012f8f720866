#pragma once
// What the game screen needs of the screens above it, filled in once by the program
// when it makes the game controller. The game cannot name the screens: it calls these
// makers and keeps what they give it behind the small handle below. An empty maker
// leaves the opener to log that no such screen is installed.
#include <functional>
#include <memory>
#include <vector>
#include "core/String.h"
#include "ui/Colour.h"

class Client;
class GameController;
class GameModel;
class OnlineSave;
class Renderer;
class SaveFile;
class Tool;

namespace ui
{
class Window;
}

// A screen's controller as the game controller keeps it: its window, which the opener
// pushes, and whether the screen has ended. An ended screen is deleted once its window
// is off the window stack; deleting the handle deletes the controller.
class ScreenHandle
{
public:
	virtual ~ScreenHandle() = default;
	virtual ui::Window *ScreenWindow() = 0;
	virtual bool HasExited() const = 0;
	// Its own window, and those of screens it opened and keeps.
	virtual bool OwnsWindow(const ui::Window *window) { return window == ScreenWindow(); }
};

struct ScreenMakers
{
	// The sign-in screen, opened without a callback: whoever follows the session learns
	// of the new one from the client.
	std::function<std::unique_ptr<ScreenHandle>(Client &client)> makeLogin;
	// The profile of that user; the window shows and deletes itself, nothing is kept.
	std::function<void(Client &client, const ByteString &username)> openProfile;
	// The upload dialog (interactive, or uploading at once over the user's own save) and
	// the save-to-computer dialog: each shows and deletes itself and hands what it saved
	// to the game controller.
	std::function<void(GameController &game, const OnlineSave &record)> openSaveWindow;
	std::function<void(GameController &game, const OnlineSave &record)> saveAsCurrent;
	std::function<void(GameController &game, const SaveFile &file)> openLocalSaveWindow;
	// The tag editor of the game's online save, the options screen and the render options
	// of the game's renderer; the first two report back to the game controller.
	std::function<std::unique_ptr<ScreenHandle>(GameController &game, Client &client, OnlineSave *save)> makeTags;
	std::function<std::unique_ptr<ScreenHandle>(GameController &game, GameModel *model, Client &client)> makeOptions;
	std::function<std::unique_ptr<ScreenHandle>(Renderer *renderer)> makeRenderOptions;
	// The save preview of that save (date 0: the newest version), opening it at once when
	// asked; a save the user opens reaches the game controller when the preview closes.
	std::function<std::unique_ptr<ScreenHandle>(Client &client, GameController &game, int saveId, int saveDate,
		bool instant)>
		makePreview;
	// The element search, the colour picker and the self-update: each shows itself and
	// deletes itself, nothing is kept. The search picks among the tools (not owned), the
	// picker starts from the colour and hands its choice to the controller, the update
	// ends the program.
	std::function<void(GameController &controller, std::vector<Tool *> tools)> openElementSearch;
	std::function<void(GameController &controller, ui::Colour colour)> openColourPicker;
	std::function<void(Client &client)> startUpdate;
	// The save browser: made into browser at the first opening and kept there, with the
	// game's callback watching it; a non-empty query is run. The caller pushes its window.
	std::function<void(Client &client, GameController &game, std::unique_ptr<ScreenHandle> &browser,
		const String &query)>
		openSearch;
	// The local save browser (shows and deletes itself) and the stamps browser (kept).
	std::function<void(GameController &game)> openLocalBrowse;
	std::function<std::unique_ptr<ScreenHandle>(Client &client, GameController &game)> makeStamps;
};
