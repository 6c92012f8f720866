#pragma once
// What the save dialogs' tests share: a small scene saved whole, the texts of the window
// on top, keys sent as a user presses them, and the broker's deliveries polled.
#include <memory>
#include <string>
#include <vector>
#include "client/RequestBroker.h"
#include "save/GameSave.h"
#include "screens/ScreenTestKit.h"
#include "screens/save/UploadLog.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "ui/Button.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace savetest
{
// A stroke of sand across the field, saved whole with the pause state given.
inline std::unique_ptr<GameSave> SandScene(bool paused)
{
	auto simulation = std::make_unique<Simulation>();
	for (int x = 100; x < 200; ++x)
		simulation->CreateParticle(-1, x, 150, PT_SAND, -1);
	std::unique_ptr<GameSave> save = simulation->SaveWhole(true);
	save->paused = paused;
	return save;
}

// The authorship record of a save of that user, as the client keeps it once loaded.
inline Json::Value SaveRecordOf(const ByteString &name, int id)
{
	Json::Value record(Json::objectValue);
	record["type"] = "save";
	record["id"] = id;
	record["username"] = name;
	return record;
}

class SaveDialogTest : public screentest::ScreenTest
{
protected:
	static void TearDownTestSuite()
	{
		RequestBroker::Ref().StopWorker();
		ScreenTest::TearDownTestSuite();
	}

	// The labels' texts of the window on top, in component order, panels included.
	std::vector<std::string> TopTexts()
	{
		std::vector<std::string> texts;
		std::function<void(const std::vector<ui::Component *> &)> walk = [&](const std::vector<ui::Component *> &list) {
			for (ui::Component *component : list)
			{
				if (auto *label = dynamic_cast<ui::Label *>(component))
					texts.push_back(label->Text.EncodeUtf8());
				else if (auto *panel = dynamic_cast<ui::Panel *>(component))
					walk(panel->Children);
			}
		};
		walk(engine.CurrentWindow->Components);
		return texts;
	}

	// The message on top as "title / text".
	std::string TopMessage()
	{
		const std::vector<std::string> texts = TopTexts();
		return texts.size() < 2 ? std::string("no message") : texts[0] + " / " + texts[1];
	}

	// A window takes input from the frame after it was pushed; a closed one is deleted
	// by the end of the next frame.
	void Press(int key)
	{
		engine.StepFrame();
		engine.KeyPressed(key, 0, false, false, false, false);
		engine.StepFrame();
	}
	void Enter() { Press(ui::keys::KeyReturn); }
	void Escape() { Press(ui::keys::KeyEscape); }
	void TypeText(const std::string &text)
	{
		engine.StepFrame();
		engine.TextTyped(ByteString(text).DecodeUtf8(true));
	}

	bool Holds(const ui::Window *window) { return engine.HoldsWindow(window); }

	bool DeliveredUntil(const std::function<bool()> &done)
	{
		return screentest::WaitFor([&] {
			RequestBroker::Ref().DeliverFinished();
			return done();
		});
	}
};
}
