// The introduction shown over the field when the game screen opens.
#include "core/Composer.h"
#include "game/GameView.h"
#include "game/IntroAddresses.h"

namespace
{
// Builds the coloured text that GameView::MakeBar stores in introText and PaintTips draws for as
// long as introCounter is not zero. One composer collects it from top to bottom: heading, rule,
// help lines, contributors, the registration line and the build line. Colour is written into the
// text itself, as ColourCode followed by one letter, so the two characters must stay together and
// in this order.
constexpr char32_t ColourCode = 0x08;

// Appends one finished line and hands the composer back for chaining. A colour of 0 leaves out the
// code pair, so an empty line with colour 0 adds a bare newline, which is how the blank lines are
// made.
StringComposer &Line(StringComposer &text, char colour, const char *line)
{
	if (colour)
		text.AppendChar(ColourCode).AppendChar(char32_t(colour));
	return text.AppendCString(line).AppendChar('\n');
}
}

String GameView::IntroductionText()
{
	StringComposer text;
	text.AppendChar(ColourCode).AppendChar('l').AppendCString("The Velmora - Version 93.3 - ");
	text.AppendCString(VELMORA_WEBSITE_ADDRESS).AppendCString(", ");
	text.AppendCString(VELMORA_CHAT_SERVER).AppendChar(' ').AppendCString(VELMORA_CHAT_CHANNEL).AppendChar('\n');
	for (int i = 0; i < 19; ++i)
		text.AppendChar(0x7F);
	text.AppendChar('\n');
	Line(text, 0, "");
	Line(text, 'g', "Control+C/V/X are Copy, Paste and cut respectively.");
	Line(text, 'g',
		"To choose a material, hover over one of the icons on the right, it will show a selection of elements in "
		"that group.");
	Line(text, 'g', "Pick your material from the menu using mouse left/right buttons.");
	Line(text, 0, "Draw freeform lines by dragging your mouse left/right button across the drawing area.");
	Line(text, 0, "Shift+drag will create straight lines of particles.");
	Line(text, 0, "Ctrl+drag will result in filled rectangles.");
	Line(text, 0, "Ctrl+Shift+click will flood-fill a closed area.");
	Line(text, 0, "Use the mouse scroll wheel, or '[' and ']', to change the tool size for particles.");
	Line(text, 0, "Middle click or Alt+Click to \"sample\" the particles.");
	Line(text, 0, "Ctrl+Z will act as Undo.");
	Line(text, 0, "");
	Line(text, 'o',
		"Use 'Z' for a zoom tool. Click to make the drawable zoom window stay around. Use the wheel to change the "
		"zoom strength.");
	Line(text, 0, "The spacebar can be used to pause physics. Use 'F' to step ahead by one frame.");
	Line(text, 0,
		"Use 'S' to save parts of the window as 'stamps'. 'L' loads the most recent stamp, 'K' shows a library of "
		"stamps you saved.");
	Line(text, 0, "Use 'P' to take a screenshot and save it into the current directory.");
	Line(text, 0, "Use 'H' to toggle the HUD. Use 'D' to toggle debug mode in the HUD.");
	Line(text, 0, "");
	text.AppendCString("Contributors: ").AppendChar(ColourCode).AppendChar('g');
	Line(text, 0, "Ada Fenwick, Bruno Halloran, Chidi Okafor, Dagny Lund, Emil Varga,");
	Line(text, 0, "Farah Qureshi, Goran Petrov, Hana Sato, Ines Duarte, Jonas Weber, Kaia Moreau,");
	Line(text, 0, "Lior Ben-Ami, Mirela Popescu and everyone who sent in a fix or an idea.");
	Line(text, 0, "");
	// Two colours share this line, 'g' for the sentence and 'r' for the address, so it is put
	// together by hand: Line sets one colour, at the start, and ends the line at once.
	text.AppendChar(ColourCode).AppendChar('g');
	text.AppendCString("To use online features such as saving, you need to register at: ");
	text.AppendChar(ColourCode).AppendChar('r').AppendCString(VELMORA_REGISTER_ADDRESS).AppendChar('\n');
	Line(text, 0, "");
	text.AppendChar(ColourCode).AppendChar('t');
	text.AppendCString("93.3.340 LIN64 MODVER 2 X86 X86_SSE X86_SSE2 LUACONSOLE GRAVFFT ");
	return text.ToString();
}
