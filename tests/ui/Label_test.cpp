#include "ScriptedFrontend.h"

#include "ui/Button.h"
#include "ui/ContextMenu.h"
#include "ui/Label.h"

#include <utility>

namespace
{
// 'A' is 6 pixels wide, a space 5; the default margins take 8 of a label's width.
constexpr int A = 6;

class UiLabelTest : public uitest::FrontendTest
{
protected:
	ui::Window *window = nullptr; // at (100, 50)
	ui::Label *label = nullptr;   // at (10, 10) in the window: (110, 60) on the surface

	ui::Label *Make(ui::XY size, String text)
	{
		window = Own(new ui::Window(ui::XY(100, 50), ui::XY(300, 200)));
		label = new ui::Label(ui::XY(10, 10), size, std::move(text));
		label->TextColour = ui::Colour(255, 0, 0); // only selection boxes are white
		window->AddComponent(label);
		Show(window);
		engine.PaintFrame(); // places the text
		return label;
	}

	ui::XY Origin() const { return window->Position + label->Position + label->TextPosition; }

	// Selects by dragging from one index to another on the first line.
	void Drag(int from, int to)
	{
		const ui::XY o = Origin();
		Press(o.x + Canvas::PrefixWidth(label->Text, from) + 1, o.y + 2);
		MoveTo(o.x + Canvas::PrefixWidth(label->Text, to) + 1, o.y + 2);
		Release(o.x + Canvas::PrefixWidth(label->Text, to) + 1, o.y + 2);
	}

	void CtrlKey(int key, bool repeat = false) { engine.KeyPressed(key, 0, repeat, false, true, false); }

	// The first and last x of the white run on a row, or (-1, -1). Glyph cells that
	// leave a pixel uncovered still blend it at alpha 0, which takes one off each channel.
	std::pair<int, int> WhiteRun(int y) const
	{
		int first = -1, last = -1;
		for (int x = 0; x < WINDOWW; ++x)
			if ((At(x, y) & 0xFEFEFE) == 0xFEFEFE)
			{
				if (first < 0)
					first = x;
				last = x;
			}
		return {first, last};
	}
};

TEST(UiLabelWrap, BreaksConsumeTheirSpaceAndLongWordsLoseOneCharacterPerCut)
{
	struct Case
	{
		const char32_t *text;
		int width; // available: width - 8
		const char32_t *wrapped;
		int height;
	};
	const Case cases[] = {
		{U"AAAA AAAA", 48, U"AAAA\nAAAA", 27},              // the space becomes the break
		{U"AAAAAAAAAA", 48, U"AAAAAA\nAAA", 27},            // the seventh A is hidden at the cut
		{U"AAAAAAAAAAAAAAAAAAAA", 48, U"AAAAAA\nAAAAAA\nAAAAAA", 39},
		{U"AAAA  AAAA", 48, U"AAAA \nAAAA", 27},            // the second of two spaces breaks
		{U"AA\nAA", 48, U"AA\nAA", 27},
		// A space of the line above was no place to break a long word: the line ran on.
		{U"AA AA\nAAAAAAAAAA", 48, U"AA AA\nAAAAAA\nAAA", 39},
		{U"A \nAAAAAAAAAA", 48, U"A \nAAAAAA\nAAA", 39},
		{U"AAAA AAAA", 200, U"AAAA AAAA", 15},
	};
	for (const Case &c : cases)
	{
		ui::Label label(ui::XY(0, 0), ui::XY(c.width, -1), c.text);
		label.SetWrapping(true);
		EXPECT_EQ(label.WrappedText, String(c.wrapped)) << String(c.text).EncodeUtf8();
		EXPECT_EQ(label.Text, String(c.text)) << "the text keeps every character";
		EXPECT_EQ(label.WrappedText.size(), label.Text.size());
		EXPECT_EQ(label.Size.y, c.height) << String(c.text).EncodeUtf8();
	}
}

TEST(UiLabelWrap, HeightFollowsTheTextOnlyWhenAskedFor)
{
	ui::Label autoLabel(ui::XY(0, 0), ui::XY(48, -1), "AAAAAAAAAAAAAAAAAAAA");
	EXPECT_TRUE(autoLabel.AutoHeight);
	autoLabel.ChangeText("AAAAAAAAAAAAAAAAAAAA AAAA");
	EXPECT_EQ(autoLabel.Size.y, -1) << "not wrapped yet";

	ui::Label empty(ui::XY(0, 0), ui::XY(48, -1), "");
	empty.FitHeightToText();
	EXPECT_EQ(empty.Size.y, 15);

	// A fixed height is fitted once and then kept: the flag is restored.
	ui::Label fixed(ui::XY(0, 0), ui::XY(48, 16), "AAAAAAAAAAAAAAAAAAAA");
	fixed.FitHeightToText();
	EXPECT_EQ(fixed.Size.y, 39);
	EXPECT_FALSE(fixed.AutoHeight);
	fixed.SetWrapping(true);
	fixed.ChangeText("A");
	EXPECT_EQ(fixed.Size.y, 39);
}

TEST_F(UiLabelTest, DraggingSelectsAndOneLineGetsOneBox)
{
	Make(ui::XY(200, 16), "AAAAAAAA");
	Drag(2, 5);
	EXPECT_EQ(label->SelectionStart, 2);
	EXPECT_EQ(label->SelectionEnd, 5);
	EXPECT_FALSE(label->Selecting);
	EXPECT_EQ(label->DisplayText, String("AA\x01" "AAA\x01" "AAA"));

	engine.StepFrame();
	engine.PaintFrame();
	const ui::XY o = Origin();
	EXPECT_EQ(WhiteRun(o.y - 1), std::make_pair(o.x + 2 * A, o.x + 5 * A - 1));
	EXPECT_EQ(WhiteRun(o.y + 9), std::make_pair(-1, -1)) << "the box is 10 high, from a pixel above the text";
	EXPECT_EQ(WhiteRun(o.y - 2), std::make_pair(-1, -1));

	// Dragging back past the start selects the other way.
	Drag(4, 0);
	EXPECT_EQ(label->SelectionLow(), 0);
	EXPECT_EQ(label->SelectionHigh(), 4);
}

TEST_F(UiLabelTest, SelectionOverWrappedLinesDrawsABoxPerLine)
{
	Make(ui::XY(48, -1), "AAAAAAAAAAAAAAAAAAAA"); // three lines of six, one hidden at each cut
	label->SetWrapping(true);
	engine.PaintFrame();
	const ui::XY o = Origin();

	// Both ends on the middle line: one box there.
	label->SelectionStart = 8;
	label->SelectionEnd = 10;
	label->UpdateSelection();
	engine.PaintFrame();
	EXPECT_EQ(WhiteRun(o.y - 1), std::make_pair(-1, -1));
	EXPECT_EQ(WhiteRun(o.y + 11), std::make_pair(o.x + A, o.x + 3 * A - 1));

	// From the second character of the first line to the fourth of the last.
	label->SelectionStart = 2;
	label->SelectionEnd = 17;
	label->UpdateSelection();
	EXPECT_EQ(label->SelectionLowLine, 1);
	EXPECT_EQ(label->SelectionHighLine, 3);
	engine.PaintFrame();
	const int right = o.x + label->TextSize.x - 1;
	EXPECT_EQ(WhiteRun(o.y - 1), std::make_pair(o.x + 2 * A, right));
	EXPECT_EQ(WhiteRun(o.y + 11), std::make_pair(o.x, right));
	EXPECT_EQ(WhiteRun(o.y + 23), std::make_pair(o.x, o.x + 3 * A - 1));
}

TEST_F(UiLabelTest, CopyingPutsThePlainSelectedTextOnTheClipboard)
{
	Make(ui::XY(200, 16), "\bwHello \x0F\xff\x01\x01World");
	window->GiveFocus(label);

	CtrlKey('c');
	EXPECT_EQ(frontend.clipboard, "Hello World") << "nothing selected copies everything, without markup";

	label->SelectionStart = 8; // the colour code and "World" without its last letter
	label->SelectionEnd = 16;
	label->UpdateSelection();
	CtrlKey('c');
	EXPECT_EQ(frontend.clipboard, "Worl");

	CtrlKey('a');
	EXPECT_EQ(label->SelectionLow(), 0);
	EXPECT_EQ(label->SelectionHigh(), int(label->Text.size()));

	const int writes = frontend.clipboardWrites;
	CtrlKey('c', true);
	EXPECT_EQ(frontend.clipboardWrites, writes) << "a repeated key copies nothing";
	engine.KeyPressed('c', 0, false, false, false, false);
	EXPECT_EQ(frontend.clipboardWrites, writes) << "without Ctrl nothing happens";
}

TEST_F(UiLabelTest, AnEmptyLabelCopiesNothing)
{
	Make(ui::XY(200, 16), "");
	window->GiveFocus(label);
	frontend.clipboard = "kept";
	CtrlKey('a');
	CtrlKey('c');
	label->MenuItemChosen(0);
	EXPECT_EQ(frontend.clipboard, "kept");
	EXPECT_EQ(frontend.clipboardWrites, 0);
}

TEST_F(UiLabelTest, TheCopyMenuOpensAtThePointerAndCopiesTheSelection)
{
	Make(ui::XY(200, 16), "AAAA BBBB");
	ASSERT_EQ(label->Menu->Items.size(), 1u);
	EXPECT_EQ(label->Menu->Items[0].ID, 0);
	EXPECT_EQ(label->Menu->Items[0].Text, String("Copy"));

	Drag(5, 9);
	const ui::XY o = Origin();
	Click(o.x + 3, o.y + 3, 3);
	ASSERT_EQ(engine.CurrentWindow, label->Menu);
	EXPECT_EQ(label->Menu->Position, ui::XY(o.x + 3, o.y + 3));
	EXPECT_TRUE(label->HasSelectedRange()) << "the right button leaves the selection";

	engine.StepFrame();
	const ui::XY item = label->Menu->Position + label->Menu->ItemButtons[0]->Position + ui::XY(5, 5);
	Click(item.x, item.y);
	EXPECT_EQ(engine.CurrentWindow, window);
	EXPECT_EQ(frontend.clipboard, "BBBB");
}

TEST_F(UiLabelTest, AShownTextKeepsTheSelectionByPixelPosition)
{
	Make(ui::XY(200, 16), "Hello World");
	label->SelectionStart = 2;
	label->SelectionEnd = 4;
	label->UpdateSelection();
	label->ChangeShownText("\bwHello \bgWorld"); // the same characters with zero-width colour codes
	EXPECT_FALSE(label->HasSelectedRange()) << "a new shown text drops the selection";

	label->SelectionStart = 11;
	label->SelectionEnd = 6;
	label->UpdateSelection();
	EXPECT_EQ(label->ShownDisplayText, String("\bwHello \bg\x01World\x01"));

	label->ChangeShownText("");
	label->UpdateSelection();
	EXPECT_TRUE(label->ShownDisplayText.empty()) << "an empty text switches the override off";
}

TEST_F(UiLabelTest, LosingTheFocusDropsTheSelection)
{
	Make(ui::XY(100, 16), "AAAAAAAA");
	auto *other = new ui::Label(ui::XY(10, 100), ui::XY(100, 16), "other");
	window->AddComponent(other);
	Drag(1, 6);
	engine.StepFrame();
	EXPECT_TRUE(label->HasSelectedRange()) << "kept while focused";

	Click(window->Position.x + 20, window->Position.y + 105);
	EXPECT_TRUE(label->HasSelectedRange()) << "dropped at the next step, not at the press";
	engine.StepFrame();
	EXPECT_FALSE(label->HasSelectedRange());
	EXPECT_EQ(label->SelectionLowX, -1);
	EXPECT_EQ(label->DisplayText, label->Text);
}

TEST_F(UiLabelTest, AShorterTextBringsTheSelectionInsideIt)
{
	Make(ui::XY(200, 16), "Hello World");
	window->GiveFocus(label);
	label->SelectionStart = 1;
	label->SelectionEnd = 11;
	label->UpdateSelection();
	label->ChangeText("Hi");
	EXPECT_LE(label->SelectionHigh(), 2);
	CtrlKey('c');
	EXPECT_EQ(frontend.clipboard, "i");

	// Indices set from outside without an update are still read inside the text.
	label->SelectionStart = -5;
	label->SelectionEnd = 40;
	label->CopySelection();
	EXPECT_EQ(frontend.clipboard, "Hi");
}
}
