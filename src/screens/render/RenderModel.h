#pragma once
// The game renderer's mode lists and colour mode, changed here and told to the views.
// Without a renderer the changes reach nobody and every mode reads as 0.
#include <vector>

class Renderer;
class RenderView;

class RenderModel
{
public:
	RenderModel() = default;
	virtual ~RenderModel() = default;
	RenderModel(const RenderModel &) = delete;
	RenderModel &operator=(const RenderModel &) = delete;

	// The observer learns the renderer and every group at once.
	void AddObserver(RenderView *observer);
	void SetRenderer(Renderer *newRenderer);
	Renderer *GetRenderer() const { return renderer; }

	void SetRenderMode(unsigned mode);
	void UnsetRenderMode(unsigned mode);
	// The OR of the listed modes.
	unsigned GetRenderMode() const;
	void SetDisplayMode(unsigned mode);
	void UnsetDisplayMode(unsigned mode);
	unsigned GetDisplayMode() const;
	void SetColourMode(unsigned mode);
	unsigned GetColourMode() const;
	// One of the renderer's eleven presets (0 to 10); a renderer must be set.
	void LoadRenderPreset(int index);

private:
	std::vector<RenderView *> observers;
	Renderer *renderer = nullptr;

	void NotifyRenderChanged();
	void NotifyDisplayChanged();
	void NotifyColourChanged();
};
