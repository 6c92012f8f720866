#pragma once
// The options screen: makes its window and model and passes each change on. The game
// keeps it after it has closed and deletes it when the screen opens again or with itself.
#include <memory>

class Client;
class ControllerCallback;
class GameModel;
class OptionsModel;
class OptionsView;

class OptionsController
{
public:
	// The callback (owned, may be null) is called once each time the screen closes.
	OptionsController(GameModel *gameModel, Client &client, ControllerCallback *callback);
	virtual ~OptionsController();
	OptionsController(const OptionsController &) = delete;
	OptionsController &operator=(const OptionsController &) = delete;

	OptionsView *GetWindow() const { return view; }
	OptionsView *GetView() const { return view; }
	OptionsModel *GetModel() const { return model; }

	void SetHeatSimulation(bool enabled);
	void SetAmbientHeatSimulation(bool enabled);
	void SetNewtonianGravity(bool enabled);
	void SetWaterEqualisation(bool enabled);
	void SetAirMode(int mode);
	void SetGravityMode(int mode);
	void SetEdgeMode(int mode);
	void SetScale(int scale);
	void SetResizable(bool resizable);
	void SetFullscreen(bool fullscreen);
	void SetAltFullscreen(bool altFullscreen);
	void SetFastQuit(bool fastQuit);
	void SetShowAvatars(bool shown);
	void Exit();

	bool HasExited = false;

private:
	GameModel *gameModel;
	OptionsView *view;
	OptionsModel *model;
	std::unique_ptr<ControllerCallback> callback;
};
