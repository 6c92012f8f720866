#include "game/QuickOptions.h"
#include <utility>
#include "game/GameController.h"
#include "game/GameModel.h"
#include "simulation/Simulation.h"

// In the tips, "\bg" turns the shortcut in brackets grey.

SandEffectOption::SandEffectOption(GameModel *model) : QuickOption(model, 0, "P", "Sand effect")
{
}

void SandEffectOption::Trigger()
{
	Simulation *sim = model->CurrentSimulation();
	sim->sandEffect = sim->sandEffect == 0 ? 1 : 0;
}

bool SandEffectOption::IsOn()
{
	return model->CurrentSimulation()->sandEffect != 0;
}

ModelSwitchOption::ModelSwitchOption(GameModel *model, String icon, String description, Reading read, Setting set) :
	QuickOption(model, 0, std::move(icon), std::move(description)), read(read), set(set)
{
}

void ModelSwitchOption::Trigger()
{
	(model->*set)(!(model->*read)());
}

bool ModelSwitchOption::IsOn()
{
	return (model->*read)();
}

DrawGravOption::DrawGravOption(GameModel *model) :
	ModelSwitchOption(model, "G", "Draw gravity field \bg(ctrl+g)", &GameModel::GravityGridShown,
		&GameModel::SetGravityGridShown)
{
}

DecorationsOption::DecorationsOption(GameModel *model) :
	ModelSwitchOption(model, "D", "Draw decorations \bg(ctrl+b)", &GameModel::DecorationsShown,
		&GameModel::ShowDecorations)
{
}

NGravityOption::NGravityOption(GameModel *model) :
	ModelSwitchOption(model, "N", "Newtonian Gravity \bg(n)", &GameModel::NewtonianGravityEnabled,
		&GameModel::SetNewtonianGravity)
{
}

AHeatOption::AHeatOption(GameModel *model) :
	ModelSwitchOption(model, "A", "Ambient heat \bg(u)", &GameModel::AmbientHeatEnabled, &GameModel::SetAmbientHeat)
{
}

ConsoleShowOption::ConsoleShowOption(GameModel *model, GameController *controller) :
	QuickOption(model, 0, "C", "Show Console \bg(~)"), controller(controller)
{
}

void ConsoleShowOption::Trigger()
{
	if (controller)
		controller->OpenConsole();
}

bool ConsoleShowOption::IsOn()
{
	return false;
}
