/*
 * Draws the button and turns mouse events into clicks. A press sets a held flag, and a release on
 * the button fires the matching action only while that flag is still set. Text keeps the whole
 * caption and ShownText the cut one that is painted, so a new text or icon goes through PlaceText
 * again. Paint takes its colours from the first state that applies: disabled, held or toggled on,
 * hovered, normal.
 */
#include "ui/Button.h"

#include "graphics/Canvas.h"
#include "ui/ButtonAction.h"
#include "ui/Window.h"

namespace ui
{
Button::Button(XY position, XY size, String text, String toolTip)
	: Component(position, size), Text(std::move(text)), ToolTip(std::move(toolTip))
{
	PlaceText(Text);
}

Button::~Button()
{
	delete Action;
}

void Button::PlaceText(const String &caption)
{
	ShownText = caption;
	if (!ShownText.empty())
	{
		// An icon takes 22 pixels; a cut caption leaves room for the "..." after it.
		const bool hasIcon = Style.Icon != IconNone;
		const int available = Size.x - (hasIcon ? 22 : 0);
		if (Canvas::TextWidth(ShownText) > available)
		{
			// At a width of 100 a caption may take 100 pixels and is otherwise cut at 78; with an
			// icon these are 78 and 62.
			const int cut = Canvas::CharIndexAtX(ShownText, Size.x - (hasIcon ? 38 : 22));
			// A negative index would become a huge size_t, so it skips the erase, as does one at
			// or past the end.
			if (cut >= 0 && std::size_t(cut) < ShownText.size())
				ShownText.erase(std::size_t(cut));
			ShownText += String("...");
		}
	}
	// The base lays out the cut caption, so alignment follows what is shown.
	Component::PlaceText(ShownText);
}

void Button::Paint(const XY &p)
{
	// The constructor's layout ran before a caller could change Style, so the caption is laid out
	// again here with the style now in force.
	if (!TextPlaced)
	{
		PlaceText(Text);
		TextPlaced = true;
	}
	const Colour *background = &Style.BackgroundNormal, *text = &Style.TextNormal, *border = &Style.BorderNormal;
	if (!Enabled)
	{
		background = &Style.BackgroundDisabled;
		text = &Style.TextDisabled;
		border = &Style.BorderDisabled;
	}
	else if (LeftHeld || (Togglable && ToggledOn))
	{
		background = &Style.BackgroundActive;
		text = &Style.TextActive;
		border = &Style.BorderActive;
	}
	else if (Hovered)
	{
		background = &Style.BackgroundHover;
		text = &Style.TextHover;
		border = &Style.BorderHover;
	}

	Canvas &g = *DrawingCanvas();
	g.FillRect(p.x + 1, p.y + 1, Size.x - 2, Size.y - 2, background->Red, background->Green, background->Blue,
		background->Alpha);
	const Edges &b = Style.Border;
	const int br = border->Red, bg = border->Green, bb = border->Blue, ba = border->Alpha;
	// Only a value of exactly 1 on all four sides takes the rectangle; otherwise each nonzero side
	// is one line, whatever its value.
	if (b.Top == 1 && b.Right == 1 && b.Bottom == 1 && b.Left == 1)
	{
		g.DrawRect(p.x, p.y, Size.x, Size.y, br, bg, bb, ba);
	}
	else
	{
		const int right = p.x + Size.x - 1, bottom = p.y + Size.y - 1;
		if (b.Top)
			g.DrawLine(p.x, p.y, right, p.y, br, bg, bb, ba);
		if (b.Bottom)
			g.DrawLine(p.x, bottom, right, bottom, br, bg, bb, ba);
		if (b.Left)
			g.DrawLine(p.x, p.y, p.x, bottom, br, bg, bb, ba);
		if (b.Right)
			g.DrawLine(right, p.y, right, bottom, br, bg, bb, ba);
	}
	g.DrawText(p.x + TextPosition.x, p.y + TextPosition.y, ShownText, text->Red, text->Green, text->Blue, text->Alpha);
	if (Style.Icon != IconNone)
	{
		// Bright backgrounds take the dark variant of the icon.
		const bool inverted = 2 * background->Red + 3 * background->Green + background->Blue > 544;
		// For a grey background the sum is six times its level: 90 gives 540 and the plain icon,
		// 91 gives 546 and the inverted one.
		g.PaintIcon(p.x + IconPosition.x, p.y + IconPosition.y, Style.Icon, Enabled ? 255 : 180, inverted);
	}
}

void Button::MouseHover(int, int)
{
	if (Enabled && !ToolTip.empty() && ParentWindow)
		ParentWindow->DisplayTooltip(Position, ToolTip);
}

void Button::MouseEntered(int, int)
{
	Hovered = true;
	if (Enabled && Action)
		Action->PointerEntered(this);
}

void Button::MouseLeft(int, int)
{
	// Leaving cancels a left click but not a right one.
	Hovered = false;
	LeftHeld = false;
}

// Ends both holds wherever the release happens. MouseUpOn tests these flags, so it has to run
// before this for a click to count.
void Button::MouseUpAnywhere(int, int, unsigned)
{
	LeftHeld = false;
	RightHeld = false;
}

void Button::MouseDownOn(int, int, unsigned button)
{
	if (!Enabled)
		return;
	if (button == 1)
		LeftHeld = true;
	else if (button == 3)
		RightHeld = true;
}

void Button::MouseUpOn(int, int, unsigned button)
{
	if (button == 1 && LeftHeld)
	{
		// The state flips before the action runs, so the action reads the new one from
		// IsToggledOn.
		if (Togglable)
			ToggledOn = !ToggledOn;
		LeftHeld = false;
		FireAction();
	}
	else if (button == 3 && RightHeld)
	{
		RightHeld = false;
		FireAltAction();
	}
}

void Button::FireAction()
{
	if (Enabled && Action)
		Action->Pressed(this);
}

void Button::FireAltAction()
{
	if (Enabled && Action)
		Action->AltPressed(this);
}

void Button::ChangeText(String text)
{
	Text = std::move(text);
	PlaceText(Text);
}

void Button::ChangeIcon(IconId icon)
{
	Style.Icon = icon;
	// An icon narrows the room for the caption, so it is cut afresh from the full Text.
	PlaceText(Text);
}

void Button::MakeToggle(bool togglable)
{
	Togglable = togglable;
	// Either way the button ends up off, even if it was a toggle that was on.
	ToggledOn = false;
}

void Button::AttachAction(ButtonAction *action)
{
	// Attaching the current action again must not delete it, or Action would be left dangling.
	if (action == Action)
		return;
	delete Action;
	Action = action;
}
}
