/*
 * Tests a button that copies its text to the clipboard on the press and reports this through a
 * linked label. The fixture's frontend keeps the clipboard contents and counts the writes, so a
 * test can tell a second copy of the same text from none.
 */
#include "ScriptedFrontend.h"

#include "ui/CopyTextButton.h"
#include "ui/Label.h"

namespace
{
class UiCopyTextButtonTest : public uitest::FrontendTest
{
protected:
	ui::Window *window = nullptr;
	ui::Label *label = nullptr;
	ui::CopyTextButton *button = nullptr; // at (110, 70) on the surface, 50 x 18

	void SetUp() override
	{
		FrontendTest::SetUp();
		window = Own(new ui::Window(ui::XY(100, 50), ui::XY(200, 100)));
		label = new ui::Label(ui::XY(10, 0), ui::XY(150, 16), "Click to copy");
		button = new ui::CopyTextButton(ui::XY(10, 20), ui::XY(50, 18), "12345", label);
		window->AddComponent(label);
		window->AddComponent(button);
		Show(window);
	}
};

TEST_F(UiCopyTextButtonTest, StartsGreyWithCentredCaption)
{
	EXPECT_EQ(button->Style.HorizontalAlign, 1);
	EXPECT_EQ(button->Style.VerticalAlign, 1);
	EXPECT_EQ(button->Style.BackgroundActive, ui::Colour(0, 0, 0, 255));
	EXPECT_EQ(button->Style.TextNormal, ui::Colour(150, 150, 150, 255));
	EXPECT_EQ(button->Style.TextActive, ui::Colour(230, 255, 230, 255));
	EXPECT_EQ(button->Style.BorderActive, ui::Colour(230, 255, 230, 255));
	EXPECT_TRUE(button->ToolTip.empty());
}

TEST_F(UiCopyTextButtonTest, EveryPressCopiesWithAnyButton)
{
	// The same widget takes all three presses, so a copy must also work after an earlier one has
	// changed its colours and label.
	for (unsigned mouseButton : {1u, 2u, 3u})
	{
		// The text is the same each time; emptying the clipboard makes each copy visible.
		frontend.clipboard.clear();
		const int writes = frontend.clipboardWrites;
		Press(120, 75, mouseButton);
		EXPECT_EQ(frontend.clipboard, "12345") << "on the press itself, button " << mouseButton;
		EXPECT_EQ(frontend.clipboardWrites, writes + 1);
		Release(250, 140, mouseButton); // elsewhere: the copy stands
		EXPECT_EQ(frontend.clipboard, "12345");
		EXPECT_EQ(label->Text, String("Copied!"));
	}
	// Normal and hover colours both change, so the copied look stays whether or not the pointer is
	// over the button.
	const ui::Colour copied(180, 230, 180, 255);
	EXPECT_EQ(button->Style.TextHover, copied);
	EXPECT_EQ(button->Style.TextNormal, copied);
	EXPECT_EQ(button->Style.BorderHover, copied);
	EXPECT_EQ(button->Style.BorderNormal, copied);
}

TEST_F(UiCopyTextButtonTest, TheLinkedLabelLightsUpWhileThePointerIsOver)
{
	MoveTo(120, 75);
	EXPECT_EQ(label->TextColour, ui::Colour(230, 230, 230, 255));
	MoveTo(250, 140);
	EXPECT_EQ(label->TextColour, ui::Colour(150, 150, 150, 255));
	EXPECT_EQ(label->Text, String("Click to copy")) << "moving alone copies nothing";
	EXPECT_EQ(frontend.clipboardWrites, 0);
}

// Calls the handlers directly and checks only that they get through with a null label.
TEST(UiCopyTextButtonAlone, WorksWithoutALinkedLabel)
{
	ui::CopyTextButton button(ui::XY(0, 0), ui::XY(50, 18), "7", nullptr);
	button.MouseEntered(1, 1);
	button.MouseDownOn(1, 1, 1);
	button.MouseLeft(60, 1);
}
}
