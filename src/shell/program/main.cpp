// The program: reads the command line and the window preferences, opens the window,
// runs the main loop and, at the end, stores its state and shuts down in order.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#include "shell/Frontend.h"
#include "shell/Startup.h"
#include "client/Client.h"
#include "core/Composer.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"
#include "screens/ProgramScreens.h"
#include "scripting/ProgramScripting.h"
#include "screens/update/Updater.h"
#include "ui/Engine.h"

namespace
{
// Results that would be denormal become zero on the main thread (the simulation's
// float maths slows to a crawl on them); denormal inputs are left as they are.
void FlushDenormalResults()
{
#if defined(__SSE__)
	_mm_setcsr(_mm_getcsr() | 0x8000);
#endif
}

// Not fatal: the program runs, and keeps its preferences, where it was started.
void SayDataFolderNotEntered(const ByteString &folder, int error)
{
	char here[PATH_MAX];
	const char *where = getcwd(here, sizeof(here)) ? here : "the folder it was started in";
	std::fprintf(stderr, "Could not enter the data folder %s (%s): using %s instead\n", folder.c_str(),
		std::strerror(error), where);
}
}

int main(int argc, char **argv)
{
	// First, so that a fault before the window says what it was too.
	Frontend::InstallFatalSignalHandlers();
	// The engine's sign measure and wall icons, before any thread can ask for them.
	InstallGraphicsHooks();
	Frontend::ArgumentMap arguments = Frontend::ParseArguments(argc, argv);
	if (!arguments["ddir"].empty() && chdir(arguments["ddir"].c_str()) != 0)
		SayDataFolderNotEntered(arguments["ddir"], errno);

	// The first use of the client reads "velmo.pref" from the working directory.
	Client &client = Client::Instance();
	Frontend::WindowSettings settings;
	ByteString proxy = Startup::ReadWindowSettings(arguments, client, settings);
	Client::SetCompletePendingHook(Updater::CompletePending);
	client.StartServices(proxy);
	Startup::ApplyScaleRange(settings);

	Frontend::SetWindowSettings(settings);
	if (Frontend::OpenWindow() != 0)
		return 1;
	// The scale to store at exit while the user has not changed it: what was asked for,
	// even if this desktop holds only a smaller one.
	int storedScale = settings.scale;
	settings = Frontend::CurrentWindowSettings();
	const bool scaleReduced = settings.scale != storedScale;
	if (Startup::ApplyDoubleSizeRule(client, settings, Frontend::UsableDesktopWidth(), Frontend::UsableDesktopHeight()))
	{
		storedScale = settings.scale;
		Frontend::ApplyWindowMode(settings.scale, settings.resizable, settings.fullscreen, settings.altFullscreen);
		Frontend::FlagDoubleScaleOffer();
	}
	if (!client.StartedWithoutPrefs())
		Frontend::RestoreWindowPosition();

	auto *canvas = new Canvas();
	// A new canvas holds whatever the memory held; the loading notice is presented
	// before anything else has been drawn.
	canvas->Blank();
	ui::Engine &engine = ui::Engine::Instance();
	engine.Surface = canvas;
	engine.Scale = settings.scale;
	engine.Resizable = settings.resizable;
	engine.Fullscreen = settings.fullscreen;
	engine.AltFullscreen = settings.altFullscreen;
	Frontend::SetEngine(&engine);
	engine.SetScreenLimit(Frontend::UsableDesktopWidth(), Frontend::UsableDesktopHeight());
	engine.Start(WINDOWW, WINDOWH);
	engine.FastQuit = client.ReadBoolPref("FastQuit", true);
	Frontend::Install(Frontend::SdlServices());

	Frontend::InstallCloseSignalHandlers();
	FlushDenormalResults();
	Startup::InstallSaveSupport();

	GameController *game = nullptr;
	// What is written at the end, also when the display goes and nothing else can be done.
	auto storeTheSession = [&] {
		client.StorePref("Scale", engine.Scale == settings.scale ? storedScale : engine.Scale);
		if (game)
			game->StorePreferences();
	};
	Frontend::SetDisplayLostHandler([&] {
		storeTheSession();
		client.BeginClose();
	});
	Frontend::RunGuarded([&] {
		game = new GameController(client, ProgramScripting(), ProgramScreens());
		engine.PushWindow(game->View());
		if (scaleReduced)
		{
			StringComposer line;
			line.AppendCString("Scale ").AppendInt(storedScale).AppendCString(" does not fit this desktop: using scale ")
				.AppendInt(settings.scale).AppendCString(" for now");
			game->Model()->AddLogLine(line.ToString(), false);
		}
		// The file first, so that an online save named too is what ends up on screen.
		if (!arguments["open"].empty())
			Startup::OpenSaveFile(arguments["open"], *game);
		if (!arguments["vlsave"].empty())
			Startup::OpenSaveLink(arguments["vlsave"], *game);
		Frontend::RunMainLoop();
		Frontend::StoreWindowPosition();
	});

	// The file is written before anything closes, and whatever a screen's worker still
	// waits for ends now: closing waits on no server, and a kill meanwhile loses nothing.
	storeTheSession();
	client.BeginClose();
	// The file is whole now; a display lost from here on ends the program as it is.
	Frontend::SetDisplayLostHandler(nullptr);
	// Every window still up leaves the stack, so the engine deletes nothing at exit; a
	// dialog left open on top (a loading error, say) is deleted here, the game screen's
	// view and the console by their controller, which stores the model's and the
	// console's preferences once more for Close to write.
	for (bool last = false; !last;)
	{
		ui::Window *top = engine.CurrentWindow;
		last = engine.PopWindow();
		if (!game || !game->OwnsWindow(top))
			delete top;
	}
	delete game;
	engine.Surface = nullptr;
	delete canvas;
	client.Close();
	return 0;
}
