/*
 * Builds a small window with a search field, lists the matching tools as buttons in a grid, and
 * assigns the one chosen. Each change of the text runs ShowMatches, which throws the old buttons
 * away and makes new ones; a press on one reaches ChooseTool through ToolAction. Choosing and
 * closing only set the exit flag, and OnTick calls Finish on a later tick, so a button's handler
 * has returned by then. The key handlers keep the modifier flags that ChooseTool reads.
 */
#include "screens/elementsearch/ElementSearchActivity.h"
#include <algorithm>
#include "core/PixelImage.h"
#include "core/TextHelpers.h"
#include "game/FavouriteTools.h"
#include "game/GameController.h"
#include "game/Tool.h"
#include "game/ToolButton.h"
#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

using namespace ui::keys;

// Links one result button to its tool. It must be attached to a ToolButton and nothing else,
// because Pressed casts the sender without a check to read which slot the press stands for; slots
// outside 0 to 2 are ignored.
class ElementSearchActivity::ToolAction : public ui::ButtonAction
{
public:
	ToolAction(ElementSearchActivity *activity, Tool *tool) : activity(activity), tool(tool) {}
	void Pressed(ui::Button *pressed) override
	{
		const int slot = static_cast<ToolButton *>(pressed)->Slot();
		if (slot >= 0 && slot <= 2)
			activity->ChooseTool(slot, tool);
	}

private:
	ElementSearchActivity *activity;
	Tool *tool;
};

ElementSearchActivity::ElementSearchActivity(GameController *controller, std::vector<Tool *> tools) :
	WindowActivity(ui::XY(-1, -1), ui::XY(Width, Height)), gameController(controller), tools(std::move(tools))
{
	class OKAction : public ui::ButtonAction
	{
	public:
		explicit OKAction(ElementSearchActivity *activity) : activity(activity) {}
		void Pressed(ui::Button *) override
		{
			// With no match OK does nothing and the window stays open, whereas Enter closes it
			// either way.
			if (activity->firstResult)
				activity->ChooseTool(0, activity->firstResult);
		}

	private:
		ElementSearchActivity *activity;
	};
	class CloseAction : public ui::ButtonAction
	{
	public:
		explicit CloseAction(ElementSearchActivity *activity) : activity(activity) {}
		void Pressed(ui::Button *) override { activity->exit = true; }

	private:
		ElementSearchActivity *activity;
	};
	class SearchAction : public ui::TextboxAction
	{
	public:
		explicit SearchAction(ElementSearchActivity *activity) : activity(activity) {}
		void TextChanged(ui::Textbox *box) override { activity->ShowMatches(box->CurrentText()); }

	private:
		ElementSearchActivity *activity;
	};

	auto *title = new ui::Label(ui::XY(4, 5), ui::XY(Size.x - 8, 15), "Element Search");
	title->Style.HorizontalAlign = 0;
	title->TextColour = ui::Colour(140, 140, 255, 255);
	AddComponent(title);

	searchField = new ui::Textbox(ui::XY(8, 23), ui::XY(Size.x - 16, 17), String(), String());
	searchField->Style.HorizontalAlign = 0;
	searchField->Action = new SearchAction(this);
	AddComponent(searchField);
	GiveFocus(searchField);

	auto *okButton = new ui::Button(ui::XY(Size.x / 2, Size.y - 15), ui::XY(Size.x / 2, 15), "OK");
	okButton->AttachAction(new OKAction(this));
	AddComponent(okButton);
	auto *closeButton = new ui::Button(ui::XY(0, Size.y - 15), ui::XY(Size.x / 2 + 1, 15), "Close");
	closeButton->AttachAction(new CloseAction(this));
	AddComponent(closeButton);

	// Fills the grid for the first time. The search field must exist by now, since ShowMatches
	// places the buttons relative to it.
	ShowMatches(String());
}

ElementSearchActivity::~ElementSearchActivity() = default;

void ElementSearchActivity::ShowMatches(String query)
{
	// Cleared before the search, so that OK and Enter have nothing to assign when no tool matches.
	firstResult = nullptr;
	for (ToolButton *button : toolButtons)
	{
		// Each button is taken out of the window before it is deleted, so the window is not left
		// holding a pointer to it.
		RemoveComponent(button);
		delete button;
	}
	toolButtons.clear();

	const ByteString wanted = LowerAscii(query.EncodeUtf8());
	std::vector<Tool *> exact, prefix, substring;
	for (Tool *tool : tools)
	{
		const ByteString name = LowerAscii(tool->Name());
		// A tool without a name is never offered, not even for the empty query.
		if (name.empty())
			continue;
		if (name == wanted)
			exact.push_back(tool);
		else if (name.starts_with(wanted))
			prefix.push_back(tool);
		else if (name.find(wanted) != ByteString::npos)
			substring.push_back(tool);
	}
	// Exact names come first, then names that begin with the query, then names that contain it
	// further in; each group keeps the order of the tools list. For "an", the names SAND, ANT and
	// AN come out as AN, ANT, SAND. The first of them becomes firstResult.
	std::vector<Tool *> results = std::move(exact);
	results.insert(results.end(), prefix.begin(), prefix.end());
	results.insert(results.end(), substring.begin(), substring.end());

	const ui::XY x0y0(searchField->Position.x + 2, searchField->Position.y + searchField->Size.y + 10);
	int xOffset = 0, yOffset = 0;
	for (Tool *tool : results)
	{
		if (!firstResult)
			firstResult = tool;
		// The button keeps its own copy of the picture.
		std::unique_ptr<PixelImage> icon = tool->MakeIcon(26, 14);
		// The name is the button's text only when the tool has no icon.
		auto *button = new ToolButton(ui::XY(x0y0.x + xOffset, x0y0.y + yOffset), ui::XY(30, 18),
			icon ? ByteString() : tool->Name(), tool->Identifier(), tool->Description());
		if (icon)
			button->Style.SetPicture(icon.get());
		button->Style.BackgroundNormal = ui::Colour(tool->colRed, tool->colGreen, tool->colBlue, 255);
		button->AttachAction(new ToolAction(this, tool));
		// Marks a tool that is already on a slot. One that sits on several shows the lowest.
		if (gameController->ToolInSlot(0) == tool)
			button->SetSlot(0);
		else if (gameController->ToolInSlot(1) == tool)
			button->SetSlot(1);
		else if (gameController->ToolInSlot(2) == tool)
			button->SetSlot(2);
		toolButtons.push_back(button);
		AddComponent(button);

		// The field is 220 wide, so offsets 0, 31 and so on up to 186 fit: at 155 the test is 215
		// < 220, at 186 it is 246 and the row wraps. That makes seven buttons a row.
		if (xOffset + 60 < searchField->Size.x)
			xOffset += 31;
		else
		{
			yOffset += 19;
			xOffset = 0;
		}
		// Stops once the next row would reach the bottom buttons. Rows start at y 50 and the limit
		// is 279: offset 209 gives 276 and still fits, 228 gives 295 and ends the loop, so at most
		// 12 rows, or 84 tools, are shown.
		if (x0y0.y + yOffset + 17 >= Size.y - 23)
			break;
	}
}

void ElementSearchActivity::ChooseTool(int slot, Tool *tool)
{
	// Ctrl+Shift adds a favourite and leaves the slots alone. Ctrl+Alt uses slot 3, but only for
	// identifiers containing "DEFAULT_PT_"; other tools fall through to the pressed slot, as do
	// the remaining key combinations.
	if (ctrlPressed && shiftPressed && !altPressed)
	{
		FavouriteTools::Instance().Add(tool->Identifier());
		gameController->RefreshFavouritesMenu();
	}
	else if (ctrlPressed && altPressed && !shiftPressed && tool->Identifier().find("DEFAULT_PT_") != ByteString::npos)
		gameController->AssignTool(3, tool);
	else
		gameController->AssignTool(slot, tool);
	exit = true;
}

void ElementSearchActivity::DisplayTooltip(ui::XY, String text)
{
	// The request lasts for one tick: OnTick clears the flag, so the tip keeps brightening only
	// while this is called again and fades otherwise. The text is kept so that it can still be
	// drawn while fading.
	toolTip = std::move(text);
	toolTipFadingIn = true;
}

void ElementSearchActivity::OnTick(float dt)
{
	if (exit)
		Finish();
	if (toolTipFadingIn)
	{
		toolTipFadingIn = false;
		if (toolTipPresence <= 119)
			toolTipPresence += std::max(2, int(2 * dt));
	}
	else if (toolTipPresence > 0)
		toolTipPresence = std::max(0, toolTipPresence - std::max(1, int(dt)));
}

void ElementSearchActivity::OnDraw()
{
	Canvas &g = *DrawingCanvas();
	const int x = Position.x, y = Position.y, w = Size.x, h = Size.y;
	g.EraseRect(x - 2, y - 2, w + 3, h + 3);
	g.DrawRect(x, y, w, h, 255, 255, 255, 255);
	g.DrawRect(x + searchField->Position.x, y + searchField->Position.y + searchField->Size.y + 8, searchField->Size.x,
		h - (searchField->Position.y + searchField->Size.y + 8) - 23, 255, 255, 255, 180);
	// Presence times five is the opacity, capped at 255: 20 draws at 100, and from 51 up the text
	// is solid. The rise beyond that keeps the tip solid for a while after the fade starts.
	if (toolTipPresence && !toolTip.empty())
		g.DrawText(10, h + 70, toolTip, 255, 255, 255, toolTipPresence >= 52 ? 255 : toolTipPresence * 5);
}

void ElementSearchActivity::OnKeyPress(int key, int, bool repeat, bool, bool, bool)
{
	if (repeat)
		return;
	switch (key)
	{
	case KeyReturn:
	case KeyKeypadEnter:
		// Goes straight to slot 0 without ChooseTool, so held modifiers make no difference here.
		if (firstResult)
			gameController->AssignTool(0, firstResult);
		exit = true;
		break;
	case KeyEscape:
		exit = true;
		break;
	// Modifiers are remembered from key events because ChooseTool is reached from button presses,
	// which carry no key state.
	case KeyLeftCtrl:
	case KeyRightCtrl:
		ctrlPressed = true;
		break;
	case KeyLeftShift:
	case KeyRightShift:
		shiftPressed = true;
		break;
	case KeyLeftAlt:
	case KeyRightAlt:
		altPressed = true;
		break;
	}
}

void ElementSearchActivity::OnKeyRelease(int key, int, bool repeat, bool, bool, bool)
{
	if (repeat)
		return;
	switch (key)
	{
	case KeyLeftCtrl:
	case KeyRightCtrl:
		ctrlPressed = false;
		break;
	case KeyLeftShift:
	case KeyRightShift:
		shiftPressed = false;
		break;
	case KeyLeftAlt:
	case KeyRightAlt:
		altPressed = false;
		break;
	}
}
