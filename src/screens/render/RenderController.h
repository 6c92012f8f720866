#pragma once
// The render options over the game's renderer: makes its window and model and passes
// each change on. The opener deletes it in the frame after it has exited.
#include <memory>

class ControllerCallback;
class Renderer;
class RenderModel;
class RenderView;

class RenderController
{
public:
	// The callback (owned, may be null) is called once when the screen closes.
	RenderController(Renderer *renderer, ControllerCallback *callback);
	virtual ~RenderController();
	RenderController(const RenderController &) = delete;
	RenderController &operator=(const RenderController &) = delete;

	RenderView *GetView() const { return view; }
	RenderModel *GetModel() const { return model; }

	void SetRenderMode(unsigned mode);
	void UnsetRenderMode(unsigned mode);
	void SetDisplayMode(unsigned mode);
	void UnsetDisplayMode(unsigned mode);
	void SetColourMode(unsigned mode);
	void LoadRenderPreset(int index);
	// A second call changes nothing.
	void Exit();

	bool HasExited = false;

private:
	RenderView *view;
	RenderModel *model;
	std::unique_ptr<ControllerCallback> callback;
};
