/*
 * Drives a ToolButton with simulated mouse input and reads back its slot, its text and its painted
 * pixels. The fixture puts one button at (100, 100) in a window and attaches an action that
 * records the slot at the moment it runs. Colours are read from the painted surface, so a test
 * paints a frame after a change before it looks at a pixel.
 */
#include <gtest/gtest.h>

#include "game/FavouriteTools.h"
#include "game/ToolButton.h"
#include "ui/ButtonAction.h"
#include "ui/UiTestHelpers.h"

namespace
{
// Appends to a vector it only refers to, so that vector must outlive the action. The cast is
// unchecked, so the action may be attached only to a ToolButton.
class SlotReader : public ui::ButtonAction
{
public:
	std::vector<int> &slots;
	explicit SlotReader(std::vector<int> &slots) : slots(slots)
	{
	}
	void Pressed(ui::Button *button) override
	{
		slots.push_back(static_cast<ToolButton *>(button)->Slot());
	}
};

class ToolButtonTest : public uitest::EngineTest
{
protected:
	std::vector<int> slots;
	ToolButton *button = nullptr;

	void SetUp() override
	{
		EngineTest::SetUp();
		auto *window = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
		button = new ToolButton(ui::XY(100, 100), ui::XY(30, 18), "DUSTYSAND", "DEFAULT_PT_DUST", "Dust.");
		button->AttachAction(new SlotReader(slots));
		window->AddComponent(button);
		Show(window);
	}
};

TEST_F(ToolButtonTest, ShowsTheFirstSevenCharactersOfALongNameWithoutAnEllipsis)
{
	EXPECT_EQ(button->ShownText, String("DUSTYSA"));
	ToolButton shortName(ui::XY(0, 0), ui::XY(30, 18), "WATR", "DEFAULT_PT_WATR", "");
	EXPECT_EQ(shortName.ShownText, String("WATR"));
	ToolButton seven(ui::XY(0, 0), ui::XY(30, 18), "ABCDEFG", "X", "");
	EXPECT_EQ(seven.ShownText, String("ABCDEFG"));
}

TEST_F(ToolButtonTest, TheReleasingMouseButtonSetsTheSlotBeforeTheActionRuns)
{
	Click(110, 105, 3);
	Click(110, 105, 2);
	Click(110, 105, 1);
	// Mouse buttons 3, 2 and 1 give slots 1, 2 and 0; the last click leaves slot 0's red border.
	EXPECT_EQ(slots, (std::vector<int>{1, 2, 0}));
	EXPECT_EQ(button->Style.BorderNormal, ui::Colour(255, 0, 0, 255));
}

TEST_F(ToolButtonTest, APressReleasedOutsideFiresNothingAndKeepsTheSlot)
{
	Press(110, 105, 3);
	Release(300, 300, 3);
	// A whole click elsewhere shows that the earlier press is not still waiting to fire.
	Click(300, 300, 1);
	EXPECT_TRUE(slots.empty());
	EXPECT_EQ(button->Slot(), -1);
}

TEST_F(ToolButtonTest, SlotsHaveTheirBorderColoursAndOtherValuesBlack)
{
	const std::pair<int, ui::Colour> cases[] = {{0, ui::Colour(255, 0, 0, 255)}, {1, ui::Colour(0, 0, 255, 255)},
		{2, ui::Colour(0, 255, 0, 255)}, {3, ui::Colour(0, 255, 255, 255)}, {7, ui::Colour(0, 0, 0, 255)},
		{-1, ui::Colour(0, 0, 0, 255)}};
	for (const auto &[slot, colour] : cases)
	{
		button->SetSlot(slot);
		EXPECT_EQ(button->Slot(), slot);
		engine.StepFrame();
		engine.PaintFrame();
		EXPECT_EQ(At(100, 100) & 0xFFFFFF, Pixel32(colour.Red << 16 | colour.Green << 8 | colour.Blue)) << slot;
	}
}

TEST_F(ToolButtonTest, HoverGivesARedBorderOnlyWithoutASlot)
{
	MoveTo(110, 105);
	engine.StepFrame();
	engine.PaintFrame();
	EXPECT_EQ(At(100, 100) & 0xFFFFFF, 0xFF0000u);
	// The pointer has not moved, so blue below means that the slot's colour wins over the red of
	// hovering.
	button->SetSlot(1);
	engine.PaintFrame();
	EXPECT_EQ(At(100, 100) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(ToolButtonTest, TextIsBlackOnBrightBackgroundsAndWhiteOnDarkOnes)
{
	EXPECT_EQ(ToolButton::TextColourOn(ui::Colour(255, 255, 255)), ui::Colour(0, 0, 0, 255));
	EXPECT_EQ(ToolButton::TextColourOn(ui::Colour(100, 100, 100)), ui::Colour(0, 0, 0, 255));
	EXPECT_EQ(ToolButton::TextColourOn(ui::Colour(90, 90, 90)), ui::Colour(255, 255, 255, 255));
}

TEST_F(ToolButtonTest, AFavouriteShowsAYellowStarInItsCorner)
{
	const auto yellowPixels = [&] {
		engine.PaintFrame();
		int count = 0;
		for (int y = 98; y < 112; ++y)
			for (int x = 100; x < 110; ++x)
				count += (At(x, y) & 0xFFFFFF) == 0xFFFF00;
		return count;
	};
	// The favourites are one shared instance, so the entry is removed here for a known start and
	// again at the end for later tests.
	FavouriteTools::Instance().Remove("DEFAULT_PT_DUST");
	EXPECT_EQ(yellowPixels(), 0);
	FavouriteTools::Instance().Add("DEFAULT_PT_DUST");
	EXPECT_GT(yellowPixels(), 0);
	FavouriteTools::Instance().Remove("DEFAULT_PT_DUST");
}
}
