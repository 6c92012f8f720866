/*
 * Lets the user choose a colour by dragging in a hue and saturation field, dragging on a value
 * bar, or typing numbers. The markers are drawn from hue, saturation and value, while the boxes
 * hold red, green, blue and alpha; presses, moves and typing update one side and convert to the
 * other. Done takes red, green and blue from the boxes, passes the colour to the callback if there
 * is one, and closes the window.
 */
#include "screens/colourpicker/ColourPickerActivity.h"
#include <algorithm>
#include "core/ColourHelpers.h"
#include "core/Composer.h"
#include "core/MathHelpers.h"
#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
// Degrees per pixel of the 256 pixels wide field.
constexpr float HuePerPixel = 1.4078432f;

int HueAt(int lx)
{
	// Column 100 gives 140.78, cut to hue 140; column 255 gives 359.
	return int(float(lx) * HuePerPixel);
}
}

ColourPickerActivity::ColourPickerActivity(ui::Colour initial, ColourPickedCallback *callback) :
	WindowActivity(ui::XY(-1, -1), ui::XY(Width, Height)), callback(callback)
{
	class ColourChange : public ui::TextboxAction
	{
	public:
		explicit ColourChange(ColourPickerActivity *picker) : picker(picker) {}
		void TextChanged(ui::Textbox *) override { picker->ColourTyped(); }

	private:
		ColourPickerActivity *picker;
	};
	class OkayAction : public ui::ButtonAction
	{
	public:
		explicit OkayAction(ColourPickerActivity *picker) : picker(picker) {}
		void Pressed(ui::Button *) override { picker->Done(); }

	private:
		ColourPickerActivity *picker;
	};

	const int h = Size.y;
	auto numberBox = [&](int x) {
		auto *box = new ui::Textbox(ui::XY(x, h - 23), ui::XY(30, 17), String(), String());
		// Three digits allow up to 999; BoxNumber brings that down to 255.
		box->SetMaxLength(3);
		box->RestrictInput(ui::Textbox::DigitsOnly);
		box->Action = new ColourChange(this);
		AddComponent(box);
		return box;
	};
	redBox = numberBox(5);
	greenBox = numberBox(40);
	blueBox = numberBox(75);
	alphaBox = numberBox(110);
	hexLabel = new ui::Label(ui::XY(150, h - 23), ui::XY(53, 17), String());
	AddComponent(hexLabel);
	auto *doneButton = new ui::Button(ui::XY(Size.x - 45, h - 23), ui::XY(40, 17), "Done");
	doneButton->AttachAction(new OkayAction(this));
	AddComponent(doneButton);
	OkayButton = doneButton;
	GiveFocus(nullptr);

	ConvertRgbToHsv(initial.Red, initial.Green, initial.Blue, &hue, &saturation, &value);
	alpha = initial.Alpha;
	// The boxes get the given numbers themselves, not ones converted back from hue, saturation and
	// value, which could differ by rounding.
	ShowColourValues(initial.Red, initial.Green, initial.Blue, initial.Alpha);
}

ColourPickerActivity::~ColourPickerActivity() = default;

void ColourPickerActivity::ShowColourValues(int red, int green, int blue, int alpha)
{
	auto decimal = [](int number) { return StringComposer().AppendInt(number).ToString(); };
	redBox->ChangeText(decimal(red));
	greenBox->ChangeText(decimal(green));
	blueBox->ChangeText(decimal(blue));
	alphaBox->ChangeText(decimal(alpha));
	StringComposer hex;
	hex.flags = std::ios_base::hex | std::ios_base::uppercase;
	hex.width = 2;
	hex.fill = U'0';
	// Alpha comes first, two digits a channel: alpha 255, red 16, green 0, blue 128 reads
	// FF100080.
	for (int channel : { alpha, red, green, blue })
	{
		hex.width = 2;
		hex.AppendInt(channel);
	}
	hexLabel->ChangeText(hex.ToString());
}

void ColourPickerActivity::RefreshFromHsv()
{
	int red = 0, green = 0, blue = 0;
	ConvertHsvToRgb(hue, saturation, value, &red, &green, &blue);
	ShowColourValues(red, green, blue, alpha);
}

void ColourPickerActivity::SetHueSaturationFrom(int lx, int ly)
{
	// A drag may leave the field, so both values are clamped at both ends. Saturation falls by 2 a
	// row: row 0 gives 255, row 127 gives 1, and row 128 would give -1 and becomes 0.
	hue = std::clamp(HueAt(lx), 0, 359);
	saturation = std::clamp(255 - 2 * ly, 0, 255);
}

void ColourPickerActivity::SetValueFrom(int lx)
{
	value = std::clamp(lx, 0, 255);
}

void ColourPickerActivity::OnMouseDown(int x, int y, unsigned)
{
	const int lx = x - FieldX(), ly = y - FieldY();
	// Only a press inside the field or the bar starts a drag; rows 129 to 131 between them belong
	// to neither. These bounds also rule out negative offsets, so one-sided limits are enough
	// below.
	if (lx >= 0 && lx <= 255 && ly >= 0 && ly <= 128)
	{
		draggingHueSaturation = true;
		saturation = std::max(0, 255 - 2 * ly);
		hue = std::min(359, HueAt(lx));
	}
	else if (lx >= 0 && lx <= 255 && ly >= 132 && ly <= 142)
	{
		draggingValue = true;
		value = lx;
	}
	if (draggingHueSaturation || draggingValue)
		RefreshFromHsv();
}

void ColourPickerActivity::OnMouseMove(int x, int y, int, int)
{
	const int lx = x - FieldX(), ly = y - FieldY();
	if (draggingHueSaturation)
		SetHueSaturationFrom(lx, ly);
	if (draggingValue)
		SetValueFrom(lx);
	if (draggingHueSaturation || draggingValue)
		RefreshFromHsv();
}

void ColourPickerActivity::OnMouseUp(int x, int y, unsigned)
{
	// A release that ends no drag must not refresh the boxes, or typed numbers could be replaced
	// by rounded conversions.
	if (!draggingHueSaturation && !draggingValue)
		return;
	RefreshFromHsv();
	const int lx = x - FieldX(), ly = y - FieldY();
	// Kept as it always was: the release moves the markers, the boxes stay as they were
	// before it, and Done reads the boxes.
	if (draggingHueSaturation)
	{
		draggingHueSaturation = false;
		SetHueSaturationFrom(lx, ly);
	}
	if (draggingValue)
	{
		draggingValue = false;
		SetValueFrom(lx);
	}
}

int ColourPickerActivity::BoxNumber(ui::Textbox *box)
{
	const String text = box->CurrentText();
	long long number = 0;
	const auto scan = text.ParseInt64(0, number);
	// An empty box, or text that is not a number to its very end, counts as 0.
	if (text.empty() || scan.end != text.size())
		return 0;
	return int(std::clamp<long long>(number, 0, 255));
}

void ColourPickerActivity::ColourTyped()
{
	// All the boxes are read before ShowColourValues rewrites them with the limited numbers, so a
	// typed 999 turns into 255 and a cleared box into 0.
	const int red = BoxNumber(redBox), green = BoxNumber(greenBox), blue = BoxNumber(blueBox);
	ConvertRgbToHsv(red, green, blue, &hue, &saturation, &value);
	alpha = BoxNumber(alphaBox);
	ShowColourValues(red, green, blue, alpha);
}

void ColourPickerActivity::Done()
{
	// Alpha comes from the member, which typing keeps within 0 to 255 and dragging does not touch.
	const ui::Colour colour((unsigned char)(BoxNumber(redBox) & 0xFF), (unsigned char)(BoxNumber(greenBox) & 0xFF),
		(unsigned char)(BoxNumber(blueBox) & 0xFF), (unsigned char)alpha);
	if (callback)
		callback->ColourChosen(colour);
	Finish();
}

void ColourPickerActivity::OnTryExit(int)
{
	// Leaving this way does not call the callback, so no colour is reported.
	Finish();
}

void ColourPickerActivity::OnKeyPress(int key, int, bool repeat, bool, bool, bool)
{
	if (key != ui::keys::KeyTab || repeat)
		return;
	ui::Textbox *const cycle[] = { redBox, greenBox, blueBox, alphaBox };
	for (int i = 0; i < 4; ++i)
		if (HasFocusOn(cycle[i]))
		{
			// From alphaBox, index 3, (3 + 1) % 4 leads back to redBox.
			cycle[(i + 1) % 4]->FocusAndSelectAll();
			return;
		}
}

void ColourPickerActivity::OnDraw()
{
	Canvas &g = *DrawingCanvas();
	const int x = Position.x, y = Position.y, w = Size.x, h = Size.y;
	g.FillRect(x - 2, y - 2, w + 3, h + 3, 0, 0, 0, alpha);
	g.DrawRect(x, y, w, h, 255, 255, 255, 255);
	g.DrawRect(x + 4, y + 4, 258, 130, 180, 180, 180, 255);
	g.DrawRect(x + 4, y + 136, 258, 12, 180, 180, 180, 255);
	int red = 0, green = 0, blue = 0;
	// Steps of 2 from 255 down to 1 make 128 rows, the same scale the mouse code uses.
	for (int s = 255; s > 0; s -= 2)
	{
		const int row = y + 5 + (255 - s) / 2;
		int lastColumn = -1;
		for (int hueStep = 0; hueStep <= 359; ++hueStep)
		{
			const int column = ScaleToByte(float(hueStep), 0, 359);
			// 360 hues share at most 256 columns. Only the first hue of a column is drawn, since a
			// second pixel on the same spot would blend twice when alpha is below 255.
			if (column == lastColumn)
				continue;
			lastColumn = column;
			ConvertHsvToRgb(hueStep, s, value, &red, &green, &blue);
			g.DrawPixel(x + 5 + column, row, red, green, blue, alpha);
		}
	}
	for (int v = 0; v <= 255; ++v)
	{
		ConvertHsvToRgb(hue, saturation, v, &red, &green, &blue);
		for (int row = y + 137; row <= y + 146; ++row)
			g.DrawPixel(x + 5 + v, row, red, green, blue, alpha);
	}
	const int cx = x + 5 + ScaleToByte(float(hue), 0, 359), cy = y + 5 + (255 - saturation) / 2;
	g.DrawContrastLine(cx, cy - 5, cx, cy - 1);
	g.DrawContrastLine(cx, cy + 1, cx, cy + 5);
	g.DrawContrastLine(cx - 5, cy, cx - 1, cy);
	g.DrawContrastLine(cx + 1, cy, cx + 5, cy);
	// The marker is two columns wide, so value 255 is held at 254 and covers the last two columns
	// of the bar.
	const int vx = x + 5 + int(ClampFloat(float(value), 0, 254));
	g.DrawContrastLine(vx, y + 137, vx, y + 146);
	g.DrawContrastLine(vx + 1, y + 137, vx + 1, y + 146);
}
