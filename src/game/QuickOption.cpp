/*
 * Gives a quick option its defaults: it reads as on, offers no choices and does nothing when
 * triggered until a subclass overrides that. Listeners are kept in order and called from
 * NotifyListeners, not from Trigger.
 */
#include "game/QuickOption.h"
#include <utility>

void QuickOptionListener::OptionChanged(QuickOption *)
{
}

QuickOption::QuickOption(GameModel *model, int type, String icon, String description) :
	model(model), type(type), icon(std::move(icon)), description(std::move(description))
{
}

void QuickOption::Trigger()
{
}

QuickOption::~QuickOption() = default;

bool QuickOption::IsOn()
{
	return true;
}

int QuickOption::SelectedChoice()
{
	return 0;
}

int QuickOption::ChoiceCount()
{
	return 0;
}

void QuickOption::AddListener(QuickOptionListener *listener)
{
	listeners.emplace_back(listener);
}

void QuickOption::NotifyListeners()
{
	for (const auto &listener : listeners)
		listener->OptionChanged(this);
}
