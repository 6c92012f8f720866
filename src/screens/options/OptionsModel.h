#pragma once
// The options as they are: read from and written straight into the game's simulation,
// the engine's window settings and the client's preferences. Nothing is kept here, so
// nothing is applied later or undone.
#include <vector>

class Client;
class GameModel;
class OptionsView;
class Simulation;

class OptionsModel
{
public:
	OptionsModel(GameModel *gameModel, Client &client);
	virtual ~OptionsModel() = default;
	OptionsModel(const OptionsModel &) = delete;
	OptionsModel &operator=(const OptionsModel &) = delete;

	// The observer is filled at once and after every change, in the order added.
	void AddObserver(OptionsView *observer);

	bool GetHeatSimulation() const;
	void SetHeatSimulation(bool enabled);
	bool GetAmbientHeatSimulation() const;
	void SetAmbientHeatSimulation(bool enabled);
	// Switching on starts the gravity worker, switching off stops and joins it.
	bool GetNewtonianGravity() const;
	void SetNewtonianGravity(bool enabled);
	bool GetWaterEqualisation() const;
	void SetWaterEqualisation(bool enabled);
	int GetAirMode() const;
	void SetAirMode(int mode);
	int GetGravityMode() const;
	void SetGravityMode(int mode);
	// Through the game model, which walls or clears the border.
	int GetEdgeMode() const;
	void SetEdgeMode(int mode);
	// The window settings reach the engine and their preference at once.
	int GetScale() const;
	void SetScale(int scale);
	bool GetResizable() const;
	void SetResizable(bool resizable);
	bool GetFullscreen() const;
	void SetFullscreen(bool fullscreen);
	bool GetAltFullscreen() const;
	void SetAltFullscreen(bool altFullscreen);
	bool GetFastQuit() const;
	void SetFastQuit(bool fastQuit);
	// A preference only, shown as on when it is missing.
	bool GetShowAvatars() const;
	void SetShowAvatars(bool shown);

private:
	GameModel *gameModel;
	Simulation *sim;
	Client &client;
	std::vector<OptionsView *> observers;

	void NotifySettingsChanged();
};
