#pragma once
// What the save browser's tests share: saves in the fake's world, the requests it saw,
// and a browser controller with the real model and window whose typing clock the test
// sets.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include "game/ControllerCallback.h"
#include "save/GameSave.h"
#include "screens/ScreenTestKit.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchView.h"

namespace searchtest
{
inline Json::Value SaveInfo(int id, const std::string &name, const std::string &owner = "bob", bool published = true,
	const std::vector<std::string> &tags = {})
{
	Json::Value info;
	info["ID"] = id;
	info["Name"] = name;
	info["Username"] = owner;
	info["ScoreUp"] = 3;
	info["ScoreDown"] = 1;
	info["Published"] = published;
	info["Tags"] = Json::Value(Json::arrayValue);
	for (const std::string &tag : tags)
		info["Tags"].append(tag);
	return info;
}

inline std::vector<char> SaveBytes()
{
	GameSave save(4, 4);
	return save.EncodeToVector();
}

// Counts the browser's closings.
class CountingCallback : public ControllerCallback
{
public:
	explicit CountingCallback(int &count) : count(count) {}
	void ControllerFinished() override { ++count; }

private:
	int &count;
};

class SearchTest : public screentest::ScreenTest
{
protected:
	std::int64_t now = 0;
	int closings = 0;
	std::unique_ptr<SearchController> controller;

	void TearDown() override
	{
		if (controller)
		{
			// The browser's windows go with it, not with the engine.
			for (ui::Window *window : { static_cast<ui::Window *>(controller->GetView()),
					 controller->ActivePreview() ? static_cast<ui::Window *>(controller->ActivePreview()->GetWindow())
												 : nullptr })
				if (window && engine.HoldsWindow(window))
					engine.RemoveWindow(window, false);
			controller.reset();
		}
		ScreenTest::TearDown();
	}

	// Saves named "Save <id>" with ids first, first + 1, ...
	void AddSaves(int first, int count, const std::string &owner = "bob")
	{
		for (int id = first; id < first + count; ++id)
			fake->AddSave(SaveInfo(id, "Save " + std::to_string(id), owner));
	}

	void SignIn(int id, const std::string &name, const std::string &elevation)
	{
		fake->AddAccount(name, "pw", id, "sess-" + name, "key-" + name, elevation, true);
		UserSession user;
		user.userId = id;
		user.username = name;
		user.sessionId = "sess-" + name;
		user.sessionKey = "key-" + name;
		user.elevation = ElevationFromWord(elevation);
		client->SetCurrentUser(user);
	}

	SearchController *Make()
	{
		controller = std::make_unique<SearchController>(*client, new CountingCallback(closings));
		controller->Clock = [this] { return now; };
		return controller.get();
	}

	// The browser shown on a page with save 7, whose data the fake has. The download
	// queue keeps to the first fake of a program, so every test of a program shares one
	// fixture class.
	void OpenOnSeven()
	{
		fake->AddSave(SaveInfo(7, "Seven"), SaveBytes());
		Make();
		Show(View());
		Settle();
	}

	SearchModel *Model() { return controller->GetModel(); }
	SearchView *View() { return controller->GetView(); }

	// Ticks the controller until the running query has been taken in.
	void Settle()
	{
		ASSERT_TRUE(WaitFor([this] {
			controller->Update();
			return Model()->GetSavesLoaded();
		}));
	}

	std::vector<Json::Value> Browses() { return Of("/Browse.json"); }
};
}
