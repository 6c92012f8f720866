/*
 * Offers the renderer's modes as checkboxes and its presets as buttons and number keys, over the
 * running picture of the simulation. A toggled box calls the controller, which changes the
 * renderer through the model; the model then notifies this view, which sets the boxes of that
 * group from what the renderer reports. The boxes therefore follow the renderer and not the click
 * alone, and a preset updates them by the same path.
 */
#include "screens/render/RenderView.h"
#include <algorithm>
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "screens/render/RenderController.h"
#include "screens/render/RenderModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"

class RenderView::RenderModeAction : public ModeAction
{
public:
	using ModeAction::ModeAction;
	void Toggled(ui::Checkbox *sender) override
	{
		if (sender->IsChecked())
			view->controller->SetRenderMode(value);
		else
			view->controller->UnsetRenderMode(value);
	}
};

class RenderView::DisplayModeAction : public ModeAction
{
public:
	using ModeAction::ModeAction;
	void Toggled(ui::Checkbox *sender) override
	{
		if (sender->IsChecked())
			view->controller->SetDisplayMode(value);
		else
			view->controller->UnsetDisplayMode(value);
	}
};

// Colour modes replace one another, so there is no call to unset one: unchecking a box chooses
// COLOUR_DEFAULT instead.
class RenderView::ColourModeAction : public ModeAction
{
public:
	using ModeAction::ModeAction;
	void Toggled(ui::Checkbox *sender) override
	{
		view->controller->SetColourMode(sender->IsChecked() ? value : COLOUR_DEFAULT);
	}
};

class RenderView::RenderPresetAction : public ui::ButtonAction
{
public:
	RenderPresetAction(RenderView *view, int index) : view(view), index(index) {}
	void Pressed(ui::Button *) override { view->controller->LoadRenderPreset(index); }

private:
	RenderView *view;
	int index;
};

namespace
{
struct PresetButton
{
	ui::XY position;
	const char *toolTip;
	IconId icon;
	// Index into the renderer's presets, passed on unchanged by RenderPresetAction.
	int preset;
};

// The last column ties each button to a preset and must follow the order of the renderer's
// presets. It also matches the keys in OnKeyPress: the velocity button and key 1 both load preset
// 1, and the life button and Shift+1 both load preset 10.
constexpr PresetButton presetButtons[] = {
	{ { 575, 390 }, "Velocity display mode preset", IconVelocity, 1 },
	{ { 575, 408 }, "Pressure display mode preset", IconPressure, 2 },
	{ { 536, 390 }, "Persistent display mode preset", IconPersistent, 3 },
	{ { 536, 408 }, "Fire display mode preset", IconFire, 4 },
	{ { 497, 390 }, "Blob display mode preset", IconBlob, 5 },
	{ { 497, 408 }, "Heat display mode preset", IconHeat, 6 },
	{ { 458, 390 }, "Fancy display mode preset", IconBlur, 7 },
	{ { 458, 408 }, "Nothing display mode preset", IconBasic, 8 },
	{ { 419, 390 }, "Heat gradient display mode preset", IconHeatGradient, 9 },
	{ { 419, 408 }, "Alternative Velocity display mode preset", IconAltAir, 0 },
	{ { 380, 390 }, "Life display mode preset", IconLife, 10 },
};

enum class Group
{
	Render,
	Display,
	Colour,
};

struct ModeBox
{
	Group group;
	ui::XY position;
	const char *text;
	const char *toolTip;
	IconId icon;
	// May hold several bits for the render and display groups, where CheckCovered asks for all of
	// them; for the colour group it is compared as a whole.
	unsigned value;
};

constexpr ModeBox modeBoxes[] = {
	{ Group::Render, { 1, 388 }, "Effects", "Adds Special flare effects to some elements", IconEffect,
		unsigned(RENDER_EFFE) },
	{ Group::Render, { 1, 406 }, "Fire", "Fire effect for gasses", IconFire, unsigned(RENDER_FIRE) },
	{ Group::Render, { 33, 388 }, "Glow", "Glow effect on some elements", IconGlow, RENDER_GLOW },
	{ Group::Render, { 33, 406 }, "Blur", "Blur effect for liquids", IconBlur, RENDER_BLUR },
	{ Group::Render, { 65, 388 }, "Blob", "Makes everything be drawn like a blob", IconBlob, RENDER_BLOB },
	{ Group::Render, { 65, 406 }, "Point", "Basic rendering, without this, most things will be invisible", IconBasic,
		RENDER_BASC },
	{ Group::Render, { 97, 388 }, "Spark", "Glow effect on sparks", IconEffect, RENDER_SPARK_FIRE },
	{ Group::Display, { 135, 388 }, "Alt. Air", "Displays pressure as red and blue, and velocity as white",
		IconAltAir, DISPLAY_AIRC },
	{ Group::Display, { 135, 406 }, "Pressure", "Displays pressure, red is positive and blue is negative",
		IconPressure, DISPLAY_AIRP },
	{ Group::Display, { 167, 388 }, "Velocity",
		"Displays velocity and positive pressure: up/down adds blue, right/left adds red, still pressure adds green",
		IconVelocity, DISPLAY_AIRV },
	{ Group::Display, { 167, 406 }, "Air-heat", "Displays the temperature of the air like heat display does",
		IconHeat, DISPLAY_AIRH },
	{ Group::Display, { 205, 406 }, "Warp", "Gravity lensing, Newtonian Gravity bends light with this on",
		IconParticles, DISPLAY_WARP },
	{ Group::Display, { 205, 388 }, "Effect", "Enables moving solids, stickmen guns, and premium(tm) graphics",
		IconEffect, DISPLAY_EFFE },
	{ Group::Display, { 237, 388 }, "Persistent", "Element paths persist on the screen for a while",
		IconPersistent, DISPLAY_PERS },
	{ Group::Colour, { 275, 388 }, "Heat",
		"Displays temperatures of the elements, dark blue is coldest, pink is hottest", IconHeat, COLOUR_HEAT },
	{ Group::Colour, { 275, 406 }, "Life", "Displays the life value of elements in greyscale gradients", IconLife,
		COLOUR_LIFE },
	{ Group::Colour, { 307, 406 }, "H-Gradient",
		"Changes colors of elements slightly to show heat diffusing through them", IconHeatGradient, COLOUR_GRAD },
	{ Group::Colour, { 307, 388 }, "Basic",
		"No special effects at all for anything, overrides all other options and deco", IconBasic, COLOUR_BASC },
};

// Null when the box has no action or one of another type; the callers then leave that box as it
// is.
const RenderView::ModeAction *ModeOf(const ui::Checkbox *box)
{
	return dynamic_cast<const RenderView::ModeAction *>(box->Action);
}

// Checked exactly when the listed modes cover every bit of the box's.
void CheckCovered(const std::vector<ui::Checkbox *> &boxes, unsigned listed)
{
	// With 5 listed, a box of value 4 is checked, as 5 & 4 is 4, but a box of value 6 is not, as 5
	// & 6 is also 4. A value of 0 would count as covered by any list.
	for (ui::Checkbox *box : boxes)
		if (const auto *mode = ModeOf(box))
			box->SetChecked((listed & mode->value) == mode->value);
}
}

RenderView::RenderView() : ui::Window(ui::XY(0, 0), ui::XY(FieldWidth, WINDOWH))
{
	for (const PresetButton &entry : presetButtons)
	{
		auto *button = new ui::Button(entry.position, ui::XY(30, 13), String(), ByteString(entry.toolTip).DecodeUtf8(false));
		button->ChangeIcon(entry.icon);
		button->AttachAction(new RenderPresetAction(this, entry.preset));
		AddComponent(button);
	}
	for (const ModeBox &entry : modeBoxes)
	{
		auto *box = new ui::Checkbox(entry.position, ui::XY(30, 16), ByteString(entry.text).DecodeUtf8(false),
			ByteString(entry.toolTip).DecodeUtf8(false));
		box->ChangeIcon(entry.icon);
		// The group decides two things that must agree: the list through which notifications reach
		// the box, and the action that sends its changes to the controller.
		switch (entry.group)
		{
		case Group::Render:
			renderModes.push_back(box);
			box->AttachAction(new RenderModeAction(this, entry.value));
			break;
		case Group::Display:
			displayModes.push_back(box);
			box->AttachAction(new DisplayModeAction(this, entry.value));
			break;
		case Group::Colour:
			colourModes.push_back(box);
			box->AttachAction(new ColourModeAction(this, entry.value));
			break;
		}
		AddComponent(box);
	}
}

void RenderView::NotifyRendererChanged(RenderModel *sender)
{
	renderer = sender->GetRenderer();
}

void RenderView::NotifyRenderChanged(RenderModel *sender)
{
	CheckCovered(renderModes, sender->GetRenderMode());
}

void RenderView::NotifyDisplayChanged(RenderModel *sender)
{
	CheckCovered(displayModes, sender->GetDisplayMode());
}

void RenderView::NotifyColourChanged(RenderModel *sender)
{
	// A colour mode is one value, not a set of bits.
	const unsigned colour = sender->GetColourMode();
	// Choosing one colour box thus clears the others whose value differs, without their actions
	// having to know of each other.
	for (ui::Checkbox *box : colourModes)
		if (const auto *mode = ModeOf(box))
			box->SetChecked(colour == mode->value);
}

// Only notes the text and asks for one step of fading in. The flag lasts until the next tick, so
// the text stays up only while this is called again and again. The position is ignored, as OnDraw
// uses a fixed place.
void RenderView::DisplayTooltip(ui::XY, String text)
{
	toolTip = std::move(text);
	isToolTipFadingIn = true;
}

void RenderView::OnTick(float dt)
{
	// Fading in adds twice what the fade-out below takes in the same tick. With dt at 1, a
	// requested tick goes from 0 to 2 and back to 1, a gain of 1; without a request the presence
	// falls by 1. The minimum steps of 2 and 1 keep it moving when dt is below 1.
	if (isToolTipFadingIn)
	{
		isToolTipFadingIn = false;
		if (toolTipPresence < 120)
			toolTipPresence = std::min(120, toolTipPresence + std::max(2, int(2 * dt)));
	}
	if (toolTipPresence > 0)
		toolTipPresence = std::max(0, toolTipPresence - std::max(1, int(dt)));
}

void RenderView::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->EraseRect(-1, -1, WINDOWW + 1, WINDOWH + 1);
	// The simulation is drawn afresh each frame, so a changed mode shows at once. The zoom window
	// comes after it, and the lines and the tool tip last, to lie on top.
	if (renderer)
	{
		renderer->BlankFrame();
		renderer->RenderSimulation();
		renderer->DrawZoomWindow();
	}
	canvas->DrawLine(0, FieldHeight, FieldWidth - 1, FieldHeight, 200, 200, 200, 255);
	for (int x : separatorLines)
		canvas->DrawLine(x, FieldHeight, x, WINDOWH, 200, 200, 200, 255);
	canvas->DrawLine(FieldWidth, 0, FieldWidth, WINDOWH, 255, 255, 255, 255);
	// Presence doubles as opacity: 20 gives 100 and 51 gives 255. From 52 up to the limit of 120
	// the text is simply opaque, since five times more would exceed 255.
	if (toolTipPresence > 0 && !toolTip.empty())
		canvas->DrawText(6, Size.y - 52, toolTip, 255, 255, 255,
			toolTipPresence < 52 ? toolTipPresence * 5 : 255);
}

void RenderView::OnTryExit(int)
{
	controller->Exit();
}

void RenderView::OnMouseDown(int x, int y, unsigned)
{
	// A press above the bar of options or to the right of the dividing line closes the screen; one
	// within the bar leaves it open for the boxes and buttons.
	if (x > FieldWidth || y < FieldHeight)
		controller->Exit();
}

void RenderView::OnKeyPress(int key, int, bool repeat, bool shift, bool, bool)
{
	if (repeat)
		return;
	// Tested before the digits, because Shift+1 would otherwise load preset 1. Shift makes no
	// difference to the other digits: '7' - '0' gives preset 7 either way.
	if (shift && key == '1')
		controller->LoadRenderPreset(10);
	else if (key >= '0' && key <= '9')
		controller->LoadRenderPreset(key - '0');
}
