#pragma once
// A screen's controller behind the game's handle: its view is the window, its
// HasExited flag the end.
#include <memory>
#include "game/ScreenMakers.h"

template<class Controller>
class KeptScreen : public ScreenHandle
{
public:
	explicit KeptScreen(std::unique_ptr<Controller> controller) : controller(std::move(controller)) {}

	ui::Window *ScreenWindow() override { return controller->GetView(); }
	bool HasExited() const override { return controller->HasExited; }
	Controller *Get() const { return controller.get(); }

private:
	std::unique_ptr<Controller> controller;
};
