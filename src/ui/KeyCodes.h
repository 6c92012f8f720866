#pragma once
// The key codes the front end hands the engine (SDL's): printable keys are their
// character, the others their scan code with bit 30 set.
namespace ui::keys
{
constexpr int KeyBit = 1 << 30;
constexpr int KeyBackspace = 8;
constexpr int KeyReturn = 13;
constexpr int KeyEscape = 27;
constexpr int KeySpace = ' ';
constexpr int KeyTab = '\t';
constexpr int KeyDelete = 127;
constexpr int KeyInsert = KeyBit | 73;
constexpr int KeyF1 = KeyBit | 58;
constexpr int KeyF2 = KeyBit | 59;
constexpr int KeyF3 = KeyBit | 60;
constexpr int KeyF5 = KeyBit | 62;
constexpr int KeyHome = KeyBit | 74;
constexpr int KeyEnd = KeyBit | 77;
constexpr int KeyRight = KeyBit | 79;
constexpr int KeyLeft = KeyBit | 80;
constexpr int KeyDown = KeyBit | 81;
constexpr int KeyUp = KeyBit | 82;
constexpr int KeyKeypadEnter = KeyBit | 88;
constexpr int KeyLeftCtrl = KeyBit | 224;
constexpr int KeyLeftShift = KeyBit | 225;
constexpr int KeyLeftAlt = KeyBit | 226;
constexpr int KeyRightCtrl = KeyBit | 228;
constexpr int KeyRightShift = KeyBit | 229;
constexpr int KeyRightAlt = KeyBit | 230;
// The scan code of the key left of 1, which opens the console whatever it types.
constexpr int ConsoleScanCode = 53;
}
