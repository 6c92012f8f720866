#pragma once
// The steps of start-up that decide the window settings and prepare the loading of
// saves, kept apart from main so that each rule can be run on its own.
#include "shell/Frontend.h"

class Client;
class GameController;

namespace Startup
{
// The whole text as an int; "Not a number" otherwise (0 with noThrow), also for a
// whole number that does not fit an int.
int WholeNumber(const ByteString &text, bool noThrow);

// Reads "Scale", "Resizable", "Fullscreen" and "AltFullscreen" into settings and lets
// the command line override them: "kiosk" forces and stores fullscreen, "scale:" is
// stored as given (a text that is not a number counts as the invalid scale 0). Returns
// the proxy to use: the argument's (stored; "false" stores and gives none) or else
// the stored one.
ByteString ReadWindowSettings(const Frontend::ArgumentMap &arguments, Client &client, Frontend::WindowSettings &settings);
// A scale outside 1 to 10 becomes 1, in memory only.
void ApplyScaleRange(Frontend::WindowSettings &settings);
// On the first run on a usable desktop of at least 1289 x 879 the scale becomes 2 and
// is stored; true when that happened and the offer is to be shown.
bool ApplyDoubleSizeRule(Client &client, Frontend::WindowSettings &settings, int usableWidth, int usableHeight);

// What reading a save needs before the game screen exists: the filtered resize for
// thumbnails and the elements' default temperatures for older saves.
void InstallSaveSupport();

// Loads a save file named on the command line into the view; every failure becomes an
// error dialog on top of it.
void OpenSaveFile(const ByteString &path, GameController &game);
// Shows the loading notice at once, then fetches the linked save's info and data from
// the service and loads it into the game screen; every failure becomes an error dialog.
void OpenSaveLink(const ByteString &link, GameController &game);

// The id of a link "vlsave:<id>" with an optional "#" part; throws std::runtime_error
// "Invalid save link", "Not a vlsave link", "No Save ID" or "Not a number".
int ParseSaveLink(const ByteString &link);
}
