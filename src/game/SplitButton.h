#pragma once
// A button of two parts, split at a fixed distance from its left edge: each part has its
// own action and, while the split is shown, its own tool tip.
#include <memory>
#include "core/String.h"
#include "ui/Button.h"

class SplitButton;

class SplitButtonAction
{
public:
	virtual void LeftPressed(SplitButton *button) = 0;
	virtual void RightPressed(SplitButton *button) = 0;
	virtual ~SplitButtonAction() = default;
};

class SplitButton : public ui::Button
{
public:
	bool rightPressed = false;
	bool leftPressed = false;
	bool showSplit = true;
	int splitPosition = 19;
	String toolTip2;

	SplitButton(ui::XY position, ui::XY size, String text, String toolTip, String toolTip2);

	void PlaceText(const String &caption) override;
	void Paint(const ui::XY &screenPosition) override;
	void MouseHover(int x, int y) override;
	void MouseEntered(int x, int y) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void MouseUpOn(int x, int y, unsigned button) override;
	virtual void ShowPartTooltip(int x);

	// Owned from now on; replaces the previous one.
	void SetSplitActionCallback(SplitButtonAction *action);
	void SetShowSplit(bool shown)
	{
		showSplit = shown;
	}
	bool GetShowSplit() const
	{
		return showSplit;
	}
	void SetToolTip2(String text)
	{
		toolTip2 = std::move(text);
	}

private:
	std::unique_ptr<SplitButtonAction> splitAction;
};
