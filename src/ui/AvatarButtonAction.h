#pragma once
// What a screen attaches to an avatar button; the button owns it.

namespace ui
{
class AvatarButton;

class AvatarButtonAction
{
public:
	virtual void Pressed(AvatarButton *) {}
	virtual ~AvatarButtonAction() = default;
};
}
