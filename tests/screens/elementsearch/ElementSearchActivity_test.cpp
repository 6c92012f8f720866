// The element search on the real game controller and model: queries by the tools of the
// result buttons, the choice by mouse button and held modifiers into the controller's
// slots and the favourites, Return and OK, the slot borders and the tool tip's fade.
#include "game/FavouriteTools.h"
#include "game/Menu.h"
#include "game/ToolButton.h"
#include "screens/GameScreensTestKit.h"
#include "screens/elementsearch/ElementSearchActivity.h"
#include "ui/KeyCodes.h"
#include "ui/Textbox.h"

using namespace ui::keys;

namespace
{
// Runs the search window against a real controller and model, feeding it input through the engine
// as a player would. A window found closed and a slot or favourite changed are therefore effects
// of the whole path, not of one class.
class ElementSearchTest : public GameScreensTest
{
protected:
	void TearDown() override
	{
		// Windows that a failed assertion left open have to go while the controller and engine of
		// the base fixture still exist.
		DeleteActivitiesLeftOpen();
		GameScreensTest::TearDown();
	}

	void SetUp() override
	{
		GameScreensTest::SetUp();
		// The favourites are the process's: each test starts from this client's empty list.
		FavouriteTools::Instance().ReadFromPrefs(*client);
	}

	// Opened as the game screen opens it; input reaches it from the next frame.
	ElementSearchActivity *Open()
	{
		controller->OpenElementSearch();
		// The cast gives null when some other window is on top, so callers can assert on the
		// result instead of using a wrong window.
		auto *search = dynamic_cast<ElementSearchActivity *>(engine.CurrentWindow);
		engine.StepFrame();
		return search;
	}

	Tool *Find(const char *identifier) { return Model().FindTool(identifier); }

	// Translates the buttons back to tool names in grid order, matching by identifier. A button
	// bound to none of the given tools adds nothing, so it shows up as a list that is too short.
	static std::vector<ByteString> Names(ElementSearchActivity &search, const std::vector<Tool *> &tools)
	{
		std::vector<ByteString> names;
		for (ToolButton *button : search.ResultButtons())
			for (Tool *tool : tools)
				if (tool->Identifier() == button->boundIdentifier)
					names.push_back(tool->Name());
		return names;
	}

	void ClickButton(ToolButton *button, unsigned mouse)
	{
		// A button's position counts from its window's corner, so both are added; the extra 5
		// pixels put the point inside the button rather than on its edge.
		const ui::XY at = button->ParentWindow->Position + button->Position + ui::XY(5, 5);
		engine.MouseMovedTo(at.x, at.y);
		engine.MouseButtonDown(at.x, at.y, mouse);
		engine.MouseButtonUp(at.x, at.y, mouse);
	}

	// The flag arguments stay false even for Ctrl, Shift and Alt. A window can learn of a held
	// modifier only from that key's own press and release, which is what the tests below depend
	// on.
	void Key(int key, bool down = true)
	{
		if (down)
			engine.KeyPressed(key, 0, false, false, false, false);
		else
			engine.KeyReleased(key, 0, false, false, false, false);
	}

	bool Closed() { return engine.CurrentWindow == &View(); }

	// Typed as the user types: the rebuilt list takes input from the next frame.
	void Query(const char *text)
	{
		engine.TextTyped(ByteString(text).DecodeUtf8(true));
		engine.StepFrame();
	}
};

TEST_F(ElementSearchTest, QueriesListExactThenPrefixThenSubstringMatchesInListOrder)
{
	// Owns the tools behind the raw pointers that both windows are given, so it has to outlive
	// their use.
	std::vector<std::unique_ptr<Tool>> owned;
	std::vector<Tool *> tools;
	// The order is deliberately unsorted, so that ranking and list order can be told apart. The
	// nameless last tool is in no expected list, not even that of the empty query.
	for (const char *name : { "STNE", "DUST", "STKM", "ADUST", "DUSTX", "\xC3\x89T", "" })
	{
		owned.push_back(std::make_unique<Tool>(0, name, String("about ") + ByteString(name).DecodeUtf8(true), 1, 2, 3,
			ByteString("ID_") + name));
		tools.push_back(owned.back().get());
	}
	auto *search = new ElementSearchActivity(controller.get(), tools);
	struct Case
	{
		const char *query;
		std::vector<ByteString> shown;
	};
	// For "dust", DUST is the exact match, DUSTX begins with it and ADUST only contains it, so
	// DUSTX comes before ADUST although the list has them the other way round. For "st", STNE and
	// STKM lead as prefixes and the other three follow in list order. "about" occurs in every
	// description but in no name, hence no result.
	const Case cases[] = {
		{ "st", { "STNE", "STKM", "DUST", "ADUST", "DUSTX" } },
		{ "dust", { "DUST", "DUSTX", "ADUST" } },
		{ "DuSt", { "DUST", "DUSTX", "ADUST" } },
		{ "", { "STNE", "DUST", "STKM", "ADUST", "DUSTX", "\xC3\x89T" } },
		// Only ASCII letters change case.
		{ "\xC3\x89t", { "\xC3\x89T" } },
		{ "\xC3\xA9t", {} },
		{ "about", {} },
		{ "zz", {} },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.query);
		search->ShowMatches(ByteString(c.query).DecodeUtf8(true));
		EXPECT_EQ(Names(*search, tools), c.shown);
		// Without a match FirstResult is null, which is compared here as an empty name.
		EXPECT_EQ(search->FirstResult() ? search->FirstResult()->Name() : ByteString(), c.shown.empty() ? "" : c.shown[0]);
	}
	search->ShowMatches("dust");
	ToolButton *first = search->ResultButtons()[0];
	EXPECT_EQ(first->Position, ui::XY(10, 50));
	EXPECT_EQ(first->Size, ui::XY(30, 18));
	EXPECT_EQ(first->ToolTip, String("about DUST"));
	EXPECT_EQ(first->Style.BackgroundNormal, ui::Colour(1, 2, 3, 255));

	// Seven to a row and twelve rows: the rest only by typing more.
	std::vector<Tool *> many;
	// A hundred tools are more than the 84 places of the grid, so the cut-off is reached.
	for (int i = 0; i < 100; ++i)
	{
		owned.push_back(std::make_unique<Tool>(0, "T" + std::to_string(1000 + i), String(), 0, 0, 0, "M" + std::to_string(i)));
		many.push_back(owned.back().get());
	}
	auto *crowded = new ElementSearchActivity(controller.get(), many);
	const auto &buttons = crowded->ResultButtons();
	// Has to stop the test on failure, because the indices below go up to 83.
	ASSERT_EQ(buttons.size(), 84u);
	// Columns are 31 pixels apart and rows 19. Button 7 opens the second row at y = 50 + 19;
	// button 83 is column 6 of row 11, at x = 10 + 6 * 31 = 196 and y = 50 + 11 * 19 = 259.
	EXPECT_EQ(buttons[7]->Position, ui::XY(10, 69));
	EXPECT_EQ(buttons[83]->Position, ui::XY(196, 259));
	EXPECT_EQ(buttons[83]->boundIdentifier, "M83");
	// Both windows close inside the test body, because the owned tools die at its end, before
	// TearDown runs.
	crowded->Finish();
	search->Finish();
	engine.StepFrame();
}

TEST_F(ElementSearchTest, TheOpeningKeysTextIsNotTheQueryAndTypingNarrowsTheList)
{
	// One key press gives two events, the key and then its text. The key opens the window, and the
	// text arrives before the next frame, so the new search field must not receive it.
	engine.KeyPressed('e', 0, false, false, false, false);
	engine.TextTyped("e");
	auto *search = dynamic_cast<ElementSearchActivity *>(engine.CurrentWindow);
	ASSERT_NE(search, nullptr);
	EXPECT_EQ(search->SearchField()->CurrentText(), String());
	const std::size_t all = search->ResultButtons().size();
	// The empty query lists more tools than fit, so the opening grid is full and any narrowing can
	// be seen in the count.
	EXPECT_EQ(all, 84u);
	engine.StepFrame();
	engine.TextTyped("dus");
	EXPECT_EQ(search->SearchField()->CurrentText(), String("dus"));
	EXPECT_LT(search->ResultButtons().size(), all);
	EXPECT_EQ(search->FirstResult(), Find("DEFAULT_PT_DUST"));
}

TEST_F(ElementSearchTest, TheMouseButtonAndTheModifiersPressedInTheWindowChooseWhereTheToolGoes)
{
	struct Case
	{
		const char *name;
		const char *query, *identifier;
		unsigned mouse;
		std::vector<int> keys; // pressed after the window opened
		int slot;              // -1: to the favourites instead
	};
	// The mouse button alone picks slot 0, 1 or 2. Ctrl with Alt turns a right click on an element
	// into slot 3, but leaves a tool that is no element in slot 1. Ctrl with Shift means the
	// favourites, unless Alt is down too, which brings back the plain slot.
	const Case cases[] = {
		{ "left", "dust", "DEFAULT_PT_DUST", 1, {}, 0 },
		{ "right", "dust", "DEFAULT_PT_DUST", 3, {}, 1 },
		{ "middle", "dust", "DEFAULT_PT_DUST", 2, {}, 2 },
		{ "shift alone", "dust", "DEFAULT_PT_DUST", 3, { KeyLeftShift }, 1 },
		{ "ctrl", "dust", "DEFAULT_PT_DUST", 1, { KeyRightCtrl }, 0 },
		{ "ctrl alt on an element", "dust", "DEFAULT_PT_DUST", 3, { KeyLeftCtrl, KeyLeftAlt }, 3 },
		{ "ctrl alt on a tool", "", "DEFAULT_UI_WIND", 3, { KeyLeftCtrl, KeyRightAlt }, 1 },
		{ "ctrl shift alt", "dust", "DEFAULT_PT_DUST", 2, { KeyLeftCtrl, KeyLeftShift, KeyLeftAlt }, 2 },
		{ "ctrl shift", "dust", "DEFAULT_PT_DUST", 1, { KeyLeftCtrl, KeyRightShift }, -1 },
		{ "ctrl shift again", "dust", "DEFAULT_PT_DUST", 3, { KeyRightCtrl, KeyLeftShift }, -1 },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// Slots keep their tools from one case to the next, so each case compares with what it
		// found, not with the defaults.
		Tool *before[4];
		for (int slot = 0; slot < 4; ++slot)
			before[slot] = controller->ToolInSlot(slot);
		ElementSearchActivity *search = Open();
		ASSERT_NE(search, nullptr);
		Query(Find(c.identifier)->Name().c_str());
		for (int key : c.keys)
			Key(key);
		Tool *tool = Find(c.identifier);
		const auto &buttons = search->ResultButtons();
		auto button = std::find_if(buttons.begin(), buttons.end(),
			[&](ToolButton *b) { return b->boundIdentifier == c.identifier; });
		ASSERT_NE(button, buttons.end());
		ClickButton(*button, c.mouse);
		// Released only after the click has been handled, and before the next case presses its own
		// set.
		for (int key : c.keys)
			Key(key, false);
		engine.StepFrame();
		EXPECT_TRUE(Closed());
		// A slot of -1 equals no index, so for the favourites all four slots must be unchanged.
		for (int slot = 0; slot < 4; ++slot)
			EXPECT_EQ(controller->ToolInSlot(slot), slot == c.slot ? tool : before[slot]) << "slot " << slot;
	}
	// Added once, and the favourites menu rebuilt with it.
	EXPECT_EQ(FavouriteTools::Instance().List(), std::vector<ByteString>{ "DEFAULT_PT_DUST" });
	const std::vector<Tool *> &favourites = Model().Menus()[GameModel::FavouritesMenu]->Tools();
	EXPECT_EQ(favourites, std::vector<Tool *>{ Find("DEFAULT_PT_DUST") });
}

TEST_F(ElementSearchTest, ModifiersHeldFromBeforeTheWindowOpenedDoNotCount)
{
	// These presses go to the game view, before the search exists. The window counts only presses
	// it receives itself, so the click is a plain left one and fills slot 0.
	Key(KeyLeftCtrl);
	Key(KeyLeftShift);
	ElementSearchActivity *search = Open();
	Query("dust");
	ClickButton(search->ResultButtons()[0], 1);
	engine.StepFrame();
	EXPECT_EQ(controller->ToolInSlot(0), Find("DEFAULT_PT_DUST"));
	EXPECT_TRUE(FavouriteTools::Instance().List().empty());
}

TEST_F(ElementSearchTest, ReturnAssignsTheFirstResultWhateverIsHeldAndOkHonoursTheModifiers)
{
	Tool *left = controller->ToolInSlot(0);
	// Return without a result closes without a choice.
	ElementSearchActivity *search = Open();
	Query("zzzz");
	Key(KeyReturn);
	engine.StepFrame();
	EXPECT_TRUE(Closed());
	EXPECT_EQ(controller->ToolInSlot(0), left);

	search = Open();
	Query("watr");
	// With a mouse click this pair would mean the favourites; the Enter key ignores it and fills
	// slot 0.
	Key(KeyLeftCtrl);
	Key(KeyLeftShift);
	Key(KeyKeypadEnter);
	engine.StepFrame();
	EXPECT_TRUE(Closed());
	EXPECT_EQ(controller->ToolInSlot(0), Find("DEFAULT_PT_WATR"));
	EXPECT_TRUE(FavouriteTools::Instance().List().empty());

	// OK: nothing without a result, and the window stays.
	search = Open();
	Query("zzzz");
	const ui::XY ok = search->Position + ui::XY(150, 290);
	uitest::PressAt(engine, ok.x, ok.y);
	uitest::ReleaseAt(engine, ok.x, ok.y);
	engine.StepFrame();
	// The same window is used again below, so it must have survived the press on OK.
	EXPECT_EQ(engine.CurrentWindow, search);
	// As the box's action does once the text is replaced.
	search->SearchField()->ChangeText("watr");
	search->ShowMatches("watr");
	engine.StepFrame();
	Key(KeyRightCtrl);
	Key(KeyRightShift);
	uitest::PressAt(engine, ok.x, ok.y);
	uitest::ReleaseAt(engine, ok.x, ok.y);
	engine.StepFrame();
	EXPECT_TRUE(Closed());
	EXPECT_EQ(FavouriteTools::Instance().List(), std::vector<ByteString>{ "DEFAULT_PT_WATR" });
}

TEST_F(ElementSearchTest, ResultsShowTheBorderOfTheLowestSlotHoldingTheirTool)
{
	// DUST is in slots 0 and 1 and must show 0, the lower one. STNE is in no slot and gives -1,
	// for which SlotColour also has a colour.
	controller->AssignTool(0, Find("DEFAULT_PT_DUST"));
	controller->AssignTool(1, Find("DEFAULT_PT_DUST"));
	controller->AssignTool(2, Find("DEFAULT_PT_WATR"));
	ElementSearchActivity *search = Open();
	for (const auto &[query, slot] : std::vector<std::pair<const char *, int>>{ { "dust", 0 }, { "watr", 2 }, { "stne", -1 } })
	{
		search->ShowMatches(ByteString(query).DecodeUtf8(true));
		ASSERT_FALSE(search->ResultButtons().empty());
		EXPECT_EQ(search->ResultButtons()[0]->Slot(), slot) << query;
		EXPECT_EQ(search->ResultButtons()[0]->Style.BorderNormal, ToolButton::SlotColour(slot)) << query;
	}
}

TEST_F(ElementSearchTest, TheToolTipFadesInWhileAResultIsHoveredAndOutAfter)
{
	ElementSearchActivity *search = Open();
	Query("dust");
	ToolButton *button = search->ResultButtons()[0];
	const ui::XY over = search->Position + button->Position + ui::XY(5, 5);
	engine.MouseMovedTo(over.x, over.y);
	std::vector<int> presence;
	// Presence grows by 2 a frame: 2 after the first, 20 after the tenth, 120 after the sixtieth.
	// The last ten frames show that it stays there.
	for (int i = 0; i < 70; ++i)
	{
		engine.StepFrame();
		presence.push_back(search->ToolTipPresence());
	}
	EXPECT_EQ(presence[0], 2);
	EXPECT_EQ(presence[9], 20);
	EXPECT_EQ(presence.back(), 120) << "no growth once past 119";
	// Away from the window the tip fades at half that speed, 1 a frame, so ten frames lead from
	// 120 to 110.
	engine.MouseMovedTo(5, 5);
	for (int i = 0; i < 10; ++i)
		engine.StepFrame();
	EXPECT_EQ(search->ToolTipPresence(), 110);
	// Drawn at the left edge below the window, in screen coordinates.
	Canvas &g = *search->DrawingCanvas();
	engine.PaintFrame();
	bool drawn = false;
	// Looks for any white pixel in a band where the tip's text should lie, rather than for exact
	// glyph shapes. The mask drops the top byte, which is not part of the colour.
	for (int y = ElementSearchActivity::Height + 70; y < ElementSearchActivity::Height + 84; ++y)
		for (int x = 10; x < 100; ++x)
			drawn = drawn || (g.Buffer[y * WINDOWW + x] & 0xFFFFFF) == 0xFFFFFF;
	EXPECT_TRUE(drawn);
}
}
