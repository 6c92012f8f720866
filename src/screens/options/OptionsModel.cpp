/*
 * Reads and writes settings in three places: the simulation, the engine and the client's
 * preferences. Each setter stores first and then notifies, so observers that read back through the
 * getters see the new state. The simulation pointer is taken once, at construction, while the edge
 * mode goes through the game model each time.
 */
#include "screens/options/OptionsModel.h"
#include <json/json.h>
#include "client/Client.h"
#include "game/GameModel.h"
#include "screens/options/OptionsView.h"
#include "simulation/AirGrid.h"
#include "simulation/GravityGrid.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

OptionsModel::OptionsModel(GameModel *gameModel, Client &client) :
	gameModel(gameModel), sim(gameModel->CurrentSimulation()), client(client)
{
}

void OptionsModel::AddObserver(OptionsView *observer)
{
	// Only the new observer is told here; those already in the list are not called again. The list
	// does not own its observers, so each must live as long as changes are made.
	observers.push_back(observer);
	observer->NotifySettingsChanged(this);
}

void OptionsModel::NotifySettingsChanged()
{
	for (OptionsView *observer : observers)
		observer->NotifySettingsChanged(this);
}

bool OptionsModel::GetHeatSimulation() const
{
	// The field is inverted: legacyMode 0 means heat is on, so enabling writes 0 and disabling
	// writes 1.
	return sim->legacyMode == 0;
}

void OptionsModel::SetHeatSimulation(bool enabled)
{
	sim->legacyMode = enabled ? 0 : 1;
	NotifySettingsChanged();
}

bool OptionsModel::GetAmbientHeatSimulation() const
{
	return sim->ambientHeat != 0;
}

void OptionsModel::SetAmbientHeatSimulation(bool enabled)
{
	sim->ambientHeat = enabled ? 1 : 0;
	NotifySettingsChanged();
}

bool OptionsModel::GetNewtonianGravity() const
{
	// Reads the grid's own flag, not a copy of the last request.
	return sim->gravityGrid->enabled != 0;
}

void OptionsModel::SetNewtonianGravity(bool enabled)
{
	if (enabled)
		sim->gravityGrid->StartWorker();
	else
		sim->gravityGrid->StopWorker();
	NotifySettingsChanged();
}

bool OptionsModel::GetWaterEqualisation() const
{
	return sim->waterEqualisation != 0;
}

void OptionsModel::SetWaterEqualisation(bool enabled)
{
	sim->waterEqualisation = enabled ? 1 : 0;
	NotifySettingsChanged();
}

int OptionsModel::GetAirMode() const
{
	return sim->airGrid->airMode;
}

void OptionsModel::SetAirMode(int mode)
{
	// The number beside the chosen text in the drop-down, 0 to 4, is stored as it is.
	sim->airGrid->airMode = mode;
	NotifySettingsChanged();
}

int OptionsModel::GetGravityMode() const
{
	return sim->gravityMode;
}

void OptionsModel::SetGravityMode(int mode)
{
	sim->gravityMode = mode;
	NotifySettingsChanged();
}

int OptionsModel::GetEdgeMode() const
{
	// Asks the game model for its simulation instead of using sim, since the setter goes through
	// the game model too.
	return gameModel->CurrentSimulation()->edgeMode;
}

void OptionsModel::SetEdgeMode(int mode)
{
	gameModel->ApplyEdgeMode(mode);
	NotifySettingsChanged();
}

int OptionsModel::GetScale() const
{
	return ui::Engine::Instance().GetScale();
}

void OptionsModel::SetScale(int scale)
{
	// The engine changes first and the preference then records the same value. GetScale reads the
	// engine, so the preference has no part in what the widget shows.
	ui::Engine::Instance().SetScale(scale);
	client.StorePref("Scale", Json::Value(scale));
	NotifySettingsChanged();
}

bool OptionsModel::GetResizable() const
{
	return ui::Engine::Instance().IsResizable();
}

void OptionsModel::SetResizable(bool resizable)
{
	ui::Engine::Instance().SetResizable(resizable);
	client.StorePref("Resizable", Json::Value(resizable));
	NotifySettingsChanged();
}

bool OptionsModel::GetFullscreen() const
{
	return ui::Engine::Instance().IsFullscreen();
}

void OptionsModel::SetFullscreen(bool fullscreen)
{
	ui::Engine::Instance().SetFullscreen(fullscreen);
	client.StorePref("Fullscreen", Json::Value(fullscreen));
	NotifySettingsChanged();
}

bool OptionsModel::GetAltFullscreen() const
{
	return ui::Engine::Instance().IsAltFullscreen();
}

void OptionsModel::SetAltFullscreen(bool altFullscreen)
{
	ui::Engine::Instance().SetAltFullscreen(altFullscreen);
	client.StorePref("AltFullscreen", Json::Value(altFullscreen));
	NotifySettingsChanged();
}

bool OptionsModel::GetFastQuit() const
{
	return ui::Engine::Instance().IsFastQuit();
}

void OptionsModel::SetFastQuit(bool fastQuit)
{
	ui::Engine::Instance().SetFastQuit(fastQuit);
	client.StorePref("FastQuit", Json::Value(fastQuit));
	NotifySettingsChanged();
}

bool OptionsModel::GetShowAvatars() const
{
	// No engine or simulation state stands behind this setting, so the getter reads the preference
	// itself.
	return client.ReadBoolPref("ShowAvatars", true);
}

void OptionsModel::SetShowAvatars(bool shown)
{
	client.StorePref("ShowAvatars", Json::Value(shown));
	NotifySettingsChanged();
}
