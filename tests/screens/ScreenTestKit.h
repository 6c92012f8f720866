#pragma once
// What the screens' tests share: the engine driven through the toolkit by a scripted
// front end (no SDL), a client of its own in a fresh working folder, and the fake online
// service behind the HTTP client's proxy, one per test program. Models are watched
// through recording stand-ins for their views, which write into a NoteLog.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/RequestBroker.h"
#include "client/ScratchDirectory.h"
#include "client/ServiceHosts.h"
#include "support/WaitFor.h"
#include "ui/Label.h"
#include "ui/ScriptedFrontend.h"

namespace screentest
{
using NoteLog = std::vector<std::string>;

using ::WaitFor;

// The hosts the fake answers as; the web site is never reached.
inline ServiceHosts TestHosts()
{
	ServiceHosts hosts = ServiceHosts::Defaults();
	hosts.api = "api.screens.test";
	hosts.staticContent = "static.screens.test";
	hosts.update = "update.screens.test";
	hosts.website = "www.screens.test";
	return hosts;
}

// Writes every session change the client announces, in the order it arrives.
class SessionListener : public ClientListener
{
public:
	SessionListener(std::string name, NoteLog &log) : name(std::move(name)), log(log) {}
	void NotifySessionChanged(Client *sender) override
	{
		log.push_back(name + " session " + std::to_string(sender->CurrentUser().userId));
	}

private:
	std::string name;
	NoteLog &log;
};

class ScreenTest : public uitest::FrontendTest
{
protected:
	static void SetUpTestSuite()
	{
		const ServiceHosts hosts = TestHosts();
		fake = FakeService::StartBehindProxy(hosts.api, hosts.staticContent, hosts.update);
	}

	static void TearDownTestSuite()
	{
		// Nothing of the broker's may still be talking to the fake.
		RequestBroker::Ref().StopWorker();
		FakeService::StopBehindProxy(fake);
	}

	void SetUp() override
	{
		char pattern[] = "/tmp/velmora_screens_XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		directory = pattern;
		ASSERT_EQ(chdir(directory.c_str()), 0);
		fake->Reset();
		client = std::make_unique<Client>();
		client->SetHosts(TestHosts());
		uitest::FrontendTest::SetUp();
	}

	void TearDown() override
	{
		uitest::FrontendTest::TearDown();
		client.reset();
		ASSERT_EQ(chdir("/"), 0);
		std::system(("rm -rf " + directory).c_str());
	}

	// Every request the fake has seen since the test began.
	Json::Value Requests() { return fake->Requests(); }
	// Those of one path, in order.
	std::vector<Json::Value> Of(const std::string &path)
	{
		return fake->RequestsOf(path);
	}

	// Steps and paints the engine as the main loop does, count times.
	void Frames(int count = 1)
	{
		for (int i = 0; i < count; ++i)
		{
			engine.StepFrame();
			engine.PaintFrame();
		}
	}

	// The windows put on the engine's stack above the game screen's stand-in, but for
	// the screen's own window when one is given.
	std::vector<ui::Window *> OpenDialogs(const ui::Window *besides = nullptr) const
	{
		std::vector<ui::Window *> windows(engine.Windows.begin(), engine.Windows.end());
		if (engine.CurrentWindow)
			windows.push_back(engine.CurrentWindow);
		std::erase(windows, base);
		std::erase(windows, besides);
		return windows;
	}

	// The title and message of each of those windows, bottom first.
	std::vector<std::string> DialogTexts(const ui::Window *besides = nullptr) const
	{
		std::vector<std::string> texts;
		for (ui::Window *window : OpenDialogs(besides))
		{
			std::string text;
			for (unsigned i = 0; i < 2 && i < window->ComponentCount(); i++)
				if (auto *label = dynamic_cast<ui::Label *>(window->ComponentAt(i)))
					text += (i ? " / " : "") + label->Text.EncodeUtf8();
			texts.push_back(text);
		}
		return texts;
	}

	void Type(const String &text) { engine.TextTyped(text); }
	void KeyWith(int key, bool repeat, bool shift = false)
	{
		engine.KeyPressed(key, 0, repeat, shift, false, false);
	}

	static inline FakeService *fake = nullptr;
	std::unique_ptr<Client> client;
	std::string directory;
};
}
