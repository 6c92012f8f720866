/*
 * Sends pointer and key input to a button and a check box, then checks what their actions were
 * told and which pixels were painted. The fixture shows a window at (100, 100) with a button at
 * (10, 10) in it, so input and pixel checks use surface coordinates from (110, 110). The button's
 * action writes into the fixture's counters through a reference, so a test reads the outcome there
 * and not from the action. Paint tests draw the window and compare single pixels or a second
 * canvas painted by hand.
 */
#include "UiTestHelpers.h"

#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/CheckboxAction.h"

#include <vector>

namespace
{
struct Counts
{
	int pressed = 0, alt = 0, entered = 0;
	// One entry per press, in order, holding the toggle state the action saw; this tells a flip
	// before the action from a flip after it.
	std::vector<bool> toggledSeen;
	// Null unless a test wants to know when the action dies; the flag it points to must live until
	// then.
	bool *deleted = nullptr;
};

class CountingAction : public ui::ButtonAction
{
public:
	Counts &counts;
	explicit CountingAction(Counts &counts) : counts(counts) {}
	~CountingAction() override
	{
		if (counts.deleted)
			*counts.deleted = true;
	}
	void Pressed(ui::Button *sender) override
	{
		++counts.pressed;
		counts.toggledSeen.push_back(sender->IsToggledOn());
	}
	void AltPressed(ui::Button *) override { ++counts.alt; }
	void PointerEntered(ui::Button *) override { ++counts.entered; }
};

class TooltipWindow : public ui::Window
{
public:
	std::vector<std::pair<ui::XY, String>> shown;
	TooltipWindow() : Window(ui::XY(100, 100), ui::XY(200, 100)) {}
	void DisplayTooltip(ui::XY position, String text) override { shown.emplace_back(position, text); }
};

class UiButtonTest : public uitest::EngineTest
{
protected:
	TooltipWindow *window = nullptr;
	ui::Button *button = nullptr; // at (110, 110) on the surface, 60 x 16
	Counts counts;

	void SetUp() override
	{
		EngineTest::SetUp();
		window = Own(new TooltipWindow());
		button = new ui::Button(ui::XY(10, 10), ui::XY(60, 16), "Go", "Tip");
		button->AttachAction(new CountingAction(counts));
		window->AddComponent(button);
		Show(window);
	}
};

TEST(UiButtonCaption, TooWideCaptionsAreCutAndEndInDots)
{
	struct Case
	{
		const char *text;
		bool icon;
		const char *shown;
	};
	const Case cases[] = {
		{"AAAAAAAAAA", false, "AAAAAAAAAA"},      // 59 pixels fit in 60
		{"AAAAAAAAAAAA", false, "AAAAAA..."},     // cut where the text reaches 38
		{"AAAAAAAAAA", true, "AAAA..."},          // an icon leaves 38, the cut at 22
		{"", false, ""},
	};
	for (const Case &c : cases)
	{
		ui::Button button(ui::XY(0, 0), ui::XY(60, 16));
		// The icon comes first, so the caption is cut for the room left beside it.
		if (c.icon)
			button.ChangeIcon(IconOpen);
		button.ChangeText(String(ByteString(c.text).DecodeUtf8(false)));
		EXPECT_EQ(button.ShownText.EncodeUtf8(), c.shown) << c.text;
		EXPECT_EQ(button.Text.EncodeUtf8(), c.text);
	}
}

// Leaving the button while the left button is held cancels the press, even if the pointer comes
// back before the release, whereas a right press survives the same trip and still calls
// AltPressed. A release counts only with the button that was pressed, and the middle button does
// nothing.
TEST_F(UiButtonTest, ClickNeedsPressAndReleaseOnTheButton)
{
	struct Step
	{
		char what; // p press, r release, m move
		int x, y;
		unsigned button;
	};
	struct Case
	{
		const char *name;
		std::vector<Step> steps;
		int pressed, alt;
	};
	const Case cases[] = {
		{"click", {{'p', 120, 115, 1}, {'r', 121, 116, 1}}, 1, 0},
		{"release elsewhere", {{'p', 120, 115, 1}, {'r', 250, 180, 1}}, 0, 0},
		{"off and back", {{'p', 120, 115, 1}, {'m', 250, 180, 0}, {'m', 120, 115, 0}, {'r', 120, 115, 1}}, 0, 0},
		{"press elsewhere", {{'p', 250, 180, 1}, {'m', 120, 115, 0}, {'r', 120, 115, 1}}, 0, 0},
		{"right off and back", {{'p', 120, 115, 3}, {'m', 250, 180, 0}, {'m', 120, 115, 0}, {'r', 120, 115, 3}}, 0, 1},
		{"middle", {{'p', 120, 115, 2}, {'r', 120, 115, 2}}, 0, 0},
		{"left press right release", {{'p', 120, 115, 1}, {'r', 120, 115, 3}}, 0, 0},
	};
	for (const Case &c : cases)
	{
		counts.pressed = counts.alt = 0;
		// Starts each case with the pointer off the button, wherever the last case left it.
		MoveTo(0, 0);
		for (const Step &s : c.steps)
		{
			if (s.what == 'p')
				Press(s.x, s.y, s.button);
			else if (s.what == 'r')
				Release(s.x, s.y, s.button);
			else
				MoveTo(s.x, s.y);
		}
		EXPECT_EQ(counts.pressed, c.pressed) << c.name;
		EXPECT_EQ(counts.alt, c.alt) << c.name;
		// A case such as "release elsewhere" has no release on the button, so the flags are
		// cleared by hand to keep a held state out of the next case.
		button->LeftHeld = button->RightHeld = false;
	}
}

TEST_F(UiButtonTest, DisabledButtonNeitherPressesNorFiresButCanBeForced)
{
	button->Enabled = false;
	button->MakeToggle(true);
	Click(120, 115);
	Key(13);
	// The second Enter is sent with the button as the window's OkayButton, the path by which Enter
	// would press an enabled one.
	window->OkayButton = button;
	Key(13);
	EXPECT_EQ(counts.pressed, 0);
	EXPECT_FALSE(button->LeftHeld);
	// ForceToggle ignores Enabled: input is blocked, a change from code is not.
	button->ForceToggle(true);
	EXPECT_TRUE(button->IsToggledOn());
	EXPECT_EQ(counts.entered, 0);
}

// The first click switches the button on before Pressed reads the state, so it records true, and
// the second records false. Were the action run first, the list would be {false, true}.
TEST_F(UiButtonTest, ToggleFlipsBeforeTheActionRuns)
{
	button->MakeToggle(true);
	Click(120, 115);
	Click(120, 115);
	EXPECT_EQ(counts.toggledSeen, (std::vector<bool>{true, false}));
	button->ForceToggle(true);
	EXPECT_EQ(counts.pressed, 2) << "forcing calls no action";
}

TEST_F(UiButtonTest, HoverShowsTheTooltipAndTellsTheAction)
{
	MoveTo(120, 115);
	EXPECT_EQ(counts.entered, 1);
	engine.StepFrame();
	ASSERT_EQ(window->shown.size(), 1u);
	// The window gets the button's position inside it, (10, 10), not the surface position (110,
	// 110).
	EXPECT_EQ(window->shown[0].first, ui::XY(10, 10));
	EXPECT_EQ(window->shown[0].second, String("Tip"));
	button->Enabled = false;
	// The pointer still rests on the button, but a disabled one asks for no further tooltip.
	engine.StepFrame();
	EXPECT_EQ(window->shown.size(), 1u);
}

TEST_F(UiButtonTest, AttachingAnotherActionDeletesTheOld)
{
	bool deleted = false;
	counts.deleted = &deleted;
	Counts other;
	button->AttachAction(new CountingAction(other));
	EXPECT_TRUE(deleted);
	Click(120, 115);
	EXPECT_EQ(other.pressed, 1);
	EXPECT_EQ(counts.pressed, 0);
	// The action refers to `other`, and its destructor reads `other.deleted`, so it must be gone
	// before that object is.
	button->AttachAction(nullptr); // before `other` goes out of scope
}

// Expects the background and border to change together with the state. Colours read back as
// 0xRRGGBB, so a border red of 21 shows as 0x150000. Held and toggled share the active colours.
TEST_F(UiButtonTest, PaintUsesTheColoursOfItsState)
{
	struct Case
	{
		const char *state;
		Pixel32 background, border;
	};
	ui::Style &style = button->Style;
	style.BackgroundNormal = ui::Colour(1, 2, 3);
	style.BackgroundHover = ui::Colour(4, 5, 6);
	style.BackgroundActive = ui::Colour(7, 8, 9);
	style.BackgroundDisabled = ui::Colour(10, 11, 12);
	style.BorderNormal = ui::Colour(21, 0, 0);
	style.BorderHover = ui::Colour(22, 0, 0);
	style.BorderActive = ui::Colour(23, 0, 0);
	style.BorderDisabled = ui::Colour(24, 0, 0);
	const Case cases[] = {
		{"normal", 0x010203, 0x150000},
		{"hover", 0x040506, 0x160000},
		{"held", 0x070809, 0x170000},
		{"toggled", 0x070809, 0x170000},
		{"disabled", 0x0A0B0C, 0x180000},
	};
	for (const Case &c : cases)
	{
		const std::string state = c.state;
		button->Hovered = state == "hover";
		button->LeftHeld = state == "held";
		button->Togglable = button->ToggledOn = state == "toggled";
		button->Enabled = state != "disabled";
		canvas.Blank();
		window->DispatchDraw();
		// The button covers x 110 to 169 and y 110 to 125. These are the first and last pixels
		// inside its one-pixel border, followed by two of its outer corners.
		EXPECT_EQ(At(111, 111), c.background) << c.state;
		EXPECT_EQ(At(168, 124), c.background) << c.state;
		EXPECT_EQ(At(110, 110), c.border) << c.state;
		EXPECT_EQ(At(169, 125), c.border) << c.state;
	}
}

TEST_F(UiButtonTest, BorderSidesOtherThanAllOneDrawOnlyTheirLines)
{
	// The first edge is the top. The pixels checked below lie on the button's outermost rows and
	// columns, and 200 is 0xC8.
	button->Style.Border = ui::Edges{0, 1, 1, 1};
	button->Style.BorderNormal = ui::Colour(200, 0, 0);
	window->DispatchDraw();
	EXPECT_EQ(At(130, 110), 0u) << "no top line";
	EXPECT_EQ(At(130, 125), 0xC80000u);
	EXPECT_EQ(At(110, 118), 0xC80000u);
	EXPECT_EQ(At(169, 118), 0xC80000u);
}

TEST_F(UiButtonTest, DisabledIconIsDimmedAndBrightBackgroundsInvertIt)
{
	struct Case
	{
		bool enabled;
		ui::Colour background;
		int alpha;
		bool inverted;
	};
	const Case cases[] = {
		{true, ui::Colour(0, 0, 0), 255, false},
		{false, ui::Colour(0, 0, 0), 180, false},
		{true, ui::Colour(100, 100, 100), 255, true}, // 2·100 + 3·100 + 100 = 600 > 544
		{true, ui::Colour(90, 90, 90), 255, false},   // 540 is not
	};
	button->ChangeText(String());
	for (const Case &c : cases)
	{
		button->ChangeIcon(IconSave);
		button->Enabled = c.enabled;
		button->Style.BackgroundNormal = button->Style.BackgroundDisabled = c.background;
		// Without a border only the background and the icon remain to be reproduced. The fill
		// still stops one pixel short of the edge: 58 x 14 inside 60 x 16.
		button->Style.Border = ui::Edges{0, 0, 0, 0};
		canvas.Blank();
		window->DispatchDraw();
		Canvas expected;
		expected.Blank();
		expected.FillRect(111, 111, 58, 14, c.background.Red, c.background.Green, c.background.Blue, 255);
		expected.PaintIcon(110 + button->IconPosition.x, 110 + button->IconPosition.y, IconSave, c.alpha, c.inverted);
		EXPECT_TRUE(std::equal(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH, expected.Buffer))
			<< "enabled " << c.enabled << " background " << int(c.background.Red);
	}
}

class ToggleCount : public ui::CheckboxAction
{
public:
	std::vector<bool> &seen;
	explicit ToggleCount(std::vector<bool> &seen) : seen(seen) {}
	void Toggled(ui::Checkbox *sender) override { seen.push_back(sender->Checked); }
};

// The check box, at (110, 150) on the surface, flips on the press itself, and a right click flips
// it just as a left press does.
TEST_F(UiButtonTest, CheckboxTogglesOnPressWithAnyButton)
{
	auto *box = new ui::Checkbox(ui::XY(10, 50), ui::XY(100, 16), "Check");
	std::vector<bool> seen;
	box->AttachAction(new ToggleCount(seen));
	window->AddComponent(box);
	Press(115, 155, 1);
	EXPECT_EQ(seen, (std::vector<bool>{true})) << "on press, before any release";
	Release(115, 155, 1);
	Click(115, 155, 3);
	EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Under the pointer the outline and caption go from alpha 200 to 255, and the unchecked box shows
// a fainter 6 x 6 mark at alpha 170. The second case checks that leaving takes this back.
TEST_F(UiButtonTest, CheckboxLightsUpUnderThePointer)
{
	auto *box = new ui::Checkbox(ui::XY(10, 50), ui::XY(100, 16), "Check");
	window->AddComponent(box);
	const struct
	{
		const char *what;
		ui::XY pointer;
		int alpha;
	} cases[] = { { "under the pointer", ui::XY(115, 155), 255 }, { "left again", ui::XY(250, 190), 200 } };
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		MoveTo(c.pointer.x, c.pointer.y);
		canvas.Blank();
		window->DispatchDraw();
		Canvas expected;
		expected.Blank();
		expected.DrawRect(112, 152, 12, 12, 255, 255, 255, c.alpha);
		if (c.alpha == 255)
			expected.FillRect(115, 155, 6, 6, 255, 255, 255, 170);
		expected.DrawText(128, 154, "Check", 255, 255, 255, c.alpha);
		for (int y = 140; y < 170; ++y)
			for (int x = 105; x < 220; ++x)
				ASSERT_EQ(At(x, y), expected.Buffer[y * WINDOWW + x]) << x << "," << y;
	}
}

TEST_F(UiButtonTest, CheckboxPaintsItsMarkAndAnIconInsteadOfItsCaption)
{
	auto *box = new ui::Checkbox(ui::XY(10, 50), ui::XY(100, 16), "Check");
	window->AddComponent(box);
	box->Checked = true;
	canvas.Blank();
	window->DispatchDraw();
	EXPECT_EQ(At(117, 157), 0xFFFFFFu) << "the check mark";
	EXPECT_EQ(At(112, 152), 0xC7C7C7u) << "the outline at alpha 200 over black";
	bool captionDrawn = false;
	for (int x = 128; x < 160; ++x)
		for (int y = 150; y < 166; ++y)
			captionDrawn |= At(x, y) != 0;
	EXPECT_TRUE(captionDrawn);

	box->ChangeIcon(IconSave);
	canvas.Blank();
	window->DispatchDraw();
	// No text is painted into the expected canvas, so a caption left beside the icon would fail
	// the comparison.
	Canvas expected;
	expected.Blank();
	expected.FillRect(115, 155, 6, 6, 255, 255, 255, 255);
	expected.DrawRect(112, 152, 12, 12, 255, 255, 255, 200);
	expected.PaintIcon(126, 153, IconSave, 200, false);
	// The button of the fixture is drawn too; compare only the check box's rows.
	for (int y = 140; y < 170; ++y)
		for (int x = 105; x < 220; ++x)
			ASSERT_EQ(At(x, y), expected.Buffer[y * WINDOWW + x]) << x << "," << y;
}
}
