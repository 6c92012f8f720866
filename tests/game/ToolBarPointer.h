#pragma once
// Where the pointer picks a tool from the game screen's tool bar, as a user would.
#include <algorithm>
#include <vector>
#include "core/String.h"
#include "game/GameView.h"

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
