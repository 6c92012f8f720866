/*
 * Exercises a text box through keys, typed text, pasting, its context menu, masking, limits and
 * painting. Make puts a fresh box with the focus into a window on top, so that events sent to the
 * engine reach it; the clipboard belongs to the scripted front end, which also counts writes. An
 * action counts how often the box reports a change, and that includes typing refused by a limit.
 * Where a test sets the cursor or the selection fields itself, it does so after ChangeText,
 * because that call moves the cursor.
 */
#include "ScriptedFrontend.h"

#include "ui/Button.h"
#include "ui/ContextMenu.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

#include <optional>
#include <utility>

namespace
{
constexpr int Backspace = 8, Return = 13, Delete = 127;
constexpr int Home = 0x4000004A, End = 0x4000004D, Right = 0x4000004F, Left = 0x40000050;
constexpr char32_t Mask = 0xE00D;

class CountingAction : public ui::TextboxAction
{
public:
	int &count;
	explicit CountingAction(int &count) : count(count) {}
	void TextChanged(ui::Textbox *) override { ++count; }
};

class UiTextboxTest : public uitest::FrontendTest
{
protected:
	ui::Window *window = nullptr; // at (100, 50)
	ui::Textbox *box = nullptr;   // at (10, 10) in the window
	int changes = 0;

	ui::Textbox *Make(String text, ui::XY size = ui::XY(200, 16), String placeholder = String())
	{
		changes = 0;
		window = Own(new ui::Window(ui::XY(100, 50), ui::XY(300, 200)));
		box = new ui::Textbox(ui::XY(10, 10), size, std::move(text), std::move(placeholder));
		box->Action = new CountingAction(changes);
		window->AddComponent(box);
		Show(window);
		window->GiveFocus(box);
		return box;
	}

	void Select(int start, int end)
	{
		// The ends may come in either order: (11, 6) selects the same five characters as (6, 11).
		box->SelectionStart = start;
		box->SelectionEnd = end;
		box->UpdateSelection();
	}

	void Press(int key, bool ctrl = false, bool repeat = false) { engine.KeyPressed(key, 0, repeat, false, ctrl, false); }
	void Type(const char32_t *text) { engine.TextTyped(text); }

	// The menu's entries as "id text" or "id text (off)".
	std::vector<std::string> MenuEntries() const
	{
		std::vector<std::string> out;
		// The ids are not the positions: Cut comes first with id 1, Copy second with 0, Paste
		// third with 2. MenuItemChosen takes the id.
		for (const ui::MenuEntry &entry : box->Menu->Items)
			out.push_back(std::to_string(entry.ID) + " " + entry.Text.EncodeUtf8() + (entry.Enabled ? "" : " (off)"));
		return out;
	}
};

TEST_F(UiTextboxTest, EditingKeys)
{
	struct Case
	{
		const char32_t *text;
		int cursor;
		std::optional<std::pair<int, int>> selection;
		int key;
		bool ctrl;
		int kind;
		const char32_t *after;
		int cursorAfter;
		bool changed;
	};
	using Range = std::pair<int, int>;
	const int lines = ui::Textbox::PrintableLines;
	// Ctrl removes up to the edge of a word: Backspace at 9 in "hello world" takes "wor" back to
	// 6, and at 6 it takes the space and the "hello" before it. Ctrl+Delete at 5 takes the space
	// together with the word after it, but at 0 it stops before the space. With a selection the
	// key removes just that range and the cursor lands at its lower end, so (11, 6) leaves it at
	// 6.
	const Case cases[] = {
		{U"hello", 5, {}, Backspace, false, 0, U"hell", 4, true},
		{U"hello", 0, {}, Backspace, false, 0, U"hello", 0, false},
		{U"hello", 4, Range(1, 3), Backspace, false, 0, U"hlo", 1, true},
		{U"hello world", 6, {}, Backspace, true, 0, U"world", 0, true},
		{U"hello world", 9, {}, Backspace, true, 0, U"hello ld", 6, true},
		{U"hello world", 0, {}, Backspace, true, 0, U"hello world", 0, false},
		{U"a, b", 3, {}, Backspace, true, 0, U"b", 0, true}, // the separators, then the word before them
		{U"hello", 0, {}, Delete, false, 0, U"ello", 0, true},
		{U"hello", 5, {}, Delete, false, 0, U"hello", 5, false},
		{U"hello world", 0, {}, Delete, true, 0, U" world", 0, true},
		{U"hello world", 5, {}, Delete, true, 0, U"hello", 5, true},
		{U"hello world", 2, Range(11, 6), Delete, false, 0, U"hello ", 6, true},
		{U"hello", 3, {}, Home, false, 0, U"hello", 0, false},
		{U"hello", 1, {}, End, false, 0, U"hello", 5, false},
		{U"hello", 2, {}, Right, false, 0, U"hello", 3, false},
		{U"hello", 5, {}, Right, false, 0, U"hello", 5, false},
		{U"hello", 2, {}, Left, false, 0, U"hello", 1, false},
		{U"hello", 0, {}, Left, false, 0, U"hello", 0, false},
		{U"ab", 1, {}, Return, false, 0, U"ab", 1, false},
		{U"ab", 1, {}, Return, false, lines, U"a\nb", 2, true},
		{U"hello", 5, {}, 'q', false, 0, U"hello", 5, false},
	};
	Make("");
	for (const Case &c : cases)
	{
		box->RestrictInput(c.kind);
		box->ChangeText(c.text);
		box->Cursor = c.cursor;
		if (c.selection)
			Select(c.selection->first, c.selection->second);
		// Cleared last, so that only the key's own report is counted and not one from setting up
		// the case.
		changes = 0;
		box->KeyDown(c.key, 0, false, false, c.ctrl, false);
		const std::string name = String(c.text).EncodeUtf8() + " key " + std::to_string(c.key) + (c.ctrl ? " ctrl" : "");
		EXPECT_EQ(box->CurrentText(), String(c.after)) << name;
		EXPECT_EQ(box->Text, String(c.after)) << name;
		EXPECT_EQ(box->Cursor, c.cursorAfter) << name;
		EXPECT_EQ(changes, c.changed ? 1 : 0) << name;
		EXPECT_FALSE(box->HasSelectedRange()) << name;
	}
}

TEST_F(UiTextboxTest, TypingFollowsTheInputKind)
{
	struct Case
	{
		int kind;
		std::vector<const char32_t *> typed;
		const char32_t *after;
		int cursorAfter;
	};
	// A lone leading zero gives way to the next digit: "0", "0", "7" leaves "7". A refused
	// character does not stop later ones, so "1", "x", "-", "2" gives "12" with the cursor at 2.
	// Printable text drops a typed line break, whereas a pasted one becomes a space.
	const Case cases[] = {
		{ui::Textbox::DigitsOnly, {U"0", U"0", U"7"}, U"7", 1},
		{ui::Textbox::DigitsOnly, {U"0"}, U"0", 1},
		{ui::Textbox::DigitsOnly, {U"1", U"x", U"-", U"2"}, U"12", 2},
		{ui::Textbox::SignedDigits, {U"-", U"1", U"-"}, U"-1", 2},
		{ui::Textbox::SignedDigits, {U"-", U"-"}, U"-", 1},
		{ui::Textbox::SignedDigits, {U"5", U"-"}, U"5", 1}, // a '-' only at the start
		{ui::Textbox::PrintableText, {U"a~", U"\t", U"\u00e9", U"\n", U" "}, U"a~ ", 3},
		{ui::Textbox::PrintableLines, {U"a", U"\n", U"b"}, U"a\nb", 3},
		{7, {U"a", U"\n"}, U"a", 1}, // an unknown kind is printable text
	};
	for (const Case &c : cases)
	{
		Make("");
		box->RestrictInput(c.kind);
		for (const char32_t *text : c.typed)
			Type(text);
		EXPECT_EQ(box->CurrentText(), String(c.after)) << "kind " << c.kind << " " << String(c.after).EncodeUtf8();
		EXPECT_EQ(box->Cursor, c.cursorAfter) << "kind " << c.kind;
	}

	// A '-' typed in front of digits, once.
	Make("5");
	box->RestrictInput(ui::Textbox::SignedDigits);
	Press(Home);
	Type(U"-");
	Press(Home);
	// Refused although the cursor is at the start, because the text already begins with a '-'.
	Type(U"-");
	EXPECT_EQ(box->CurrentText(), String("-5"));
}

TEST_F(UiTextboxTest, PastedTextIsFilteredByTheKind)
{
	struct Case
	{
		int kind;
		ByteString clipboard;
		const char32_t *after;
	};
	// For signed digits pasting is stricter than typing: the '-' is lost even in an empty box. A
	// carriage return with its line feed becomes one line break. In the last case the two markup
	// characters go, and neither the accented letter nor the lone byte 0xE9 survives, so "red "
	// and "t" remain.
	const Case cases[] = {
		{ui::Textbox::SignedDigits, "-12", U"12"},
		{ui::Textbox::DigitsOnly, "1\n2 3x", U"123"},
		{ui::Textbox::PrintableText, "a\nb", U"a b"},
		{ui::Textbox::PrintableLines, "a\r\nb", U"a\nb"},
		{ui::Textbox::PrintableText, "\bwred \xc3\xa9t\xe9", U"red t"}, // markup, UTF-8 and a stray byte
	};
	for (const Case &c : cases)
	{
		Make("");
		box->RestrictInput(c.kind);
		frontend.clipboard = c.clipboard;
		Press('v', true);
		EXPECT_EQ(box->CurrentText(), String(c.after)) << c.clipboard;
		EXPECT_EQ(changes, 1) << c.clipboard;
	}
}

TEST_F(UiTextboxTest, TheLimitStopsTypingAndPastingButStillReportsTheInput)
{
	Make("");
	box->SetMaxLength(3);
	for (const char32_t *text : {U"a", U"b", U"c", U"d"})
		Type(text);
	EXPECT_EQ(box->CurrentText(), String("abc"));
	EXPECT_EQ(changes, 4) << "the refused fourth character is reported too";

	frontend.clipboard = "xyz";
	Press('v', true);
	EXPECT_EQ(box->CurrentText(), String("abc")) << "a full text takes nothing from the clipboard";

	box->ChangeText("abcdef"); // the limit does not cut what is already there
	box->Cursor = 0;
	// Six characters against a limit of 3 leave 3 - 6 = -3 of room, which must count as none and
	// not be used as a length.
	Press('v', true);
	EXPECT_EQ(box->CurrentText(), String("abcdef")) << "nor does a text over the limit";

	box->ChangeText("a");
	Press('v', true);
	EXPECT_EQ(box->CurrentText(), String("axy"));

	box->ChangeText("a");
	Type(U"bcd"); // an input method's whole word in one event
	EXPECT_EQ(box->CurrentText(), String("abc"));
}

TEST_F(UiTextboxTest, AFullSingleLineBoxRefusesTypingAndCutsAPasteToFit)
{
	// Room for 32 pixels: five A's (29) fit, six (35) do not.
	Make("", ui::XY(40, 16));
	for (int i = 0; i < 6; ++i)
		Type(U"A");
	EXPECT_EQ(box->CurrentText(), String("AAAAA"));
	EXPECT_EQ(changes, 6);

	box->ChangeText("AAAA");
	frontend.clipboard = "AAAA";
	Press('v', true);
	EXPECT_EQ(box->CurrentText(), String("AAAAA")) << "as much of the paste as fits";

	Make("", ui::XY(40, 16));
	box->SetWrapping(true);
	for (int i = 0; i < 8; ++i)
		Type(U"A");
	EXPECT_EQ(box->CurrentText(), String("AAAAAAAA")) << "a wrapping box grows instead";
}

TEST_F(UiTextboxTest, AMaskedBoxNeverPutsItsTextOnTheClipboard)
{
	Make("");
	box->MaskInput(true);
	Type(U"se");
	Type(U"cret");
	EXPECT_EQ(box->CurrentText(), String("secret"));
	EXPECT_EQ(box->Text, String(6, Mask)) << "one mask glyph per character";

	frontend.clipboard = "kept";
	// Selects the text, so that copy and cut would have something to take if masking did not
	// forbid it.
	Press('a', true);
	Press('c', true);
	Press('x', true);
	// Called directly, since the menu's entries for copy and cut are off; the box has to refuse by
	// itself.
	box->MenuItemChosen(0);
	box->MenuItemChosen(1);
	box->CutSelection();
	EXPECT_EQ(frontend.clipboardWrites, 0);
	EXPECT_EQ(box->CurrentText(), String("secret"));
	EXPECT_EQ(MenuEntries(), (std::vector<std::string>{"1 Cut (off)", "0 Copy (off)", "2 Paste"}));

	// Moves behind the text that Ctrl+A selected, so that the paste is appended.
	Press(End);
	Press('v', true);
	EXPECT_EQ(box->CurrentText(), String("secretkept")) << "pasting still works";
	EXPECT_EQ(box->Text, String(10, Mask));

	box->MaskInput(false);
	EXPECT_EQ(MenuEntries(), (std::vector<std::string>{"1 Cut", "0 Copy", "2 Paste"}));
	box->ChangeText("plain");
	EXPECT_EQ(box->Text, String("plain"));
}

TEST_F(UiTextboxTest, TheMenuOpensAtThePointerAndEditsLikeTheKeys)
{
	Make("hello");
	EXPECT_EQ(MenuEntries(), (std::vector<std::string>{"1 Cut", "0 Copy", "2 Paste"}));
	engine.PaintFrame();
	// Neither end of the text, so the paste below shows by "heXYllo" that the cursor was kept.
	box->Cursor = 2;
	const ui::XY at = window->Position + box->Position + ui::XY(30, 5);
	Click(at.x, at.y, 3);
	ASSERT_EQ(engine.CurrentWindow, box->Menu);
	EXPECT_EQ(box->Menu->Position, at);
	EXPECT_EQ(box->Cursor, 2) << "the right button leaves the cursor";

	// Choosing "Paste" (the third entry) from the open menu.
	engine.StepFrame();
	frontend.clipboard = "XY";
	// A button's position is relative to the menu and the menu's to the screen; 5 more pixels each
	// way land inside the button.
	const ui::XY item = box->Menu->Position + box->Menu->ItemButtons[2]->Position + ui::XY(5, 5);
	Click(item.x, item.y);
	EXPECT_EQ(engine.CurrentWindow, window);
	EXPECT_EQ(box->CurrentText(), String("heXYllo"));

	box->MenuItemChosen(1); // "Cut" with nothing selected takes everything
	EXPECT_EQ(frontend.clipboard, "heXYllo");
	EXPECT_EQ(box->CurrentText(), String());

	// A read-only box keeps its text whatever is chosen; copying still works.
	box->ChangeText("fixed");
	box->ReadOnly = true;
	frontend.clipboard = "new";
	box->MenuItemChosen(2);
	box->MenuItemChosen(1);
	Press('v', true);
	Press('x', true);
	Press(Backspace);
	Type(U"z");
	EXPECT_EQ(box->CurrentText(), String("fixed"));
	// A refused cut does not copy either.
	EXPECT_EQ(frontend.clipboard, "new");
	box->MenuItemChosen(0);
	EXPECT_EQ(frontend.clipboard, "fixed");
}

TEST_F(UiTextboxTest, CutAndCopyTakeTheSelection)
{
	Make("hello \bwworld");
	// The range covers the two markup characters at 6 and 7 and the five letters after them, up to
	// the end at 13.
	Select(6, 13);
	Press('c', true);
	EXPECT_EQ(frontend.clipboard, "world") << "colour markup stays behind";
	Press('x', true);
	EXPECT_EQ(frontend.clipboard, "world");
	EXPECT_EQ(box->CurrentText(), String("hello "));
	EXPECT_EQ(box->Cursor, 6);
	EXPECT_EQ(changes, 1);
	// With nothing selected a cut takes the whole text, so if repeats counted, a held key would
	// empty the box right after cutting the selection.
	Press('x', true, true);
	EXPECT_EQ(box->CurrentText(), String("hello ")) << "a repeated Ctrl+X cuts nothing";
}

TEST_F(UiTextboxTest, EditsNeverReachOutsideTheText)
{
	Make("hello world");
	Select(3, 11);
	box->ChangeText("hi");
	EXPECT_EQ(box->Cursor, 2);
	EXPECT_LE(box->SelectionHigh(), 2);
	Press(Delete);
	Press(Backspace);
	EXPECT_EQ(box->CurrentText(), String("h"));

	// Indices set from outside, past the end: the edit is refused, nothing breaks.
	box->ChangeText("abc");
	// Written without UpdateSelection, so the end stays at 9 in a text of three characters.
	box->SelectionStart = 1;
	box->SelectionEnd = 9;
	for (int key : {Backspace, Delete})
		box->HandleEditKey(key, 0, false, false, false, false);
	Type(U"z");
	box->PasteClipboard();
	box->CutSelection();
	EXPECT_EQ(box->CurrentText(), String("abc"));

	box->SelectionStart = box->SelectionEnd = -1;
	// Brought back to the end of the text, 3, before the key acts: the 'c' goes and the cursor
	// ends at 2.
	box->Cursor = 40;
	Press(Backspace);
	EXPECT_EQ(box->CurrentText(), String("ab"));
	EXPECT_EQ(box->Cursor, 2);
	EXPECT_EQ(box->CaretX, Canvas::TextWidth("ab") + 1);
}

TEST_F(UiTextboxTest, PlaceholderAndCaretFollowTheFocus)
{
	Make("", ui::XY(100, 16), "name");
	box->TextColour = ui::Colour(255, 255, 255);
	const ui::XY p = window->Position + box->Position;
	// Counts the lit pixels inside the frame, leaving out two at each edge. The low byte serves as
	// brightness, because white and grey have equal channels.
	auto textPixels = [&](Pixel32 *brightest) {
		int count = 0;
		*brightest = 0;
		for (int y = p.y + 2; y < p.y + 14; ++y)
			for (int x = p.x + 2; x < p.x + 98; ++x)
				if (At(x, y))
				{
					++count;
					*brightest = std::max(*brightest, At(x, y) & 0xFF);
				}
		return count;
	};

	window->GiveFocus(nullptr);
	engine.PaintFrame();
	Pixel32 brightest = 0;
	EXPECT_GT(textPixels(&brightest), 0) << "the placeholder shows while empty and unfocused";
	EXPECT_LE(brightest, 170u) << "at alpha 170";
	EXPECT_EQ(At(p.x, p.y), 0xA0A0A0u) << "the grey frame";

	window->GiveFocus(box);
	engine.PaintFrame();
	EXPECT_EQ(At(p.x, p.y), 0xFFFFFFu) << "the white frame";
	const ui::XY c = p + box->TextPosition;
	for (int y = c.y - 2; y <= c.y + 9; ++y)
		EXPECT_EQ(At(c.x, y), 0xFFFFFFu) << "the caret at the text origin, row " << y;
	// The caret's rows run from c.y - 2 to c.y + 9, one pixel each, which makes 12.
	EXPECT_EQ(textPixels(&brightest), 12) << "only the caret: no placeholder";

	box->Border = false;
	window->GiveFocus(nullptr);
	box->ChangeText("x");
	engine.PaintFrame();
	EXPECT_EQ(At(p.x, p.y), 0u) << "no frame";
	EXPECT_GT(textPixels(&brightest), 0);
	// The placeholder stays at 170 or below, so full white can come only from the text.
	EXPECT_EQ(brightest, 255u) << "the text, not the placeholder";
}
}
