// The model's settings in the client's preference store, read when the model is made
// and written back when it goes; the client writes the file itself at shutdown.
#include <algorithm>
#include <json/json.h>
#include "client/Client.h"
#include "game/FavouriteTools.h"
#include "game/GameModel.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
// A colour channel from its stored number: more than 255 is 255, then only the low
// eight bits count (so -1 is 255 too).
unsigned char ColourChannel(int stored)
{
	return static_cast<unsigned char>(std::min(stored, 255) & 0xFF);
}

std::vector<Json::Value> AsJsonList(const std::vector<unsigned> &values)
{
	return std::vector<Json::Value>(values.begin(), values.end());
}
}

void GameModel::ReadRendererAndSimulationPreferences()
{
	renderer->ChooseColourMode(client.ReadUnsignedPref("Renderer.ColourMode", 0));
	// An empty or missing list keeps what the renderer has.
	if (auto modes = client.ReadUnsignedListPref("Renderer.DisplayModes"); !modes.empty())
		renderer->ReplaceDisplayModes(modes);
	if (auto modes = client.ReadUnsignedListPref("Renderer.RenderModes"); !modes.empty())
		renderer->ReplaceRenderModes(modes);
	renderer->gravityFieldShown = client.ReadBoolPref("Renderer.GravityField", false);
	renderer->decorationsOn = client.ReadBoolPref("Renderer.Decorations", true);

	ApplyEdgeMode(client.ReadIntegerPref("Simulation.EdgeMode", 0));
	if (client.ReadIntegerPref("Simulation.NewtonianGravity", 0) != 0)
		simulation->gravityGrid->StartWorker();
	simulation->ambientHeat = client.ReadIntegerPref("Simulation.AmbientHeat", 0);
	simulation->sandEffect = client.ReadIntegerPref("Simulation.PrettyPowder", 0);
}

void GameModel::ReadDecorationPreferences()
{
	SetDecorationColour(ui::Colour(ColourChannel(client.ReadIntegerPref("Decoration.Red", 200)),
		ColourChannel(client.ReadIntegerPref("Decoration.Green", 100)),
		ColourChannel(client.ReadIntegerPref("Decoration.Blue", 50)),
		ColourChannel(client.ReadIntegerPref("Decoration.Alpha", 255))));
}

void GameModel::ReadUndoLimit()
{
	// Compared as unsigned, so a negative limit is too large as well.
	undoLimit = std::min(unsigned(client.ReadIntegerPref("Simulation.UndoHistoryLimit", 5)), UndoLimitMax);
}

void GameModel::WritePreferences()
{
	client.StorePref("Renderer.ColourMode", Json::Value(renderer->CurrentColourMode()));
	client.StoreListPref("Renderer.DisplayModes", AsJsonList(renderer->CurrentDisplayModes()));
	client.StoreListPref("Renderer.RenderModes", AsJsonList(renderer->CurrentRenderModes()));
	client.StorePref("Renderer.GravityField", Json::Value(renderer->gravityFieldShown));
	client.StorePref("Renderer.Decorations", Json::Value(renderer->decorationsOn != 0));
	client.StorePref("Renderer.DebugMode", Json::Value(renderer->debugHud));
	client.StorePref("Simulation.EdgeMode", Json::Value(edgeMode));
	client.StorePref("Simulation.NewtonianGravity", Json::Value(simulation->gravityGrid->enabled));
	client.StorePref("Simulation.AmbientHeat", Json::Value(simulation->ambientHeat));
	client.StorePref("Simulation.PrettyPowder", Json::Value(simulation->sandEffect));
	client.StorePref("Decoration.Red", Json::Value(int(decorationColour.Red)));
	client.StorePref("Decoration.Green", Json::Value(int(decorationColour.Green)));
	client.StorePref("Decoration.Blue", Json::Value(int(decorationColour.Blue)));
	client.StorePref("Decoration.Alpha", Json::Value(int(decorationColour.Alpha)));
	client.StorePref("Simulation.UndoHistoryLimit", Json::Value(undoLimit));
	FavouriteTools::Instance().StoreInPrefs(client);
}
