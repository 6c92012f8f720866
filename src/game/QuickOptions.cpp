/*
 * Connects each switch to what it controls. Four of them pass a reading and a setting function to
 * ModelSwitchOption, whose Trigger sets the opposite of what it has just read. The sand effect and
 * the console override Trigger and IsOn themselves. None of the triggers here calls
 * NotifyListeners itself.
 */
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
	// Fetched on every call and not kept, so the option follows whichever simulation the model
	// currently has.
	Simulation *sim = model->CurrentSimulation();
	// Any nonzero value counts as on, as in IsOn, so a 2 would go to 0.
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
	set(*model, !read(*model));
}

bool ModelSwitchOption::IsOn()
{
	return read(*model);
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers
// Reading and Setting.
DrawGravOption::DrawGravOption(GameModel *model) :
	ModelSwitchOption(model, "G", "Draw gravity field \bg(ctrl+g)", [](const GameModel &m) { return m.GravityGridShown(); },
		[](GameModel &m, bool on) { m.SetGravityGridShown(on); })
{
}

DecorationsOption::DecorationsOption(GameModel *model) :
	ModelSwitchOption(model, "D", "Draw decorations \bg(ctrl+b)", [](const GameModel &m) { return m.DecorationsShown(); },
		[](GameModel &m, bool on) { m.ShowDecorations(on); })
{
}

NGravityOption::NGravityOption(GameModel *model) :
	ModelSwitchOption(model, "N", "Newtonian Gravity \bg(n)", [](const GameModel &m) { return m.NewtonianGravityEnabled(); },
		[](GameModel &m, bool on) { m.SetNewtonianGravity(on); })
{
}

AHeatOption::AHeatOption(GameModel *model) :
	ModelSwitchOption(model, "A", "Ambient heat \bg(u)", [](const GameModel &m) { return m.AmbientHeatEnabled(); },
		[](GameModel &m, bool on) { m.SetAmbientHeat(on); })
{
}

ConsoleShowOption::ConsoleShowOption(GameModel *model, GameController *controller) :
	QuickOption(model, 0, "C", "Show Console \bg(~)"), controller(controller)
{
}

void ConsoleShowOption::Trigger()
{
	// Without a controller a press does nothing.
	if (controller)
		controller->OpenConsole();
}

bool ConsoleShowOption::IsOn()
{
	return false;
}
