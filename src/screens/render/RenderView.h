#pragma once
// The render options: the live simulation over the whole field, and in the strip below
// it a box per render, display and colour mode and eleven preset buttons (also the keys
// 0 to 9 and Shift+1). The boxes always show the renderer's lists.
#include <vector>
#include "core/String.h"
#include "ui/CheckboxAction.h"
#include "ui/Window.h"

class Renderer;
class RenderController;
class RenderModel;

namespace ui
{
class Checkbox;
}

class RenderView : public ui::Window
{
public:
	// The bits a box stands for; the boxes' refresh finds them through this action.
	class ModeAction : public ui::CheckboxAction
	{
	public:
		ModeAction(RenderView *view, unsigned value) : value(value), view(view) {}
		const unsigned value;

	protected:
		RenderView *view;
	};
	class RenderModeAction;
	class DisplayModeAction;
	class ColourModeAction;
	class RenderPresetAction;

	RenderView();
	~RenderView() override = default;

	void AttachController(RenderController *controller) { this->controller = controller; }
	virtual void NotifyRendererChanged(RenderModel *sender);
	// Set the boxes of their group without running their actions.
	virtual void NotifyRenderChanged(RenderModel *sender);
	virtual void NotifyDisplayChanged(RenderModel *sender);
	virtual void NotifyColourChanged(RenderModel *sender);

	void DisplayTooltip(ui::XY position, String text) override;
	void OnTick(float dt) override;
	void OnDraw() override;
	void OnTryExit(int method) override;
	// A press on the field (or right of it) closes; one on the strip is the widgets'.
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	const std::vector<ui::Checkbox *> &RenderModes() const { return renderModes; }
	const std::vector<ui::Checkbox *> &DisplayModes() const { return displayModes; }
	const std::vector<ui::Checkbox *> &ColourModes() const { return colourModes; }
	int ToolTipPresence() const { return toolTipPresence; }
	const String &ToolTipText() const { return toolTip; }

	static constexpr int FieldWidth = 612;
	static constexpr int FieldHeight = 384;

private:
	RenderController *controller = nullptr;
	Renderer *renderer = nullptr;
	std::vector<ui::Checkbox *> renderModes;
	std::vector<ui::Checkbox *> displayModes;
	std::vector<ui::Checkbox *> colourModes;
	String toolTip;
	int toolTipPresence = 0;
	bool isToolTipFadingIn = false;
	const int separatorLines[4] = { 130, 200, 270, 340 };
};
