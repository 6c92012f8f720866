/*
 * Builds the options window and keeps its widgets in step with the model. Each setting's widget
 * carries a small action with a pointer to one controller setter, so a change runs from widget to
 * action to controller to model, and the model's notification then sets the widgets again. The
 * controller must be attached before a setting is changed or the window is closed, since both call
 * it directly.
 */
#include "screens/options/OptionsView.h"
#include <filesystem>
#include <system_error>
#include "core/Platform.h"
#include "graphics/Canvas.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/CheckboxAction.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"
#include "ui/Engine.h"
#include "ui/Label.h"

namespace
{
// A check box's new state goes to one setter of the controller.
class SettingToggled : public ui::CheckboxAction
{
public:
	using Setter = void (OptionsController::*)(bool);
	SettingToggled(OptionsView *view, Setter setter) : view(view), setter(setter) {}
	// The controller is looked up at the press and not stored at construction, because the actions
	// are made before one is attached.
	void Toggled(ui::Checkbox *sender) override { (view->Controller()->*setter)(sender->IsChecked()); }

private:
	OptionsView *view;
	Setter setter;
};

// A drop-down's chosen value (never its text) goes to one setter of the controller.
class SettingChosen : public ui::DropDownAction
{
public:
	using Setter = void (OptionsController::*)(int);
	SettingChosen(OptionsView *view, Setter setter) : view(view), setter(setter) {}
	void OptionChanged(ui::DropDown *, std::pair<String, int> option) override
	{
		(view->Controller()->*setter)(option.second);
	}

private:
	OptionsView *view;
	Setter setter;
};

ui::Label *LeftLabel(ui::XY position, ui::XY size, const String &text)
{
	auto *label = new ui::Label(position, size, text);
	label->Style.HorizontalAlign = 0;
	label->Style.VerticalAlign = 1;
	return label;
}
}

void OptionsView::FillScaleOptions(ui::DropDown &list, int currentScale, int screenWidth, int screenHeight,
	int maxWidth, int maxHeight)
{
	bool currentListed = false;
	// Factor 1 goes in before any test. With a 600 by 400 screen and a 1900 by 1000 maximum, 2
	// fits as 1200 by 800, while 3 would be 1800 by 1200 and too high, so the list is 1 and 2.
	for (int factor = 1;; ++factor)
	{
		list.AppendOption({ ByteString(std::to_string(factor)).DecodeUtf8(false), factor });
		currentListed = currentListed || factor == currentScale;
		// An engine without a screen size yet lists "1" alone rather than counting for ever.
		if (screenWidth <= 0 || screenHeight <= 0 || (factor + 1) * screenWidth > maxWidth ||
			(factor + 1) * screenHeight > maxHeight)
			break;
	}
	// A current scale of 3 in that example gets its own entry with the value 3, so the running
	// scale can still be selected by value.
	if (!currentListed)
		list.AppendOption({ "current", currentScale });
}

void OptionsView::OpenDataFolder()
{
	std::error_code error;
	// The error_code form reports a directory that cannot be determined without throwing; nothing
	// is opened then.
	const std::filesystem::path folder = std::filesystem::current_path(error);
	if (error)
		return;
	// An absolute path begins with "/", so the opener never reads it as an option.
	Platform::OpenInBrowser(ByteString(folder.string()));
}

OptionsView::OptionsView() : ui::Window(ui::XY(-1, -1), ui::XY(Width, Height))
{
	class DataFolderAction : public ui::ButtonAction
	{
	public:
		void Pressed(ui::Button *) override { OpenDataFolder(); }
	};
	class CloseAction : public ui::ButtonAction
	{
	public:
		explicit CloseAction(OptionsView *view) : view(view) {}
		void Pressed(ui::Button *) override { view->controller->Exit(); }

	private:
		OptionsView *view;
	};

	const int W = Size.x, H = Size.y;
	auto *title = LeftLabel(ui::XY(4, 5), ui::XY(W - 8, 14), "Simulation Options");
	title->SetTextColour(ui::Colour(140, 140, 255, 255));
	AddComponent(title);

	// A physics switch with its grey note under it.
	auto addSwitch = [&](int y, const String &text, const String &note, SettingToggled::Setter setter) {
		auto *box = new ui::Checkbox(ui::XY(8, y), ui::XY(W - 6, 16), text, String());
		box->AttachAction(new SettingToggled(this, setter));
		AddComponent(box);
		// Box and note together take 30: the first pair runs from 23 to 23 + 14 + 16 = 53, where
		// the next switch begins.
		AddComponent(LeftLabel(ui::XY(24, y + 14), ui::XY(W - 28, 16), note));
		return box;
	};
	heatSimulation = addSwitch(23, "Heat simulation \bgIntroduced in version 34",
		"\bgCan cause odd behaviour when disabled", &OptionsController::SetHeatSimulation);
	ambientHeat = addSwitch(53, "Ambient heat simulation \bgIntroduced in version 50",
		"\bgCan cause odd / broken behaviour with many saves", &OptionsController::SetAmbientHeatSimulation);
	newtonianGravity = addSwitch(83, "Newtonian gravity \bgIntroduced in version 48",
		"\bgMay cause poor performance on older computers", &OptionsController::SetNewtonianGravity);
	waterEqualisation = addSwitch(113, "Water equalisation \bgIntroduced in version 61",
		"\bgMay cause poor performance with a lot of water", &OptionsController::SetWaterEqualisation);

	auto addMode = [&](int y, const String &text, std::initializer_list<ui::DropDown::Option> options,
					   SettingChosen::Setter setter) {
		// The list covers x 212 to 292 of the 300 wide window; its label runs from 8 to 8 + 204 =
		// 212 and so ends where the list begins.
		auto *list = new ui::DropDown(ui::XY(W - 88, y), ui::XY(80, 16));
		AddComponent(list);
		for (const ui::DropDown::Option &option : options)
			list->AppendOption(option);
		// Attached after the options are in, so filling the list cannot call a controller that is
		// not there yet.
		list->AttachAction(new SettingChosen(this, setter));
		AddComponent(LeftLabel(ui::XY(8, y), ui::XY(W - 96, 16), text));
		return list;
	};
	// SettingChosen passes on the number beside each text and NotifySettingsChanged selects by it,
	// so a text can be reworded, but another number would change the mode that is stored.
	airMode = addMode(146, "Air Simulation Mode",
		{ { "On", 0 }, { "Pressure off", 1 }, { "Velocity off", 2 }, { "Off", 3 }, { "No Update", 4 } },
		&OptionsController::SetAirMode);
	gravityMode = addMode(166, "Gravity Simulation Mode", { { "Vertical", 0 }, { "Off", 1 }, { "Radial", 2 } },
		&OptionsController::SetGravityMode);
	edgeMode = addMode(186, "Edge Mode", { { "Void", 0 }, { "Solid", 1 }, { "Loop", 2 } },
		&OptionsController::SetEdgeMode);

	ui::Engine &engine = ui::Engine::Instance();
	scale = new ui::DropDown(ui::XY(8, 210), ui::XY(40, 16));
	// The choices are worked out once, from the engine's sizes at this moment; only a newly made
	// window takes up other limits.
	FillScaleOptions(*scale, engine.GetScale(), engine.ScreenWidth(), engine.ScreenHeight(),
		engine.MaxScreenWidth(), engine.MaxScreenHeight());
	scale->AttachAction(new SettingChosen(this, &OptionsController::SetScale));
	AddComponent(scale);
	AddComponent(LeftLabel(scale->Position + ui::XY(scale->Size.x + 3, 0), ui::XY(W - 28, 16),
		"\bg- Window scale factor for larger screens"));

	// A window setting with its note after its measured text; the note goes in first.
	auto addSetting = [&](int x, int y, const String &text, const String &note, SettingToggled::Setter setter) {
		auto *box = new ui::Checkbox(ui::XY(x, y), ui::XY(W - 6, 16), text, String());
		// A text 50 wide at x 8 puts the note at 8 + 50 + 20 = 78, past the box and its caption.
		AddComponent(LeftLabel(ui::XY(x + Canvas::TextWidth(box->CurrentText()) + 20, y), ui::XY(W - 28, 16), note));
		box->AttachAction(new SettingToggled(this, setter));
		AddComponent(box);
		return box;
	};
	resizable = addSetting(8, 230, "Resizable", "\bg- Allow resizing and maximizing window",
		&OptionsController::SetResizable);
	fullscreen = addSetting(8, 250, "Fullscreen", "\bg- Fill the entire screen", &OptionsController::SetFullscreen);
	altFullscreen = addSetting(23, 270, "Change Resolution", "\bg- Set optimial screen resolution",
		&OptionsController::SetAltFullscreen);
	fastQuit = addSetting(8, 290, "Fast Quit", "\bg- Always exit completely when hitting close",
		&OptionsController::SetFastQuit);
	showAvatars = addSetting(8, 310, "Show Avatars", "\bg- Disable if you have a slow connection",
		&OptionsController::SetShowAvatars);

	// Placed from the bottom edge: this button takes y 331 to 347, between the last setting, which
	// ends at 326, and "OK", which starts at 353.
	dataFolder = new ui::Button(ui::XY(8, H - 38), ui::XY(90, 16), "Open Data Folder");
	dataFolder->AttachAction(new DataFolderAction());
	AddComponent(dataFolder);
	AddComponent(LeftLabel(dataFolder->Position + ui::XY(dataFolder->Size.x + 3, 0), ui::XY(W - 28, 16),
		"\bg- Open the data and preferences folder"));

	okButton = new ui::Button(ui::XY(0, H - 16), ui::XY(W, 16), "OK");
	okButton->AttachAction(new CloseAction(this));
	AddComponent(okButton);
	// One button serves as both, so confirming and cancelling do the same; changes are already
	// stored and neither undoes them.
	OkayButton = okButton;
	CancelButton = okButton;
}

void OptionsView::NotifySettingsChanged(OptionsModel *sender)
{
	// All the settings are read again, not just the changed one, so a change that alters another
	// setting shows too, and a value the engine did not take gives way to the real one.
	heatSimulation->SetChecked(sender->GetHeatSimulation());
	ambientHeat->SetChecked(sender->GetAmbientHeatSimulation());
	newtonianGravity->SetChecked(sender->GetNewtonianGravity());
	waterEqualisation->SetChecked(sender->GetWaterEqualisation());
	airMode->SelectByValue(sender->GetAirMode());
	gravityMode->SelectByValue(sender->GetGravityMode());
	edgeMode->SelectByValue(sender->GetEdgeMode());
	scale->SelectByValue(sender->GetScale());
	resizable->SetChecked(sender->GetResizable());
	fullscreen->SetChecked(sender->GetFullscreen());
	altFullscreen->SetChecked(sender->GetAltFullscreen());
	fastQuit->SetChecked(sender->GetFastQuit());
	showAvatars->SetChecked(sender->GetShowAvatars());
}

void OptionsView::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->EraseRect(Position.x - 2, Position.y - 2, Size.x + 3, Size.y + 3);
	canvas->DrawRect(Position.x, Position.y, Size.x, Size.y, 255, 255, 255, 255);
	// Follows the scale list: 210 - 4 = 206 below the window's top, between the edge mode list,
	// which ends at 202, and the window settings.
	const int line = Position.y + scale->Position.y - 4;
	canvas->DrawLine(Position.x + 1, line, Position.x + Size.x - 1, line, 255, 255, 255, 180);
}

void OptionsView::OnTryExit(int)
{
	controller->Exit();
}
