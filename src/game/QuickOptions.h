#pragma once
// The six switches of the game screen's right column, in the order they are shown.
#include "game/QuickOption.h"

class GameController;

// Sand effect: flips the simulation's flag and nothing else (no info tip).
class SandEffectOption : public QuickOption
{
public:
	explicit SandEffectOption(GameModel *model);
	void Trigger() override;
	bool IsOn() override;
};

// One of the model's own switches: the state is the model's reading, a press sets the
// opposite through the model.
class ModelSwitchOption : public QuickOption
{
public:
	// Plain functions rather than pointers to members: g++ 12's undefined-behaviour
	// checks misreport calls through member pointers, which would fail the sanitized run.
	using Reading = bool (*)(const GameModel &);
	using Setting = void (*)(GameModel &, bool);

	ModelSwitchOption(GameModel *model, String icon, String description, Reading read, Setting set);
	void Trigger() override;
	bool IsOn() override;

private:
	Reading read;
	Setting set;
};

class DrawGravOption : public ModelSwitchOption
{
public:
	explicit DrawGravOption(GameModel *model);
};

class DecorationsOption : public ModelSwitchOption
{
public:
	explicit DecorationsOption(GameModel *model);
};

class NGravityOption : public ModelSwitchOption
{
public:
	explicit NGravityOption(GameModel *model);
};

class AHeatOption : public ModelSwitchOption
{
public:
	explicit AHeatOption(GameModel *model);
};

// Opens the console; never shown as on.
class ConsoleShowOption : public QuickOption
{
public:
	ConsoleShowOption(GameModel *model, GameController *controller);
	void Trigger() override;
	bool IsOn() override;

private:
	GameController *controller;
};
