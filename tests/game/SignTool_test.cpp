/*
 * Plays the sign tool through real clicks, keys and painted frames. A left click with the tool
 * opens a dialog: on an existing sign it edits that sign, elsewhere it begins a new one that joins
 * the simulation's list only on OK. Edits and moves, by contrast, change the listed sign at once,
 * so Escape does not undo typing. The tests find a sign by measuring its box first, click relative
 * to that box, then read the list or the canvas.
 */
#include <gtest/gtest.h>
#include "core/PixelImage.h"
#include "game/GameScreenTestSupport.h"
#include "game/SignTool.h"
#include "game/SignWindow.h"
#include "graphics/Raster.h"
#include "ui/Button.h"
#include "ui/DropDown.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
using namespace ui::keys;

// A sign's rectangle on the screen; x0 and y0 are the top left corner of its border line, which
// does not count as part of the sign for clicks.
struct Box
{
	int x0, y0, w, h;
};

class SignToolTest : public GameScreenTest
{
protected:
	void SetUp() override
	{
		GameScreenTest::SetUp();
		// Slot 0 is the left button's tool, the button that Click presses.
		controller->AssignTool(0, FindTool("DEFAULT_UI_SIGN"));
	}
	std::vector<Sign> &Signs() { return Sim().signs; }
	Box BoxOf(const Sign &sign)
	{
		Box box;
		// Measures the displayed text, which can differ from the stored one, as with "{b|press}".
		// The box belongs to the sign as it is now; after a change of text or place it has to be
		// measured again.
		sign.ScreenBox(sign.DisplayText(&Sim()), box.x0, box.y0, box.w, box.h);
		return box;
	}
	// A left click as the user places a sign; the window, when one opened.
	SignWindow *Click(int x, int y)
	{
		engine.StepFrame();
		uitest::PressAt(engine, x, y);
		uitest::ReleaseAt(engine, x, y);
		engine.StepFrame();
		// Null when the click opened nothing or another window is on top, which is how a test sees
		// that no sign was started.
		return dynamic_cast<SignWindow *>(engine.CurrentWindow);
	}
	std::string Title(SignWindow *window)
	{
		// Relies on the title label being the window's first component.
		return dynamic_cast<ui::Label *>(window->Components.front())->Text.EncodeUtf8();
	}
	void Key(int key) { engine.KeyPressed(key, 0, false, false, false, false); }
	// One sign at (200, 100), its dialog opened and Move pressed; null when no dialog opened.
	SignWindow *StartMovingASign()
	{
		Signs().push_back(Sign("mover", 200, 100, Sign::Middle));
		const Box box = BoxOf(Signs()[0]);
		// Two pixels in from the corner clears the border line, so the click edits the sign
		// instead of starting another.
		SignWindow *window = Click(box.x0 + 2, box.y0 + 2);
		if (!window)
			return nullptr;
		engine.StepFrame();
		PressButton(window, "Move");
		return window;
	}
	void Type(const char *text) { engine.TextTyped(ByteString(text).DecodeUtf8(false)); }
	void PressButton(SignWindow *window, const char *text)
	{
		for (ui::Component *component : window->Components)
			if (auto *button = dynamic_cast<ui::Button *>(component); button && button->Text == Text(text))
			{
				// A button's position is relative to its window, so both are added; 3 more pixels
				// each way land inside the button.
				const ui::XY at = window->Position + button->Position + ui::XY(3, 3);
				uitest::PressAt(engine, at.x, at.y);
				uitest::ReleaseAt(engine, at.x, at.y);
				// Leaves at once, because the button may have closed the window, as Delete does,
				// and the loop must not go on through its components.
				return;
			}
		ADD_FAILURE() << "no button " << text;
	}
	// The mask removes the top byte, so colours compare by red, green and blue alone.
	Pixel32 At(int x, int y) { return canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF; }
};

TEST_F(SignToolTest, ANewSignTakesTheTextAtTheClickedPoint)
{
	SignWindow *window = Click(100, 200);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(Title(window), "New sign");
	EXPECT_EQ(window->AlignChoice()->SelectedOption().second, 1);
	Type("hello");
	EXPECT_TRUE(Signs().empty()) << "a new sign waits for OK";
	Key(KeyReturn);
	EXPECT_EQ(engine.CurrentWindow, &View());
	ASSERT_EQ(Signs().size(), 1u);
	EXPECT_EQ(Signs()[0].text, String("hello"));
	EXPECT_EQ(std::tuple(Signs()[0].x, Signs()[0].y, Signs()[0].justification), std::tuple(100, 200, 1));

	window = Click(300, 200);
	ASSERT_NE(window, nullptr);
	Type("gone");
	Key(KeyEscape);
	window = Click(300, 250);
	ASSERT_NE(window, nullptr);
	// Return on an untouched dialog, where the text is still empty.
	Key(KeyReturn);
	EXPECT_EQ(Signs().size(), 1u) << "Escape and an empty text make none";
}

TEST_F(SignToolTest, OnlyAClickInsideTheBorderEditsAndSixteenSignsTakeNoNewOne)
{
	Signs().push_back(Sign("target", 200, 100, Sign::Left));
	const Box box = BoxOf(Signs()[0]);
	// Five rows down is well within the height, so only the left border line decides this click.
	SignWindow *window = Click(box.x0, box.y0 + 5);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(Title(window), "New sign") << "the border line is outside";
	Key(KeyEscape);
	window = Click(box.x0 + 1, box.y0 + 1);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(Title(window), "Edit sign");
	EXPECT_EQ(window->MessageField()->CurrentText(), String("target"));
	EXPECT_EQ(window->AlignChoice()->SelectedOption().second, int(Sign::Left));
	Key(KeyEscape);

	// Fills the list up to 16. The added signs stand at row 300, from x 10 to 150, clear of both
	// clicks that follow.
	while (Signs().size() < 16)
		Signs().push_back(Sign("s", 10 * int(Signs().size()), 300, Sign::Middle));
	EXPECT_EQ(Click(500, 50), nullptr) << "a 17th sign is not started";
	EXPECT_EQ(engine.CurrentWindow, &View());
	// A full list refuses new signs only; an existing one can still be edited.
	window = Click(box.x0 + 2, box.y0 + 2);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(Title(window), "Edit sign");
	Key(KeyEscape);
}

TEST_F(SignToolTest, AnEditedSignFollowsTheTypingAndNeverKeepsAnEmptyText)
{
	Signs().push_back(Sign("ab", 200, 100, Sign::Middle));
	const Box box = BoxOf(Signs()[0]);
	SignWindow *window = Click(box.x0 + 2, box.y0 + 2);
	ASSERT_NE(window, nullptr);
	Type("c");
	EXPECT_EQ(Signs()[0].text, String("abc")) << "at once, while typing";
	Key(KeyEscape);
	EXPECT_EQ(Signs()[0].text, String("abc")) << "Escape keeps what was typed";

	// The box was measured for "ab". The sign now reads "abc", wider but centred on the same
	// point, so the click still falls inside it.
	window = Click(box.x0 + 2, box.y0 + 2);
	ASSERT_NE(window, nullptr);
	// The sign follows "abc" to "ab" to "a"; the third backspace empties the field, and that last
	// step is not passed on.
	for (int i = 0; i < 3; ++i)
		Key(KeyBackspace);
	EXPECT_TRUE(window->MessageField()->CurrentText().empty());
	EXPECT_EQ(Signs()[0].text, String("a")) << "the emptied text is not taken";
	Key(KeyReturn);
	ASSERT_EQ(Signs().size(), 1u);
	EXPECT_EQ(Signs()[0].text, String("a")) << "OK with an empty text changes nothing";
}

TEST_F(SignToolTest, DeleteRemovesTheEditedSignAndKeepsTheOthersInOrder)
{
	// The x position comes from the list's size before each insertion: 100, 200 and 300, so the
	// boxes do not share a place.
	for (const char *text : { "one", "two", "three" })
		Signs().push_back(Sign(Text(text), 100 + 100 * int(Signs().size()), 200, Sign::Middle));
	const Box box = BoxOf(Signs()[1]);
	SignWindow *window = Click(box.x0 + 2, box.y0 + 2);
	ASSERT_NE(window, nullptr);
	PressButton(window, "Delete");
	EXPECT_EQ(engine.CurrentWindow, &View());
	ASSERT_EQ(Signs().size(), 2u);
	EXPECT_EQ(Signs()[0].text, String("one"));
	EXPECT_EQ(Signs()[1].text, String("three"));
}

TEST_F(SignToolTest, AMovedSignFollowsThePointerThroughTheZoomWindowUntilTheNextPress)
{
	SignWindow *window = StartMovingASign();
	ASSERT_NE(window, nullptr);
	ASSERT_TRUE(window->Dragging());

	// While moving, only the signs are drawn: the dialog's frame is gone.
	engine.PaintFrame();
	// The same corner pixel has this grey when the dialog is drawn, as the drawing test further
	// down checks.
	EXPECT_NE(At(window->Position.x, window->Position.y), Raster::Rgb(200, 200, 200));

	// Letting the button go does not drop the sign; it still follows the move after it.
	uitest::ReleaseAt(engine, 50, 300);
	engine.MouseMovedTo(50, 300);
	EXPECT_EQ(std::pair(Signs()[0].x, Signs()[0].y), std::pair(50, 300));
	Model().SetZoomSize(32);
	Model().SetZoomFactor(8);
	Model().SetZoomPosition({ 40, 40 });
	Model().SetZoomWindowPosition({ 300, 40 });
	Model().SetZoomEnabled(true);
	// The zoom window starts at (300, 40) and shows each pixel 8 wide. (340 - 300) / 8 is 5 and
	// (80 - 40) / 8 is 5; added to the zoomed area's corner at (40, 40) that gives (45, 45).
	engine.MouseMovedTo(340, 80);
	EXPECT_EQ(std::pair(Signs()[0].x, Signs()[0].y), std::pair(45, 45)) << "the zoomed-in pixel";
	Model().SetZoomEnabled(false);

	// There is no move to this point beforehand: the press itself carries the sign to (60, 310)
	// and ends the drag.
	uitest::PressAt(engine, 60, 310);
	EXPECT_FALSE(window->Dragging());
	EXPECT_EQ(engine.CurrentWindow, window) << "the drop press closes nothing";
	EXPECT_EQ(std::pair(Signs()[0].x, Signs()[0].y), std::pair(60, 310));
	uitest::ReleaseAt(engine, 60, 310);
	// The sign has been dropped, so this move must not take it along.
	engine.MouseMovedTo(70, 320);
	Key(KeyReturn);
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(std::pair(Signs()[0].x, Signs()[0].y), std::pair(60, 310)) << "OK keeps the new place";
}

TEST_F(SignToolTest, AMovedSignStaysInTheFieldWhenThePointerLeavesIt)
{
	SignWindow *window = StartMovingASign();
	ASSERT_NE(window, nullptr);
	ASSERT_TRUE(window->Dragging());
	struct Case
	{
		ui::XY pointer, sign;
		const char *where;
	};
	// The rows depend on their order, since a pointer outside the field leaves the sign at its
	// last place. The field ends at (611, 383). At (612, 300) the sign stays at (50, 300); pulling
	// the pointer back to the edge would have given (611, 300) instead.
	const Case cases[] = {
		{ { 50, 300 }, { 50, 300 }, "in the field" },
		{ { 612, 300 }, { 50, 300 }, "the menu column" },
		{ { 611, 383 }, { 611, 383 }, "the field's last pixel" },
		{ { 611, 384 }, { 611, 383 }, "below the field" },
		{ { 620, 410 }, { 611, 383 }, "below the menu" },
	};
	for (const Case &c : cases)
	{
		engine.MouseMovedTo(c.pointer.x, c.pointer.y);
		EXPECT_EQ(std::pair(Signs()[0].x, Signs()[0].y), std::pair(c.sign.x, c.sign.y)) << c.where;
	}
	// A press outside the field ends the drag too, without moving the sign there.
	uitest::PressAt(engine, 620, 410);
	EXPECT_FALSE(window->Dragging());
	Key(KeyReturn);
	EXPECT_EQ(std::pair(Signs()[0].x, Signs()[0].y), std::pair(611, 383)) << "OK keeps the last place in the field";
}

TEST_F(SignToolTest, WhileTheDialogIsUpEverySignIsDrawnByItsKind)
{
	struct Row
	{
		const char *text;
		int x, y, justification;
		Pixel32 textColour;
	};
	const Row rows[] = {
		{ "plain", 60, 200, Sign::Left, Raster::Rgb(255, 255, 255) },
		{ "{b|press}", 200, 10, Sign::Middle, Raster::Rgb(211, 211, 40) },
		{ "{c:123|save}", 540, 300, Sign::None, Raster::Rgb(0, 191, 255) },
	};
	for (const Row &row : rows)
		Signs().push_back(Sign(Text(row.text), row.x, row.y, row.justification));
	// An empty spot, so this opens the dialog for a new sign. That sign is not in the list yet,
	// and the rows still match the list index for index.
	SignWindow *window = Click(300, 330);
	ASSERT_NE(window, nullptr);
	engine.StepFrame();
	engine.PaintFrame();
	for (std::size_t i = 0; i < std::size(rows); ++i)
	{
		const Row &row = rows[i];
		const Box box = BoxOf(Signs()[i]);
		EXPECT_EQ(At(box.x0, box.y0), Raster::Rgb(192, 192, 192)) << row.text;
		bool coloured = false;
		// Searches inside the border for a single pixel of exactly the expected colour; glyph
		// edges may be blended into other shades, so one match is enough.
		for (int y = box.y0 + 1; y < box.y0 + box.h - 1; ++y)
			for (int x = box.x0 + 1; x < box.x0 + box.w; ++x)
				coloured = coloured || At(x, y) == row.textColour;
		EXPECT_TRUE(coloured) << row.text;
	}
	// The pointers: down from a sign near the top, up otherwise, none for justification 3.
	for (int k = 0; k < 4; ++k)
	{
		// The left-aligned sign's pointer runs diagonally, right and up from (60, 200). The middle
		// one's runs straight, and since its anchor is only 10 rows from the top it goes down.
		EXPECT_EQ(At(60 + k, 200 - k), Raster::Rgb(192, 192, 192)) << k;
		EXPECT_EQ(At(200, 10 + k), Raster::Rgb(192, 192, 192)) << k;
	}
	// The pixel just above the anchor is where an upward pointer would have begun.
	EXPECT_NE(At(540, 299), Raster::Rgb(192, 192, 192));
	// And the dialog over them.
	EXPECT_EQ(At(window->Position.x, window->Position.y), Raster::Rgb(200, 200, 200));
	Key(KeyEscape);
}

TEST_F(SignToolTest, TheIconShowsTheSignGlyphInTheGreyFrame)
{
	const std::unique_ptr<PixelImage> icon = FindTool("DEFAULT_UI_SIGN")->MakeIcon(26, 14);
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Buffer[0] & 0xFFFFFF, Raster::Rgb(159, 159, 159));
	int white = 0;
	// The frame's grey is 159 in each channel, so it never counts as white; what is counted comes
	// from the glyph.
	for (int i = 0; i < 26 * 14; ++i)
		white += (icon->Buffer[i] & 0xFFFFFF) == 0xFFFFFF;
	EXPECT_GT(white, 0);
}
}
