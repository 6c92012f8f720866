#pragma once
// A user's avatar, fetched through the request broker at the button's size the first
// time the button is stepped; a left click reports to the action.
#include "client/RequestListener.h"
#include "ui/Component.h"

class PixelImage;

namespace ui
{
class AvatarButtonAction;

class AvatarButton : public Component, public RequestListener
{
public:
	PixelImage *Avatar = nullptr; // owned
	ByteString UserName;
	bool AvatarRequested = false; // also after a failure: no second request is made
	bool Hovered = false;
	bool LeftHeld = false;
	AvatarButtonAction *Action = nullptr; // owned

	AvatarButton(XY position, XY size, ByteString userName);
	~AvatarButton() override;

	void MenuItemChosen(int itemId) override;
	void Step(float dt) override;
	void Paint(const XY &screenPosition) override;
	void MouseEntered(int x, int y) override;
	void MouseLeft(int x, int y) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void MouseUpOn(int x, int y, unsigned button) override;

	// Ignores null; otherwise replaces (and deletes) the current picture.
	virtual void SetAvatar(PixelImage *picture);
	virtual void DoAction();

	void ReceiveResult(void *result, int identifier) override;

	// A previous action is not deleted.
	void AttachAction(AvatarButtonAction *action) { Action = action; }
};
}
