/*
 * Edits a text held in BackingText and shows it, or a mask of equal length, through the label's
 * Text. Keys, typed text, the clipboard and the menu all change BackingText and Cursor first; then
 * the shown text is refreshed, the layout, selection and caret are redone, and the action is told.
 * Because the mask has one glyph per character, a cursor or selection index means the same place
 * in both texts. Input is filtered by InputKind and bounded by Limit and, on a single line, by the
 * pixel width.
 */
#include "ui/Textbox.h"

#include "core/TextHelpers.h"
#include "graphics/Canvas.h"
#include "graphics/TextCodes.h"
#include "ui/private/ClipboardText.h"
#include "ui/ContextMenu.h"
#include "ui/Frontend.h"
#include "ui/KeyCodes.h"
#include "ui/TextboxAction.h"
#include "ui/Window.h"

#include <algorithm>

namespace ui
{
namespace
{
constexpr int CopyItem = 0, CutItem = 1, PasteItem = 2;
constexpr char32_t MaskGlyph = 0xE00D;
constexpr int IconRoom = 13;

using namespace keys;

// Where Ctrl+Backspace and Ctrl+Delete stop.
bool IsWordSeparator(char32_t c)
{
	return c == ' ' || c == '.' || c == ',' || c == '!' || c == '?' || c == TextCodes::Newline;
}

bool IsPrintable(char32_t c)
{
	return 32 <= c && c <= 126;
}

bool IsDigit(char32_t c)
{
	return '0' <= c && c <= '9';
}
}

Textbox::Textbox(XY position, XY size, String text, String placeholder)
	: Label(position, size, String()), BackingText(text), Placeholder(std::move(placeholder))
{
	Textbox::ChangeText(std::move(text));
	Cursor = int(Text.size());
	ResetMenu(false);
}

Textbox::~Textbox()
{
	delete Action;
}

// Deletes the three entries before adding them, so repeated calls leave one of each. A masked box
// greys out Cut and Copy but keeps Paste.
void Textbox::ResetMenu(bool masked)
{
	for (int id : {CopyItem, CutItem, PasteItem})
		Menu->DeleteItem(id);
	Menu->AppendItem(MenuEntry{CutItem, "Cut", !masked});
	Menu->AppendItem(MenuEntry{CopyItem, "Copy", !masked});
	Menu->AppendItem(MenuEntry{PasteItem, "Paste", true});
}

void Textbox::MaskInput(bool on)
{
	ResetMenu(on);
	Masked = on;
}

// Changes the text only; the caller must follow with Relayout, or wrapping, selection and caret
// still describe the old text.
void Textbox::ShowBackingText()
{
	if (Masked)
		Label::ChangeText(String(BackingText.size(), MaskGlyph));
	else
		Text = BackingText;
}

// The way for code to set the text: no filter, no limit and no TextChanged call, and the cursor
// goes to the end.
void Textbox::ChangeText(String text)
{
	BackingText = std::move(text);
	Label::ChangeText(Masked ? String(BackingText.size(), MaskGlyph) : BackingText);
	Cursor = int(BackingText.size());
	RecomputeCaretPosition();
}

String Textbox::CurrentText()
{
	return BackingText;
}

void Textbox::ChangePlaceholder(String text)
{
	Placeholder = std::move(text);
}

void Textbox::FocusAndSelectAll()
{
	if (ParentWindow)
		ParentWindow->GiveFocus(this);
	SelectEverything();
}

void Textbox::RecomputeCaretPosition()
{
	Canvas::CharPosition(LayoutText(), Cursor, CaretX, CaretY);
}

bool Textbox::Admits(char32_t ch) const
{
	switch (InputKind)
	{
	case PrintableLines:
		return ch == TextCodes::Newline || IsPrintable(ch);
	case SignedDigits:
	case DigitsOnly:
		return IsDigit(ch);
	default:
		return IsPrintable(ch);
	}
}

// A '-' passes only at the very start of a text that has none there: with the cursor at 0, "5" can
// become "-5", but "-5" takes no second one.
bool Textbox::Accepts(char32_t ch) const
{
	if (Admits(ch))
		return true;
	return InputKind == SignedDigits && ch == '-' && Cursor == 0 && (BackingText.empty() || BackingText[0] != '-');
}

// A box 100 wide with side margins of 4 has 92 pixels, or 79 with an icon.
int Textbox::Room() const
{
	return Size.x - Style.Margin.Left - Style.Margin.Right - (Style.Icon != IconNone ? IconRoom : 0);
}

// With a limit of 10, a text of 7 leaves 3. A text of 12, possible through ChangeText, leaves 0;
// the test comes first because the unsigned subtraction would wrap.
std::size_t Textbox::LimitRoom() const
{
	if (Limit == NoLimit)
		return String::npos;
	return BackingText.size() >= Limit ? 0 : Limit - BackingText.size();
}

// The range comes from the label, so it is checked against BackingText before use. The cursor ends
// where the removed text began.
bool Textbox::EraseSelection()
{
	const int lo = SelectionLow(), hi = SelectionHigh();
	if (lo < 0 || hi > int(BackingText.size()))
		return false;
	BackingText.erase(std::size_t(lo), std::size_t(hi - lo));
	Cursor = lo;
	return true;
}

// The order matters: wrapping decides the layout text, which is then placed, and the caret is
// measured in it last.
void Textbox::Relayout()
{
	if (Multiline)
		WrapText();
	UpdateSelection();
	PlaceText(LayoutText());
	RecomputeCaretPosition();
}

void Textbox::NotifyChanged()
{
	if (Action)
		Action->TextChanged(this);
}

// With false, only the layout is refreshed and the action hears nothing, as after a cursor move.
void Textbox::AfterTextChange(bool changed)
{
	if (changed)
	{
		// "007" becomes "7" and "000" becomes "0", as the last digit stays. The text may now be
		// shorter than Cursor, hence the clamp below.
		if (InputKind == DigitsOnly)
			while (BackingText.size() > 1 && BackingText[0] == '0')
				BackingText.erase(0, 1);
		ShowBackingText();
	}
	Cursor = std::clamp(Cursor, 0, int(BackingText.size()));
	Relayout();
	if (changed)
		NotifyChanged();
}

// By word, "one two, " with the cursor at 9 passes the space and comma, then "two", stops on the
// space at 3 and steps forward to 4, leaving "one ".
bool Textbox::EraseBeforeCursor(bool word)
{
	if (BackingText.empty() || Cursor <= 0)
		return false;
	int from = Cursor - 1;
	if (word)
	{
		// Back over separators, then over the word before them.
		while (from >= 0 && IsWordSeparator(BackingText[from]))
			--from;
		while (from >= 0 && !IsWordSeparator(BackingText[from]))
			--from;
		++from;
	}
	BackingText.erase(std::size_t(from), std::size_t(Cursor - from));
	Cursor = from;
	return true;
}

// By word, "one, two" with the cursor at 3 passes the comma and space, then "two", leaving "one".
// The cursor does not move.
bool Textbox::EraseAfterCursor(bool word)
{
	if (Cursor >= int(BackingText.size()))
		return false;
	std::size_t to = std::size_t(Cursor) + 1;
	if (word)
	{
		// Over separators, then over the word after them.
		to = std::size_t(Cursor);
		while (to < BackingText.size() && IsWordSeparator(BackingText[to]))
			++to;
		while (to < BackingText.size() && !IsWordSeparator(BackingText[to]))
			++to;
	}
	BackingText.erase(std::size_t(Cursor), to - std::size_t(Cursor));
	return true;
}

void Textbox::HandleEditKey(int key, int, bool repeat, bool, bool ctrl, bool)
{
	// Combinations refused here fall through to the keys below, where they do nothing.
	if (ctrl && key == 'c' && !Masked && !repeat)
	{
		CopySelection();
		return;
	}
	if (ctrl && key == 'v' && !ReadOnly)
	{
		PasteClipboard();
		return;
	}
	if (ctrl && key == 'x')
	{
		// A refused cut still refreshes the layout, without a notification.
		if (Masked || repeat || ReadOnly)
			AfterTextChange(false);
		else
			CutSelection();
		return;
	}
	if (ctrl && key == 'a')
	{
		SelectEverything();
		return;
	}

	// Cursor is a public field, so it is brought into range before it indexes the text.
	Cursor = std::clamp(Cursor, 0, int(BackingText.size()));
	bool changed = false;
	switch (key)
	{
	case KeyBackspace:
	case KeyDelete:
		if (ReadOnly)
			break;
		if (HasSelectedRange())
		{
			if (!EraseSelection())
				return;
			changed = true;
		}
		else
		{
			changed = key == KeyBackspace ? EraseBeforeCursor(ctrl) : EraseAfterCursor(ctrl);
		}
		DropSelection();
		break;
	case KeyReturn:
		// Inserts only where the kind admits a newline.
		TextEntered(String(1, TextCodes::Newline));
		break;
	case KeyHome:
		Cursor = 0;
		DropSelection();
		break;
	case KeyEnd:
		Cursor = int(BackingText.size());
		DropSelection();
		break;
	case KeyRight:
		if (Cursor < int(BackingText.size()))
			++Cursor;
		DropSelection();
		break;
	case KeyLeft:
		if (Cursor > 0)
			--Cursor;
		DropSelection();
		break;
	default:
		break;
	}
	// For Return, changed is still false: TextEntered has already done its own update and
	// notification, so this only repeats the layout.
	AfterTextChange(changed);
}

// All or nothing for the filter: one refused character, such as the "a" of "12a" in a digits box,
// drops the whole input.
void Textbox::TextEntered(String text)
{
	if (ReadOnly)
		return;
	// Every character is judged against the text as it is before the insertion.
	for (char32_t ch : text)
		if (!Accepts(ch))
			return;
	// The selection goes before the limit and width are measured, so the characters it frees can
	// be used by the new ones.
	if (HasSelectedRange() && !EraseSelection())
		return;
	Cursor = std::clamp(Cursor, 0, int(BackingText.size()));
	if (Limit == NoLimit || BackingText.size() < Limit)
	{
		// Text typed in one go (an input method's whole word) is cut at the limit too.
		text.resize(std::min(text.size(), LimitRoom()));
		// A single line that would grow too wide takes none of the text, whereas PasteClipboard
		// inserts the part that fits.
		if (Canvas::TextWidth(BackingText + text) <= Room() || Multiline)
		{
			BackingText.insert(std::size_t(Cursor), text);
			Cursor += int(text.size());
		}
	}
	DropSelection();
	// Also when the limit or the width stopped the insertion.
	AfterTextChange(true);
}

void Textbox::PasteClipboard()
{
	String clip = SanitizeText(Frontend::ClipboardRead().DecodeUtf8(true), true, true, InputKind != PrintableLines,
		InputKind == SignedDigits || InputKind == DigitsOnly);
	// What the clean-up leaves that the kind still refuses: a newline turned into a space
	// in a digits box, a carriage return in a box of lines.
	std::erase_if(clip, [this](char32_t ch) { return !Admits(ch); });
	if (HasSelectedRange() && !EraseSelection())
		return;
	Cursor = std::clamp(Cursor, 0, int(BackingText.size()));
	// A text already at or over its limit takes nothing.
	clip.resize(std::min(clip.size(), LimitRoom()));
	if (!Multiline)
	{
		const int room = Room();
		if (Canvas::TextWidth(BackingText + clip) > room)
		{
			// With a room of 92 and a text 60 wide, the clip is cut at the character found 32
			// pixels into it. An index below 1 means that nothing fits.
			const int n = Canvas::CharIndexAtPoint(clip, room - Canvas::TextWidth(BackingText), 0);
			clip.resize(n < 1 ? 0 : std::min(clip.size(), std::size_t(n)));
		}
	}
	BackingText.insert(std::size_t(Cursor), clip);
	Cursor += int(clip.size());
	DropSelection();
	ShowBackingText();
	Relayout();
	NotifyChanged();
}

// Without a selection the whole text is cut. The copy is made before the erasure, which destroys
// its source.
void Textbox::CutSelection()
{
	// A masked text never reaches the clipboard.
	if (Masked)
		return;
	if (HasSelectedRange())
	{
		const int lo = SelectionLow(), hi = SelectionHigh();
		if (lo < 0 || hi > int(BackingText.size()))
			return;
		CopyPlainText(BackingText.substr(std::size_t(lo), std::size_t(hi - lo)));
		EraseSelection();
	}
	else
	{
		if (BackingText.empty())
			return;
		CopyPlainText(BackingText);
		BackingText.clear();
		Cursor = 0;
	}
	DropSelection();
	ShowBackingText();
	Relayout();
	NotifyChanged();
}

void Textbox::MenuItemChosen(int itemId)
{
	// The menu edits no more than the keys do: a read-only box keeps its text, a masked
	// one its secret.
	switch (itemId)
	{
	case CopyItem:
		if (!Masked)
			CopySelection();
		break;
	case CutItem:
		if (!ReadOnly && !Masked)
			CutSelection();
		break;
	case PasteItem:
		if (!ReadOnly)
			PasteClipboard();
		break;
	default:
		break;
	}
}

void Textbox::KeyDown(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	// Repeats included: a held key edits as often as the front end repeats it.
	HandleEditKey(key, scan, repeat, shift, ctrl, alt);
}

void Textbox::KeyUp(int, int, bool, bool, bool, bool)
{
}

// The point is relative to the box; taking off TextPosition makes it relative to the text, as the
// index lookup needs.
void Textbox::CursorToPoint(int x, int y)
{
	Cursor = Canvas::CharIndexAtPoint(LayoutText(), x - TextPosition.x, y - TextPosition.y);
	RecomputeCaretPosition();
}

void Textbox::MouseDownOn(int x, int y, unsigned button)
{
	// Button 3 neither moves the cursor nor starts a drag.
	if (button != 3)
	{
		Dragging = true;
		CursorToPoint(x, y);
	}
	Label::MouseDownOn(x, y, button);
}

void Textbox::MouseMoved(int x, int y, int dx, int dy)
{
	if (Dragging)
		CursorToPoint(x, y);
	Label::MouseMoved(x, y, dx, dy);
}

void Textbox::MouseUpAnywhere(int x, int y, unsigned button)
{
	// Reached for a release outside the box too, so a drag cannot outlive the button press.
	Dragging = false;
	Label::MouseUpAnywhere(x, y, button);
}

void Textbox::Step(float dt)
{
	Label::Step(dt);
}

// The label paints first, and caret, border, placeholder and icon go over it. The caret runs from
// 2 pixels above its position to 9 below.
void Textbox::Paint(const XY &p)
{
	Label::Paint(p);
	Canvas &g = *DrawingCanvas();
	if (HasFocus())
	{
		if (Border)
			g.DrawRect(p.x, p.y, Size.x, Size.y, 255, 255, 255, 255);
		// The caret does not blink.
		const XY c = p + TextPosition + XY(CaretX, CaretY);
		g.DrawLine(c.x, c.y - 2, c.x, c.y + 9, 255, 255, 255, 255);
	}
	else
	{
		if (Text.empty())
			g.DrawText(p.x + TextPosition.x, p.y + TextPosition.y, Placeholder, TextColour.Red, TextColour.Green,
				TextColour.Blue, 170);
		if (Border)
			g.DrawRect(p.x, p.y, Size.x, Size.y, 160, 160, 160, 255);
	}
	if (Style.Icon != IconNone)
		g.PaintIcon(p.x + IconPosition.x, p.y + IconPosition.y, Style.Icon, 255, false);
}
}
