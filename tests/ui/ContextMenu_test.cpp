/*
 * Tests two kinds of list that open over a window: a component's context menu and the option list
 * of a drop-down. Either one becomes the engine's current window, and a click on an enabled entry
 * closes it and reports the choice to the owner or the action. The input tests open a list, let
 * the engine run a tick, send input at surface coordinates worked out from the list's position,
 * and check which window is current and what was reported.
 */
#include "UiTestHelpers.h"

#include "ui/Button.h"
#include "ui/ContextMenu.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"
#include "ui/DropDownWindow.h"

namespace
{
// Notes what was chosen from its menu, and whether the menu had closed by then.
class MenuOwner : public ui::Component
{
public:
	std::vector<int> chosen;
	// True if the menu was still the current window during the last choice.
	bool menuWasOpen = false;
	MenuOwner() : Component(ui::XY(0, 0), ui::XY(50, 50)) { Menu = new ui::ContextMenu(this); }
	void MenuItemChosen(int id) override
	{
		chosen.push_back(id);
		menuWasOpen = ui::Engine::Instance().CurrentWindow == Menu;
	}
};

class UiContextMenuTest : public uitest::EngineTest
{
protected:
	ui::Window *window = nullptr;
	MenuOwner *owner = nullptr;

	void SetUp() override
	{
		EngineTest::SetUp();
		window = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
		owner = new MenuOwner();
		window->AddComponent(owner);
		Show(window);
	}

	void Entries(int n)
	{
		// Ids start at 10, so the second entry has id 11, and each text ends in a different
		// character.
		for (int i = 0; i < n; ++i)
			owner->Menu->AppendItem(ui::MenuEntry{10 + i, "Item " + String(std::u32string(1, U'A' + i)), true});
	}
};

// A menu is 100 wide and 16 * n - 1 high. If it would pass the right or bottom edge, it opens to
// the left of or above the point: three entries are 47 high, so (600, 420) gives (500, 373).
// Thirty are 479 high, and 100 - 479 is raised to 0.
TEST_F(UiContextMenuTest, MenuStaysOnTheSurfaceNearItsEdges)
{
	struct Case
	{
		int entries;
		ui::XY at, position;
	};
	const Case cases[] = {
		{3, {600, 420}, {500, 373}},
		{4, {10, 400}, {10, 337}},
		{4, {10, 10}, {10, 10}},
		{1, {529, 10}, {529, 10}},
		{1, {530, 10}, {430, 10}},
		{30, {10, 100}, {10, 0}}, // taller than the room above: never above the top
	};
	for (const Case &c : cases)
	{
		owner->Menu->Items.clear();
		Entries(c.entries);
		owner->Menu->OpenAt(c.at);
		EXPECT_EQ(owner->Menu->Position, c.position) << c.at.x << "," << c.at.y;
		EXPECT_EQ(owner->Menu->Size, ui::XY(100, 16 * c.entries - 1));
		EXPECT_EQ(owner->Menu->ItemButtons.size(), std::size_t(c.entries));
		// Closes the menu, which the cases share, so that the next one opens from the window
		// again.
		owner->Menu->DismissIfTop();
	}
	ASSERT_EQ(owner->Menu->ComponentCount(), 30u);
	// Entries are 16 high but start 15 apart, so neighbours share a row: the third is at 1 + 2 *
	// 15 = 31.
	EXPECT_EQ(owner->Menu->ComponentAt(2)->Position, ui::XY(1, 31));
	EXPECT_EQ(owner->Menu->ComponentAt(2)->Size, ui::XY(98, 16));
}

TEST_F(UiContextMenuTest, ChoosingAnEntryClosesTheMenuFirst)
{
	Entries(3);
	owner->Menu->OpenAt(ui::XY(200, 100));
	engine.StepFrame();
	Click(250, 100 + 1 + 15 + 5); // the second entry
	EXPECT_EQ(owner->chosen, (std::vector<int>{11}));
	EXPECT_FALSE(owner->menuWasOpen);
	EXPECT_EQ(engine.CurrentWindow, window);
}

TEST_F(UiContextMenuTest, OutsidePressClosesWithoutChoosingAndEscapeDoesNot)
{
	Entries(3);
	owner->Menu->OpenAt(ui::XY(200, 100));
	engine.StepFrame();
	Key(27);
	EXPECT_EQ(engine.CurrentWindow, owner->Menu);
	Press(200, 100); // exactly on the menu's corner counts as outside
	EXPECT_EQ(engine.CurrentWindow, window);
	EXPECT_TRUE(owner->chosen.empty());

	owner->Menu->OpenAt(ui::XY(200, 100));
	engine.StepFrame();
	Press(100, 300);
	EXPECT_EQ(engine.CurrentWindow, window);
	EXPECT_TRUE(owner->chosen.empty());
}

// A click on a disabled entry neither reports nor closes the menu, so the changes below are made
// while it is open. The buttons are built from the items on opening, which is why OpenAt is called
// again before they are counted.
TEST_F(UiContextMenuTest, DisabledEntriesDoNotReactAndChangesShowAtTheNextOpening)
{
	Entries(3);
	owner->Menu->Items[0].Enabled = false;
	owner->Menu->OpenAt(ui::XY(200, 100));
	engine.StepFrame();
	Click(250, 105);
	EXPECT_TRUE(owner->chosen.empty());
	EXPECT_EQ(engine.CurrentWindow, owner->Menu);

	owner->Menu->DeleteItem(11);
	// No entry has this id; the call changes nothing.
	owner->Menu->DeleteItem(99);
	owner->Menu->RenameItem(12, "Renamed");
	owner->Menu->OpenAt(ui::XY(200, 100));
	ASSERT_EQ(owner->Menu->ItemButtons.size(), 2u);
	EXPECT_EQ(owner->Menu->ItemButtons[1]->Text, String("Renamed"));
	EXPECT_EQ(owner->Menu->ComponentCount(), 2u) << "the buttons of the last opening are gone";
}

class RecordingDropDownAction : public ui::DropDownAction
{
public:
	std::vector<ui::DropDown::Option> &seen;
	explicit RecordingDropDownAction(std::vector<ui::DropDown::Option> &seen) : seen(seen) {}
	void OptionChanged(ui::DropDown *, ui::DropDown::Option option) override { seen.push_back(option); }
};

class UiDropDownTest : public uitest::EngineTest
{
protected:
	ui::Window *window = nullptr;
	ui::DropDown *dropDown = nullptr; // at (150, 70) on the surface, 80 x 16
	std::vector<ui::DropDown::Option> seen;

	void SetUp() override
	{
		EngineTest::SetUp();
		window = Own(new ui::Window(ui::XY(100, 50), ui::XY(300, 200)));
		dropDown = new ui::DropDown(ui::XY(50, 20), ui::XY(80, 16));
		dropDown->AttachAction(new RecordingDropDownAction(seen));
		window->AddComponent(dropDown);
		Show(window);
	}

	// Returns null if the current window is not an option list, which is why callers assert on the
	// result before they use it.
	ui::DropDownWindow *Open()
	{
		engine.StepFrame(); // a closed list leaves input waiting for the next tick
		Click(160, 75);
		engine.StepFrame();
		return dynamic_cast<ui::DropDownWindow *>(engine.CurrentWindow);
	}
};

// An option is a duplicate only if both text and value match, so "Air" with value 2 stays.
TEST_F(UiDropDownTest, OptionsStayFreeOfDuplicates)
{
	dropDown->AppendOption({"Air", 1});
	dropDown->AppendOption({"Air", 1});
	dropDown->AppendOption({"Air", 2});
	EXPECT_EQ(dropDown->Options, (std::vector<ui::DropDown::Option>{{"Air", 1}, {"Air", 2}}));
}

TEST_F(UiDropDownTest, RemovingOptionsKeepsTheSelectionOnItsOption)
{
	for (int i = 0; i < 4; ++i)
		dropDown->AppendOption({String(std::u32string(1, U'a' + i)), i});
	dropDown->AppendOption({"b", 9});
	dropDown->SelectByValue(3);
	// The selection is at index 3. One "b" stands before it and one after it, and only the one
	// before moves it, to 2.
	dropDown->RemoveOption("b");
	EXPECT_EQ(dropDown->SelectedIndex, 2);
	EXPECT_EQ(dropDown->SelectedOption(), ui::DropDown::Option("d", 3));
	dropDown->RemoveOption("d");
	EXPECT_EQ(dropDown->SelectedIndex, -1);
	EXPECT_EQ(dropDown->SelectedOption(), ui::DropDown::Option("", -1));
}

TEST_F(UiDropDownTest, SelectingAnUnknownValueKeepsTheSelectionAndCaption)
{
	dropDown->AppendOption({"Air", 1});
	dropDown->AppendOption({"Water", 2});
	dropDown->SelectByText("Water");
	// Compared below to show that a failed selection does not move the caption either.
	const ui::XY caption = dropDown->TextPosition;
	dropDown->SelectByValue(7);
	dropDown->SelectByText("Fire");
	EXPECT_EQ(dropDown->SelectedOption(), ui::DropDown::Option("Water", 2));
	EXPECT_EQ(dropDown->TextPosition, caption);
	EXPECT_TRUE(seen.empty()) << "selecting in code calls no action";
}

TEST_F(UiDropDownTest, PressOpensTheListOverTheDropDown)
{
	for (int i = 0; i < 3; ++i)
		dropDown->AppendOption({String(std::u32string(1, U'a' + i)), i});
	ui::DropDownWindow *list = Open();
	ASSERT_NE(list, nullptr);
	// The list starts 5 left of and 3 above the drop-down at (150, 70), is 10 wider, and has 16
	// rows per option plus 1: 3 * 16 + 1 = 49.
	EXPECT_EQ(list->Position, ui::XY(145, 67));
	EXPECT_EQ(list->Size, ui::XY(90, 49));
	ASSERT_EQ(list->ComponentCount(), 3u);
	auto *second = static_cast<ui::Button *>(list->ComponentAt(1));
	EXPECT_EQ(second->Position, ui::XY(1, 17));
	EXPECT_EQ(second->Size, ui::XY(88, 16));
	EXPECT_EQ(second->Style.Border.Top, 0) << "no doubled lines between options";
	EXPECT_EQ(static_cast<ui::Button *>(list->ComponentAt(0))->Style.Border.Top, 1);
	Key(27); // the list deletes itself
}

TEST_F(UiDropDownTest, PickingAnOptionSelectsAndReportsTheFirstWithItsText)
{
	dropDown->AppendOption({"Air", 1});
	dropDown->AppendOption({"Air", 2});
	dropDown->AppendOption({"Fire", 3});
	ASSERT_NE(Open(), nullptr);
	Click(160, 67 + 1 + 16 + 5); // the second "Air"
	EXPECT_EQ(engine.CurrentWindow, window);
	// The choice is resolved by its text, so a click on the second "Air" yields the first, with
	// value 1.
	EXPECT_EQ(dropDown->SelectedOption(), ui::DropDown::Option("Air", 1));
	EXPECT_EQ(seen, (std::vector<ui::DropDown::Option>{{"Air", 1}}));

	ASSERT_NE(Open(), nullptr);
	Click(160, 67 + 1 + 32 + 5);
	EXPECT_EQ(dropDown->SelectedOption(), ui::DropDown::Option("Fire", 3));
	EXPECT_EQ(seen.back(), ui::DropDown::Option("Fire", 3));
}

// Unlike the context menu, the option list closes on Escape. Neither way out selects anything or
// calls the action.
TEST_F(UiDropDownTest, OutsidePressOrEscapeClosesTheList)
{
	dropDown->AppendOption({"Air", 1});
	ASSERT_NE(Open(), nullptr);
	Press(10, 10);
	EXPECT_EQ(engine.CurrentWindow, window);
	ASSERT_NE(Open(), nullptr);
	Key(27);
	EXPECT_EQ(engine.CurrentWindow, window);
	EXPECT_TRUE(seen.empty());
	EXPECT_EQ(dropDown->SelectedIndex, -1);
}

TEST_F(UiDropDownTest, WithoutSelectionPaintsAnEmptyBox)
{
	dropDown->AppendOption({"Air", 1});
	dropDown->Style.BackgroundNormal = ui::Colour(0, 0, 40);
	// A grey that the drop-down is not expected to paint, so a pixel it leaves out shows up.
	Fill(0x333333);
	window->DispatchDraw();
	for (int y = 71; y < 85; ++y)
		for (int x = 151; x < 229; ++x)
			ASSERT_EQ(At(x, y), 0x000028u) << x << "," << y;
	EXPECT_EQ(At(149, 69), 0x000028u) << "the background reaches one pixel past the border";
	EXPECT_EQ(At(150, 70), 0xC8C8C8u);

	dropDown->SelectByValue(1);
	window->DispatchDraw();
	int lit = 0;
	for (int y = 71; y < 85; ++y)
		for (int x = 151; x < 229; ++x)
			lit += At(x, y) != 0x000028u;
	EXPECT_GT(lit, 0) << "the selected text is drawn";
}
}
