/*
 * Checks the view's widgets and how they follow the model. The fixture attaches a real view to a
 * real model; most tests then change the model and read the view's buttons straight away, with no
 * tick or paint in between. Positions, sizes and texts are compared with fixed numbers, so a
 * layout change has to be made here too. Favourites live in a singleton outside the fixture, and
 * the test that uses them cleans up after itself.
 */
#include <gtest/gtest.h>

#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "game/FavouriteTools.h"
#include "game/GameViewTestSupport.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "ui/ButtonAction.h"

namespace
{
struct Expected
{
	const char *name;
	ui::Button *button;
	ui::XY position;
	ui::XY size;
	String text;
	String toolTip;
};

TEST_F(GameViewTest, TheBarHasTheWidgetsOfTheConstructionTable)
{
	const GameView::BarButtons &bar = view->Bar();
	// The strip at y 408 leaves one pixel between most neighbours: search covers 1 + 17 = 18 and
	// reload starts at 19. The vote buttons instead overlap by a pixel, as 188 + 39 = 227 and
	// down-vote starts at 226. The scroll bar's x and width are read from the button itself, so
	// its row pins only y and height.
	const Expected table[] = {
		{"scroll bar", bar.scrollBar, ui::XY(bar.scrollBar->Position.x, 405), ui::XY(bar.scrollBar->Size.x, 2), "", ""},
		{"search", bar.search, ui::XY(1, 408), ui::XY(17, 15), "",
			"Find & open a simulation. Hold Ctrl to load offline saves."},
		{"reload", bar.reload, ui::XY(19, 408), ui::XY(17, 15), "", "Reload the simulation"},
		{"save", bar.save, ui::XY(37, 408), ui::XY(150, 15), "[untitled simulation]",
			"Overwrite the open simulation on your hard drive."},
		{"up-vote", bar.upVote, ui::XY(188, 408), ui::XY(39, 15), "", "Like this save"},
		{"down-vote", bar.downVote, ui::XY(226, 408), ui::XY(15, 15), "", "Dislike this save"},
		{"tags", bar.tags, ui::XY(242, 408), ui::XY(227, 15), "[no tags set]", "Add simulation tags"},
		{"clear", bar.clear, ui::XY(470, 408), ui::XY(17, 15), "", "Erase everything"},
		{"sign-in", bar.login, ui::XY(488, 408), ui::XY(92, 15), "[sign in]", "Sign into simulation server"},
		{"simulation options", bar.simulationOptions, ui::XY(581, 408), ui::XY(15, 15), "", "Simulation options"},
		{"render options", bar.renderOptions, ui::XY(597, 408), ui::XY(15, 15), "", "Renderer options"},
		{"pause", bar.pause, ui::XY(613, 408), ui::XY(15, 15), "", "Pause/Resume the simulation"},
		{"element search", bar.elementSearch, ui::XY(613, 392), ui::XY(15, 15), String(1, char32_t(0xE065)),
			"Search for elements"},
		{"colour picker", bar.colourPicker, ui::XY(298, 385), ui::XY(16, 16), "", "Pick Colour"},
	};
	for (const Expected &row : table)
	{
		ASSERT_NE(row.button, nullptr) << row.name;
		EXPECT_EQ(row.button->Position, row.position) << row.name;
		EXPECT_EQ(row.button->Size, row.size) << row.name;
		EXPECT_EQ(row.button->Text, row.text) << row.name;
		EXPECT_EQ(row.button->ToolTip, row.toolTip) << row.name;
		// Compares two truths: a button must be in the window exactly when it is not the colour
		// picker, which joins the window only with the colour selector.
		EXPECT_EQ(row.button->ParentWindow == view.get(), row.button != bar.colourPicker) << row.name;
	}
	EXPECT_TRUE(bar.pause->IsTogglable());
	EXPECT_FALSE(bar.search->IsTogglable());
	EXPECT_EQ(bar.save->toolTip2, String("Save the simulation to your hard drive. Login to save online."));
	EXPECT_EQ(bar.login->toolTip2, String("Sign in to simulation server"));
	EXPECT_FALSE(bar.login->GetShowSplit());
}

TEST_F(GameViewTest, SignedInTheSignInButtonNamesTheUserAndOffersTheProfile)
{
	const GameView::BarButtons &bar = view->Bar();
	UserSession user;
	user.userId = 5;
	user.username = "someone";
	model->SetCurrentUser(user);
	EXPECT_EQ(bar.login->Text, String("someone"));
	EXPECT_EQ(bar.login->toolTip2, String("Edit profile"));
	EXPECT_TRUE(bar.login->GetShowSplit());

	model->SetCurrentUser(UserSession());
	EXPECT_EQ(bar.login->Text, String("[sign in]"));
	EXPECT_EQ(bar.login->toolTip2, String("Sign in to simulation server"));
	EXPECT_FALSE(bar.login->GetShowSplit());
}

TEST_F(GameViewTest, TheRightColumnHoldsQuickOptionsFromTheTopAndMenusAboveTheElementSearch)
{
	// Quick options run down from y 1 in steps of 16; menus run up from 376, one step above the
	// element search at 392.
	const std::vector<QuickOption *> options = model->QuickOptions();
	ASSERT_EQ(view->QuickOptionButtons().size(), options.size());
	for (std::size_t i = 0; i < options.size(); ++i)
	{
		const ui::Button *button = view->QuickOptionButtons()[i];
		EXPECT_EQ(button->Position, ui::XY(613, 1 + 16 * int(i)));
		EXPECT_EQ(button->ToolTip, options[i]->Description());
		EXPECT_TRUE(button->IsTogglable());
	}

	std::vector<int> visible;
	const std::vector<Menu *> menus = model->Menus();
	// Collects from the highest index down, the order in which the buttons stack upwards, so menu
	// 0 ends as the topmost button. The signed index lets the loop stop below 0 and skip an empty
	// list.
	for (int i = int(menus.size()) - 1; i >= 0; --i)
		if (menus[std::size_t(i)]->Visible())
			visible.push_back(i);
	ASSERT_EQ(view->MenuButtons().size(), visible.size());
	for (std::size_t n = 0; n < visible.size(); ++n)
	{
		const ui::Button *button = view->MenuButtons()[n];
		EXPECT_EQ(GameView::MenuOfButton(button), visible[n]);
		EXPECT_EQ(button->Position, ui::XY(613, 376 - 16 * int(n)));
		EXPECT_EQ(button->Text, String(1, char32_t(menus[std::size_t(visible[n])]->Icon())));
		EXPECT_EQ(button->IsToggledOn(), visible[n] == model->CurrentMenuIndex());
	}
	EXPECT_EQ(GameView::MenuOfButton(view->MenuButtons().back()), 0);
}

TEST_F(GameViewTest, TheFavouritesMenuHintsAtCtrlShiftClickOnlyWhileTheListIsEmpty)
{
	// Searches the buttons on each call, so it reads them as they are after the latest
	// RebuildMenus, and returns the tip by value.
	const auto favouritesTip = [&] {
		for (const ui::Button *button : view->MenuButtons())
			if (GameView::MenuOfButton(button) == GameModel::FavouritesMenu)
				return button->ToolTip;
		return String();
	};
	const String hint(" (Use ctrl+shift+click to toggle the favorite status of an element)");
	// The list is a singleton that outlives the test, so the entry is removed first to start empty
	// and again at the end for later tests.
	FavouriteTools::Instance().Remove("DEFAULT_PT_DUST");
	ASSERT_FALSE(FavouriteTools::Instance().HasAny());
	model->RebuildMenus();
	EXPECT_TRUE(favouritesTip().ends_with(hint));
	FavouriteTools::Instance().Add("DEFAULT_PT_DUST");
	model->RebuildMenus();
	EXPECT_FALSE(favouritesTip().ends_with(hint));
	FavouriteTools::Instance().Remove("DEFAULT_PT_DUST");
}

TEST_F(GameViewTest, HoveringAMenuButtonPicksItExceptTheDecorationMenu)
{
	for (ui::Button *button : view->MenuButtons())
	{
		const int menu = GameView::MenuOfButton(button);
		button->MouseEntered(1, 1);
		// -1 means that no menu is pending. Decoration has to give -1 even if a button hovered
		// before it had set its own menu.
		EXPECT_EQ(view->PendingMenu(), menu == GameModel::DecorationMenu ? -1 : menu) << menu;
		if (menu == GameModel::DecorationMenu)
		{
			EXPECT_EQ(view->PendingMenu(), -1);
		}
	}
}

TEST_F(GameViewTest, TheToolBarShowsTheCurrentMenusToolsWithColoursSlotsAndPictures)
{
	for (int menu : {model->CurrentMenuIndex(), int(GameModel::WallsMenu), int(GameModel::ToolsMenu)})
	{
		model->SelectMenu(menu);
		const std::vector<Tool *> tools = model->ToolBar();
		const std::vector<ToolButton *> &buttons = view->ToolButtons();
		ASSERT_EQ(buttons.size(), tools.size()) << menu;
		ASSERT_FALSE(buttons.empty());
		// The bar fits while 31 pixels a tool stay within 597: 19 tools take 589, 20 take 620.
		// When it does not fit, the position is compared with itself and so left open; only a
		// fitting bar pins the first button to 573.
		EXPECT_EQ(buttons[0]->Position.x, (31 * int(tools.size()) > 597) ? buttons[0]->Position.x : 573);
		for (std::size_t i = 0; i < tools.size(); ++i)
		{
			const ToolButton &button = *buttons[i];
			EXPECT_EQ(button.Position.y, 385);
			EXPECT_EQ(button.Size, ui::XY(30, 18));
			EXPECT_EQ(button.Position.x, buttons[0]->Position.x - 31 * int(i));
			EXPECT_EQ(button.boundIdentifier, tools[i]->Identifier());
			EXPECT_EQ(button.ToolTip, tools[i]->Description());
			EXPECT_EQ(button.Style.BackgroundNormal,
				ui::Colour(tools[i]->colRed, tools[i]->colGreen, tools[i]->colBlue, 255));
			// Picture and text exclude each other: a tool with an icon has an empty text, and one
			// without an icon shows text.
			const bool hasIcon = tools[i]->MakeIcon(26, 14) != nullptr;
			EXPECT_EQ(button.Style.Picture() != nullptr, hasIcon) << tools[i]->Identifier();
			EXPECT_EQ(button.Text.empty(), hasIcon) << tools[i]->Identifier();
			int slot = -1;
			// Counts down so that the lowest slot is assigned last and wins when one tool sits in
			// several slots.
			for (int s = GameModel::SlotCount - 1; s >= 0; --s)
				if (model->ToolInSlot(s) == tools[i])
					slot = s;
			EXPECT_EQ(button.Slot(), slot) << tools[i]->Identifier();
		}
	}
}

TEST_F(GameViewTest, SlotChangesMoveTheMarks)
{
	model->SelectMenu(GameModel::WallsMenu);
	const std::vector<Tool *> tools = model->ToolBar();
	ASSERT_GE(tools.size(), 3u);
	model->PutToolInSlot(1, tools[2]);
	EXPECT_EQ(view->ToolButtons()[2]->Slot(), 1);
	model->PutToolInSlot(1, tools[1]);
	EXPECT_NE(view->ToolButtons()[2]->Slot(), 1);
	EXPECT_EQ(view->ToolButtons()[1]->Slot(), 1);
}

TEST_F(GameViewTest, DecorationToolsShowTheirModeInTheDecorationColour)
{
	model->SetDecorationColour(ui::Colour(200, 100, 50, 255));
	model->SelectMenu(GameModel::DecorationMenu);
	for (ToolButton *button : view->ToolButtons())
	{
		ASSERT_NE(button->Style.Picture(), nullptr) << button->boundIdentifier;
		EXPECT_EQ(button->Style.Picture()->Width, 26);
	}
	const Tool *set = model->FindTool("DEFAULT_DECOR_SET");
	ASSERT_NE(set, nullptr);
	for (std::size_t i = 0; i < view->ToolButtons().size(); ++i)
		if (view->ToolButtons()[i]->boundIdentifier == "DEFAULT_DECOR_SET")
		{
			// Each channel is multiplied by 255, divided by 256 and rounded down: 200 gives 199,
			// 100 gives 99 and 50 gives 49. The mask below drops the top byte before comparing.
			const Pixel32 expected = Pixel32((200 * 255 / 256) << 16 | ((100 * 255) >> 8) << 8 | ((50 * 255) >> 8));
			EXPECT_EQ(view->ToolButtons()[i]->Style.Picture()->Buffer[0] & 0xFFFFFF, expected);
		}
	EXPECT_EQ(view->Bar().colourPicker->Style.BackgroundNormal, ui::Colour(200, 100, 50, 255));
}

TEST_F(GameViewTest, TheColourControlsComeAndGoWithTheColourSelector)
{
	const auto inWindow = [&](const ui::Component *c) { return c->ParentWindow == view.get(); };
	EXPECT_FALSE(inWindow(view->Bar().colourPicker));
	model->ShowColourSelector(true);
	ASSERT_FALSE(view->ColourPresetButtons().empty());
	EXPECT_TRUE(inWindow(view->Bar().colourPicker));
	for (std::size_t i = 0; i < view->ColourPresetButtons().size(); ++i)
	{
		const ToolButton *preset = view->ColourPresetButtons()[i];
		EXPECT_TRUE(inWindow(preset));
		// Presets run to the right from x 5, at 5, 36, 67, in the row that the tools fill from the
		// other end.
		EXPECT_EQ(preset->Position, ui::XY(5 + 31 * int(i), 385));
		EXPECT_EQ(preset->ToolTip, String("Decoration Presets."));
		EXPECT_EQ(preset->Style.BackgroundNormal, model->ColourPresets()[i]);
	}
	model->SetActiveColourPreset(1);
	// Slot 0 marks the active preset, whatever its index, and -1 means no mark.
	EXPECT_EQ(view->ColourPresetButtons()[1]->Slot(), 0);
	EXPECT_EQ(view->ColourPresetButtons()[0]->Slot(), -1);
	model->ShowColourSelector(false);
	EXPECT_FALSE(inWindow(view->Bar().colourPicker));
	// Hidden, they are the view's to delete; the sanitizer build sees a leak otherwise.
}

TEST_F(GameViewTest, NotificationsStackUpwardsWithTheirCloseButtons)
{
	model->AddNotification(new Notification("An update is available"));
	model->AddNotification(new Notification("Hi"));
	// Each notification adds two buttons, the text at the even index and its close button at the
	// odd one. The text button ends at 582 - w + w + 8 = 590, two pixels before the close button
	// at 592, however long the text. The next notification sits 17 pixels higher, at 344 instead
	// of 361.
	const std::vector<ui::Button *> &buttons = view->NotificationButtons();
	ASSERT_EQ(buttons.size(), 4u);
	const int w = Canvas::TextWidth(String("An update is available"));
	EXPECT_EQ(buttons[0]->Position, ui::XY(582 - w, 361));
	EXPECT_EQ(buttons[0]->Size, ui::XY(w + 8, 15));
	EXPECT_EQ(buttons[1]->Position, ui::XY(592, 361));
	EXPECT_EQ(buttons[1]->Text, String(1, char32_t(0xE02A)));
	EXPECT_EQ(buttons[3]->Position, ui::XY(592, 344));
	for (const ui::Button *button : buttons)
	{
		EXPECT_EQ(button->Style.BorderNormal, ui::Colour(255, 216, 32, 255));
		EXPECT_EQ(button->Style.TextHover, ui::Colour(255, 175, 0, 255));
	}
	model->RemoveNotification(model->Notifications()[0]);
	EXPECT_EQ(view->NotificationButtons().size(), 2u);
	model->RemoveNotification(model->Notifications()[0]);
	EXPECT_TRUE(view->NotificationButtons().empty());
}

TEST_F(GameViewTest, ThePauseButtonAndQuickOptionsFollowTheModel)
{
	model->SetPauseState(true);
	EXPECT_TRUE(view->Bar().pause->IsToggledOn());
	model->SetPauseState(false);
	EXPECT_FALSE(view->Bar().pause->IsToggledOn());

	const std::vector<QuickOption *> options = model->QuickOptions();
	for (std::size_t i = 0; i < options.size(); ++i)
		if (options[i]->Type() == 0)
		{
			EXPECT_EQ(view->QuickOptionButtons()[i]->IsToggledOn(), options[i]->IsOn()) << i;
		}
	// Flipping rather than setting makes sure the state changes, whichever one the model starts
	// in; the loop then checks that the buttons followed.
	model->SetNewtonianGravity(!model->NewtonianGravityEnabled());
	for (std::size_t i = 0; i < options.size(); ++i)
		if (options[i]->Type() == 0)
		{
			EXPECT_EQ(view->QuickOptionButtons()[i]->IsToggledOn(), options[i]->IsOn()) << i;
		}
}

TEST_F(GameViewTest, TheSaveButtonFollowsTheCurrentSave)
{
	const GameView::BarButtons &bar = view->Bar();
	EXPECT_TRUE(bar.save->Enabled);
	EXPECT_FALSE(bar.reload->Enabled);

	OnlineSave online(1234, 0, 0, 3, 1, 0, "someone", String("Bridge"), String(), true, {"big", "red"});
	model->UseOnlineSave(&online);
	EXPECT_EQ(bar.save->Text, String("Bridge"));
	EXPECT_EQ(bar.tags->Text, String("big red"));
	EXPECT_TRUE(bar.tags->Enabled);
	EXPECT_TRUE(bar.reload->Enabled);
	EXPECT_FALSE(bar.upVote->Enabled); // nobody signed in
	EXPECT_FALSE(bar.save->GetShowSplit());

	// Either of these two ids is enough to disable the save button.
	for (int id : {404, 2157797})
	{
		OnlineSave blocked(id, 0, 0, 0, 0, 0, "someone", String("Blocked"), String(), true, {});
		model->UseOnlineSave(&blocked);
		EXPECT_FALSE(bar.save->Enabled) << id;
	}

	// A file save follows an online one here, so the checks also show that the online save's tags
	// do not linger and that the save button recovers from being disabled.
	SaveFile file("saves/Tower.vls");
	file.ChangeDisplayName(String("Tower"));
	model->UseSaveFile(&file);
	EXPECT_TRUE(bar.save->Enabled);
	EXPECT_EQ(bar.save->Text, String("Tower"));
	EXPECT_FALSE(bar.upVote->Enabled);
	EXPECT_EQ(bar.upVote->Style.BackgroundDisabled, ui::Colour(0, 0, 0, 255));
	EXPECT_EQ(bar.downVote->Style.BorderDisabled, ui::Colour(100, 100, 100, 255));
	EXPECT_EQ(bar.tags->Text, String("[no tags set]"));

	model->UseSaveFile(nullptr);
	EXPECT_EQ(bar.save->Text, String("[untitled simulation]"));
	EXPECT_FALSE(bar.reload->Enabled);
}

TEST_F(GameViewTest, TheSaveButtonWaitsForTheSessionBeforeItIsEnabled)
{
	// No model is attached to this view, so the button is still disabled; the fixture's attached
	// view starts with it enabled.
	GameView unattached;
	EXPECT_FALSE(unattached.Bar().save->Enabled);
}

TEST_F(GameViewTest, AnOnlineSaveCutsTheIntroduction)
{
	ASSERT_EQ(view->IntroCounter(), 2048);
	OnlineSave online(99, 0, 0, 0, 0, 0, "x", String("y"), String(), true, {});
	model->UseOnlineSave(&online);
	// The counter drops from 2048 to 50, which leaves about 50 ticks at a frame time of 1.
	EXPECT_EQ(view->IntroCounter(), 50);
}
}
