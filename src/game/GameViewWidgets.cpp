// The game view's widgets: the bottom bar, the right column, the tool bar with its
// scrolling, the decoration colour controls and the notification buttons, and what each
// notification of the model changes in them.
#include <algorithm>
#include <array>

#include "client/Client.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "game/DecorationTool.h"
#include "game/FavouriteTools.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/private/GameViewActions.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "game/Tool.h"
#include "graphics/Canvas.h"
#include "graphics/PixelImageOps.h"
#include "graphics/SaveRenderer.h"
#include "ui/ButtonAction.h"

namespace
{
// Builds the game view's buttons and keeps them in step with the model. MakeBar creates the fixed
// buttons; the Notify methods then read the model afresh and either restyle those or delete and
// rebuild a whole group, such as the tool bar. toolButtons and toolBarTools run in parallel, so
// they are cleared and filled together. The colour picker and the presets can be hidden, and
// belong to the view while they have no ParentWindow. The look of the save button hangs on
// userKnown, saveButtonAllowed and ctrlHeld together.
constexpr int W = WINDOWW;
constexpr int H = WINDOWH;
constexpr int ToolBarY = 385;
constexpr int ColumnX = 613;
constexpr int FirstToolX = 573;

const String SearchTip("Find & open a simulation. Hold Ctrl to load offline saves.");
const String SearchTipCtrl("Open a simulation from your hard drive.");
const String NoTags("[no tags set]");
const String Untitled("[untitled simulation]");

using SlotTools = std::array<Tool *, GameModel::SlotCount>;

SlotTools ToolsInSlots(GameModel &model)
{
	SlotTools slots;
	for (int slot = 0; slot < GameModel::SlotCount; ++slot)
		slots[std::size_t(slot)] = model.ToolInSlot(slot);
	return slots;
}

// The first selection slot that holds the tool, or -1.
int SlotHolding(const Tool *tool, const SlotTools &slots)
{
	for (std::size_t slot = 0; slot < slots.size(); ++slot)
		if (tool && slots[slot] == tool)
			return int(slot);
	return -1;
}

ui::Button *ColumnButton(int y, String text, String toolTip)
{
	auto *button = new ui::Button(ui::XY(ColumnX, y), ui::XY(15, 15), std::move(text), std::move(toolTip));
	button->Style.Margin = ui::Edges{0, 2, 3, 2};
	return button;
}

ui::Button *IconButton(ui::XY position, ui::XY size, IconId icon, String toolTip, String text = String())
{
	auto *button = new ui::Button(position, size, std::move(text), std::move(toolTip));
	button->ChangeIcon(icon);
	return button;
}

void DisableVote(ui::Button *button)
{
	button->Enabled = false;
	button->Style.BackgroundDisabled = ui::Colour(0, 0, 0, 255);
	button->Style.BorderDisabled = ui::Colour(100, 100, 100, 255);
}

// The 26 x 14 picture of a decoration tool: its mode drawn in the decoration colour.
std::unique_ptr<PixelImage> DecorationIcon(const Tool &tool)
{
	ui::Colour c(0, 0, 0, 0);
	if (auto *decoration = dynamic_cast<const DecorationTool *>(&tool))
		c = decoration->colour;
	const int r = c.Red, g = c.Green, b = c.Blue, a = c.Alpha;
	auto icon = std::make_unique<PixelImage>(26, 14);
	const int mode = tool.typeID;
	for (int y = 0; y < 14; ++y)
		for (int x = 0; x < 26; ++x)
		{
			Pixel32 &pixel = icon->Buffer[y * 26 + x];
			if (mode == 6)
			{
				// Mode 6 ignores the decoration colour and draws a run from green to blue: x 0
				// gives 0x00FE00 and x 25 gives 0x00817C. The two halves share no bits, so they
				// can be joined with an or.
				const int value = ((x * 1275) >> 8) | ((65025 - x * 1275) & 0xFF00);
				pixel = Pixel32(value) & 0x00FFFF;
			}
			else if (mode == 0 || mode == 1)
				pixel = Pixel32((r * a / 256) << 16 | ((g * a) >> 8) << 8 | ((b * a) >> 8));
			else
				pixel = 0x313131;
		}
	if (mode == 1)
	{
		// Shifts a channel by about half its range, wrapping at 256, so the cross stands out from
		// the fill: 0 becomes 126 and 200 becomes 70.
		const auto contrast = [](int v) { return Pixel32(((v + 127) & 255) * 255 / 256); };
		const Pixel32 cross = contrast(r) << 16 | contrast(g) << 8 | contrast(b);
		for (int i = 9; i <= 16; ++i)
			for (int x : {i, i + 1, 25 - i, 26 - i})
				icon->Buffer[(i - 6) * 26 + x] = cross;
	}
	static constexpr char glyphs[] = {'+', '-', 'x', '/'};
	// Modes 2 to 5 pick their glyph by mode - 2; the check also keeps the index inside the table.
	// The 'x' of mode 4 sits one pixel higher than the others.
	if (mode >= 2 && mode <= 5)
		PixelImageOps::DrawGlyphAdditive(*icon, 11, mode == 4 ? 3 : 4, glyphs[mode - 2], r, g, b, 255);
	return icon;
}
}

GameView::~GameView()
{
	// The colour controls leave the window while hidden; then they are still ours.
	if (bar.colourPicker && !bar.colourPicker->ParentWindow)
		delete bar.colourPicker;
	// A preset that still has a parent is left to the window; deleting it here as well would free
	// it twice.
	for (ToolButton *preset : colourPresetButtons)
		if (!preset->ParentWindow)
			delete preset;
}

void GameView::MakeBar()
{
	introText = IntroductionText();

	bar.scrollBar = new ui::Button(ui::XY(0, 405), ui::XY(612, 2));
	bar.scrollBar->Style.BorderHover = ui::Colour(200, 200, 200, 255);
	bar.scrollBar->Style.BorderActive = ui::Colour(200, 200, 200, 255);
	bar.scrollBar->Style.HorizontalAlign = 1;
	bar.scrollBar->Style.VerticalAlign = 1;
	AddComponent(bar.scrollBar);

	bar.search = IconButton(ui::XY(1, H - 16), ui::XY(17, 15), IconOpen, SearchTip);
	bar.search->MakeToggle(false);
	AddComponent(bar.search);

	bar.reload = IconButton(ui::XY(19, H - 16), ui::XY(17, 15), IconReload, "Reload the simulation");
	bar.reload->Style.Margin.Left += 2;
	AddComponent(bar.reload);

	bar.save = new SplitButton(ui::XY(37, H - 16), ui::XY(150, 15), Untitled, String(), String());
	bar.save->Style.HorizontalAlign = 0;
	bar.save->ChangeIcon(IconSave);
	// Enabled once the session is known (or while Ctrl is held).
	bar.save->Enabled = false;
	UpdateSaveButtonTooltips();
	AddComponent(bar.save);

	bar.upVote = IconButton(ui::XY(188, H - 16), ui::XY(39, 15), IconVoteUp, "Like this save");
	bar.upVote->Style.Margin.Top += 2;
	AddComponent(bar.upVote);

	bar.downVote = IconButton(ui::XY(226, H - 16), ui::XY(15, 15), IconVoteDown, "Dislike this save");
	bar.downVote->Style.Margin.Bottom += 2;
	AddComponent(bar.downVote);

	bar.tags = new ui::Button(ui::XY(242, H - 16), ui::XY(227, 15), NoTags, "Add simulation tags");
	bar.tags->Style.HorizontalAlign = 0;
	bar.tags->ChangeIcon(IconTag);
	AddComponent(bar.tags);

	bar.clear = IconButton(ui::XY(W - 159, H - 16), ui::XY(17, 15), IconNew, "Erase everything");
	AddComponent(bar.clear);

	bar.login = new SplitButton(ui::XY(W - 141, H - 16), ui::XY(92, 15), "[sign in]", "Sign into simulation server",
		"Edit Profile");
	bar.login->Style.HorizontalAlign = 0;
	bar.login->ChangeIcon(IconLogin);
	AddComponent(bar.login);

	bar.simulationOptions = IconButton(ui::XY(W - 48, H - 16), ui::XY(15, 15), IconSimOptions, "Simulation options");
	AddComponent(bar.simulationOptions);

	bar.renderOptions = IconButton(ui::XY(W - 32, H - 16), ui::XY(15, 15), IconRenderOptions, "Renderer options");
	AddComponent(bar.renderOptions);

	bar.pause = IconButton(ui::XY(W - 16, H - 16), ui::XY(15, 15), IconPause, "Pause/Resume the simulation");
	bar.pause->MakeToggle(true);
	AddComponent(bar.pause);

	bar.elementSearch = ColumnButton(392, String(1, char32_t(0xE065)), "Search for elements");
	AddComponent(bar.elementSearch);

	// Created but not added: NotifyColourSelectorShown puts it into the window when the model asks
	// for it. The actions are attached last, when the bar's buttons exist.
	bar.colourPicker = new ui::Button(ui::XY(298, ToolBarY), ui::XY(16, 16), String(), "Pick Colour");
	AttachBarActions();
}

void GameView::RemoveAndDelete(ui::Button *button)
{
	TakeOut(button);
	delete button;
}

// Takes a component out of the window without deleting it. Calling it for one that is already out
// does nothing. ParentWindow is set to null because this check and the destructor read null as not
// in the window.
void GameView::TakeOut(ui::Component *component)
{
	if (component->ParentWindow != this)
		return;
	RemoveComponent(component);
	component->ParentWindow = nullptr;
}

template<class Buttons>
void GameView::RemoveAndDeleteAll(Buttons &buttons)
{
	for (auto *button : buttons)
		RemoveAndDelete(button);
	// The pointers are dangling by now, so the list must not keep them.
	buttons.clear();
}

void GameView::NotifyPauseStateChanged(GameModel *sender)
{
	// One of the first notifications of attaching: the model that sends them is kept for
	// the log.
	model = sender;
	bar.pause->ForceToggle(sender->IsPaused());
}

void GameView::NotifyBrushSelectionChanged(GameModel *sender)
{
	brush = sender->CurrentBrush();
}

void GameView::NotifyQuickOptionsChanged(GameModel *sender)
{
	RemoveAndDeleteAll(quickOptionButtons);
	int y = 1;
	for (QuickOption *option : sender->QuickOptions())
	{
		auto *button = new ui::Button(ui::XY(ColumnX, y), ui::XY(15, 15), option->Icon(), option->Description());
		button->MakeToggle(true);
		button->AttachAction(new OptionAction(option));
		option->AddListener(new OptionListener(button));
		AddComponent(button);
		quickOptionButtons.push_back(button);
		y += 16;
	}
}

// The tool buttons go too, along with the Tool pointers behind them, and the tool bar stays empty
// until NotifyToolBarChanged fills it. Menus are stacked upwards from y 376, the last one lowest,
// and hidden ones leave no gap.
void GameView::NotifyMenusRebuilt(GameModel *sender)
{
	RemoveAndDeleteAll(menuButtons);
	RemoveAndDeleteAll(toolButtons);
	toolBarTools.clear();
	const std::vector<Menu *> menus = sender->Menus();
	int y = 376;
	for (int i = int(menus.size()) - 1; i >= 0; --i)
	{
		const Menu &menu = *menus[std::size_t(i)];
		if (!menu.Visible())
			continue;
		String tip = menu.Description();
		if (i == GameModel::FavouritesMenu && !FavouriteTools::Instance().HasAny())
			tip += String(" (Use ctrl+shift+click to toggle the favorite status of an element)");
		ui::Button *button = ColumnButton(y, String(1, char32_t(menu.Icon())), tip);
		button->MakeToggle(true);
		// The action carries the model's index i, since the place in menuButtons differs once a
		// menu is hidden or the order is reversed. MenuOfButton reads it back.
		button->AttachAction(new MenuAction(this, i, i == GameModel::DecorationMenu));
		AddComponent(button);
		menuButtons.push_back(button);
		y -= 16;
	}
}

int GameView::MenuOfButton(const ui::Button *button)
{
	if (auto *action = dynamic_cast<const MenuAction *>(button->Action))
		return action->menu;
	return -1;
}

// Rebuilds the tool bar for the current menu. Buttons are laid out from right to left, at x 0,
// -31, -62 and so on; these are just relative places, and UpdateToolButtonScroll moves the row to
// where it belongs, so it has to run after the loop.
void GameView::NotifyToolBarChanged(GameModel *sender)
{
	const int current = sender->CurrentMenuIndex();
	for (ui::Button *button : menuButtons)
		button->ForceToggle(MenuOfButton(button) == current);

	RemoveAndDeleteAll(toolButtons);
	toolBarTools.clear();
	const SlotTools slots = ToolsInSlots(*sender);
	int x = 0;
	for (Tool *tool : sender->ToolBar())
	{
		// Decoration tools are drawn here because their icon shows the current colour; a tool
		// without an icon shows its name instead.
		std::unique_ptr<PixelImage> icon =
			current == GameModel::DecorationMenu ? DecorationIcon(*tool) : tool->MakeIcon(26, 14);
		auto *button = new ToolButton(ui::XY(x, ToolBarY), ui::XY(30, 18), icon ? ByteString() : tool->Name(),
			tool->Identifier(), tool->Description());
		button->AttachAction(MakeToolAction(tool));
		if (icon)
			button->Style.SetPicture(icon.get());
		button->Style.BackgroundNormal = ui::Colour(tool->colRed, tool->colGreen, tool->colBlue, 255);
		button->SetSlot(SlotHolding(tool, slots));
		button->Style.HorizontalAlign = 1;
		button->Style.VerticalAlign = 1;
		button->ResetTextPlacement();
		AddComponent(button);
		toolButtons.push_back(button);
		// Kept at the same index as its button, which NotifyToolSlotsChanged relies on.
		toolBarTools.push_back(tool);
		x -= 31;
	}
	if (current != GameModel::DecorationMenu)
		lastMenu = current;
	UpdateToolButtonScroll();
}

// Gives the x of the first, rightmost tool. Up to a total of 597 the row fits and stays at 573. A
// longer row follows the pointer: with 32 tools the total is 992, so the first tool is at 573 for
// mouseX 610 and at about 970 for mouseX 1, which brings the last one to about x 9.
int GameView::ToolBarStart(int total, int mouseX)
{
	if (total <= 597)
		return FirstToolX;
	return int((610.0f - float(std::min(mouseX, 612))) * 0.0016420361f * float(total - 595) + 573.0f);
}

void GameView::UpdateToolButtonScroll()
{
	if (toolButtons.empty())
		return;
	const int width = toolButtons[0]->Size.x;
	const int total = (width + 1) * int(toolButtons.size());
	const int mx = mousePosition.x, my = mousePosition.y;
	// The bar shrinks as the row grows: a total of 992 gives a width of 356. With the pointer at
	// 612 or beyond, its left end is then at 256, so that it finishes at 612.
	const int barWidth = std::min(int(354025.0f / float(total)), 611);
	int barX = 1;
	const int start = ToolBarStart(total, mx);
	if (total > 597)
		barX = int(float(612 - barWidth) * (float(std::min(mx, 612)) * 0.0016339869f));
	bar.scrollBar->Position.x = barX;
	bar.scrollBar->Size.x = barWidth;

	// The whole row moves by one common distance, measured from where the first button is now.
	// This keeps the 31 pixel spacing and works for a fresh row as well as for one already
	// scrolled.
	const int shift = start - toolButtons[0]->Position.x;
	for (ToolButton *button : toolButtons)
	{
		button->Position.x += shift;
		const int right = button->Position.x + button->Size.x - 1;
		button->Visible = right >= 0 && right <= 609;
	}
	const ToolButton &first = *toolButtons[0];
	// The row may have moved under a pointer that is level with it, so the buttons are told anew
	// which of them is under it.
	if (first.Position.y < my && my < first.Position.y + first.Size.y)
		for (ToolButton *button : toolButtons)
		{
			if (button->Position.x < mx && mx < button->Position.x + button->Size.x)
				button->MouseEntered(mx, my);
			else
				button->MouseLeft(mx, my);
		}
}

// Marks the buttons by selection slot and derives the flags from the tools in the present bar.
// decorationToolSelected starts from false and becomes true if a tool in slot 0 or 1 is a
// decoration tool. A tool held in several slots counts for the first.
void GameView::NotifyToolSlotsChanged(GameModel *sender)
{
	decorationToolSelected = false;
	const SlotTools slots = ToolsInSlots(*sender);
	const auto isDecoration = [](const Tool *tool) { return tool->Identifier().starts_with("DEFAULT_DECOR_"); };
	for (std::size_t i = 0; i < toolButtons.size(); ++i)
	{
		ToolButton *button = toolButtons[i];
		const Tool *tool = toolBarTools[i];
		const int slot = SlotHolding(tool, slots);
		button->SetSlot(slot);
		if (slot == 0)
			windToolInSlot0 = tool->Identifier() == "DEFAULT_UI_WIND";
		if (slot == 0 || slot == 1)
			decorationToolSelected = decorationToolSelected || isDecoration(tool);
	}
	AnnounceSlots(slots.data());
}

void GameView::NotifyLastToolUsed(GameModel *sender)
{
	// With no last tool both flags keep their former values.
	if (const Tool *tool = sender->LastTool())
	{
		lastToolOnCells = tool->cellAligned;
		lastToolSimulation = tool->Identifier().starts_with("DEFAULT_TOOL_");
	}
}

void GameView::NotifyColourSelectorShown(GameModel *sender)
{
	// Everything is taken out first, whatever the new state, so that a repeated notification
	// cannot add a control twice.
	for (ToolButton *preset : colourPresetButtons)
		TakeOut(preset);
	TakeOut(bar.colourPicker);
	if (!sender->ColourSelectorShown())
		return;
	for (ToolButton *preset : colourPresetButtons)
		AddComponent(preset);
	AddComponent(bar.colourPicker);
	ChooseNoColourPreset();
}

void GameView::NotifyDecorationColourChanged(GameModel *sender)
{
	const ui::Colour colour = sender->DecorationColour();
	bar.colourPicker->Style.BackgroundNormal = colour;
	bar.colourPicker->Style.BackgroundHover = colour;
	// The decoration icons are drawn in this colour, so the tool bar has to be rebuilt.
	NotifyToolBarChanged(sender);
}

void GameView::NotifyColourPresetsChanged(GameModel *sender)
{
	RemoveAndDeleteAll(colourPresetButtons);
	const std::vector<ui::Colour> presets = sender->ColourPresets();
	for (std::size_t i = 0; i < presets.size(); ++i)
	{
		auto *button = new ToolButton(ui::XY(5 + 31 * int(i), ToolBarY), ui::XY(30, 18), ByteString(), ByteString(),
			"Decoration Presets.");
		button->Style.BackgroundNormal = presets[i];
		button->AttachAction(MakeColourPresetAction(int(i)));
		// While the selector is hidden the button is kept in the list without a parent, for
		// NotifyColourSelectorShown to add later.
		if (sender->ColourSelectorShown())
			AddComponent(button);
		colourPresetButtons.push_back(button);
	}
	NotifyColourActivePresetChanged(sender);
}

void GameView::NotifyColourActivePresetChanged(GameModel *sender)
{
	const std::size_t active = sender->ActiveColourPreset();
	for (std::size_t i = 0; i < colourPresetButtons.size(); ++i)
		colourPresetButtons[i]->SetSlot(i == active ? 0 : -1);
}

void GameView::NotifyNotificationsChanged(GameModel *sender)
{
	RemoveAndDeleteAll(notificationButtons);
	int y = 361;
	for (Notification *notification : sender->Notifications())
	{
		const int w = Canvas::TextWidth(notification->message);
		// The message is aligned to the right: its button ends at x 590 whatever the text width,
		// leaving 2 pixels before the close button at 592.
		auto *text = new ui::Button(ui::XY(582 - w, y), ui::XY(w + 8, 15), notification->message);
		text->AttachAction(MakeNotificationAction(notification));
		auto *close = new ui::Button(ui::XY(592, y), ui::XY(15, 15), String(1, char32_t(0xE02A)));
		close->Style.Margin.Left -= 1;
		close->Style.Margin.Top -= 1;
		close->AttachAction(MakeCloseNotificationAction(notification));
		for (ui::Button *button : {text, close})
		{
			button->Style.BorderHover = button->Style.TextHover = ui::Colour(255, 175, 0, 255);
			button->Style.BorderNormal = button->Style.TextNormal = ui::Colour(255, 216, 32, 255);
			button->ResetTextPlacement();
			AddComponent(button);
			notificationButtons.push_back(button);
		}
		y -= 17;
	}
}

// An online save takes precedence over a local file. currentSaveKind records the outcome for
// SetCtrlLook: 1 for online, 2 for a file, 0 for neither. saveButtonAllowed starts from true on
// each call, so a refusal for one save does not carry over to the next.
void GameView::NotifyCurrentSaveChanged(GameModel *sender)
{
	saveButtonAllowed = true;
	const UserSession user = sender->CurrentUser();
	const bool signedIn = user.userId != 0;
	if (const OnlineSave *save = sender->OnlineSave())
	{
		CutIntro();
		bar.save->ChangeText(save->GetName());
		bar.save->SetShowSplit(save->GetUsername() == user.username);
		bar.reload->Enabled = true;
		const bool hasId = save->GetID() != 0;
		const int mine = save->GetScoreMine();
		// A vote can be cast just once, and not without a save ID and a signed-in user. After that
		// the disabled background shows which way it went.
		bar.upVote->Enabled = hasId && signedIn && mine == 0;
		bar.upVote->Style.BackgroundDisabled =
			hasId && signedIn && mine == 1 ? ui::Colour(0, 108, 10, 255) : ui::Colour(0, 0, 0, 255);
		bar.downVote->Enabled = bar.upVote->Enabled;
		bar.downVote->Style.BackgroundDisabled =
			hasId && signedIn && mine == -1 ? ui::Colour(108, 0, 10, 255) : ui::Colour(0, 0, 0, 255);
		for (ui::Button *vote : {bar.upVote, bar.downVote})
			vote->Style.BorderDisabled = signedIn ? vote->Style.BorderNormal : ui::Colour(100, 100, 100, 255);
		bar.tags->Enabled = hasId;
		String tags;
		if (hasId)
			for (const ByteString &tag : save->GetTags())
			{
				if (!tags.empty())
					tags += String(" ");
				tags += tag.DecodeUtf8(true);
			}
		bar.tags->ChangeText(tags.empty() ? NoTags : tags);
		currentSaveKind = 1;
		// For these two IDs the save button works only while Ctrl is held.
		if (save->GetID() == 404 || save->GetID() == 2157797)
			saveButtonAllowed = false;
	}
	else
	{
		const SaveFile *file = sender->CurrentSaveFile();
		bar.save->SetShowSplit(file && ctrlHeld);
		bar.save->ChangeText(file ? file->DisplayName() : Untitled);
		bar.reload->Enabled = file != nullptr;
		DisableVote(bar.upVote);
		DisableVote(bar.downVote);
		bar.tags->Enabled = false;
		bar.tags->ChangeText(NoTags);
		currentSaveKind = file ? 2 : 0;
	}
	// SetCtrlLook applies the same rule, so the two have to be changed together. The tooltips come
	// afterwards because they read the split state set above.
	bar.save->Enabled = (userKnown && saveButtonAllowed) || ctrlHeld;
	UpdateSaveButtonTooltips();
}

// Describes local saving when nobody is signed in or Ctrl is held, and online saving otherwise. It
// must run again after a change of user, Ctrl or split state.
void GameView::UpdateSaveButtonTooltips()
{
	const bool signedIn = SessionClient().CurrentUser().userId != 0;
	if (!signedIn || ctrlHeld)
	{
		bar.save->ToolTip = "Overwrite the open simulation on your hard drive.";
		bar.save->SetToolTip2(signedIn ? String("Save the simulation to your hard drive.")
									   : String("Save the simulation to your hard drive. Login to save online."));
	}
	else
	{
		bar.save->ToolTip = "Re-upload the current simulation";
		bar.save->SetToolTip2(bar.save->GetShowSplit() ? String("Modify simulation properties")
													 : String("Upload a new simulation. Hold Ctrl to save offline."));
	}
}

void GameView::NotifySessionUserChanged(GameModel *sender)
{
	const UserSession user = sender->CurrentUser();
	if (user.userId != 0)
	{
		bar.login->ChangeText(user.username.DecodeUtf8(true));
		bar.login->SetShowSplit(true);
		bar.login->SetToolTip2("Edit profile");
	}
	else
	{
		bar.login->ChangeText("[sign in]");
		bar.login->SetShowSplit(false);
		bar.login->SetToolTip2("Sign in to simulation server");
	}
	// Must be set before the call below, which uses it to decide whether the save button is
	// enabled.
	userKnown = true;
	NotifyCurrentSaveChanged(sender);
}

void GameView::SetCtrlLook(bool held)
{
	for (ui::Button *button : {static_cast<ui::Button *>(bar.save), bar.search})
	{
		const ui::Colour background = held ? ui::Colour(255, 255, 255, 255) : ui::Colour(0, 0, 0, 255);
		button->Style.BackgroundNormal = background;
		button->Style.BackgroundHover = held ? background : ui::Colour(20, 20, 20, 255);
		const ui::Colour text = held ? ui::Colour(0, 0, 0, 255) : ui::Colour(255, 255, 255, 255);
		button->Style.TextNormal = button->Style.TextHover = text;
	}
	bar.save->Enabled = held || (userKnown && saveButtonAllowed);
	// For a local file the split part is shown just while Ctrl is held; an online save keeps the
	// split chosen by its owner's name.
	if (currentSaveKind == 2)
		bar.save->SetShowSplit(held);
	UpdateSaveButtonTooltips();
	bar.search->ToolTip = held ? SearchTipCtrl : SearchTip;
}

// Selection mode 4 and a thumbnail belong together. A save to be placed sets both; without one the
// thumbnail is dropped and the mode returns to 0. If rendering gives no thumbnail, OnTick takes
// the view out of mode 4 again.
void GameView::NotifyPlaceSaveChanged(GameModel *sender)
{
	placeSaveThumbnail.reset();
	placeSaveOffset = ui::XY(0, 0);
	if (GameSave *save = sender->PlaceSave())
	{
		placeSaveThumbnail.reset(SaveRenderer::Ref().RenderThumbnail(save, true, true));
		selectMode = 4;
		selectEnd = mouseInSimulation;
	}
	else
		selectMode = 0;
}

// The toolkit's options have listeners; a toggle's button shows the option's state.
void GameView::OptionListener::OptionChanged(QuickOption *option)
{
	if (option->Type() != 0)
		return;
	button->MakeToggle(true);
	button->ForceToggle(option->IsOn());
}

void GameView::OptionAction::Pressed(ui::Button *)
{
	option->Trigger();
	// Comes after Trigger, so that the listeners read the new state of the option.
	option->NotifyListeners();
}

// Hovering merely notes the menu in pendingMenu. Menus marked needsClick are left out, and so is
// any hover with a mouse button held, so a stroke that crosses the column does not pick a menu.
void GameView::MenuAction::PointerEntered(ui::Button *)
{
	if (!needsClick && !view->mouseHeld)
		view->pendingMenu = menu;
}
