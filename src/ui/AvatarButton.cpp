/*
 * Shows a user's picture, which is requested in Step and arrives later through ReceiveResult and
 * SetAvatar. Until then Paint draws nothing. A left press and release on the button runs the
 * action, while a right press opens the menu if there is one.
 */
#include "ui/AvatarButton.h"

#include "client/RequestBroker.h"
#include "core/PixelImage.h"
#include "graphics/Canvas.h"
#include "ui/AvatarButtonAction.h"
#include "ui/ContextMenu.h"

namespace ui
{
AvatarButton::AvatarButton(XY position, XY size, ByteString userName)
	: Component(position, size), UserName(std::move(userName))
{
}

AvatarButton::~AvatarButton()
{
	// The request was made with this object as its listener, so it is withdrawn before the object
	// goes.
	RequestBroker::Ref().ForgetListener(this);
	delete Avatar;
	delete Action;
}

void AvatarButton::MenuItemChosen(int)
{
}

void AvatarButton::Step(float)
{
	if (Avatar || AvatarRequested || UserName.empty())
		return;
	AvatarRequested = true;
	RequestBroker::Ref().FetchAvatar(UserName, Size.x, Size.y, this);
}

void AvatarButton::Paint(const XY &p)
{
	if (Avatar)
		DrawingCanvas()->BlitImage(Avatar, p.x, p.y, 255);
}

void AvatarButton::MouseEntered(int, int)
{
	Hovered = true;
}

void AvatarButton::MouseLeft(int, int)
{
	Hovered = false;
}

void AvatarButton::MouseDownOn(int x, int y, unsigned button)
{
	if (button == 3)
	{
		if (Menu)
			Menu->OpenAt(ScreenPosition() + XY(x, y));
		return;
	}
	LeftHeld = true;
}

void AvatarButton::MouseUpOn(int, int, unsigned button)
{
	if (button != 1 || !LeftHeld)
		return;
	LeftHeld = false;
	DoAction();
}

void AvatarButton::SetAvatar(PixelImage *picture)
{
	if (!picture)
		return;
	delete Avatar;
	Avatar = picture;
}

void AvatarButton::DoAction()
{
	if (Action)
		Action->Pressed(this);
}

void AvatarButton::ReceiveResult(void *result, int)
{
	// The picture now belongs to the button, which deletes it when replaced or destroyed.
	SetAvatar(static_cast<PixelImage *>(result));
}
}
