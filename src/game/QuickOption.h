#pragma once
// One of the small switches in the game screen's right column. An option holds no state
// of its own: it reads its state afresh from the model's objects and knows how to flip
// it; its listeners (the view's buttons) are told whenever the state may have changed.
#include <memory>
#include <vector>
#include "core/String.h"

class GameModel;
class QuickOption;

class QuickOptionListener
{
public:
	virtual ~QuickOptionListener() = default;
	virtual void OptionChanged(QuickOption *option);
};

class QuickOption
{
public:
	// type 0 is an on/off toggle; any other value a multiple-choice option.
	QuickOption(GameModel *model, int type, String icon, String description);
	QuickOption(const QuickOption &) = delete;
	QuickOption &operator=(const QuickOption &) = delete;

	virtual void Trigger();
	// Deletes the listeners.
	virtual ~QuickOption();
	virtual bool IsOn();
	virtual int SelectedChoice();
	virtual int ChoiceCount();

	// The option owns the listener from now on.
	void AddListener(QuickOptionListener *listener);
	// Each listener, in the order of adding.
	void NotifyListeners();

	int Type() const
	{
		return type;
	}
	String Icon() const
	{
		return icon;
	}
	String Description() const
	{
		return description;
	}

protected:
	std::vector<std::unique_ptr<QuickOptionListener>> listeners;
	GameModel *model;
	int type;
	String icon;
	String description;
};
