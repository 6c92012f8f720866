#pragma once
// Shared by the game model tests: a model made in a scratch folder with a client of its
// own (so "velmo.pref" is the test's), and a view that records every notification.
#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <json/json.h>
#include <gtest/gtest.h>
#include "client/Client.h"
#include "client/ScratchDirectory.h"
#include "core/String.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/QuickOption.h"
#include "game/Tool.h"
#include "simulation/Simulation.h"

// A C string as the program's text, read as UTF-8 (plain ASCII stays as it is).
inline String Text(const char *utf8)
{
	return ByteString(utf8).DecodeUtf8(false);
}

// How often the line stands in the model's log.
inline int LogCount(const GameModel &model, const String &line)
{
	const std::deque<String> lines = model.LogLines();
	return int(std::count(lines.begin(), lines.end(), line));
}

// Appends "<tag><notification>" to a list shared by several views, so the order across
// views shows as well.
class RecordingView : public GameView
{
public:
	RecordingView(std::vector<std::string> &record, std::string tag) : record(record), tag(std::move(tag)) {}

	std::vector<String> lines;

	void NotifySimulationChanged(GameModel *) override { Note("Simulation"); }
	void NotifyRendererChanged(GameModel *) override { Note("Renderer"); }
	void NotifyPauseStateChanged(GameModel *) override { Note("Pause"); }
	void NotifyCurrentSaveChanged(GameModel *) override { Note("Save"); }
	void NotifyBrushSelectionChanged(GameModel *) override { Note("Brush"); }
	void NotifyMenusRebuilt(GameModel *) override { Note("Menus"); }
	void NotifyToolBarChanged(GameModel *) override { Note("ToolBar"); }
	void NotifyToolSlotsChanged(GameModel *) override { Note("Slots"); }
	void NotifyLastToolUsed(GameModel *) override { Note("LastTool"); }
	void NotifySessionUserChanged(GameModel *) override { Note("User"); }
	void NotifyZoomChanged(GameModel *) override { Note("Zoom"); }
	void NotifyColourSelectorShown(GameModel *) override { Note("Selector"); }
	void NotifyDecorationColourChanged(GameModel *) override { Note("Colour"); }
	void NotifyColourPresetsChanged(GameModel *) override { Note("Presets"); }
	void NotifyColourActivePresetChanged(GameModel *) override { Note("ActivePreset"); }
	void NotifyQuickOptionsChanged(GameModel *) override { Note("QuickOptions"); }
	void NotifyPlaceSaveChanged(GameModel *) override { Note("PlaceSave"); }
	void NotifyNotificationsChanged(GameModel *) override { Note("Notifications"); }
	void NotifyLogLineAdded(GameModel *, String line) override
	{
		Note("Log");
		lines.push_back(line);
	}
	void NotifyInfoTipTextChanged(GameModel *) override { Note("InfoTip"); }

private:
	std::vector<std::string> &record;
	std::string tag;

	void Note(const char *what) { record.push_back(tag + what); }
};

// Records each call with what the option read at that moment, and its own end.
class RecordingListener : public QuickOptionListener
{
public:
	struct Call
	{
		QuickOption *option;
		bool on;
		String infoTip;
	};

	RecordingListener(std::vector<Call> &calls, GameModel &model, int *deleted = nullptr) :
		calls(calls), model(model), deleted(deleted)
	{
	}
	~RecordingListener() override
	{
		if (deleted)
			++*deleted;
	}
	void OptionChanged(QuickOption *option) override { calls.push_back({ option, option->IsOn(), model.InfoTip() }); }

private:
	std::vector<Call> &calls;
	GameModel &model;
	int *deleted;
};

// One recording listener on each quick option of the model; deleted, when given, counts
// the listeners that have ended.
inline void ListenToQuickOptions(GameModel &model, std::vector<RecordingListener::Call> &calls, int *deleted = nullptr)
{
	for (QuickOption *option : model.QuickOptions())
		option->AddListener(new RecordingListener(calls, model, deleted));
}

class GameModelTest : public ScratchDirectoryTest
{
protected:
	std::unique_ptr<Client> client;
	std::unique_ptr<GameModel> model;

	// A fresh client reading the preferences text (none when empty), then the model.
	GameModel &MakeModel(const std::string &preferences = "")
	{
		model.reset();
		if (!preferences.empty())
			std::ofstream("velmo.pref") << preferences;
		client = std::make_unique<Client>();
		model = std::make_unique<GameModel>(*client);
		return *model;
	}

	// The model's preferences as the client writes them once the model is gone.
	Json::Value WrittenPreferences()
	{
		model.reset();
		EXPECT_TRUE(client->SavePreferences());
		Json::Value written;
		std::ifstream("velmo.pref") >> written;
		return written;
	}

	void TearDown() override
	{
		model.reset();
		client.reset();
		ScratchDirectoryTest::TearDown();
	}

	static std::vector<ByteString> Identifiers(const std::vector<Tool *> &tools)
	{
		std::vector<ByteString> identifiers;
		for (const Tool *tool : tools)
			identifiers.push_back(tool ? tool->Identifier() : ByteString("(empty)"));
		return identifiers;
	}
};

// A model with one view attached and each quick option heard by one listener, the
// record emptied of what attaching sent.
class AttachedGameModelTest : public GameModelTest
{
protected:
	std::vector<std::string> record;
	std::unique_ptr<RecordingView> view;
	std::vector<RecordingListener::Call> calls;

	void SetUp() override
	{
		GameModelTest::SetUp();
		MakeAttachedModel();
	}

	void MakeAttachedModel()
	{
		MakeModel();
		model->BuildQuickOptions(nullptr);
		ListenToQuickOptions(*model, calls);
		view = std::make_unique<RecordingView>(record, "");
		model->AttachView(view.get());
		record.clear();
		calls.clear();
	}

	Simulation &Sim() { return *model->CurrentSimulation(); }
};
