// The display and simulation switches, the zoom window and the decoration colour.
#include <algorithm>
#include "game/DecorationTool.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "graphics/Raster.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

void GameModel::SwitchTip(const char *what, bool on)
{
	ShowInfoTip(what + (on ? String(": On") : String(": Off")));
}

void GameModel::ShowDecorations(bool shown)
{
	if (shown == DecorationsShown())
		return;
	renderer->decorationsOn = shown ? 1 : 0;
	RefreshQuickOptions();
	SwitchTip("Decorations Layer", shown);
}

bool GameModel::DecorationsShown() const
{
	return renderer->decorationsOn != 0;
}

void GameModel::SetGravityGridShown(bool shown)
{
	renderer->gravityFieldShown = shown;
	SwitchTip("Gravity Grid", shown);
}

bool GameModel::GravityGridShown() const
{
	return renderer->gravityFieldShown;
}

void GameModel::SetNewtonianGravity(bool enabled)
{
	if (enabled)
		simulation->gravityGrid->StartWorker();
	else
		simulation->gravityGrid->StopWorker();
	SwitchTip("Newtonian Gravity", enabled);
	RefreshQuickOptions();
}

bool GameModel::NewtonianGravityEnabled() const
{
	return simulation->gravityGrid->enabled != 0;
}

void GameModel::SetAmbientHeat(bool enabled)
{
	simulation->ambientHeat = enabled ? 1 : 0;
	RefreshQuickOptions();
	SwitchTip("Ambient Heat", enabled);
}

bool GameModel::AmbientHeatEnabled() const
{
	return simulation->ambientHeat != 0;
}

void GameModel::SetBrokenState(bool enabled)
{
	simulation->looseSolids = enabled;
	RefreshQuickOptions();
	SwitchTip("Broken state", enabled);
}

bool GameModel::BrokenStateEnabled() const
{
	return simulation->looseSolids;
}

void GameModel::KeepZoomInside(bool keepWindow)
{
	// The renderer copies the scope square and writes the magnified one unclipped, so
	// both must lie inside: the scope in the field, the picture on the surface.
	Renderer &r = *renderer;
	r.zoomSourceSize = std::clamp(r.zoomSourceSize, 1, std::min(FIELDW, FIELDH));
	const int size = r.zoomSourceSize;
	int largestFactor = std::max(1, std::min(WINDOWW, WINDOWH) / size);
	if (keepWindow)
	{
		// A new size is followed by the factor for it: until then the factor gives way,
		// so that the picture is not pushed aside for good.
		const int roomX = WINDOWW - std::clamp(r.zoomTargetX, 0, WINDOWW - 1);
		const int roomY = WINDOWH - std::clamp(r.zoomTargetY, 0, WINDOWH - 1);
		largestFactor = std::max(1, std::min({ largestFactor, roomX / size, roomY / size }));
	}
	r.zoomFactor = std::clamp(r.zoomFactor, 1, largestFactor);
	const int magnified = size * r.zoomFactor;
	r.zoomSourceX = std::clamp(r.zoomSourceX, 0, FIELDW - size);
	r.zoomSourceY = std::clamp(r.zoomSourceY, 0, FIELDH - size);
	r.zoomTargetX = std::clamp(r.zoomTargetX, 0, WINDOWW - magnified);
	r.zoomTargetY = std::clamp(r.zoomTargetY, 0, WINDOWH - magnified);
}

void GameModel::SetZoomEnabled(bool enabled)
{
	renderer->zoomOn = enabled;
	Notify(&GameView::NotifyZoomChanged);
}

void GameModel::SetZoomPosition(ui::XY position)
{
	renderer->zoomSourceX = position.x;
	renderer->zoomSourceY = position.y;
	KeepZoomInside();
	Notify(&GameView::NotifyZoomChanged);
}

void GameModel::SetZoomWindowPosition(ui::XY position)
{
	renderer->zoomTargetX = position.x;
	renderer->zoomTargetY = position.y;
	KeepZoomInside();
	Notify(&GameView::NotifyZoomChanged);
}

void GameModel::SetZoomSize(int size)
{
	// The size wins over the factor: callers set the size first and the factor for it
	// next, so a factor too large for the new size is lowered rather than the size.
	renderer->zoomSourceSize = std::clamp(size, 1, std::min(FIELDW, FIELDH));
	KeepZoomInside(true);
	Notify(&GameView::NotifyZoomChanged);
}

void GameModel::SetZoomFactor(int factor)
{
	renderer->zoomFactor = factor;
	KeepZoomInside();
	Notify(&GameView::NotifyZoomChanged);
}

bool GameModel::ZoomEnabled() const
{
	return renderer->zoomOn;
}

int GameModel::ZoomSize() const
{
	return renderer->zoomSourceSize;
}

int GameModel::ZoomFactor() const
{
	return renderer->zoomFactor;
}

bool GameModel::MouseInZoom(ui::XY point) const
{
	const Renderer &r = *renderer;
	const int span = r.zoomSourceSize * r.zoomFactor;
	return r.zoomOn && point.x >= r.zoomTargetX && point.x <= r.zoomTargetX + span && point.y >= r.zoomTargetY &&
		point.y <= r.zoomTargetY + span;
}

ui::XY GameModel::MapThroughZoom(ui::XY point) const
{
	if (!MouseInZoom(point))
		return point;
	const Renderer &r = *renderer;
	// The picture's far edge belongs to it, and maps one pixel past the scope; at the
	// field's edge that would leave the field.
	const int x = (point.x - r.zoomTargetX) / r.zoomFactor + r.zoomSourceX;
	const int y = (point.y - r.zoomTargetY) / r.zoomFactor + r.zoomSourceY;
	return ui::XY(std::clamp(x, 0, FIELDW - 1), std::clamp(y, 0, FIELDH - 1));
}

void GameModel::SetDecorationColour(ui::Colour colour)
{
	decorationColour = colour;
	if (menus.size() > std::size_t(DecorationMenu))
		for (Tool *tool : menus[DecorationMenu]->Tools())
			if (auto *decoration = dynamic_cast<DecorationTool *>(tool))
				decoration->colour = colour;
	Notify(&GameView::NotifyDecorationColourChanged);
}

ui::Colour GameModel::DecorationColour() const
{
	return decorationColour;
}

void GameModel::ShowColourSelector(bool shown)
{
	if (shown == colourSelectorShown)
		return;
	colourSelectorShown = shown;
	Notify(&GameView::NotifyColourSelectorShown);
}

bool GameModel::ColourSelectorShown() const
{
	return colourSelectorShown;
}

std::vector<ui::Colour> GameModel::ColourPresets() const
{
	return colourPresets;
}

void GameModel::SetActiveColourPreset(std::size_t preset)
{
	if (activeColourPreset == preset + 1)
	{
		// Choosing the active preset again goes back to plain drawing.
		(*activeSlots)[0] = FindTool("DEFAULT_DECOR_SET");
		Notify(&GameView::NotifyToolSlotsChanged);
	}
	else
		activeColourPreset = preset + 1;
	Notify(&GameView::NotifyColourActivePresetChanged);
}

std::size_t GameModel::ActiveColourPreset() const
{
	return activeColourPreset - 1;
}

void GameModel::SetPresetColour(ui::Colour colour)
{
	if (activeColourPreset == 0 || activeColourPreset > colourPresets.size())
		return;
	colourPresets[activeColourPreset - 1] = colour;
	Notify(&GameView::NotifyColourPresetsChanged);
}
