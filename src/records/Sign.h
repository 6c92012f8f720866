#pragma once
// A text sign at a point of the field. Saves and snapshots carry it as a plain record;
// the simulation adds the live text, the screen box and link parsing.
#include "core/String.h"

class Simulation;
class StringComposer;

class Sign
{
public:
	enum Justification
	{
		Left = 0,
		Middle = 1,
		Right = 2,
		None = 3,
	};

	int x = 0;
	int y = 0;
	int justification = Middle;
	String text;

	Sign() = default;
	Sign(String text, int x, int y, int justification) :
		x(x), y(y), justification(justification), text(std::move(text))
	{
	}

	// The shown text, appended to out: callers that draw every frame keep the composer,
	// so once it has grown nothing is allocated.
	void ComposeDisplayText(Simulation *sim, StringComposer &out) const;
	String DisplayText(Simulation *sim) const;
	void ScreenBox(const String &shown, int &x0, int &y0, int &w, int &h) const;
	int SplitLink(char32_t *kind) const;
};
