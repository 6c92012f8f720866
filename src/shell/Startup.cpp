/*
 * Settles the window's settings from the preferences and the command line, prepares what reading
 * saves needs, and opens a save given as a file or a link. ReadWindowSettings may leave a scale
 * out of range, so ApplyScaleRange has to follow it; InstallSaveSupport belongs before the two
 * Open functions, which build a GameSave. Those turn a standard exception thrown while a save is
 * fetched or parsed into a dialog, so that start-up goes on.
 */
#include "shell/Startup.h"
#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>
#include "game/GameController.h"
#include "client/Client.h"
#include "core/Platform.h"
#include "save/ElementTemperatures.h"
#include "save/FireworkColours.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "save/SaveLimits.h"
#include "graphics/Canvas.h"
#include "simulation/ElementClasses.h"
#include "simulation/ElementList.h"
#include "ui/Engine.h"
#include "ui/ErrorMessage.h"

namespace Startup
{
namespace
{
// The dialog shows itself above the view; start-up goes on without waiting for it.
void ShowLoadingError(const String &text)
{
	new ErrorMessage("Error", text, nullptr);
}

String TextOf(const std::exception &error)
{
	return ByteString(error.what()).DecodeUtf8(true);
}

// Drawn and presented before the main loop has drawn anything: the fetch that follows
// holds up the whole program.
void ShowLoadingNotice()
{
	// Needs the engine's canvas and the open window. The dark box of 202 by 52 leaves one pixel
	// around the 200 by 50 border.
	ui::Engine &engine = ui::Engine::Instance();
	Canvas &canvas = *engine.Surface;
	const int width = engine.ScreenSize.x, height = engine.ScreenSize.y;
	canvas.FillRect(width / 2 - 101, height / 2 - 26, 202, 52, 0, 0, 0, 210);
	canvas.DrawRect(width / 2 - 100, height / 2 - 25, 200, 50, 255, 255, 255, 180);
	String text = "Loading save...";
	canvas.DrawText(width / 2 - Canvas::TextWidth(text) / 2, height / 2 - 5, text, 140, 140, 255, 255);
	Frontend::PresentFrame(canvas.Buffer);
}
}

int WholeNumber(const ByteString &text, bool noThrow)
{
	long long value = text.ToNumber(noThrow);
	// With a 32-bit int, 4294967298 would be cut to 2. With noThrow it becomes 0 instead, which
	// ApplyScaleRange turns into 1.
	if (value < INT_MIN || value > INT_MAX)
	{
		// Cut to an int it would name another scale or another save.
		if (noThrow)
			return 0;
		throw std::runtime_error("Not a number");
	}
	return int(value);
}

// Returns the proxy to use: an empty argument keeps the stored one, "false" clears it, and any
// other value replaces it. What the command line sets here is also stored, so it outlasts this
// run.
ByteString ReadWindowSettings(const Frontend::ArgumentMap &arguments, Client &client, Frontend::WindowSettings &settings)
{
	settings.scale = client.ReadIntegerPref("Scale", 1);
	settings.resizable = client.ReadBoolPref("Resizable", false);
	settings.fullscreen = client.ReadBoolPref("Fullscreen", false);
	settings.altFullscreen = client.ReadBoolPref("AltFullscreen", false);

	if (arguments.at("kiosk") == "true")
	{
		settings.fullscreen = true;
		client.StorePref("Fullscreen", true);
	}
	const ByteString &scale = arguments.at("scale");
	if (!scale.empty())
	{
		// Stored before the range rule, which then makes anything invalid 1.
		settings.scale = WholeNumber(scale, true);
		client.StorePref("Scale", settings.scale);
	}
	const ByteString &proxy = arguments.at("proxy");
	if (proxy.empty())
		return client.ReadByteStringPref("Proxy", "");
	if (proxy == "false")
	{
		client.StorePref("Proxy", "");
		return "";
	}
	client.StorePref("Proxy", proxy);
	return proxy;
}

void ApplyScaleRange(Frontend::WindowSettings &settings)
{
	if (settings.scale < 1 || settings.scale > 10)
		settings.scale = 1;
}

// Acts only when the start found no preferences, so a scale stored earlier is left alone. Both
// sides of the desktop have to be large enough. True tells the caller that the scale became 2.
bool ApplyDoubleSizeRule(Client &client, Frontend::WindowSettings &settings, int usableWidth, int usableHeight)
{
	if (!client.StartedWithoutPrefs() || usableWidth <= 1288 || usableHeight <= 878)
		return false;
	settings.scale = 2;
	client.StorePref("Scale", 2);
	return true;
}

void InstallSaveSupport()
{
	InstallThumbnailResizer(Canvas::ResizeFiltered);
	// Fireworks of old saves become embers coloured from FIRW's own rainbow.
	InstallFireworkColourTable(Element_FIRW::ColourTable());
	// The engine hands these over when the first simulation is made; a save named on
	// the command line may be read before that.
	if (!ElementTemperaturesInstalled())
	{
		std::vector<float> temperatures;
		for (const Element &element : CreateElementList())
			temperatures.push_back(element.Temperature);
		InstallElementTemperatures(temperatures.data(), int(temperatures.size()));
	}
}

// "vlsave:1234#abc" gives 1234: the part before the colon has to match whole, and everything from
// the # on is dropped. Without a # the find gives npos and substr keeps all of the text.
int ParseSaveLink(const ByteString &link)
{
	auto colon = link.find(':');
	if (colon == ByteString::npos)
		throw std::runtime_error("Invalid save link");
	if (link.substr(0, colon) != "vlsave")
		throw std::runtime_error("Not a vlsave link");
	ByteString id = link.substr(colon + 1);
	id = id.substr(0, id.find('#'));
	if (id.empty())
		throw std::runtime_error("No Save ID");
	return WholeNumber(id, false);
}
}

namespace Startup
{
void OpenSaveFile(const ByteString &path, GameController &game)
{
	std::vector<char> data;
	ByteString error;
	const Platform::FileRead read = Platform::ReadFile(path, data, error, Platform::FileLimit{ LargestSaveFile, "a save" });
	if (read == Platform::FileRead::NotRegular || read == Platform::FileRead::TooLarge)
	{
		ShowLoadingError(String("Could not open file\n") + error.DecodeUtf8(true));
		return;
	}
	if (read != Platform::FileRead::Read)
	{
		ShowLoadingError("Could not open file");
		return;
	}
	try
	{
		if (data.empty())
		{
			ShowLoadingError("Could not read file");
			return;
		}
		// The SaveFile ends with this block, so the pointer handed to the game is good only during
		// the call.
		SaveFile file(path);
		file.SetContent(new GameSave(data));
		game.UseSaveFile(&file);
	}
	catch (const std::exception &error)
	{
		ShowLoadingError(String("Could not open save file:\n") + TextOf(error));
	}
}

void OpenSaveLink(const ByteString &link, GameController &game)
{
	ShowLoadingNotice();
	try
	{
		// Parsed inside the try, so that a malformed link ends in the same dialog as a failed
		// request.
		int id = ParseSaveLink(link);
		Client &client = game.ProgramClient();
		// Owned here until the block is left, also by an exception; the game is only lent the
		// pointer.
		std::unique_ptr<OnlineSave> save(client.FetchSaveInfo(id, 0));
		if (!save)
			throw std::runtime_error("Could not load save info");
		std::vector<char> data = client.DownloadSave(id, 0);
		if (data.empty())
			throw std::runtime_error("Could not load save\n" + client.GetLastError().EncodeUtf8());
		save->SetContent(new GameSave(data));
		game.UseOnlineSave(save.get());
	}
	catch (const std::exception &error)
	{
		ShowLoadingError(TextOf(error));
	}
}
}
