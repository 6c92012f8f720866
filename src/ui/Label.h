#pragma once
// The text widget: one line or word-wrapped text that can be selected with the mouse and
// copied (Ctrl+C, Ctrl+A, the "Copy" menu). A decorated copy of the text (the same
// characters with colour markup) can be shown in its place while selection and positions
// keep working on the plain text.
#include "ui/Colour.h"
#include "ui/Component.h"

#include <algorithm>

namespace ui
{
class Label : public Component
{
public:
	String DisplayText;      // Text (or WrappedText) with the selection between two U+0001
	String WrappedText;      // Text with breaks: always as long as Text
	String ShownDisplayText; // ShownText with selection marks; drawn instead of all else when set
	String ShownText;
	String Text;
	Colour TextColour{255, 255, 255, 255}; // alpha unused: text is drawn opaque
	int SelectionStart = -1;               // indices into Text
	int SelectionEnd = -1;                 // the moving end
	int SelectionLowX = -1, SelectionHighX = -1; // relative to TextPosition; -1: no highlight
	int SelectionLowY = 0, SelectionHighY = 0;
	int SelectionLowLine = 0, SelectionHighLine = 0; // from 1
	bool Multiline = false;
	bool Selecting = false;
	bool AutoHeight = false; // wrapping sets the height to fit

	// A height of -1 takes the wrapped text's height once the text is wrapped.
	Label(XY position, XY size, String text);

	void MenuItemChosen(int itemId) override;
	void Step(float dt) override;
	void Paint(const XY &screenPosition) override;
	void MouseMoved(int x, int y, int dx, int dy) override;
	void MouseUpAnywhere(int x, int y, unsigned button) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void KeyDown(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	virtual void CopySelection();
	virtual void SetWrapping(bool on);
	void SetTextColour(Colour colour) { TextColour = colour; }
	virtual void ChangeText(String text);
	// An empty text switches the override off.
	virtual void ChangeShownText(String text);
	virtual String CurrentText();
	virtual bool HasSelectedRange();
	virtual void DropSelection();
	virtual void SelectEverything();
	// The height of the wrapped text, whether or not the label wraps.
	virtual void FitHeightToText();

	int SelectionLow() const { return std::min(SelectionStart, SelectionEnd); }
	int SelectionHigh() const { return std::max(SelectionStart, SelectionEnd); }
	// Brings the indices into the text and the highlight up to date; after every change
	// of text, wrapping or selection.
	void UpdateSelection();
	void WrapText();

protected:
	// The text that positions are measured in.
	const String &LayoutText() const { return Multiline ? WrappedText : Text; }
};
}
