// The tick's advance of the world, the end of a drawn frame, and the input hooks that
// offer every event to the script interface before the controller acts on it.
#include <algorithm>
#include <climits>
#include "core/Platform.h"
#include "client/Client.h"
#include "core/Composer.h"
#include "game/DebugInfo.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Tool.h"
#include "game/private/SignLink.h"
#include "graphics/Renderer.h"
#include "game/CommandInterface.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "ui/KeyCodes.h"

#ifndef VELMORA_WEBSITE_HOST
#define VELMORA_WEBSITE_HOST "velmora.invalid"
#endif

namespace
{
using namespace ui::keys;

// The letters the figures use.
constexpr int KeyA = 'a';
constexpr int KeyD = 'd';
constexpr int KeyS = 's';
constexpr int KeyW = 'w';


bool InsideField(ui::XY point)
{
	return point.x < XRES && point.y < YRES;
}

bool HoldsSignTool(Tool *tool)
{
	return tool && tool->Identifier() == "DEFAULT_UI_SIGN";
}

// The digits of a save link as a save id; 0 when they overflow.
int SaveIdOf(const String &digits)
{
	long long id = 0;
	for (char32_t c : digits)
	{
		if (c < U'0' || c > U'9')
			return 0;
		id = id * 10 + (c - U'0');
		if (id > INT_MAX)
			return 0;
	}
	return int(id);
}

void ReleaseWalk(StickmanState &figure)
{
	figure.lastCommands = figure.commands;
	figure.commands &= ~(GO_LEFT | GO_RIGHT);
}
}

void GameController::AdvanceFrame()
{
	// A screen that ended in the last frame goes now; the world only advances while the
	// game screen is on top, so its window has left the stack.
	if (login && login->HasExited())
		endedScreens.push_back(std::move(login));
	if (tags && tags->HasExited())
		endedScreens.push_back(std::move(tags));
	if (renderOptions && renderOptions->HasExited())
		endedScreens.push_back(std::move(renderOptions));
	if (preview && preview->HasExited())
		endedScreens.push_back(std::move(preview));
	if (stamps && stamps->HasExited())
		endedScreens.push_back(std::move(stamps));
	if (!endedScreens.empty())
		DeleteEndedScreens();
	Simulation *sim = model->CurrentSimulation();
	const ui::XY position = view->MousePosition();
	const ui::XY mapped = ScreenToSimulation(position);
	Renderer *renderer = model->CurrentRenderer();
	renderer->cursorX = mapped.x;
	renderer->cursorY = mapped.y;

	// Inside the field the sample is taken where the zoom maps the cursor.
	const ui::XY sampled = InsideField(position) ? mapped : position;
	view->SetSample(sim->TakeSample(sampled.x, sampled.y));

	sim->BeforeFrame();
	if (!sim->paused || sim->framesToRender)
	{
		sim->UpdateParticleRange(0, NUM_PARTS);
		sim->AfterFrame();
	}

	if (!sim->stickman1.present || !sim->stickman2.present)
	{
		const int element = StickmanElementFromSlot();
		if (!sim->stickman1.present)
			Element_STKM::ChooseElement(sim, &sim->stickman1, element);
		if (!sim->stickman2.present)
			Element_STKM::ChooseElement(sim, &sim->stickman2, element);
	}
}

int GameController::StickmanElementFromSlot()
{
	Tool *tool = model->ToolInSlot(1);
	if (tool && tool->Identifier().rfind("DEFAULT_PT_", 0) == 0 &&
		model->CurrentSimulation()->IsEnabledElement(tool->typeID))
		return tool->typeID;
	return PT_DUST;
}

void GameController::EndOfFrame()
{
	if (firstFrame)
	{
		// The flag falls first, so that nothing the start-up script does (a nested main
		// loop of its time-out prompt) runs it twice.
		firstFrame = false;
		commandInterface->RunAutorun();
		if (client.StartedWithoutPrefs())
			Install();
	}
	for (const auto &overlay : debugInfo)
		if (debugFlags & overlay->id)
			overlay->DrawOverlay();
	commandInterface->HandleFrame();
}

bool GameController::ViewMouseMove(int x, int y, int dx, int dy)
{
	return commandInterface->HandleMouseMove(x, y, dx, dy);
}

bool GameController::ViewMouseWheel(int x, int y, int delta)
{
	return commandInterface->HandleMouseWheel(x, y, delta);
}

bool GameController::ViewMouseTick()
{
	return commandInterface->HandleMouseTick();
}

bool GameController::ViewMouseDown(int x, int y, unsigned button)
{
	const bool result = commandInterface->HandleMouseDown(x, y, button);
	if (y > YRES - 1 || !result)
		return result;
	if (x > XRES - 1 || view->IsSelecting() || view->ZoomFollowsCursor())
		return true;
	const ui::XY point = model->MapThroughZoom(ui::XY(x, y));
	if (HoldsSignTool(model->ToolInSlot(0)) && button == 1)
		return true;
	pendingSign = GetSignAt(point.x, point.y);
	if (pendingSign < 0)
		return true;
	// A link press starts no stroke: the release follows the link.
	return model->CurrentSimulation()->signs[pendingSign].SplitLink(nullptr) == 0;
}

bool GameController::ViewMouseUp(int x, int y, unsigned button, unsigned char kind)
{
	const bool result = commandInterface->HandleMouseUp(x, y, button, kind);
	if (kind != 0)
		return result;
	if (!result)
	{
		pendingSign = -1;
		return false;
	}
	if (pendingSign < 0)
		return true;
	pendingSign = -1;
	if (x > XRES - 1 || y > YRES - 1 || view->IsSelecting() || (HoldsSignTool(model->ToolInSlot(0)) && button == 1))
		return true;
	const ui::XY point = model->MapThroughZoom(ui::XY(x, y));
	const int found = GetSignAt(point.x, point.y);
	if (found < 0)
		return true;
	Simulation *sim = model->CurrentSimulation();
	const Sign sign = sim->signs[found];
	const SignLink link = LinkOf(sign);
	if (!link.kind)
		return true;
	const String &target = link.target;
	switch (link.kind)
	{
	case U'c':
		if (const int id = SaveIdOf(target))
			ShowSavePreview(id, 0, false);
		break;
	case U't':
		Platform::OpenWebLink(ByteStringComposer()
							  .AppendCString("http://")
							  .AppendCString(VELMORA_WEBSITE_HOST)
							  .AppendCString("/Discussions/Thread/View.html?Thread=")
							  .AppendByteString(target.EncodeUtf8())
							  .ToString());
		break;
	case U's':
		OpenSearch(target);
		break;
	case U'b':
		sim->CreateParticle(-1, sign.x, sign.y, PT_SPRK, -1);
		break;
	default:
		break;
	}
	return false;
}

int GameController::GetSignAt(int x, int y)
{
	Simulation *sim = model->CurrentSimulation();
	for (int i = int(sim->signs.size()) - 1; i >= 0; --i)
	{
		const Sign &sign = sim->signs[std::size_t(i)];
		int x0, y0, w, h;
		signText.Clear();
		sign.ComposeDisplayText(sim, signText);
		signText.CopyTo(signLine);
		sign.ScreenBox(signLine, x0, y0, w, h);
		if (x >= x0 && x <= x0 + w && y >= y0 && y <= y0 + h)
			return i;
	}
	return -1;
}

bool GameController::ViewKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	bool result = commandInterface->HandleKeyPress(key, scan, repeat, shift, ctrl, alt);
	if (repeat || !result)
		return result;
	Simulation *sim = model->CurrentSimulation();
	if (!view->IsSelecting())
	{
		// While a piece is placed, the arrows move it instead.
		unsigned char &commands = sim->stickman1.commands;
		if (key == KeyRight)
			commands |= GO_RIGHT;
		else if (key == KeyLeft)
			commands |= GO_LEFT;
		else if (key == KeyDown)
			commands |= USE_ELEMENT;
		else if (key == KeyUp)
			commands |= GO_UP;
	}
	unsigned char &commands2 = sim->stickman2.commands;
	if (key == KeyD)
		commands2 |= GO_RIGHT;
	else if (key == KeyA)
		commands2 |= GO_LEFT;
	else if (key == KeyS)
		commands2 |= USE_ELEMENT;
	else if (key == KeyW)
		commands2 |= GO_UP;

	// The second figure owns these letters while it is on the field, unless Ctrl is held.
	if (!sim->typeCounts[PT_STKM2] || ctrl)
	{
		if (key == KeyS)
			view->BeginStampSelection();
		else if (key == KeyW)
			SwitchGravity();
		else if (key == KeyD)
			view->SetDebugHUD(!view->DebugHUDShown());
	}
	// Every overlay in the flags is asked, also after one has taken the key.
	for (const auto &overlay : debugInfo)
		if ((debugFlags & overlay->id) && !overlay->HandleKey(key, scan, shift, ctrl, alt, view->MousePosition()))
			result = false;
	return result;
}

bool GameController::ViewKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	const bool result = commandInterface->HandleKeyRelease(key, scan, repeat, shift, ctrl, alt);
	if (repeat || !result)
		return result;
	Simulation *sim = model->CurrentSimulation();
	StickmanState &one = sim->stickman1;
	if (key == KeyRight || key == KeyLeft)
		ReleaseWalk(one);
	else if (key == KeyUp)
		one.commands &= ~GO_UP;
	else if (key == KeyDown)
		one.commands &= ~USE_ELEMENT;
	StickmanState &two = sim->stickman2;
	if (key == KeyD || key == KeyA)
		ReleaseWalk(two);
	else if (key == KeyW)
		two.commands &= ~GO_UP;
	else if (key == KeyS)
		two.commands &= ~USE_ELEMENT;
	return result;
}
