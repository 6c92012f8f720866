#pragma once
// A sign's link as the game screen acts on it: its kind letter and the text between
// the colon and the bar.
#include "records/Sign.h"

struct SignLink
{
	char32_t kind = 0; // 0 when the sign is no link
	String target;     // a save or thread number or a search; empty for a button
};

inline SignLink LinkOf(const Sign &sign)
{
	SignLink link;
	const int bar = sign.SplitLink(&link.kind);
	if (bar > 3)
		link.target = String(sign.text.substr(3, std::size_t(bar) - 3));
	return link;
}
