#pragma once
// The editable text field: a cursor, mouse selection, the clipboard (keys and a
// Cut/Copy/Paste menu), input kinds, a length limit, a password mask and a placeholder.
// It keeps the real text itself and shows it (or its mask) through the label it is.
#include "ui/Label.h"

#include <cstddef>

namespace ui
{
class TextboxAction;

class Textbox : public Label
{
public:
	// Which characters may be typed or pasted.
	enum InputType
	{
		PrintableText = 0, // also any value outside 1 to 3
		PrintableLines = 1,
		SignedDigits = 2, // a '-' only first and only once
		DigitsOnly = 3,   // leading zeros removed after each edit
	};
	static constexpr std::size_t NoLimit = std::size_t(-1);

	bool ReadOnly = false;
	int InputKind = PrintableText;
	std::size_t Limit = NoLimit;
	bool Dragging = false;
	bool Masked = false;
	bool Border = true;
	int Cursor = 0; // insertion index into BackingText
	int CaretX = 0, CaretY = 0; // relative to TextPosition
	TextboxAction *Action = nullptr; // owned; replacing it does not delete the old one
	String BackingText;
	String Placeholder; // shown while the box is empty and not focused

	Textbox(XY position, XY size, String text, String placeholder);
	~Textbox() override;

	void MenuItemChosen(int itemId) override;
	void Step(float dt) override;
	void Paint(const XY &screenPosition) override;
	void MouseMoved(int x, int y, int dx, int dy) override;
	void MouseUpAnywhere(int x, int y, unsigned button) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void KeyDown(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void KeyUp(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void TextEntered(String text) override;
	void ChangeText(String text) override;
	String CurrentText() override;

	virtual void ChangePlaceholder(String text);
	virtual void HandleEditKey(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void CutSelection();
	virtual void PasteClipboard();

	// None of these re-filter the current text.
	void RestrictInput(int kind) { InputKind = kind; }
	int InputRestriction() const { return InputKind; }
	void SetMaxLength(std::size_t limit) { Limit = limit; }
	std::size_t MaxLength() const { return Limit; }
	// The shown text follows at the next edit or ChangeText.
	void MaskInput(bool on);
	void FocusAndSelectAll();
	void RecomputeCaretPosition();

private:
	// The characters of the kind, whatever the cursor; the '-' rule is checked apart.
	bool Admits(char32_t ch) const;
	bool Accepts(char32_t ch) const;
	// Pixels a single line may fill.
	int Room() const;
	// The characters still allowed by the limit.
	std::size_t LimitRoom() const;
	// Takes out the selected range; false when it lies outside the text.
	bool EraseSelection();
	// Backspace and Delete, by character or by word; false when nothing was there.
	bool EraseBeforeCursor(bool word);
	bool EraseAfterCursor(bool word);
	// The label's text: the real one, or one mask glyph per character.
	void ShowBackingText();
	// Layout, selection and caret after an edit.
	void Relayout();
	void AfterTextChange(bool changed);
	void NotifyChanged();
	void CursorToPoint(int x, int y);
	void ResetMenu(bool masked);
};
}
