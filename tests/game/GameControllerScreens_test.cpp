// The screens the game controller keeps through its seam: pushed when opened, deleted in
// the frame after they end, never while their window is still on the stack.
#include <vector>
#include "game/GameControllerTestSupport.h"
#include "game/ScreenMakers.h"
#include "ui/Window.h"

namespace
{
struct ScreenCounts
{
	int made = 0;
	int deleted = 0;
};

class StandInScreen : public ScreenHandle
{
public:
	explicit StandInScreen(ScreenCounts &counts) : counts(counts), window(ui::XY(-1, -1), ui::XY(50, 50))
	{
		++counts.made;
	}
	~StandInScreen() override
	{
		// The window is a member, so it has to leave the engine's stack before it is destroyed
		// with the screen.
		window.DismissIfTop();
		++counts.deleted;
	}
	ui::Window *ScreenWindow() override { return &window; }
	bool HasExited() const override { return exited; }

	// The screen's own ending: its window leaves the stack.
	void End()
	{
		window.DismissIfTop();
		exited = true;
	}

private:
	ScreenCounts &counts;
	ui::Window window;
	bool exited = false;
};

class GameControllerScreensTest : public GameControllerTest
{
protected:
	ScreenCounts counts;
	// Not owned: the controller holds the screen. It points at the newest one made, and dangles
	// once that one is deleted.
	StandInScreen *last = nullptr;
	std::vector<ByteString> profilesOpened;

	void SetUp() override
	{
		GameControllerTest::SetUp();
		ScreenMakers makers;
		makers.makeLogin = [this](Client &made) -> std::unique_ptr<ScreenHandle> {
			// The fixture's client is read when the maker runs, so the check also holds after
			// MakeController has replaced the client.
			EXPECT_EQ(&made, client.get());
			auto screen = std::make_unique<StandInScreen>(counts);
			last = screen.get();
			return screen;
		};
		makers.openProfile = [this](Client &made, const ByteString &username) {
			EXPECT_EQ(&made, client.get());
			profilesOpened.push_back(username);
		};
		// The base SetUp has already built a controller without makers. This replaces both it and
		// the client, so the view must be fetched afterwards.
		MakeController("{}", std::move(makers));
		engine.PushWindow(&View());
		engine.StepFrame();
	}
};

TEST_F(GameControllerScreensTest, AnEndedSignInScreenGoesInTheNextFrame)
{
	controller->OpenLogin();
	ASSERT_EQ(counts.made, 1);
	EXPECT_EQ(engine.CurrentWindow, last->ScreenWindow());
	// The program deletes the windows left at exit unless the controller will.
	EXPECT_TRUE(controller->OwnsWindow(last->ScreenWindow()));
	EXPECT_FALSE(Logged("No sign-in screen is installed"));
	controller->AdvanceFrame();
	EXPECT_EQ(counts.deleted, 0) << "still open";
	last->End();
	EXPECT_EQ(counts.deleted, 0);
	controller->AdvanceFrame();
	EXPECT_EQ(counts.deleted, 1);
	// One more frame shows that the screen was let go of, not deleted twice.
	controller->AdvanceFrame();
	EXPECT_EQ(counts.deleted, 1);
}

TEST_F(GameControllerScreensTest, TheProfileButtonOpensTheSignInScreenUntilSomebodyIsSignedIn)
{
	controller->OpenProfile();
	EXPECT_EQ(counts.made, 1);
	EXPECT_EQ(engine.CurrentWindow, last->ScreenWindow());
	EXPECT_TRUE(profilesOpened.empty());
	UserSession alice;
	alice.userId = 42;
	alice.username = "alice";
	client->SetCurrentUser(alice);
	// The sign-in screen is still open here, yet the user now decides: the profile maker runs and
	// no second screen is made.
	controller->OpenProfile();
	EXPECT_EQ(profilesOpened, std::vector<ByteString>{ "alice" });
	EXPECT_EQ(counts.made, 1);
}

TEST_F(GameControllerScreensTest, SignedInTheProfileButtonOpensTheUsersOwnProfile)
{
	UserSession alice;
	alice.userId = 42;
	alice.username = "alice";
	client->SetCurrentUser(alice);
	controller->OpenProfile();
	EXPECT_EQ(profilesOpened, std::vector<ByteString>{ "alice" });
	EXPECT_EQ(counts.made, 0);
	EXPECT_FALSE(Logged("No profile screen is installed"));
}

TEST_F(GameControllerScreensTest, WithNoProfileScreenInstalledOpeningTheProfileLogsThatAndOpensNothing)
{
	// The client is rebuilt too, so the user has to be set after this call.
	MakeController("{}", ScreenMakers());
	UserSession alice;
	alice.userId = 42;
	alice.username = "alice";
	client->SetCurrentUser(alice);
	controller->OpenProfile();
	EXPECT_TRUE(Logged("No profile screen is installed"));
	EXPECT_TRUE(profilesOpened.empty());
}

TEST_F(GameControllerScreensTest, OpeningAgainAtOnceDeletesTheEndedOneFirst)
{
	controller->OpenLogin();
	last->End();
	controller->OpenLogin();
	EXPECT_EQ(counts.made, 2);
	EXPECT_EQ(counts.deleted, 1);
	EXPECT_EQ(engine.CurrentWindow, last->ScreenWindow());
	// One still up stays the only one.
	controller->OpenLogin();
	EXPECT_EQ(counts.made, 2);
	last->End();
	// No frame runs between the ending and this, so the controller's own destruction has to delete
	// the ended screen.
	controller.reset();
	EXPECT_EQ(counts.deleted, 2);
}

TEST_F(GameControllerScreensTest, AnEndedScreenWhoseWindowIsCoveredWaitsForItToLeave)
{
	controller->OpenLogin();
	// Kept apart because the second OpenLogin moves `last` to the new screen.
	StandInScreen *first = last;
	// Ended while another window lies over it: its window stays on the stack.
	ui::Window cover(ui::XY(-1, -1), ui::XY(20, 20));
	engine.PushWindow(&cover);
	first->End();
	ASSERT_TRUE(engine.HoldsWindow(first->ScreenWindow()));
	controller->AdvanceFrame();
	EXPECT_TRUE(controller->OwnsWindow(first->ScreenWindow()));
	// An ended screen does not block a new one, even while it waits. The stack is now the view,
	// the first window, the cover and the new window, which the pops below undo from the top.
	controller->OpenLogin();
	EXPECT_EQ(counts.made, 2);
	EXPECT_EQ(counts.deleted, 0);
	engine.PopWindow(); // the new one
	engine.PopWindow(); // the cover
	engine.PopWindow(); // the first one's window
	controller->AdvanceFrame();
	// Only the first screen goes. The second lost its window but was not ended, so HasExited is
	// still false for it.
	EXPECT_EQ(counts.deleted, 1);
}
}
