/*
 * Keeps no modes of its own: the getters ask the renderer, and the setters change the renderer
 * first and then tell the observers. That order matters, because a notified view reads the modes
 * back through the getters and would otherwise show the state before the change.
 */
#include "screens/render/RenderModel.h"
#include "graphics/Renderer.h"
#include "screens/render/RenderView.h"

namespace
{
// Folds the renderer's list into one mask: modes 1 and 6 give 7, and an empty list gives 0.
unsigned Union(const std::vector<unsigned> &modes)
{
	unsigned bits = 0;
	for (unsigned mode : modes)
		bits |= mode;
	return bits;
}
}

void RenderModel::AddObserver(RenderView *observer)
{
	observers.push_back(observer);
	observer->NotifyRendererChanged(this);
	observer->NotifyRenderChanged(this);
	observer->NotifyDisplayChanged(this);
	observer->NotifyColourChanged(this);
}

void RenderModel::SetRenderer(Renderer *newRenderer)
{
	// Stored before the notifications, because the observers fetch the renderer and its modes back
	// through this model.
	renderer = newRenderer;
	for (RenderView *observer : observers)
		observer->NotifyRendererChanged(this);
	NotifyRenderChanged();
	NotifyDisplayChanged();
	NotifyColourChanged();
}

void RenderModel::SetRenderMode(unsigned mode)
{
	if (renderer)
		renderer->EnableRenderMode(mode);
	NotifyRenderChanged();
}

void RenderModel::UnsetRenderMode(unsigned mode)
{
	if (renderer)
		renderer->DisableRenderMode(mode);
	NotifyRenderChanged();
}

unsigned RenderModel::GetRenderMode() const
{
	return renderer ? Union(renderer->CurrentRenderModes()) : 0;
}

void RenderModel::SetDisplayMode(unsigned mode)
{
	if (renderer)
		renderer->EnableDisplayMode(mode);
	NotifyDisplayChanged();
}

void RenderModel::UnsetDisplayMode(unsigned mode)
{
	if (renderer)
		renderer->DisableDisplayMode(mode);
	NotifyDisplayChanged();
}

unsigned RenderModel::GetDisplayMode() const
{
	return renderer ? Union(renderer->CurrentDisplayModes()) : 0;
}

void RenderModel::SetColourMode(unsigned mode)
{
	if (renderer)
		renderer->ChooseColourMode(mode);
	NotifyColourChanged();
}

unsigned RenderModel::GetColourMode() const
{
	return renderer ? renderer->CurrentColourMode() : 0;
}

void RenderModel::LoadRenderPreset(int index)
{
	// Both lists are replaced, not added to, and all three groups are changed before the first
	// notification, so no view is told of a half-loaded preset.
	const RenderPreset &preset = renderer->presets[index];
	renderer->ReplaceRenderModes(preset.renderModeList);
	renderer->ReplaceDisplayModes(preset.displayModeList);
	renderer->ChooseColourMode(preset.colourMode);
	NotifyRenderChanged();
	NotifyDisplayChanged();
	NotifyColourChanged();
}

void RenderModel::NotifyRenderChanged()
{
	for (RenderView *observer : observers)
		observer->NotifyRenderChanged(this);
}

void RenderModel::NotifyDisplayChanged()
{
	for (RenderView *observer : observers)
		observer->NotifyDisplayChanged(this);
}

void RenderModel::NotifyColourChanged()
{
	for (RenderView *observer : observers)
		observer->NotifyColourChanged(this);
}
