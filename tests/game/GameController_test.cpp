// The game controller's life: what it builds and ties together, what it deletes at the
// end, the client's announcements as notifications, and the world's advance each tick.
#include <fstream>
#include <json/json.h>
#include "game/GameControllerTestSupport.h"
#include "game/GameModelTestSupport.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "graphics/Renderer.h"
#include "simulation/Snapshot.h"
#include "ui/Component.h"
#include "ui/ConfirmPrompt.h"

namespace
{
// Follows a game controller from construction to destruction and through single frames. Tests
// change the world, the view or the client, call the controller directly, and then read the model,
// the renderer or the engine's window stack. Most never push the view, so mouse moves are handed
// to it by call and an empty stack means that no prompt is open. Deletions are seen through small
// objects that add to a counter in the test, which therefore has to outlive them.
class CountedNotification : public Notification
{
public:
	CountedNotification(int &deleted) : Notification("counted"), deleted(deleted) {}
	~CountedNotification() override { ++deleted; }

private:
	int &deleted;
};

// Counts the deletion of the window it belongs to.
class DeletionMarker : public ui::Component
{
public:
	explicit DeletionMarker(int &deleted) : deleted(deleted) {}
	~DeletionMarker() override { ++deleted; }

private:
	int &deleted;
};

using GameControllerLife = GameControllerTest;

TEST_F(GameControllerLife, ConstructionTiesViewModelScriptAndClient)
{
	MakeController(R"({"Renderer": {"DebugMode": true}})");
	// The view knew the renderer when the preference reached it.
	EXPECT_TRUE(View().DebugHUDShown());
	EXPECT_TRUE(Model().CurrentRenderer()->debugHud);

	// A script interface learns the four selected tools at once.
	ASSERT_EQ(script->selections.size(), 4u);
	// The selections are kept in the interface itself, so they survive MakeController clearing the
	// list of calls at its end. They must arrive in slot order, 0 to 3.
	for (int slot = 0; slot < 4; ++slot)
	{
		EXPECT_EQ(script->selections[std::size_t(slot)].first, slot);
		EXPECT_EQ(script->selections[std::size_t(slot)].second, Model().ToolInSlot(slot));
	}
	EXPECT_EQ(Model().ToolInSlot(0)->Identifier(), "DEFAULT_PT_DUST");

	// The client reaches the controller.
	client->BroadcastNotification({ "News", "https://example.invalid/news" });
	ASSERT_EQ(Model().Notifications().size(), 1u);
	EXPECT_EQ(Model().Notifications()[0]->message, String("News"));
	UserSession user;
	user.userId = 7;
	user.username = "someone";
	client->SetCurrentUser(user);
	EXPECT_EQ(Model().CurrentUser().username, "someone");
}

TEST_F(GameControllerLife, DestructionDeletesWhatTheModelLeavesAndWritesThePreferences)
{
	int listenersDeleted = 0;
	std::vector<RecordingListener::Call> heard;
	ListenToQuickOptions(Model(), heard, &listenersDeleted);
	int notificationsDeleted = 0;
	Model().AddNotification(new CountedNotification(notificationsDeleted));
	Model().AddNotification(new CountedNotification(notificationsDeleted));
	// The model's snapshots go with it (a leak check sees them).
	GameModel::SnapshotHistory history;
	history.push_back(Sim().MakeSnapshot());
	history.push_back(Sim().MakeSnapshot());
	// The history and the redo snapshot are handed over separately, so destruction has both to
	// release.
	Model().SetHistory(std::move(history));
	Model().SetRedoSnapshot(Sim().MakeSnapshot());
	View().SetDebugHUD(true);

	// Done inside the test because the listeners and notifications refer to its local counters.
	// The client stays alive: it holds the preference the view changed and writes it below.
	controller.reset();
	EXPECT_EQ(listenersDeleted, 6);
	EXPECT_EQ(notificationsDeleted, 2);
	ASSERT_TRUE(client->SavePreferences());
	Json::Value written;
	std::ifstream("velmo.pref") >> written;
	EXPECT_TRUE(written["Renderer"]["DebugMode"].asBool());
}

TEST_F(GameControllerLife, TheViewIsDeletedOnceAndNeverWhileTheEngineHoldsIt)
{
	struct Case
	{
		const char *what;
		bool pushed;
		bool coveredByAnother;
		// False only for the covered view: the controller must leave it alone, since the engine
		// would be left with a pointer to a deleted window.
		bool deletedByController;
	};
	const Case cases[] = {
		{ "taken off the stack by main first", false, false, true },
		{ "still the top window", true, false, true },
		{ "under another window", true, true, false },
	};
	for (const Case &c : cases)
	{
		MakeController();
		int deleted = 0;
		GameView *view = controller->View();
		// The view's deletion cannot be counted directly, but a window deletes its components, so
		// the marker goes with it.
		view->AddComponent(new DeletionMarker(deleted));
		ui::Window *other = nullptr;
		if (c.pushed)
			engine.PushWindow(view);
		if (c.coveredByAnother)
		{
			other = new ui::Window(ui::XY(10, 10), ui::XY(50, 50));
			engine.PushWindow(other);
		}
		controller.reset();
		EXPECT_EQ(deleted, c.deletedByController ? 1 : 0) << c.what;
		EXPECT_EQ(engine.HoldsWindow(view), !c.deletedByController) << c.what;
		// Only the covered case gets here. Both windows must be off the stack before they are
		// deleted, and the count reaching 1 only now shows that the controller had not touched the
		// view.
		if (other)
		{
			// The engine's windows are the engine's to delete.
			while (!engine.PopWindow())
			{
			}
			delete other;
			delete view;
			EXPECT_EQ(deleted, 1) << c.what;
		}
	}
}

TEST_F(GameControllerLife, UpdateAnnouncementsBecomeNotificationsByChannel)
{
	// Channels outside 0 to 2 give an empty text instead of falling back to the stable one.
	const std::pair<int, const char *> channels[] = {
		{ 0, "A new version is available - click here to update" },
		{ 1, "A new beta is available - click here to update" },
		{ 2, "A new mod update is available - click here to update" },
		{ 3, "" },
		{ -1, "" },
	};
	for (const auto &[channel, text] : channels)
		EXPECT_EQ(GameController::UpdateNotificationText(channel), Text(text))
			<< channel;

	// The client announces a stable update by default.
	client->BroadcastUpdateAvailable();
	ASSERT_EQ(Model().Notifications().size(), 1u);
	Notification *update = Model().Notifications()[0];
	EXPECT_EQ(update->message, GameController::UpdateNotificationText(0));
	// Each click asks again; the entry stays until it is closed.
	for (int click = 0; click < 2; ++click)
	{
		update->Activate();
		ui::Window *prompt = engine.CurrentWindow;
		EXPECT_NE(dynamic_cast<ConfirmPrompt *>(prompt), nullptr) << click;
		// Popping hands the prompt back without deleting it. With the old one gone, the second
		// click has to open a prompt of its own to pass.
		engine.PopWindow();
		delete prompt;
	}
	EXPECT_EQ(Model().Notifications().size(), 1u);
	controller->RemoveNotification(update);
	EXPECT_TRUE(Model().Notifications().empty());
}

TEST_F(GameControllerLife, TheUpdaterPromptNamesBothVersions)
{
	// The current version is the same in each case; only the part after "New version" depends on
	// the offered update.
	const String head = "Are you sure you want to run the updater? Please save any changes before updating.\n\n"
						"Current version:\n Mod version 2\nNew version:\n ";
	struct Case
	{
		AvailableUpdate update;
		String tail;
	};
	auto update = [](int channel, int major, int minor, int build, int snapshot, String changelog) {
		AvailableUpdate u;
		u.channel = channel;
		u.major = major;
		u.minor = minor;
		u.build = build;
		u.snapshot = snapshot;
		u.changelog = changelog;
		return u;
	};
	// Channels 0 and 1 are named by major, minor and build, channel 2 by its snapshot alone.
	// Channel 7 is unknown: its numbers are dropped but the changelog still follows. An empty
	// changelog leaves out the heading as well.
	const Case cases[] = {
		{ update(0, 95, 1, 350, 0, ""), "95 1 Stable, Build 350" },
		{ update(1, 94, 0, 341, 0, ""), "94 0 Beta, Build 341" },
		{ update(2, 0, 0, 0, 1700000000, "Fixes"), "Mod version 1700000000\n\nChangelog:\nFixes" },
		{ update(7, 1, 2, 3, 4, "Notes"), "\n\nChangelog:\nNotes" },
	};
	for (const Case &c : cases)
		EXPECT_EQ(GameController::UpdatePromptText(c.update), head + c.tail)
			<< c.update.channel;
}

TEST_F(GameControllerLife, LinkNotificationsOpenOnlyWebLinks)
{
	// Has to exist before the first notification is activated, since it records what gets opened.
	StandInOpener opener(directory);
	// Only the first two may open. The scheme is matched without regard to case and must stand at
	// the very start: the third link contains a web address but begins with an option, so it is
	// refused.
	const char *links[] = {
		"https://example.invalid/news?id=1&x=2",
		"HTTP://example.invalid/upper",
		"-x https://example.invalid",
		"file:///etc/passwd",
		"javascript:alert(1)",
		"/usr/bin/id",
		"",
	};
	for (const char *link : links)
		client->BroadcastNotification({ "News", link });
	// A refused link still gets its entry; the refusal comes when it is activated.
	ASSERT_EQ(Model().Notifications().size(), std::size(links));
	for (Notification *notification : Model().Notifications())
		notification->Activate();
	// Opening does not use an entry up, so the first link appears a second time at the end of the
	// expected text.
	Model().Notifications()[0]->Activate();
	EXPECT_EQ(opener.Opened(), "[https://example.invalid/news?id=1&x=2]\n[HTTP://example.invalid/upper]\n"
					"[https://example.invalid/news?id=1&x=2]\n");
}

TEST_F(GameControllerLife, TheFirstFrameRunsTheStartUpScriptAndEveryFrameReachesTheScripts)
{
	EXPECT_EQ(script->attachedWindow, static_cast<ui::Window *>(controller->View()));
	controller->EndOfFrame();
	controller->EndOfFrame();
	// The start-up script runs before the first frame is reported, and not again in the second.
	EXPECT_EQ(calls, (std::vector<std::string>{ "Autorun", "Frame", "Frame" }));
	// Not a first run: no installation offer.
	EXPECT_EQ(engine.CurrentWindow, nullptr);
}

TEST_F(GameControllerLife, TheFirstFrameOfAFirstRunOffersTheInstallationOnce)
{
	// Empty text removes the preferences file, which is what makes this a first run.
	MakeController("");
	controller->EndOfFrame();
	auto *offer = dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow);
	ASSERT_NE(offer, nullptr);
	controller->EndOfFrame();
	// The same prompt on top means the second frame opened no other; the empty stack after one pop
	// confirms it.
	EXPECT_EQ(engine.CurrentWindow, offer);
	engine.PopWindow();
	delete offer;
	EXPECT_EQ(engine.CurrentWindow, nullptr);
}

using GameControllerFrame = GameControllerTest;

TEST_F(GameControllerFrame, TheRendererCursorIsClampedAndMappedAndTheSampleSaysWhereItIs)
{
	Sim().CreateParticle(-1, 100, 50, PT_METL, -1);
	struct Case
	{
		ui::XY mouse;
		ui::XY cursor;
		bool inside;
		int type;
	};
	// The cursor is held to 0..611 across and 0..383 down: 700 becomes 611 and row 384 becomes
	// 383. Both of those points count as outside, and the sample then names no particle even
	// though the cursor was moved onto the field.
	const Case cases[] = {
		{ { 100, 50 }, { 100, 50 }, true, PT_METL },
		{ { 700, -5 }, { 611, 0 }, false, 0 },
		{ { 611, 383 }, { 611, 383 }, true, 0 },
		{ { 611, 384 }, { 611, 383 }, false, 0 },
		{ { -3, -3 }, { 0, 0 }, true, 0 },
	};
	for (const Case &c : cases)
	{
		View().OnMouseMove(c.mouse.x, c.mouse.y, 0, 0);
		// The move alone is not enough: the cursor and the sample are brought up to date by the
		// frame.
		controller->AdvanceFrame();
		EXPECT_EQ(ui::XY(Model().CurrentRenderer()->cursorX, Model().CurrentRenderer()->cursorY), c.cursor)
			<< c.mouse.x << "," << c.mouse.y;
		EXPECT_EQ(View().Sample().inside, c.inside) << c.mouse.x << "," << c.mouse.y;
		EXPECT_EQ(View().Sample().particle.type, c.type) << c.mouse.x << "," << c.mouse.y;
	}

	// Through the zoom window: the magnified picture's pixel names the field pixel under it.
	Model().SetZoomSize(32);
	Model().SetZoomFactor(8);
	Model().SetZoomPosition(ui::XY(90, 40));
	Model().SetZoomWindowPosition(ui::XY(0, 0));
	Model().SetZoomEnabled(true);
	// The mouse is at 83, 83. At factor 8 that is cell 83 / 8 = 10 each way, and the zoomed area
	// starts at 90, 40, so the field pixel is 100, 50, where the metal was placed.
	View().OnMouseMove(10 * 8 + 3, 10 * 8 + 3, 0, 0);
	controller->AdvanceFrame();
	EXPECT_EQ(ui::XY(Model().CurrentRenderer()->cursorX, Model().CurrentRenderer()->cursorY), ui::XY(100, 50));
	EXPECT_EQ(View().Sample().particle.type, PT_METL);
}

TEST_F(GameControllerFrame, PausedFramesRunOnlyWhenAStepWasAsked)
{
	Sim().CreateParticle(-1, 200, 100, PT_DUST, -1);
	// The dust is the only particle made in a fresh simulation, so it is read from slot 0
	// throughout.
	const float startY = Sim().parts[0].y;
	controller->SetPaused(true);
	controller->AdvanceFrame();
	EXPECT_EQ(Sim().parts[0].y, startY) << "paused: nothing moves";

	// A step leaves the pause on and asks for one frame. AdvanceFrame uses that up, taking
	// framesToRender from 1 to 0, so the next call moves nothing.
	controller->FrameStep();
	EXPECT_TRUE(Model().IsPaused());
	EXPECT_EQ(Sim().framesToRender, 1);
	controller->AdvanceFrame();
	const float steppedY = Sim().parts[0].y;
	EXPECT_GT(steppedY, startY) << "one frame ran";
	EXPECT_EQ(Sim().framesToRender, 0);
	controller->AdvanceFrame();
	EXPECT_EQ(Sim().parts[0].y, steppedY) << "and only one";

	controller->TogglePaused();
	EXPECT_FALSE(Model().IsPaused());
	controller->AdvanceFrame();
	EXPECT_GT(Sim().parts[0].y, steppedY);
}

TEST_F(GameControllerFrame, AFigureNotOnTheFieldTakesTheRightButtonsElementOrDust)
{
	struct Case
	{
		const char *rightTool;
		int element;
	};
	// Walls and tools name no element a figure could use, so the fan and heat give dust.
	const Case cases[] = {
		{ "DEFAULT_PT_WATR", PT_WATR },
		{ "DEFAULT_PT_GAS", PT_GAS },
		{ "DEFAULT_WL_FAN", PT_DUST },
		{ "DEFAULT_TOOL_HEAT", PT_DUST },
		{ "DEFAULT_PT_LIGH", PT_LIGH },
		{ "DEFAULT_PT_DMND", PT_DUST }, // a figure cannot carry a solid: it keeps what it had
	};
	for (const Case &c : cases)
	{
		// Both figures are reset for each case; otherwise the diamond case, which keeps the
		// previous element, would still show the lightning of the case before.
		Sim().stickman1.element = PT_DUST;
		Sim().stickman2.element = PT_DUST;
		controller->AssignToolByIdentifier(1, c.rightTool);
		controller->AdvanceFrame();
		EXPECT_EQ(Sim().stickman1.element, c.element) << c.rightTool;
		EXPECT_EQ(Sim().stickman2.element, c.element) << c.rightTool;
	}
	// A figure on the field keeps its own element.
	controller->AssignToolByIdentifier(1, "DEFAULT_PT_WATR");
	// The flag alone is set, with no particle made for the figure. The second figure stays absent,
	// so in the same frame it takes the water while the first keeps its oil.
	Sim().stickman1.present = 1;
	Sim().stickman1.element = PT_OIL;
	controller->AdvanceFrame();
	EXPECT_EQ(Sim().stickman1.element, PT_OIL);
	EXPECT_EQ(Sim().stickman2.element, PT_WATR);
	Sim().stickman1.present = 0;
}
}
