#pragma once
// Where the pointer picks a tool from the game screen's tool bar, as a user would, and
// the steps of a program run that draw a stroke of SAND with it.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>
#include "client/Client.h"
#include "core/String.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Tool.h"
#include "graphics/Canvas.h"
#include "ui/Engine.h"

// The identifiers of the tool bar the game screen starts with; menu (when given) gets
// the index of its menu.
inline std::vector<ByteString> StartingToolBar(int *menu = nullptr)
{
	std::vector<ByteString> bar;
	Canvas canvas;
	ui::Engine::Instance().Surface = &canvas;
	{
		Client client;
		GameModel model(client);
		for (Tool *tool : model.ToolBar())
			bar.push_back(tool->Identifier());
		if (menu)
			*menu = model.CurrentMenuIndex();
	}
	ui::Engine::Instance().Surface = nullptr;
	return bar;
}

// An x on the bar's row at which the tool of that identifier is under the pointer, with
// the bar scrolled as the pointer there scrolls it; -1 when it is not on the bar.
inline int PointerOverTool(const std::vector<ByteString> &bar, const ByteString &identifier)
{
	const auto at = std::find(bar.begin(), bar.end(), identifier);
	if (at == bar.end())
		return -1;
	const int index = int(at - bar.begin());
	const int total = 31 * int(bar.size());
	for (int x = 0; x < 612; ++x)
	{
		const int left = GameView::ToolBarStart(total, x) - 31 * index;
		if (left + 4 < x && x < left + 26)
			return x;
	}
	return -1;
}

// Steps of a program run ("$wid" its window): a first click, then SAND picked from the
// tool bar at that x and drawn along y 60 from x 200 to 400; with pause, the world is
// paused first, so that the stroke stays where it is drawn.
inline std::string SandStroke(int toolX, bool pause = false)
{
	std::ostringstream script;
	// The first press only cuts the introduction short.
	script << "xdotool mousemove --window \"$wid\" 300 200 click 1\nsleep 0.3\n";
	script << "xdotool mousemove --window \"$wid\" " << toolX << " 393\nsleep 0.3\n";
	script << "xdotool mousemove --window \"$wid\" " << toolX << " 394\nsleep 0.3\nxdotool click 1\nsleep 0.3\n";
	if (pause)
		script << "xdotool key space\n";
	// One xdotool run for the whole stroke, so it is drawn quickly; the grains start to
	// fall at once.
	script << "xdotool mousemove --window \"$wid\" 200 60 mousedown 1";
	for (int x = 210; x <= 400; x += 10)
		script << " mousemove --window \"$wid\" " << x << " 60 sleep 0.01";
	script << " mouseup 1\nsleep 0.3\n";
	return script.str();
}
