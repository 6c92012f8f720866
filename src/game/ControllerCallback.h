#pragma once
// What a screen's controller calls on its opener when the screen has finished. A
// controller given one owns it and deletes it in its own destructor; one given none
// reports to nobody.
class ControllerCallback
{
public:
	virtual void ControllerFinished() {}
	virtual ~ControllerCallback() = default;
};
