// The console's command language through the real Lua host: the words and their values,
// the line's result or error, highlighting, nesting, and the lines typed into the real
// console.
#include <cmath>
#include <cstring>
#include "LuaHostTestSupport.h"
#include "scripting/ConsoleView.h"
#include "scripting/VLMScriptInterface.h"
#include "records/ElementNumbers.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
// Pins down the command language as seen from outside: which words count as numbers, points or
// strings, what a line returns, and how it is coloured. Most tests pass text through Line, which
// adds the "!" that marks a command line and returns the host's status and text. The last one
// types into the console window instead, so the same lines travel through the engine's text and
// key events. Simulation state is checked where a command must have changed it or must have left
// it alone.
class CommandLanguage : public LuaHostTest
{
protected:
	// Status and text are kept apart because a blank line fails with an empty text, which text
	// alone could not tell from an empty result.
	struct Outcome
	{
		int status;
		std::string text;
	};

	// The text is read straight after the command, as LastError holds both results and error
	// messages.
	Outcome Line(const std::string &line)
	{
		const int status = host->RunCommand(Text(("!" + line).c_str()));
		return { status, host->LastError().EncodeUtf8() };
	}
};

TEST_F(CommandLanguage, EachLineGivesItsStatusAndItsResultOrError)
{
	struct Case
	{
		const char *line;
		int status;
		const char *text;
	};
	// The first value on a line is its result and must convert to a string: "1.5" fails, while "5
	// 1.5" gives 5 because the float is never converted. Later commands still run, so "5 reset
	// nonsense" fails. Hexadecimal wraps to a signed 32-bit int, which makes #FFFFFFFF equal -1,
	// and #123456789 is read as 23456789. The field is empty here, hence the 0 from "set life all
	// 0".
	const Case cases[] = {
		{ "", -1, "" },
		{ "    ", -1, "" },
		{ "42", 0, "42" },
		{ "-7", 0, "-7" },
		{ "#ff", 0, "255" },
		{ "#f", 0, "15" },
		{ "0x10", 0, "16" },
		{ "#FFFFFFFF", 0, "-1" },
		{ "#123456789", 0, "591751049" }, // only the last eight hexadecimal digits count
		{ "4294967297", 0, "1" },         // the low 32 bits of a 64-bit number
		{ "99999999999999999999", -1, "Not a number" },
		{ "12,34", 0, "12,34" },
		{ "-3,4", 0, "-3,4" },
		{ ",5", 0, "0,0" },
		{ "5,-5", 0, "5,-5" }, // a String: the second coordinate has no sign
		{ "hello", 0, "hello" },
		{ "Set", 0, "Set" },
		{ "  42   7  ", 0, "42" },
		{ "1.5", -1, "Invalid conversion from Float to String" },
		{ "-", -1, "Not a number" },
		{ "10x5", -1, "Not a number" },
		{ "12#ff", -1, "Not a number" },
		// An error after the first value still fails the line.
		{ "5 reset nonsense", -1, "Unknown reset command" },
		{ "5 1.5", 0, "5" },
		{ "set", -1, "Invalid conversion from Null to String" },
		{ "set flags all 0", -1, "Invalid property" },
		{ "set temp all 100K", -1, "Invalid value for assignment" },
		{ "set temp all 10,10", -1, "Invalid value for assignment" },
		{ "set type all cake", -1, "Cake is a lie, not an element" },
		{ "set type all CAKE", -1, "Cake is a lie, not an element" },
		{ "set type all nosuch", -1, "Invalid element" },
		{ "set type 235008 dust", -1, "Invalid particle" },
		{ "set type 5 600", -1, "Invalid element" },
		{ "set life 235008 0", -1, "Invalid particle" },
		{ "set life -1 0", -1, "Invalid particle" },
		{ "set life 10,10 0", -1, "Invalid particle" },
		{ "set life 612,10 0", -1, "Invalid position" },
		{ "set life 1.5 0", -1, "Invalid selector" },
		{ "set life nosuch 0", -1, "Invalid particle type" },
		{ "set life none 0", -1, "Cannot set properties of particles that do not exist" },
		{ "set life all", -1, "Invalid value for assignment" },
		{ "set life all 0", 0, "0" },
		{ "set x all 612", -1, "Invalid value for assignment" },
		{ "set y all -1", -1, "Invalid value for assignment" },
		{ "set y all 383.5", 0, "0" },
		{ "create dust", -1, "Invalid conversion from Null to Point" },
		{ "create dust 612,0", -1, "Invalid position" },
		{ "create dust 0,-1", -1, "Invalid position" },
		{ "create nosuch 10,10", -1, "Invalid particle type" },
		{ "create -1 10,10", -1, "Invalid particle type" },
		{ "create 1.5 10,10", -1, "Invalid type" },
		{ "create dust 1.5", -1, "Invalid conversion from Float to Point" },
		{ "delete 235008", -1, "Invalid particle index" },
		{ "delete -1", -1, "Invalid particle index" },
		{ "delete dust", -1, "Invalid particle reference" },
		{ "delete 612,0", -1, "Invalid position" },
		{ "kill 10,10", 0, "0" },
		{ "delete", -1, "Invalid particle reference" },
		{ "load 0", -1, "Invalid save ID" },
		{ "load -4", -1, "Invalid save ID" },
		{ "load abc", -1, "Invalid conversion from String to Number" },
		{ "load", -1, "Invalid conversion from Null to Number" },
		{ "reset nonsense", -1, "Unknown reset command" },
		{ "reset 5", -1, "Unknown reset command" },
		{ "reset", -1, "Invalid conversion from Null to String" },
		{ "bubble 612,10", -1, "Invalid position" },
		{ "bubble", -1, "Invalid conversion from Null to Point" },
	};
	for (const Case &c : cases)
	{
		// Each row runs once, and both checks use that one outcome, since running a command again
		// could change the scene.
		const Outcome outcome = Line(c.line);
		EXPECT_EQ(outcome.status, c.status) << c.line;
		EXPECT_EQ(outcome.text, c.text) << c.line;
	}
}

TEST_F(CommandLanguage, FloatsPastTheIntRangeSaturateAndNeverReachAFieldUnlessFinite)
{
	// A float ends near 3.4e38, so this many digits overflow it, while an integer field clamps
	// them to the int range.
	const std::string huge = "1111111111111111111111111111111111111111.5"; // infinite as a float
	const int i = Sim().CreateParticle(-1, 10, 10, PT_DUST, -1);
	ASSERT_GE(i, 0);
	for (const char *property : { "temp", "vx", "x", "pavg0" })
	{
		// A copy of the whole record lets memcmp catch a write to any field, not just to the one
		// named.
		const ParticleRecord before = Sim().parts[i];
		EXPECT_EQ(Line(std::string("set ") + property + " all " + huge).text, "Invalid value for assignment") << property;
		EXPECT_EQ(std::memcmp(&before, &Sim().parts[i], sizeof(before)), 0) << property << ": nothing written";
	}
	// 1 followed by 40 zeros is 1e40, which is past the float range before and after the Celsius
	// offset is added.
	EXPECT_EQ(Line("set temp all 1" + std::string(40, '0') + "C").text, "Invalid value for assignment");
	// Integer fields take the saturated value.
	EXPECT_EQ(Line("set life all " + huge).text, "1");
	EXPECT_EQ(Sim().parts[i].life, 2147483647);
	EXPECT_EQ(Line("set tmp all -" + huge).text, "1");
	// Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
	// be spelled as a negated int literal.
	EXPECT_EQ(Sim().parts[i].tmp, -2147483647 - 1);
	// A huge id reaches the opener; a huge negative one is refused.
	EXPECT_EQ(Line("load -" + huge).text, "Invalid save ID");
	// Clamped to the largest int, the id is still positive and so passes the check that refuses 0
	// and below.
	EXPECT_EQ(Line("load " + huge).status, 0);
	// The clamped number names no element, so the type stays refused although it fits an int.
	EXPECT_EQ(Line("set type all " + huge).text, "Invalid element");
}

TEST_F(CommandLanguage, HighlightingColoursEachWordByItsClass)
{
	struct Case
	{
		const char *line;
		std::u32string shown;
	};
	// Commands get \bt, other words \bg, integers and points \bo, and floats \bw. Runs of spaces
	// shrink to one, and a space follows each word, the last included. Matching is by exact case:
	// "Set" is coloured as a plain word. The colour goes by the look of a word, so "-" is shown as
	// a number although running it fails.
	const Case cases[] = {
		{ "set  type all 5", U"\btset \bgtype \bgall \bo5 " },
		{ "1.5 10,20 #ff 0x1f -", U"\bw1.5 \bo10,20 \bo#ff \bo0x1f \bo- " },
		{ "  Set 5,-5 1. ", U"\bgSet \bg5,-5 \bg1. " },
		{ "", U"" },
		{ "   ", U"" },
	};
	// The "!" is kept in front without a colour, even when nothing follows it.
	for (const Case &c : cases)
		EXPECT_EQ(host->HighlightCommand(Text((std::string("!") + c.line).c_str())), String(U"!" + c.shown)) << c.line;
}

TEST_F(CommandLanguage, CommandsNestAndEarlierChangesStayWhenALaterOneFails)
{
	// create runs first and its result, a particle index, becomes the argument of kill.
	EXPECT_EQ(Line("kill create dust 100,100").text, "0");
	// A zero entry in pmap means that no particle is on the pixel.
	EXPECT_EQ(Sim().pmap[100][100], 0u) << "made and removed again";

	// The last pixel of the field, in the corner opposite 0,0.
	const Outcome created = Line("create dust 611,383");
	// std::stoi below would throw on an error message, so a failure has to end the test here.
	ASSERT_EQ(created.status, 0);
	const int index = std::stoi(created.text);
	EXPECT_EQ(Sim().parts[index].type, PT_DUST);
	EXPECT_EQ(Line("create dust 611,383").text, "-1") << "the pixel is taken";

	// The second expression fails; the particle the first made stays.
	EXPECT_EQ(Line("create dust 5,5 create dust 700,5").status, -1);
	// A pmap entry packs the element and the particle index; TYP takes out the first and ID the
	// second.
	EXPECT_EQ(TYP(Sim().pmap[5][5]), PT_DUST);
	// A command's argument may be a command: the index it gives selects the particle.
	EXPECT_EQ(Line("set life create dust 7,7 33").text, "1");
	// The create command gave the index and 33 was left over as the value to assign.
	EXPECT_EQ(Sim().parts[ID(Sim().pmap[7][7])].life, 33);
}

TEST_F(CommandLanguage, LinesTypedIntoTheConsoleShowTheirResults)
{
	engine.PushWindow(controller->View());
	engine.StepFrame();
	controller->OpenConsole();
	engine.StepFrame();
	// The cast gives null if some other window is on top, and the assertion then stops the test
	// before console is used.
	auto *console = dynamic_cast<ConsoleView *>(engine.CurrentWindow);
	ASSERT_NE(console, nullptr);
	engine.TextTyped(Text("!set life all 5"));
	// The field shows the coloured form while the line is still being typed, before Return is
	// pressed.
	EXPECT_EQ(console->LineField()->ShownText, String(U"!\btset \bglife \bgall \bo5 "));
	// Return runs the line, and the next text is typed into the same field without clearing it by
	// hand.
	engine.KeyPressed(ui::keys::KeyReturn, 0, false, false, false, false);
	engine.TextTyped(Text("!reset nonsense"));
	engine.KeyPressed(ui::keys::KeyReturn, 0, false, false, false, false);
	std::vector<std::string> rows;
	for (ui::Label *label : console->RowLabels())
		rows.push_back(label->Text.EncodeUtf8());
	// Guards the four index accesses that follow.
	ASSERT_GE(rows.size(), 4u);
	// The newest entry comes first, and a result stands above the line that gave it: the failed
	// reset fills rows 0 and 1, the earlier set rows 2 and 3.
	EXPECT_EQ(rows[0], "Unknown reset command");
	EXPECT_EQ(rows[1], "!reset nonsense");
	// No particle exists in this scene, so the set command reports 0 changed.
	EXPECT_EQ(rows[2], "0");
	EXPECT_EQ(rows[3], "!set life all 5");
}
}
