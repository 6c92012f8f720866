/*
 * Sends mouse input to a window holding an AvatarButton to pin which buttons arm and fire it and
 * when its menu opens, then paints it directly over a known background. The last test works on
 * buttons outside any window and settles what happens to actions when one replaces another and
 * when the button goes.
 */
#include "UiTestHelpers.h"

#include "core/PixelImage.h"
#include "ui/AvatarButton.h"
#include "ui/AvatarButtonAction.h"
#include "ui/ContextMenu.h"

namespace
{
class CountingAvatarAction : public ui::AvatarButtonAction
{
public:
	int &pressed;
	// Null when a test does not care; otherwise the flag must outlive the action, whose destructor
	// sets it.
	bool *deleted = nullptr;
	explicit CountingAvatarAction(int &pressed) : pressed(pressed) {}
	~CountingAvatarAction() override
	{
		if (deleted)
			*deleted = true;
	}
	void Pressed(ui::AvatarButton *sender) override
	{
		EXPECT_EQ(sender->UserName, "alice");
		++pressed;
	}
};

// A 40 x 40 avatar at (10, 10) in a window at (100, 100); its request counts as made,
// so that nothing here reaches the broker.
class UiAvatarButtonTest : public uitest::EngineTest
{
protected:
	ui::Window *window = nullptr;
	ui::AvatarButton *avatar = nullptr;
	int pressed = 0;

	void SetUp() override
	{
		EngineTest::SetUp();
		window = Own(new ui::Window(ui::XY(100, 100), ui::XY(200, 100)));
		avatar = new ui::AvatarButton(ui::XY(10, 10), ui::XY(40, 40), "alice");
		// Set before Show, so that no frame the window gets can start the request.
		avatar->AvatarRequested = true;
		avatar->AttachAction(new CountingAvatarAction(pressed));
		window->AddComponent(avatar);
		Show(window);
	}
};

TEST_F(UiAvatarButtonTest, AnyPressButARightOneArmsALeftRelease)
{
	Press(120, 120, 2);
	Release(120, 120, 1);
	EXPECT_EQ(pressed, 1) << "a middle press, a left release";
	Press(120, 120, 1);
	// Inside the window, which reaches (299, 199), but off the avatar, which covers 110 to 149
	// both ways.
	Release(250, 180, 1);
	EXPECT_EQ(pressed, 1) << "released elsewhere";
	EXPECT_TRUE(avatar->LeftHeld);
	Release(120, 120, 1);
	EXPECT_EQ(pressed, 2) << "the held press still counts";
	Release(120, 120, 1);
	EXPECT_EQ(pressed, 2) << "once";
	Press(120, 120, 1);
	Release(120, 120, 3);
	EXPECT_EQ(pressed, 2) << "only a left release fires";
	// The right release before this neither fired nor disarmed, so the press still counts and the
	// total goes from 2 to 3.
	Release(120, 120, 1);
	EXPECT_EQ(pressed, 3);
}

TEST_F(UiAvatarButtonTest, ARightClickOpensTheMenuWhenThereIsOne)
{
	Click(120, 120, 3);
	EXPECT_EQ(engine.CurrentWindow, window);
	EXPECT_FALSE(avatar->LeftHeld);
	EXPECT_EQ(pressed, 0);
	avatar->Menu = new ui::ContextMenu(avatar);
	avatar->Menu->AppendItem(ui::MenuEntry{0, "Profile"});
	// The menu opens on the press itself; no release is sent.
	Press(120, 120, 3);
	EXPECT_EQ(engine.CurrentWindow, avatar->Menu);
	engine.PopWindow();
}

TEST_F(UiAvatarButtonTest, HoverAndPicturePaint)
{
	MoveTo(120, 120);
	EXPECT_TRUE(avatar->Hovered);
	MoveTo(20, 20);
	EXPECT_FALSE(avatar->Hovered);
	Fill(0x111111);
	avatar->Paint(ui::XY(110, 110));
	EXPECT_EQ(At(110, 110), 0x111111u) << "no picture: nothing at all";
	avatar->SetAvatar(nullptr);
	EXPECT_FALSE(avatar->Avatar);
	// 40 x 40 is 1600 pixels. Painted at (110, 110), they end at (149, 149), so (150, 150) keeps
	// the background.
	auto *picture = new PixelImage(40, 40);
	std::fill(picture->Buffer, picture->Buffer + 1600, Pixel32(0x80FF40));
	avatar->ReceiveResult(picture, 0);
	avatar->Paint(ui::XY(110, 110));
	EXPECT_EQ(At(110, 110), 0x80FF40u);
	EXPECT_EQ(At(149, 149), 0x80FF40u);
	EXPECT_EQ(At(150, 150), 0x111111u);
	avatar->SetAvatar(new PixelImage(2, 2));
	EXPECT_EQ(avatar->Avatar->Width, 2) << "the old picture is replaced";
}

TEST(UiAvatarButton, WithoutANameNothingIsAskedAndAReplacedActionIsKept)
{
	ui::AvatarButton nameless(ui::XY(0, 0), ui::XY(40, 40), "");
	for (int i = 0; i < 3; ++i)
		nameless.Step(1);
	EXPECT_FALSE(nameless.AvatarRequested);
	int pressed = 0;
	bool firstDeleted = false, secondDeleted = false;
	auto *first = new CountingAvatarAction(pressed);
	first->deleted = &firstDeleted;
	{
		// The block ends the button's life before the flags are read.
		ui::AvatarButton button(ui::XY(0, 0), ui::XY(40, 40), "alice");
		button.AttachAction(first);
		auto *second = new CountingAvatarAction(pressed);
		second->deleted = &secondDeleted;
		button.AttachAction(second);
		button.DoAction();
	}
	// Both actions share the counter, so 1 means that only the second fired.
	EXPECT_EQ(pressed, 1);
	EXPECT_TRUE(secondDeleted);
	EXPECT_FALSE(firstDeleted);
	// The button let go of the replaced action without deleting it, so that falls to whoever
	// attached it.
	delete first;
	ui::AvatarButton idle(ui::XY(0, 0), ui::XY(40, 40), "alice");
	idle.DoAction(); // without an action nothing happens
}
}
