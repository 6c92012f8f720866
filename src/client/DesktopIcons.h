#pragma once
// The PNG icons of the desktop integration, written out unchanged.
namespace DesktopIcons
{
extern const unsigned char SaveIcon32[351];
extern const unsigned char SaveIcon16[246];
extern const unsigned char ProgramIcon48[387];
}
