#pragma once
// What the colour picker hands its chosen colour to; the picker owns it.
#include "ui/Colour.h"

class ColourPickedCallback
{
public:
	virtual ~ColourPickedCallback() = default;
	virtual void ColourChosen(ui::Colour) {}
};
