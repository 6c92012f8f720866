// What the game view hands to the game controller: the buttons' actions, the gates of
// the input events, the pointer's drawing, zooming and selecting, the keyboard
// shortcuts, the previews and the controller's parts of the tick and the paint.
#include <algorithm>
#include <cstdlib>

#include <json/json.h>

#include "client/Client.h"
#include "game/Brush.h"
#include "game/FavouriteTools.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Notification.h"
#include "game/Tool.h"
#include "game/private/GameViewActions.h"
#include "game/private/SignLink.h"
#include "graphics/Renderer.h"
#include "graphics/SaveRenderer.h"
#include "records/Sign.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"
#include "ui/Frontend.h"
#include "ui/InformationMessage.h"
#include "ui/KeyCodes.h"

namespace
{
using namespace ui::keys;

// UpdateToolStrength picks one of these three, testing Shift before Ctrl, so with both keys held
// the strong value wins.
constexpr float StrengthStrong = 10.0f;
constexpr float StrengthFine = 0.1f;
constexpr float StrengthNormal = 1.0f;

// The element type a tool in slot 0 highlights; 0 for a tool that is no element.
int HighlightTypeOf(const Tool *tool)
{
	// A null tool is caught first, so callers may pass an empty slot. The remainder keeps the low
	// part of the type: a typeID of 300 gives 44.
	return tool && tool->Identifier().find("_PT_") != ByteString::npos ? tool->typeID % 256 : 0;
}

// The top-left corner of a picture of that size centred on the point, shifted and kept
// inside the field.
ui::XY PlacedCorner(ui::XY centre, ui::XY size, ui::XY offset, int shift)
{
	// With a centre of 100, a size of 40 and an offset of 4 this gives 100 - 18 = 82; without the
	// offset it would be 80.
	int x = centre.x - (size.x - offset.x) / 2 + shift;
	int y = centre.y - (size.y - offset.y) / 2 + shift;
	x = std::max(0, x);
	y = std::max(0, y);
	// The largest corner allowed is XRES - size.x, which puts the last column of the picture at
	// XRES - 1.
	if (x + size.x > XRES - 1)
		x = XRES - size.x;
	if (y + size.y > YRES - 1)
		y = YRES - size.y;
	return ui::XY(x, y);
}

// Adapter that lets the view write element and wall names without knowing the controller;
// ElementNames makes it and hands it out.
class ControllerNames : public GameView::SampleNames
{
public:
	GameController *controller;

	explicit ControllerNames(GameController *controller) : controller(controller)
	{
	}
	void AppendName(StringComposer &text, int type, int ctype) override
	{
		// Element names are Latin-1.
		for (char c : controller->ElementResolve(type, ctype))
			text.AppendByteChar(c);
	}
	bool IsValidElement(int type) override
	{
		return controller->IsValidElement(type);
	}
	bool HasProperty(int type, int mask) override
	{
		// The controller answers with the masked bits; the comparison turns a bit of any position
		// into a plain true.
		return controller->ElementHasProperty(type, mask) != 0;
	}
	void AppendWallName(StringComposer &text, int wall) override
	{
		text.AppendString(controller->WallName(wall));
	}
};

// A bar button's action: one call on the controller, through the view.
template<class Call>
class CallAction : public ui::ButtonAction
{
public:
	// The pointer is kept raw, so the view has to outlive the button that carries this action.
	GameView *view;
	Call call;

	CallAction(GameView *view, Call call) : view(view), call(call)
	{
	}
	void Pressed(ui::Button *button) override
	{
		call(view, button);
	}
};

// Deduces the type of the callable, which a lambda gives no name to, so that AttachBarActions can
// write its actions in place.
template<class Call>
ui::ButtonAction *Calls(GameView *view, Call call)
{
	return new CallAction<Call>(view, call);
}
}

// Passes the pressed button on together with the tool it stands for; which slot the tool goes to
// is decided in ToolButtonPressed.
class GameView::ToolAction : public ui::ButtonAction
{
public:
	GameView *view;
	Tool *tool;

	ToolAction(GameView *view, Tool *tool) : view(view), tool(tool)
	{
	}
	void Pressed(ui::Button *button) override
	{
		// The cast is unchecked: attach this action to a ToolButton and to no other kind of
		// button.
		view->ToolButtonPressed(static_cast<ToolButton *>(button), tool);
	}
};

// Actions that need a second kind of press, a split button or data of their own. Being nested in
// GameView, they may read its private state, such as ctrlHeld and controller.
class GameView::BarActions
{
public:
	class Reload : public ui::ButtonAction
	{
	public:
		GameView *view;
		explicit Reload(GameView *view) : view(view)
		{
		}
		void Pressed(ui::Button *) override
		{
			if (view->controller)
				view->controller->ReloadSimulation();
		}
		void AltPressed(ui::Button *) override
		{
			if (view->controller)
				view->controller->OpenSavePreview();
		}
	};

	class SaveSimulation : public SplitButtonAction
	{
	public:
		GameView *view;
		explicit SaveSimulation(GameView *view) : view(view)
		{
		}
		void LeftPressed(SplitButton *) override
		{
			if (!view->controller)
				return;
			// The same test guards both halves of the button: a signed-in user without Ctrl saves
			// online, and anyone else gets the local window. The halves then differ in the call or
			// in the flag passed to that window.
			if (!view->ctrlHeld && view->SessionClient().CurrentUser().userId != 0)
				view->controller->SaveAsCurrent();
			else
				view->controller->OpenLocalSaveWindow(true);
		}
		void RightPressed(SplitButton *) override
		{
			if (!view->controller)
				return;
			if (!view->ctrlHeld && view->SessionClient().CurrentUser().userId != 0)
				view->controller->OpenSaveWindow();
			else
				view->controller->OpenLocalSaveWindow(false);
		}
	};

	class Login : public SplitButtonAction
	{
	public:
		GameView *view;
		explicit Login(GameView *view) : view(view)
		{
		}
		void LeftPressed(SplitButton *) override
		{
			if (view->controller)
				view->controller->OpenLogin();
		}
		void RightPressed(SplitButton *) override
		{
			if (view->controller)
				view->controller->OpenProfile();
		}
	};

	class ColourPreset : public ui::ButtonAction
	{
	public:
		GameView *view;
		int preset;
		ColourPreset(GameView *view, int preset) : view(view), preset(preset)
		{
		}
		void Pressed(ui::Button *button) override
		{
			if (!view->controller)
				return;
			view->controller->SetActiveColourPreset(preset);
			// The colour comes from the button's own background, so the button has to be painted
			// with the preset's colour for this to select it.
			view->controller->SetColour(button->Style.BackgroundNormal);
		}
	};

	class OpenNotification : public ui::ButtonAction
	{
	public:
		// Not owned here: the notification has to live as long as its button can be pressed.
		Notification *notification;
		explicit OpenNotification(Notification *notification) : notification(notification)
		{
		}
		void Pressed(ui::Button *) override
		{
			notification->Activate();
		}
	};

	class CloseNotification : public ui::ButtonAction
	{
	public:
		GameView *view;
		Notification *notification;
		CloseNotification(GameView *view, Notification *notification) : view(view), notification(notification)
		{
		}
		void Pressed(ui::Button *) override
		{
			// The controller deletes the notification and the model rebuilds the buttons,
			// this one included: nothing of this action is touched afterwards.
			if (view->controller)
				view->controller->RemoveNotification(notification);
		}
		void AltPressed(ui::Button *button) override
		{
			// Pressing with the other button closes too. As in Pressed, this object may be gone
			// when the call returns, so the call has to stay last.
			Pressed(button);
		}
	};
};

void GameView::AttachBarActions()
{
	using B = ui::Button;
	// Wraps an action so that the controller is looked up at the moment of the press, not when the
	// button is wired. The bar can therefore be set up before a controller exists, and a press
	// without one does nothing.
	const auto withController = [](auto call) {
		return [call](GameView *view, B *button) {
			if (view->controller)
				call(view, *view->controller, button);
		};
	};
	// Ctrl is read from the view when the press comes, so the same button opens the local browser
	// or an online search with empty text.
	bar.search->AttachAction(Calls(this, withController([](GameView *view, GameController &c, B *) {
		if (view->ctrlHeld)
			c.OpenLocalBrowse();
		else
			c.OpenSearch(String());
	})));
	bar.reload->AttachAction(new BarActions::Reload(this));
	bar.save->SetSplitActionCallback(new BarActions::SaveSimulation(this));
	bar.upVote->AttachAction(Calls(this, withController([](GameView *, GameController &c, B *) { c.VoteOnSave(1); })));
	bar.downVote->AttachAction(
		Calls(this, withController([](GameView *, GameController &c, B *) { c.VoteOnSave(-1); })));
	bar.tags->AttachAction(Calls(this, withController([](GameView *, GameController &c, B *) { c.OpenTags(); })));
	bar.clear->AttachAction(
		Calls(this, withController([](GameView *, GameController &c, B *) { c.ClearSimulation(); })));
	bar.login->SetSplitActionCallback(new BarActions::Login(this));
	bar.simulationOptions->AttachAction(
		Calls(this, withController([](GameView *, GameController &c, B *) { c.OpenOptions(); })));
	bar.renderOptions->AttachAction(
		Calls(this, withController([](GameView *, GameController &c, B *) { c.OpenRenderOptions(); })));
	// Hands over the state the button shows, where the space key asks the controller to flip the
	// current one.
	bar.pause->AttachAction(Calls(this,
		withController([](GameView *, GameController &c, B *button) { c.SetPaused(button->IsToggledOn()); })));
	bar.elementSearch->AttachAction(
		Calls(this, withController([](GameView *, GameController &c, B *) { c.OpenElementSearch(); })));
	bar.colourPicker->AttachAction(
		Calls(this, withController([](GameView *, GameController &c, B *) { c.OpenColourPicker(); })));
}

ui::ButtonAction *GameView::MakeToolAction(Tool *tool)
{
	return new ToolAction(this, tool);
}

ui::ButtonAction *GameView::MakeColourPresetAction(int preset)
{
	return new BarActions::ColourPreset(this, preset);
}

ui::ButtonAction *GameView::MakeNotificationAction(Notification *notification)
{
	return new BarActions::OpenNotification(notification);
}

ui::ButtonAction *GameView::MakeCloseNotificationAction(Notification *notification)
{
	return new BarActions::CloseNotification(this, notification);
}

void GameView::ChooseNoColourPreset()
{
	// -1 stands for no preset, as the real ones are passed by their index.
	if (controller)
		controller->SetActiveColourPreset(-1);
}

void GameView::MenuAction::Pressed(ui::Button *button)
{
	// A menu that needs no click reacts to the pointer entering it, so a press is treated as one
	// more entry.
	if (needsClick)
	{
		if (view->controller)
			view->controller->SelectMenu(menu);
	}
	else
		PointerEntered(button);
}

// Reads the held modifiers first, as they can turn a press into an edit of the favourites or into
// a different slot, and only then assigns the tool.
void GameView::ToolButtonPressed(ToolButton *button, Tool *tool)
{
	if (!controller)
		return;
	if (shiftHeld && ctrlHeld && !altHeld)
	{
		FavouriteTools &favourites = FavouriteTools::Instance();
		const ByteString identifier = tool->Identifier();
		// Slot 0 toggles the favourite and slot 1 removes it; another slot leaves the list alone
		// and returns before the menu is rebuilt.
		if (button->Slot() == 0)
		{
			if (favourites.Contains(identifier))
				favourites.Remove(identifier);
			else
				favourites.Add(identifier);
		}
		else if (button->Slot() == 1)
			favourites.Remove(identifier);
		else
			return;
		controller->RefreshFavouritesMenu();
		return;
	}
	// The button's slot is overwritten before the assignment below reads it again, so this
	// combination puts an element into slot 3 whichever way it was pressed.
	if (ctrlHeld && altHeld && !shiftHeld && tool->Identifier().starts_with("DEFAULT_PT_"))
		button->SetSlot(3);
	// A slot outside 0 to 3 assigns nothing.
	if (button->Slot() >= 0 && button->Slot() <= 3)
		controller->AssignTool(button->Slot(), tool);
}

// The array must hold GameModel::SlotCount entries; an entry may be null as far as the highlight
// is concerned.
void GameView::AnnounceSlots(Tool *const *slots)
{
	if (!controller)
		return;
	controller->AnnounceToolSelection(0, slots[0]);
	// A highlight of 0 means off, so a running highlight follows the new tool and one that is off
	// stays off. Choosing a tool that is no element yields 0 and so ends the highlight until it is
	// switched on again.
	if (renderer && renderer->highlightType)
		renderer->highlightType = HighlightTypeOf(slots[0]);
	for (int slot = 1; slot < GameModel::SlotCount; ++slot)
		controller->AnnounceToolSelection(slot, slots[slot]);
}

// Made on first use and kept by the view; the caller gets a borrowed pointer, or null while there
// is no controller.
GameView::SampleNames *GameView::ElementNames()
{
	if (!controller)
		return nullptr;
	if (!sampleNames)
		sampleNames = std::make_unique<ControllerNames>(controller);
	// Refreshed on each request, since the view may have been given another controller after the
	// helper was made. The cast relies on sampleNames holding nothing but a ControllerNames.
	static_cast<ControllerNames &>(*sampleNames).controller = controller;
	return sampleNames.get();
}

bool GameView::AmbientHeatShown()
{
	return controller && controller->AmbientHeatOn();
}

Client &GameView::SessionClient()
{
	// Falls back to the shared instance, so callers get a client even before a controller is set.
	return controller ? controller->ProgramClient() : Client::Instance();
}

int GameView::ReplaceFlagsShown()
{
	return controller ? controller->ReplaceModeFlags() : 0;
}

// The gates: the script host may swallow any event before the widgets and the view see it.

void GameView::DispatchTick(float dt)
{
	// When the script host takes the mouse tick, the held button, the selection and the draw mode
	// are dropped, so no stroke goes on underneath. The window's own tick still runs.
	if (controller && !controller->ViewMouseTick())
	{
		mouseHeld = false;
		selectMode = 0;
		drawMode = 0;
	}
	ui::Window::DispatchTick(dt);
}

void GameView::DispatchDraw()
{
	ui::Window::DispatchDraw();
	// Comes after the window has drawn itself and its widgets, so what the controller does here
	// sees the finished frame.
	if (controller)
		controller->EndOfFrame();
}

void GameView::DispatchMouseMove(int x, int y, int dx, int dy)
{
	// A true answer lets the event through to the window. Without a controller nothing filters it.
	if (!controller || controller->ViewMouseMove(x, y, dx, dy))
		ui::Window::DispatchMouseMove(x, y, dx, dy);
}

void GameView::DispatchMouseDown(int x, int y, unsigned button)
{
	// Stands before the gate, so a press that a script swallows still shortens the intro.
	CutIntro();
	if (!controller || controller->ViewMouseDown(x, y, button))
		ui::Window::DispatchMouseDown(x, y, button);
}

void GameView::DispatchMouseUp(int x, int y, unsigned button)
{
	// The last argument tells why the button went up: 0 here for a real release, 1 from OnBlur and
	// 2 when a stroke crosses the edge of the zoom window.
	if (!controller || controller->ViewMouseUp(x, y, button, 0))
		ui::Window::DispatchMouseUp(x, y, button);
}

void GameView::DispatchMouseWheel(int x, int y, int delta)
{
	if (!controller || controller->ViewMouseWheel(x, y, delta))
		ui::Window::DispatchMouseWheel(x, y, delta);
}

void GameView::DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	if (!controller || controller->ViewKeyPress(key, scan, repeat, shift, ctrl, alt))
		ui::Window::DispatchKeyPress(key, scan, repeat, shift, ctrl, alt);
}

void GameView::DispatchKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	if (!controller || controller->ViewKeyRelease(key, scan, repeat, shift, ctrl, alt))
		ui::Window::DispatchKeyRelease(key, scan, repeat, shift, ctrl, alt);
}

// Modifiers. A stroke keeps the mode it started with; only its strength follows the keys.

int GameView::DrawModeFromKeys() const
{
	// Modes are 0 for freehand points, 1 for a line, 2 for a box and 3 for a fill. Both keys must
	// be tested first, or the Ctrl test would claim the combination; a simulation tool has no fill
	// and stays freehand.
	if (ctrlHeld && shiftHeld)
		return lastToolSimulation ? 0 : 3;
	if (ctrlHeld)
		return 2;
	if (shiftHeld)
		return 1;
	return 0;
}

void GameView::UpdateDrawMode()
{
	drawMode = DrawModeFromKeys();
}

void GameView::UpdateToolStrength()
{
	if (!controller)
		return;
	if (shiftHeld)
		controller->SetToolStrength(StrengthStrong);
	else if (ctrlHeld)
		controller->SetToolStrength(StrengthFine);
	else
		controller->SetToolStrength(StrengthNormal);
}

void GameView::EnableShiftBehaviour()
{
	if (shiftHeld)
		return;
	shiftHeld = true;
	// True when no stroke is running. Changing the mode during one would break it: a freehand
	// stroke turned into a line would be drawn from a drawStart that OnMouseDown never set for it.
	if (!(mouseHeld && selectMode == 0))
		UpdateDrawMode();
	UpdateToolStrength();
}

void GameView::DisableShiftBehaviour()
{
	if (!shiftHeld)
		return;
	shiftHeld = false;
	if (!(mouseHeld && selectMode == 0))
		UpdateDrawMode();
	UpdateToolStrength();
}

void GameView::EnableCtrlBehaviour()
{
	if (ctrlHeld)
		return;
	ctrlHeld = true;
	if (!(mouseHeld && selectMode == 0))
		UpdateDrawMode();
	UpdateToolStrength();
	// Reached only when the key state really changes, as the early return drops a second call.
	SetCtrlLook(true);
}

void GameView::DisableCtrlBehaviour()
{
	if (!ctrlHeld)
		return;
	ctrlHeld = false;
	if (!(mouseHeld && selectMode == 0))
		UpdateDrawMode();
	UpdateToolStrength();
	SetCtrlLook(false);
}

void GameView::EnableAltBehaviour()
{
	// Alt leaves the draw mode alone; it only makes lines and boxes snap, also in the middle of a
	// stroke.
	altHeld = lineSnap = true;
}

void GameView::DisableAltBehaviour()
{
	altHeld = lineSnap = false;
}

// Snaps to the horizontal, the vertical or a diagonal, whichever suits the slope. From (0,0), the
// point (10,3) gives (10,0) because 5 > 3, (3,10) gives (0,10), and (10,7) passes both tests and
// becomes the diagonal (8,8).
ui::XY GameView::SnapLine(ui::XY a, ui::XY b)
{
	const int dx = b.x - a.x, dy = b.y - a.y;
	if (std::abs(dx / 2) > std::abs(dy))
		return ui::XY(b.x, a.y);
	if (std::abs(dx) < std::abs(dy / 2))
		return ui::XY(a.x, b.y);
	return SnapRect(a, b);
}

ui::XY GameView::SnapRect(ui::XY a, ui::XY b)
{
	const int dx = b.x - a.x, dy = b.y - a.y;
	// Both differences have the same sign, so the corner moves by their mean on both axes: (10,6)
	// becomes (8,8).
	if (dx * dy > 0)
	{
		const int c = (dx + dy) / 2;
		return ui::XY(a.x + c, a.y + c);
	}
	// For opposite signs the mean length is taken with the signs kept, so (10,-6) becomes (8,-8).
	// A zero difference lands here too: (10,0) becomes (5,-5).
	return ui::XY(a.x + (dx - dy) / 2, a.y + (dy - dx) / 2);
}

// The pointer.

void GameView::OnMouseDown(int x, int y, unsigned button)
{
	mousePosition = ui::XY(x, y);
	// While the zoom window follows the cursor a press does nothing; the release that follows pins
	// the window in OnMouseUp.
	if (!controller || ZoomFollowsCursor())
		return;
	const bool altAlone = altHeld && !shiftHeld && !ctrlHeld;
	if (selectMode != 0)
	{
		// Set for any button, so that the release reaches the branch in OnMouseUp that finishes or
		// cancels the selection. Only the left button sets the first corner, and only while it is
		// still -1.
		mouseHeld = true;
		if (!altAlone && button == 1 && selectStart.x == -1)
			selectStart = selectEnd = controller->ScreenToSimulation(mousePosition);
		return;
	}
	// A stroke has to begin inside the field, though it may be dragged out of it afterwards.
	if (!InField(x, y))
		return;
	// Alt alone overrides the button, so a left click also uses slot 2.
	if (altAlone)
		strokeSlot = 2;
	else if (button == 1)
		strokeSlot = 0;
	else if (button == 3)
		strokeSlot = 1;
	else if (button == 2)
		strokeSlot = 2;
	controller->SetLastTool(controller->ToolInSlot(strokeSlot));
	UpdateDrawMode();
	mouseHeld = true;
	// Taken before the first points are drawn, so the snapshot holds the field as it was before
	// the stroke.
	controller->PushUndoSnapshot();
	// Mapped once: a start inside the zoom window stays the magnified point.
	const ui::XY point = controller->ScreenToSimulation(mousePosition);
	// Lines and boxes only remember where they began; they are drawn on release, with DrawPreviews
	// showing them until then.
	if (drawMode == 1 || drawMode == 2)
		drawStart = point;
	else if (drawMode == 0)
	{
		currentPoint = lastPoint = point;
		// Both ends are the same point, so a click without movement still leaves a mark. The flag
		// is false for this first piece and true for those that continue the stroke.
		controller->DrawPoints(strokeSlot, lastPoint, currentPoint, false);
	}
	else if (drawMode == 3)
		controller->DrawFill(strokeSlot, point);
}

void GameView::OnMouseMove(int x, int y, int, int)
{
	if (!controller)
	{
		mousePosition = ui::XY(x, y);
		return;
	}
	// Asked before the stroke logic, because the mapping from screen to field jumps at the edge of
	// the zoom window.
	const bool inZoom = controller->IsInZoomWindow(ui::XY(x, y));
	mousePosition = ui::XY(x, y);
	mouseInSimulation = controller->ScreenToSimulation(mousePosition);
	if (selectMode != 0)
	{
		// While placing, both corners follow the pointer, which also keeps the start valid for the
		// checks in OnMouseUp.
		if (selectMode == 4)
			selectStart = mouseInSimulation;
		if (selectStart.x != -1)
			selectEnd = mouseInSimulation;
	}
	else if (mouseHeld)
	{
		if (inZoom == cursorInZoom)
		{
			if (drawMode == 0)
			{
				currentPoint = mouseInSimulation;
				controller->DrawPoints(strokeSlot, lastPoint, currentPoint, true);
				// Tells TickInput that this tick's share of the stroke is done, so that it is not
				// drawn a second time.
				drewThisTick = true;
				lastPoint = currentPoint;
			}
			else if (drawMode == 3)
			{
				controller->DrawFill(strokeSlot, mouseInSimulation);
				drewThisTick = true;
			}
		}
		else if (drawMode == 0 || drawMode == 3)
		{
			// The pointer crossed the edge of the zoom window. Joining the two mapped points would
			// draw a streak across the field, so freehand and fill strokes end here; lines and
			// boxes go on, as they use only their end points.
			mouseHeld = false;
			drawMode = 0;
			controller->ViewMouseUp(x, y, 0, 2);
		}
	}
	// Updated after the stroke logic, which needs the value from the previous move to notice a
	// crossing.
	cursorInZoom = inZoom;
	if (pendingMenu != -1)
	{
		const int menu = pendingMenu;
		// Cleared before the call, so that SelectMenu does not run with the same menu still marked
		// as waiting.
		pendingMenu = -1;
		controller->SelectMenu(menu);
	}
	UpdateToolButtonScroll();
}

void GameView::OnMouseUp(int x, int y, unsigned button)
{
	mousePosition = ui::XY(x, y);
	if (!controller)
		return;
	if (ZoomFollowsCursor())
	{
		zoomFixed = true;
		drawMode = 0;
		mouseHeld = false;
	}
	else if (mouseHeld)
	{
		mouseHeld = false;
		if (selectMode != 0)
		{
			// Only a left release with both corners set completes the selection. Any other release
			// falls through to the reset below, which is how a right click cancels.
			if (button == 1 && selectStart.x != -1 && selectStart.y != -1 && selectEnd.x != -1 &&
				selectEnd.y != -1)
				FinishSelection(y);
			// Reset after FinishSelection, which reads the mode to know what to do with the
			// region.
			selectMode = 0;
			return;
		}
		ui::XY p = controller->ScreenToSimulation(mousePosition);
		if (drawMode == 1 || drawMode == 2)
		{
			drawEnd = p;
			// Snapped against the raw start and end; drawEnd itself keeps the point before
			// snapping.
			if (lineSnap)
				p = drawMode == 1 ? SnapLine(drawStart, drawEnd) : SnapRect(drawStart, drawEnd);
			if (drawMode == 2)
				controller->DrawRect(strokeSlot, drawStart, p);
			else
				controller->DrawLine(strokeSlot, drawStart, p);
		}
		else if (drawMode == 0)
		{
			// Closes the gap between the last move and the release; ToolClick then reports where
			// the stroke ended.
			controller->DrawPoints(strokeSlot, lastPoint, p, true);
			controller->ToolClick(strokeSlot, p);
		}
		else if (drawMode == 3)
			controller->DrawFill(strokeSlot, p);
	}
	else if (button != 1 && selectMode != 0)
		selectMode = 0;
	// The stroke had locked its mode, so modifiers that changed meanwhile take effect now.
	UpdateDrawMode();
}

void GameView::FinishSelection(int rawY)
{
	// Shift is read at the moment of release: holding it passes false for the pressure flag.
	const bool pressure = !shiftHeld;
	if (selectMode == 4)
	{
		// Compares the raw screen row, not the mapped one; a release below row 407 pastes nothing,
		// and the placing still ends in OnMouseUp.
		if (rawY <= 407 && placeSaveThumbnail)
		{
			const ui::XY size(placeSaveThumbnail->Width, placeSaveThumbnail->Height);
			controller->PasteAt(PlacedCorner(selectEnd, size, placeSaveOffset, 0), pressure);
		}
		return;
	}
	// The drag may run in any direction: from (50,20) to (10,60) this gives (10,20) and (50,60).
	const ui::XY topLeft(std::min(selectStart.x, selectEnd.x), std::min(selectStart.y, selectEnd.y));
	const ui::XY bottomRight(std::max(selectStart.x, selectEnd.x), std::max(selectStart.y, selectEnd.y));
	if (selectMode == 1)
		controller->SaveRegionAsStamp(topLeft, bottomRight, pressure);
	else if (selectMode == 2)
		controller->CopyRegionToClipboard(topLeft, bottomRight, pressure);
	else if (selectMode == 3)
		controller->CutRegion(topLeft, bottomRight, pressure);
}

void GameView::OnMouseWheel(int, int, int delta)
{
	if (!controller || delta == 0 || selectMode != 0)
		return;
	// The wheel changes the zoom only while the window follows the cursor; once pinned, the wheel
	// is back to the brush.
	if (ZoomFollowsCursor())
		controller->AdjustZoomSize(delta, false);
	else
		controller->AdjustBrushSize(delta, false, shiftHeld, ctrlHeld);
}

// With the focus gone the releases of held keys and buttons may never arrive, so they are treated
// as let go here.
void GameView::OnBlur()
{
	DisableAltBehaviour();
	DisableCtrlBehaviour();
	DisableShiftBehaviour();
	mouseHeld = false;
	// Set after the modifiers are dropped, because those calls leave the draw mode alone while a
	// stroke is running.
	drawMode = 0;
	if (!controller)
		return;
	controller->ViewMouseUp(0, 0, 0, 1);
	// Scripts are sent a key release without a key or modifiers, so that they do not go on
	// believing that one is held.
	if (Frontend::ModifiersDown() != 0)
		controller->ViewKeyRelease(0, 0, false, false, false, false);
}

// The mode indexes the instructions, so it must lie between 0 and 3: 1 saves a stamp, 2 copies and
// 3 cuts.
void GameView::StartSelection(int mode)
{
	static const char *const instructions[] = {"",
		"Click-and-drag to specify an area to create a stamp (right click = cancel)",
		"Click-and-drag to specify an area to copy (right click = cancel)",
		"Click-and-drag to specify an area to copy then cut (right click = cancel)"};
	selectMode = mode;
	mouseHeld = false;
	// An x of -1 marks a corner not yet chosen. In mode 1 the old end remains, but it is not used
	// until a press sets both corners.
	selectStart = ui::XY(-1, -1);
	if (mode != 1)
		selectEnd = ui::XY(-1, -1);
	String text;
	text.push_back(0x0F);
	text.push_back(239);
	text.push_back(239);
	text.push_back(16);
	text += ByteString(instructions[mode]).DecodeLatin1();
	toolTip.text = text;
	toolTip.fade = 120;
}

void GameView::BeginStampSelection()
{
	StartSelection(1);
}

void GameView::StartPlacingAtCursor()
{
	// Forgets a button already down, so that its release does not paste at once.
	mouseHeld = false;
	// Starts from the last mapped pointer position, so the preview shows before the pointer moves.
	selectStart = selectEnd = mouseInSimulation;
}

void GameView::TickInput()
{
	if (!controller)
		return;
	if (ZoomFollowsCursor())
		controller->SetZoomPosition(mousePosition);
	// A move in this tick has already drawn. Otherwise a held button goes on working with the
	// pointer at rest, so the tool keeps acting on the spot.
	if (drewThisTick)
		drewThisTick = false;
	else if (selectMode == 0 && mouseHeld)
	{
		if (drawMode == 0)
		{
			controller->DrawPoints(strokeSlot, lastPoint, currentPoint, true);
			lastPoint = currentPoint;
		}
		else if (drawMode == 3)
			controller->DrawFill(strokeSlot, mouseInSimulation);
		else if (drawMode == 1 && windToolInSlot0)
		{
			const ui::XY end = lineSnap ? SnapLine(drawStart, mouseInSimulation) : mouseInSimulation;
			controller->DrawLine(strokeSlot, drawStart, end);
		}
	}
	const int sign = controller->GetSignAt(mouseInSimulation.x, mouseInSimulation.y);
	if (sign < 0)
		return;
	// LinkOf takes a whole sign, so a temporary one is filled with the text alone.
	Sign shown;
	shown.text = controller->SignText(sign);
	const SignLink link = LinkOf(shown);
	String tip;
	if (link.kind == U's')
		tip = String("Search for ") + link.target;
	else if (link.kind == U't')
		tip = String("Open forum thread ") + link.target + String(" in browser");
	else if (link.kind == U'c')
		tip = String("Go to save ID:") + link.target;
	else
		return;
	DisplayTooltip(ui::XY(0, WINDOWH), tip);
}

void GameView::AdvanceWorld()
{
	if (controller)
		controller->AdvanceFrame();
}

void GameView::DrawPreviews()
{
	if (!controller)
		return;
	Renderer *r = renderer;
	// The brush shows inside the field, and also outside it while a button is held, so that a line
	// or box dragged out stays visible.
	if (selectMode == 0 && !ZoomFollowsCursor() && brush &&
		(mouseHeld || InField(mousePosition.x, mousePosition.y)))
	{
		ui::XY p = controller->ScreenToSimulation(mousePosition);
		ui::XY s = drawStart;
		// A tool that works on cells has both ends snapped before any line or box is worked out
		// from them.
		if (lastToolOnCells)
		{
			p = GameController::SnapToCell(p);
			s = GameController::SnapToCell(s);
		}
		bool outline = true;
		if (drawMode == 2 && mouseHeld)
		{
			if (lineSnap)
				p = SnapRect(s, p);
			// Snapped points are cell corners, so the larger side of each axis is pushed out to
			// cover its cell: x values of 40 and 20 become 43 and 20.
			if (lastToolOnCells)
			{
				(p.x > s.x ? p.x : s.x) += 3;
				(p.y > s.y ? p.y : s.y) += 3;
			}
			brush->PreviewBox(r, s, p);
			outline = false;
		}
		else if (drawMode == 1 && mouseHeld)
		{
			// The snapped end is kept in p, so the brush outline below is drawn at the snapped
			// point, not under the cursor.
			if (lineSnap)
				p = SnapLine(s, p);
			brush->PreviewLine(r, s, p);
		}
		else if (drawMode == 3)
		{
			if (!decorationToolSelected)
				brush->PreviewFillCursor(r, p);
			outline = false;
		}
		if (outline)
		{
			if (lastToolOnCells)
			{
				const ui::XY radius = GameController::SnapToCell(brush->Radius());
				const int rx = radius.x, ry = radius.y;
				// The horizontal lines hold the corners and the vertical ones start a pixel
				// further in, so no pixel is drawn twice. With p.y at 100 and ry at 4 the
				// horizontals lie on rows 96 and 107 and the verticals span 97 to 106.
				r->DrawContrastLine(p.x - rx, p.y - ry, p.x + rx + 3, p.y - ry);
				r->DrawContrastLine(p.x - rx, p.y + ry + 3, p.x + rx + 3, p.y + ry + 3);
				r->DrawContrastLine(p.x - rx, p.y - ry + 1, p.x - rx, p.y + ry + 2);
				r->DrawContrastLine(p.x + rx + 3, p.y - ry + 1, p.x + rx + 3, p.y + ry + 2);
			}
			else
				brush->PreviewAt(r, p);
		}
	}
	else if (selectMode == 4)
	{
		if (placeSaveThumbnail && selectEnd.x != -1)
		{
			const ui::XY size(placeSaveThumbnail->Width, placeSaveThumbnail->Height);
			// The shift of 2 is added before snapping, so it affects which cell is chosen and does
			// not push the picture off the grid.
			const ui::XY corner = GameController::SnapToCell(PlacedCorner(selectEnd, size, placeSaveOffset, 2));
			r->BlitImage(*placeSaveThumbnail, corner.x, corner.y, 128);
			r->DrawContrastRect(corner.x, corner.y, size.x, size.y);
		}
	}
	else if (selectMode >= 1 && selectMode <= 3)
	{
		// Until the first corner is set the whole field is dimmed.
		if (selectStart.x == -1)
			r->FillRect(0, 0, XRES, YRES, 0, 0, 0, 100);
		else
		{
			const int top = std::min(selectStart.y, selectEnd.y);
			const int bottom = std::min(std::max(selectStart.y, selectEnd.y), YRES - 1);
			const int left = std::min(selectStart.x, selectEnd.x);
			const int right = std::min(std::max(selectStart.x, selectEnd.x), XRES - 1);
			// Four bands dim what lies outside the selection without overlapping. For rows 10 to
			// 20, the first covers rows 0 to 9, the second starts at 21, and the two at the sides
			// are 11 rows high.
			r->FillRect(0, 0, XRES, top, 0, 0, 0, 100);
			r->FillRect(0, bottom + 1, XRES, YRES - 1 - bottom, 0, 0, 0, 100);
			r->FillRect(0, top, left, bottom + 1 - top, 0, 0, 0, 100);
			r->FillRect(right + 1, top, XRES - 1 - right, bottom + 1 - top, 0, 0, 0, 100);
			r->DrawContrastRect(left, top, right - left + 1, bottom + 1 - top);
		}
	}
}

// The keyboard.

void GameView::OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	CutIntro();
	if (!controller)
		return;
	// The placing keys come ahead of the repeat filter, so a held arrow keeps moving the save,
	// while R turns it once per press. Keys not used here go on to the normal shortcuts.
	if (selectMode == 4)
	{
		if (key == 'r' && !repeat)
		{
			// Ctrl and Shift mirror vertically, Shift alone mirrors horizontally, and R otherwise
			// makes a quarter turn.
			if (ctrl && shift)
				controller->TransformSave(Mat2{1, 0, 0, -1});
			else if (shift)
				controller->TransformSave(Mat2{-1, 0, 0, 1});
			else
				controller->TransformSave(Mat2{0, 1, -1, 0});
			return;
		}
		const ui::XY steps[] = {ui::XY(-1, 0), ui::XY(1, 0), ui::XY(0, -1), ui::XY(0, 1)};
		const int arrows[] = {KeyLeft, KeyRight, KeyUp, KeyDown};
		for (int i = 0; i < 4; ++i)
			if (key == arrows[i])
			{
				controller->TranslateSave(steps[i]);
				return;
			}
	}
	if (repeat)
		return;
	// Compared by scan code, so the console key stays in the same physical place on any keyboard
	// layout.
	if (scan == ConsoleScanCode)
	{
		controller->OpenConsole();
		return;
	}
	if (HandleShortcut(key, shift, ctrl, alt))
		return;
	// Key 3 gives preset 3. Shift and 1 give preset 10, but only while the debug display is shown;
	// otherwise they give 1.
	if (key >= '0' && key <= '9')
		controller->ApplyRenderPreset(key == '1' && shift && debugHudShown ? 10 : key - '0');
}

// Returns true when the key belongs to a shortcut, even if the modifiers made it do nothing, so
// that it is not tried as a preset. The controller must exist, as it is dereferenced at once.
bool GameView::HandleShortcut(int key, bool shift, bool ctrl, bool alt)
{
	GameController &c = *controller;
	const bool followingZoom = ZoomFollowsCursor();
	switch (key)
	{
	case KeyEscape:
	case 'q':
		ui::Engine::Instance().ConfirmExit();
		return true;
	case KeySpace:
		c.TogglePaused();
		return true;
	case KeyTab:
		c.NextBrush();
		return true;
	case '[':
	case ']':
		// The same keys serve the zoom window while it follows the cursor. Alt clears the flag,
		// which gives the same kind of step as the wheel.
		if (followingZoom)
			c.AdjustZoomSize(key == '[' ? -1 : 1, !alt);
		else
			c.AdjustBrushSize(key == '[' ? -1 : 1, !alt, shiftHeld, ctrlHeld);
		return true;
	case ';':
		// Flips one bit and leaves the other: with flags at 1, Ctrl gives 3 and a second press
		// gives 1 again.
		c.SetReplaceModeFlags(c.ReplaceModeFlags() ^ (ctrl ? 2 : 1));
		return true;
	case KeyInsert:
		c.SetReplaceModeFlags(c.ReplaceModeFlags() ^ 1);
		return true;
	case KeyDelete:
		c.SetReplaceModeFlags(c.ReplaceModeFlags() ^ 2);
		return true;
	case '=':
		if (ctrl)
			c.ClearSparks();
		else
			c.ResetAir();
		return true;
	case 'a':
	{
		Client &session = SessionClient();
		const ElevationLevel elevation = session.CurrentUser().elevation;
		if (ctrl && (elevation == ElevationAdmin || elevation == ElevationModerator))
		{
			Json::StyledWriter writer;
			new InformationMessage("Save authorship info",
				ByteString(writer.write(session.Authorship())).DecodeUtf8(true), true);
		}
		return true;
	}
	case 'b':
		if (ctrl)
			c.ToggleDecorations();
		else if (bar.colourPicker->ParentWindow == this)
			c.SelectMenu(lastMenu);
		else
		{
			c.ShowDecorations(true);
			c.SetPaused(true);
			c.SelectMenu(GameModel::DecorationMenu);
		}
		return true;
	case 'c':
		if (ctrl)
			StartSelection(2);
		return true;
	case 'e':
		c.OpenElementSearch();
		return true;
	case 'f':
		if (ctrl)
		{
			if (renderer)
			{
				const int wanted = HighlightTypeOf(c.ToolInSlot(0));
				// Choosing the type already highlighted switches it off; another type replaces it
				// directly. A tool that is no element gives 0 and so also ends the highlight.
				renderer->highlightType = renderer->highlightType != wanted ? wanted : 0;
			}
		}
		else
			c.FrameStep();
		return true;
	case 'g':
		if (ctrl)
			c.ToggleGravityGrid();
		else
			c.AdjustGridSize(shift ? -1 : 1);
		return true;
	case 'h':
		if (ctrl)
			ToggleIntro();
		else
			hudShown = !hudShown;
		return true;
	case KeyF1:
		ToggleIntro();
		return true;
	case 'i':
		if (ctrl)
			c.Install();
		else
			c.InvertAir();
		return true;
	case 'k':
	case 'l':
		// Any selection in progress is dropped before a stamp is loaded or the browser opens.
		selectMode = 0;
		selectStart = selectEnd = ui::XY(-1, -1);
		// L places the newest stamp; without one it opens the browser as K does.
		if (key == 'k' || !c.LoadNewestStamp())
			c.OpenStamps();
		return true;
	case 'm':
		c.ToggleBrokenState();
		return true;
	case 'n':
		c.ToggleNewtonianGravity();
		return true;
	case 'u':
		c.ToggleAmbientHeat();
		return true;
	case 'p':
	case KeyF2:
		if (!ctrl)
			RequestScreenshot();
		else
			c.AssignToolByIdentifier(shift ? 1 : 0, "DEFAULT_UI_PROPERTY");
		return true;
	case 'r':
		if (ctrl)
			c.ReloadSimulation();
		return true;
	case KeyF5:
		c.ReloadSimulation();
		return true;
	case 'v':
		// Placing starts only if the clipboard could be loaded; otherwise the current state is
		// left as it was.
		if (ctrl && c.LoadClipboard())
			StartPlacingAtCursor();
		return true;
	case 'x':
		if (ctrl)
			StartSelection(3);
		return true;
	case 'y':
		if (ctrl)
			c.RedoStep();
		else
			c.SwitchAir();
		return true;
	case 'z':
		// Undo is refused while a button is held, so it cannot pull the field from under a stroke;
		// the key then falls to the zoom branch.
		if (ctrl && !mouseHeld)
		{
			if (shift)
				c.RedoStep();
			else
				c.UndoStep();
		}
		else if (!(selectMode != 0 && mouseHeld))
		{
			// Ends a running stroke and unpins the window, so that it follows the cursor until a
			// release of the mouse pins it.
			mouseHeld = false;
			zoomFixed = false;
			c.SetZoomEnabled(true);
		}
		return true;
	case KeyF3:
		SetDebugHUD(!debugHudShown);
		return true;
	case KeyLeftCtrl:
	case KeyRightCtrl:
		EnableCtrlBehaviour();
		return true;
	case KeyLeftShift:
	case KeyRightShift:
		EnableShiftBehaviour();
		return true;
	case KeyLeftAlt:
	case KeyRightAlt:
		EnableAltBehaviour();
		return true;
	default:
		return false;
	}
}

void GameView::ToggleIntro()
{
	// OnKeyPress cuts the intro before it looks up the shortcut; the other way round, the counter
	// started here would be cut down at once.
	introCounter = introCounter ? 0 : 8047;
}

void GameView::CutIntro()
{
	// Taking the smaller value means that a counter already below the limit is never raised.
	introCounter = std::min(introCounter, IntroCut);
}

void GameView::OnKeyRelease(int key, int, bool repeat, bool, bool, bool alt)
{
	if (repeat)
		return;
	switch (key)
	{
	case 'z':
		// Letting go of Z closes the window only if no mouse release has pinned it; holding Alt
		// keeps it open too.
		if (controller && !zoomFixed && !alt)
			controller->SetZoomEnabled(false);
		break;
	case KeyLeftCtrl:
	case KeyRightCtrl:
		DisableCtrlBehaviour();
		break;
	case KeyLeftShift:
	case KeyRightShift:
		DisableShiftBehaviour();
		break;
	case KeyLeftAlt:
	case KeyRightAlt:
		DisableAltBehaviour();
		break;
	default:
		break;
	}
}
