#pragma once
// The game screen's answer to the colour picker: the decoration colour and the active
// colour preset take the chosen colour.
#include "game/GameController.h"
#include "screens/colourpicker/ColourPickedCallback.h"

class ColourPickerCallback : public ColourPickedCallback
{
public:
	explicit ColourPickerCallback(GameController *controller) : controller(controller) {}
	void ColourChosen(ui::Colour colour) override { controller->ColourChosen(colour); }

private:
	GameController *controller;
};
