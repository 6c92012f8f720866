#pragma once
// The texts a window shows in its labels, also those inside its panels, each followed
// by "|", so a test can look for a dialog's title and message.
#include <string>
#include <vector>
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Window.h"

namespace screentest
{
inline void CollectTexts(const std::vector<ui::Component *> &components, std::string &texts)
{
	for (ui::Component *component : components)
		if (auto *label = dynamic_cast<ui::Label *>(component))
			texts += label->Text.EncodeUtf8() + "|";
		else if (auto *panel = dynamic_cast<ui::Panel *>(component))
			CollectTexts(panel->Children, texts);
}

inline std::string WindowTexts(ui::Window *window)
{
	std::string texts;
	CollectTexts(window->Components, texts);
	return texts;
}
}
