#pragma once
// Picks a colour with alpha: a hue and saturation field and a value strip to press and
// drag in, four number boxes for red, green, blue and alpha, and the colour in hex.
// "Done" (or Enter) hands the colour to the callback; Escape or a press outside closes
// without an answer. Shows itself when made and deletes itself with the callback.
#include <memory>
#include "screens/colourpicker/ColourPickedCallback.h"
#include "ui/Activity.h"
#include "ui/Colour.h"

namespace ui
{
class Label;
class Textbox;
}

class ColourPickerActivity : public WindowActivity
{
public:
	static constexpr int Width = 266;
	static constexpr int Height = 175;

	// The callback may be null.
	ColourPickerActivity(ui::Colour initial, ColourPickedCallback *callback);
	~ColourPickerActivity() override;

	void ShowColourValues(int red, int green, int blue, int alpha);

	void OnDraw() override;
	void OnTryExit(int method) override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	int Hue() const { return hue; }
	int Saturation() const { return saturation; }
	int Value() const { return value; }
	int Alpha() const { return alpha; }
	ui::Textbox *RedBox() const { return redBox; }
	ui::Textbox *GreenBox() const { return greenBox; }
	ui::Textbox *BlueBox() const { return blueBox; }
	ui::Textbox *AlphaBox() const { return alphaBox; }
	ui::Label *HexLabel() const { return hexLabel; }

private:
	int hue = 0;
	int saturation = 0;
	int value = 0;
	int alpha = 0;
	bool draggingHueSaturation = false;
	bool draggingValue = false;
	ui::Textbox *redBox, *greenBox, *blueBox, *alphaBox;
	ui::Label *hexLabel;
	std::unique_ptr<ColourPickedCallback> callback;

	// The field's origin on the screen.
	int FieldX() const { return Position.x + 5; }
	int FieldY() const { return Position.y + 5; }
	void SetHueSaturationFrom(int lx, int ly);
	void SetValueFrom(int lx);
	void RefreshFromHsv();
	// The boxes' numbers as the picker reads them: 0 for a text that is not a whole
	// number, at most 255.
	static int BoxNumber(ui::Textbox *box);
	void ColourTyped();
	void Done();
};
