/*
 * Lays out, highlights and draws text whose selection is kept as two indices into the plain text.
 * Wrapping replaces characters and adds none, so the same indices fit the wrapped copy. Mouse and
 * key handlers move the indices, then UpdateSelection() clamps them, finds their pixel positions
 * and rebuilds the marked copies that Paint() chooses from. After a change of text the order is
 * wrap, selection, placement, because the later steps measure the result of the earlier ones.
 */
#include "ui/Label.h"

#include "graphics/Canvas.h"
#include "graphics/TextCodes.h"
#include "ui/private/ClipboardText.h"
#include "ui/ContextMenu.h"

namespace ui
{
namespace
{
constexpr int CopyItem = 0;
constexpr int LinePitch = 12;
constexpr int EmptyHeight = 15;
constexpr int SelectionBoxHeight = 10;

int Length(const String &text)
{
	return int(text.size());
}
}

Label::Label(XY position, XY size, String text)
	: Component(position, size), Text(std::move(text)), AutoHeight(size.y == -1)
{
	Menu = new ContextMenu(this);
	Menu->AppendItem(MenuEntry{CopyItem, "Copy", true});
}

void Label::ChangeText(String text)
{
	Text = std::move(text);
	if (Multiline)
		WrapText();
	// Must follow the wrap: with wrapping on, positions are measured in WrappedText, which until
	// then still holds the old text.
	UpdateSelection();
	PlaceText(LayoutText());
}

void Label::SetWrapping(bool on)
{
	Multiline = on;
	if (on)
	{
		WrapText();
		UpdateSelection();
	}
	PlaceText(LayoutText());
}

void Label::FitHeightToText()
{
	// WrapText() sets the height only while AutoHeight is on, so it is switched on for this one
	// call. WrappedText is refreshed too, but a label that does not wrap goes on drawing Text.
	const bool autoHeight = AutoHeight;
	AutoHeight = true;
	WrapText();
	AutoHeight = autoHeight;
}

void Label::ChangeShownText(String text)
{
	DropSelection();
	// Both copies start without marks, which is right because the selection has just been dropped.
	ShownText = text;
	ShownDisplayText = std::move(text);
}

String Label::CurrentText()
{
	return Text;
}

bool Label::HasSelectedRange()
{
	return SelectionStart != -1 && SelectionEnd != -1 && SelectionStart != SelectionEnd;
}

void Label::DropSelection()
{
	Selecting = false;
	SelectionStart = SelectionEnd = -1;
	UpdateSelection();
}

void Label::SelectEverything()
{
	SelectionStart = 0;
	SelectionEnd = Length(Text);
	UpdateSelection();
}

// Walks the text once, keeping the width of the finished part of the line (lineWidth) apart from
// that of the current word (wordWidth), so that a word which overflows can move down whole.
// Suppose 20 pixels are available, a letter takes 6 and a space 4. In "aa bb" the first b brings
// the width to 16 + 6 = 22, so the space becomes a newline and the new line starts with a width of
// 6.
void Label::WrapText()
{
	if (Text.empty())
	{
		WrappedText.clear();
		if (AutoHeight)
			Size.y = EmptyHeight;
		return;
	}
	const int available = Size.x - Style.Margin.Left - Style.Margin.Right;
	String b = Text;
	int lines = 1, lineWidth = 0, wordWidth = 0, width = 0;
	int breakAt = -1; // a space where the line may be broken
	char32_t prev = 0;
	for (int i = 0; i < Length(b); ++i)
	{
		const char32_t ch = b[i];
		if (ch == TextCodes::Newline)
		{
			// A space before the newline, or on the line above, is no place to break the
			// next line: a word too long for it is cut where it overflows.
			++lines;
			breakAt = -1;
			lineWidth = wordWidth = width = 0;
		}
		else if (ch == ' ')
		{
			lineWidth += wordWidth + Canvas::GlyphAdvance(' ');
			if (prev != ' ')
			{
				// The first space of a run skips the overflow test, so it may hang over the edge.
				// It becomes a possible break only when the next character turns up and finds prev
				// set to a space.
				wordWidth = 0;
				prev = ' ';
				continue;
			}
			breakAt = i - 1;
			width = lineWidth;
			wordWidth = 0;
		}
		else
		{
			wordWidth += Canvas::GlyphAdvance(int(ch));
			width = lineWidth + wordWidth;
			if (prev == ' ')
				breakAt = i - 1;
		}
		prev = ch;
		if (width < available)
			continue;
		// The break takes the place of a character, so indices into Text stay valid here.
		if (breakAt == -1)
		{
			b[i] = TextCodes::Newline;
			lineWidth = 0;
		}
		else
		{
			b[breakAt] = TextCodes::Newline;
			// The part of the word already read moves to the new line, so its width is carried
			// over; the rest of the word is added to it.
			if (lineWidth != 0)
				lineWidth = wordWidth;
		}
		++lines;
		wordWidth = 0;
		breakAt = -1;
	}
	WrappedText = std::move(b);
	// One line gives 12 + 3 = 15, the same as EmptyHeight, and two give 27.
	if (AutoHeight)
		Size.y = lines * LinePitch + 3;
}

void Label::UpdateSelection()
{
	const int length = Length(Text);
	// This turns the -1 left by DropSelection() into 0, so from here on "nothing selected" means
	// that both ends are equal.
	SelectionStart = std::clamp(SelectionStart, 0, length);
	SelectionEnd = std::clamp(SelectionEnd, 0, length);
	const String &s = LayoutText();
	const bool range = SelectionStart != SelectionEnd;
	if (!range)
	{
		SelectionLowX = SelectionHighX = -1;
		DisplayText = s;
	}
	else
	{
		const int lo = SelectionLow(), hi = SelectionHigh();
		SelectionHighLine = Canvas::CharPosition(s, hi, SelectionHighX, SelectionHighY);
		SelectionLowLine = Canvas::CharPosition(s, lo, SelectionLowX, SelectionLowY);
		DisplayText = s;
		// Kept inside s should a wrap ever lag behind Text.
		DisplayText.insert(std::min<std::size_t>(hi, DisplayText.size()), 1, TextCodes::Invert);
		// The high mark goes in first because an insertion shifts everything after it. For "abcd"
		// with 1 and 3 selected, the marks go in before d and then before b, and both indices are
		// still right when used.
		DisplayText.insert(std::min<std::size_t>(lo, DisplayText.size()), 1, TextCodes::Invert);
	}
	if (!ShownDisplayText.empty())
	{
		// Rebuilt from the unmarked text each time, or the marks of earlier selections would pile
		// up.
		ShownDisplayText = ShownText;
		if (range)
		{
			// Matched by pixel position: the shown text may differ by zero-width markup.
			const int j = Canvas::CharIndexAtPoint(ShownDisplayText, SelectionHighX, SelectionHighY);
			// Both indices are found before either mark goes in, so they refer to the same
			// unmarked text.
			const int k = Canvas::CharIndexAtPoint(ShownDisplayText, SelectionLowX, SelectionLowY);
			ShownDisplayText.insert(std::size_t(j), 1, TextCodes::Invert);
			ShownDisplayText.insert(std::size_t(k), 1, TextCodes::Invert);
		}
	}
}

void Label::CopySelection()
{
	// Copies from Text, so the newlines put in by wrapping never reach the clipboard. Without a
	// range the whole text is copied, and an empty text leaves the clipboard as it was.
	const int length = Length(Text);
	const int lo = std::clamp(SelectionLow(), 0, length), hi = std::clamp(SelectionHigh(), 0, length);
	if (lo != hi)
		CopyPlainText(Text.substr(std::size_t(lo), std::size_t(hi - lo)));
	else if (!Text.empty())
		CopyPlainText(Text);
}

void Label::MenuItemChosen(int itemId)
{
	if (itemId == CopyItem)
		CopySelection();
}

void Label::MouseDownOn(int x, int y, unsigned button)
{
	// Opening the menu leaves the selection alone, so that "Copy" still has its range.
	if (button == 3)
	{
		if (Menu)
			Menu->OpenAt(ScreenPosition() + XY(x, y));
		return;
	}
	Selecting = true;
	SelectionStart = SelectionEnd =
		Canvas::CharIndexAtPoint(LayoutText(), x - TextPosition.x, y - TextPosition.y);
	UpdateSelection();
}

void Label::MouseMoved(int x, int y, int, int)
{
	// Relative to the label, so a drag beyond its edges keeps extending the selection.
	if (!Selecting)
		return;
	SelectionEnd = Canvas::CharIndexAtPoint(LayoutText(), x - TextPosition.x, y - TextPosition.y);
	UpdateSelection();
}

void Label::MouseUpAnywhere(int, int, unsigned)
{
	Selecting = false;
}

void Label::KeyDown(int key, int, bool repeat, bool, bool ctrl, bool)
{
	if (repeat || !ctrl)
		return;
	if (key == 'c')
		CopySelection();
	else if (key == 'a')
		SelectEverything();
}

void Label::Step(float)
{
	if (!HasFocus() && (Selecting || (SelectionStart != -1 && SelectionEnd != -1)))
		DropSelection();
}

void Label::Paint(const XY &p)
{
	if (!TextPlaced)
	{
		if (Multiline)
		{
			PlaceText(WrappedText);
			WrapText();
			UpdateSelection();
		}
		else
		{
			PlaceText(Text);
		}
		TextPlaced = true;
	}
	const bool highlighted = SelectionLowX != -1 && SelectionHighX != -1;
	const String &t = !ShownDisplayText.empty() ? ShownDisplayText : highlighted ? DisplayText : LayoutText();
	const XY o = p + TextPosition;
	Canvas &g = *DrawingCanvas();
	if (highlighted)
	{
		auto box = [&g](int x, int y, int w) { g.FillRect(x, y - 1, w, SelectionBoxHeight, 255, 255, 255, 255); };
		if (!Multiline)
		{
			box(o.x + SelectionLowX, o.y, SelectionHighX - SelectionLowX);
		}
		else if (SelectionHighLine - SelectionLowLine <= 0)
		{
			box(o.x + SelectionLowX, o.y + SelectionLowY, SelectionHighX - SelectionLowX);
		}
		else
		{
			box(o.x + SelectionLowX, o.y + SelectionLowY, TextSize.x - SelectionLowX);
			for (int k = 1; k < SelectionHighLine - SelectionLowLine; ++k)
				box(o.x, o.y + SelectionLowY + LinePitch * k, TextSize.x);
			box(o.x, o.y + SelectionHighY, SelectionHighX);
		}
	}
	g.DrawText(o.x, o.y, t, TextColour.Red, TextColour.Green, TextColour.Blue, 255);
}
}
