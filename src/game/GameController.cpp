#include "game/GameController.h"
#include <algorithm>
#include <cstring>
#include "core/Platform.h"
#include "client/Client.h"
#include "core/Composer.h"
#include "game/DebugLines.h"
#include "game/DebugParts.h"
#include "game/ElementPopulationDebug.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Notification.h"
#include "game/ParticleDebug.h"
#include "game/QuickOption.h"
#include "game/CommandInterface.h"
#include "simulation/Snapshot.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"

namespace
{
// The program's own version, as the updater prompt names it.
constexpr int ModVersion = 2;

// Server notifications: the message with a link the user may open.
class LinkNotification : public Notification
{
public:
	LinkNotification(String message, ByteString link) : Notification(std::move(message)), link(std::move(link)) {}

	void Activate() override { Platform::OpenWebLink(link); }

private:
	ByteString link;
};

class UpdateConfirmation : public ConfirmDialogueCallback
{
public:
	explicit UpdateConfirmation(GameController *controller) : controller(controller) {}

	void Answered(int result) override
	{
		if (result == 1)
			controller->RunUpdater();
	}

private:
	GameController *controller;
};

class InstallConfirmation : public ConfirmDialogueCallback
{
public:
	explicit InstallConfirmation(Client &client) : client(client) {}

	void Answered(int result) override
	{
		if (result != 1)
			return;
		if (client.InstallDesktopIntegration())
			new InformationMessage("Success", "Installation completed", false);
		else
			new ErrorMessage("Could not install", "The installation did not complete due to an error", nullptr);
	}

private:
	Client &client;
};

class UpdateNotification : public Notification
{
public:
	UpdateNotification(String message, GameController *controller, Client &client) :
		Notification(std::move(message)), controller(controller), client(client)
	{
	}

	void Activate() override
	{
		new ConfirmPrompt("Run Updater", GameController::UpdatePromptText(client.PendingUpdate()),
			new UpdateConfirmation(controller));
	}

private:
	GameController *controller;
	Client &client;
};
}

void GameController::RunUpdater()
{
	if (!screens.startUpdate)
	{
		// The game view stays on screen: nothing would take its place.
		NotAvailable("No updater is installed");
		return;
	}
	// Every attempt ends the program: the update's windows take the screen from here.
	view->DismissIfTop();
	screens.startUpdate(client);
}

GameController::GameController() : GameController(Client::Instance())
{
}

GameController::GameController(Client &client, ScriptingSeam scripting, ScreenMakers screens) :
	client(client), scripting(std::move(scripting)), screens(std::move(screens))
{
	view = new GameView();
	model = new GameModel(client);
	model->BuildQuickOptions(this);
	view->AttachController(this);
	model->AttachView(view);
	view->SetDebugHUD(client.ReadBoolPref("Renderer.DebugMode", false));
	// Without a host the base interface stands in: it lets every event through and runs
	// no command.
	UseScriptInterface(this->scripting.makeHost ? this->scripting.makeHost(this, model) :
		std::make_unique<CommandInterface>(this, model));
	client.AttachListener(this);
	Simulation *sim = model->CurrentSimulation();
	debugInfo.push_back(std::make_unique<DebugParts>(sim));
	debugInfo.push_back(std::make_unique<ElementPopulationDebug>(sim));
	debugInfo.push_back(std::make_unique<DebugLines>(view, this));
	debugInfo.push_back(std::make_unique<ParticleDebug>(sim, model));
}

GameController::~GameController()
{
	// The client lives on after the screen: it must not call a listener that is gone.
	client.DetachListener(this);
	search.reset();
	// main has taken every window off the stack by now.
	login.reset();
	tags.reset();
	options.reset();
	renderOptions.reset();
	preview.reset();
	stamps.reset();
	endedScreens.clear();
	// The console runs its lines through the host, and the host's scripts reach the
	// model: the console goes first, then the host closes its interpreter.
	console.reset();
	debugInfo.clear();
	commandInterface.reset();
	delete model;
	// main takes the view off the window stack before it deletes the controller; a view
	// that another window still covers stays the engine's.
	view->DismissIfTop();
	if (ui::Engine::Instance().HoldsWindow(view))
		view->DetachController();
	else
		delete view;
}

void GameController::StorePreferences()
{
	model->WritePreferences();
	if (console)
		console->StorePreferences();
}

GameView *GameController::View()
{
	return view;
}

GameModel *GameController::Model()
{
	return model;
}

CommandInterface *GameController::ScriptInterface()
{
	return commandInterface.get();
}

Client &GameController::ProgramClient()
{
	return client;
}

void GameController::UseScriptInterface(std::unique_ptr<CommandInterface> interface)
{
	commandInterface = std::move(interface);
	commandInterface->AttachWindow(view);
	AnnounceAllSlots();
}

bool GameController::OwnsWindow(const ui::Window *window) const
{
	// The browser's window and those of the screens it keeps.
	if (search && search->OwnsWindow(window))
		return true;
	if (window == view || (console && window == console->ConsoleWindow()) ||
		(commandInterface && commandInterface->OwnsWindow(window)))
		return true;
	// A kept screen's window goes with its controller.
	if ((login && window == login->ScreenWindow()) || (preview && window == preview->ScreenWindow()))
		return true;
	for (const std::unique_ptr<ScreenHandle> *kept : { &tags, &options, &renderOptions, &stamps })
		if (*kept && window == (*kept)->ScreenWindow())
			return true;
	return std::any_of(endedScreens.begin(), endedScreens.end(),
		[window](const std::unique_ptr<ScreenHandle> &screen) { return window == screen->ScreenWindow(); });
}

void GameController::AnnounceAllSlots()
{
	for (int slot = 0; slot < GameModel::SlotCount; ++slot)
		commandInterface->HandleToolSelection(slot, model->ToolInSlot(slot));
}

void GameController::NotAvailable(const String &line)
{
	model->AddLogLine(line, false);
}

String GameController::UpdateNotificationText(int channel)
{
	switch (channel)
	{
	case 0:
		return "A new version is available - click here to update";
	case 1:
		return "A new beta is available - click here to update";
	case 2:
		return "A new mod update is available - click here to update";
	default:
		return String();
	}
}

String GameController::UpdatePromptText(const AvailableUpdate &update)
{
	StringComposer text;
	text.AppendCString("Are you sure you want to run the updater? Please save any changes before updating.\n\n"
					   "Current version:\n ")
		.AppendCString("Mod version ")
		.AppendInt(ModVersion)
		.AppendCString("\nNew version:\n ");
	switch (update.channel)
	{
	case 0:
	case 1:
		// Major and minor stand apart by a blank, not a point.
		text.AppendInt(update.major)
			.AppendCString(" ")
			.AppendInt(update.minor)
			.AppendCString(update.channel == 0 ? " Stable, Build " : " Beta, Build ")
			.AppendInt(update.build);
		break;
	case 2:
		text.AppendCString("Mod version ").AppendInt(update.snapshot);
		break;
	default:
		break;
	}
	if (!update.changelog.empty())
		text.AppendCString("\n\nChangelog:\n").AppendString(update.changelog);
	return text.ToString();
}

void GameController::NotifyUpdateAvailable(Client *sender)
{
	const String text = UpdateNotificationText(sender->PendingUpdate().channel);
	if (!text.empty())
		model->AddNotification(new UpdateNotification(text, this, *sender));
}

void GameController::NotifySessionChanged(Client *sender)
{
	model->SetCurrentUser(sender->CurrentUser());
}

void GameController::NotifyNewNotification(Client *, std::pair<String, ByteString> notification)
{
	model->AddNotification(new LinkNotification(notification.first, notification.second));
}

void GameController::RemoveNotification(Notification *notification)
{
	model->RemoveNotification(notification);
}

void GameController::Install()
{
	new ConfirmPrompt("Install The Velmora",
		"Do you wish to install The Velmora on this computer?\nThis allows you to open save files and saves directly "
		"from the website.",
		new InstallConfirmation(client));
}

void GameController::SetDebugFlags(int flags)
{
	debugFlags = flags;
}

int GameController::DebugFlags() const
{
	return debugFlags;
}
