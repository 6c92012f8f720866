// Console lines through the Lua host: results, statuses, continuation of unfinished
// chunks, printed output, the "!" route; and the colouring of the line being typed.
#include "LuaHostTestSupport.h"
#include "scripting/LuaHighlighter.h"

namespace
{
using LuaConsole = LuaHostTest;

TEST_F(LuaConsole, LinesRunWithTheirResults)
{
	const struct
	{
		const char *line;
		int status;        // 0 ran, -1 did not compile, other: the interpreter's error code
		const char *shown; // the result text; "*" at the end: any text may follow
	} lines[] = {
		{ "1+1", 0, "2" },
		{ "1, nil, true", 0, "1, nil, true" },
		{ "{}", 0, "table: 0x*" },
		{ "x = 5", 0, "" },
		{ "x", 0, "5" },
		{ "print(1) return 2", 0, "1; 2" },
		{ "print(1) print('a', nil)", 0, "1; a, nil" },
		{ "", 0, "" },
		{ "for i=1,3 do", -1, "..." },
		{ "print(i) end", 0, "1; 2; 3" },
		{ "y =", -1, "..." },
		{ "5", 0, "" },
		{ "y", 0, "5" },
		{ "1 +* 2", -1, "console:1: unexpected symbol near '1'" },
		{ "2", 0, "2" },
		{ "function f(", -1, "..." },
		{ "+", -1, "console:2: <name> or '...' expected near '+'" },
		{ "3", 0, "3" },
		// Run as "return error('no')", a tail call, which leaves no position to name.
		{ "error('no')", LUA_ERRRUN, "no" },
		{ "local e = error('no') return e", LUA_ERRRUN, "console:1: no" },
		{ "error()", LUA_ERRRUN, "nil" },
		{ "!", -1, "" },
		{ "!set type 0 1", -1, "Invalid particle" },
		{ "!42", 0, "42" },
	};
	for (const auto &line : lines)
	{
		EXPECT_EQ(host->RunCommand(Text(line.line)), line.status) << line.line;
		// LastError holds the result of a successful line too, so it is read before the next line
		// replaces it.
		const std::string shown = host->LastError().EncodeUtf8();
		std::string expected = line.shown;
		// A table's address differs between runs, so only the part before the star, "table: 0x",
		// is compared, as a prefix.
		if (!expected.empty() && expected.back() == '*')
			EXPECT_EQ(shown.rfind(expected.substr(0, expected.size() - 1), 0), 0u) << line.line << " showed " << shown;
		else
			EXPECT_EQ(shown, expected) << line.line;
	}
	EXPECT_EQ(lua_gettop(L()), 0) << "no value is left behind on the host's stack";
	EXPECT_TRUE(Model().LogLines().empty()) << "printing in the console writes no log line";
}

TEST_F(LuaConsole, PrintingOutsideTheConsoleWritesTheLogAgain)
{
	// The function is defined by a console line but called from outside it; where print writes
	// depends on the running call, not on where the function came from.
	host->RunCommand("function later() print('afterwards') end");
	testing::internal::CaptureStdout();
	EXPECT_EQ(Run("later()"), "");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "afterwards\n");
	EXPECT_EQ(LastLog(), "afterwards");
}

// The three components are appended as single characters, not as digits, so "local" grows from 5
// characters to 11: four in front and two behind.
String Colour(int r, int g, int b, const char *text)
{
	String out;
	out += char32_t(15);
	out += char32_t(r);
	out += char32_t(g);
	out += char32_t(b);
	out += Text(text);
	out += char32_t(8);
	out += U'w';
	return out;
}

// One helper for each token class, so the table below reads as tokens; a changed colour in the
// highlighter has to be changed here as well.
String Keyword(const char *text) { return Colour(181, 137, 1, text); }
String Constant(const char *text) { return Colour(203, 75, 22, text); }
String Name(const char *text) { return Colour(42, 161, 152, text); }
String Number(const char *text) { return Colour(211, 54, 130, text); }
String Quoted(const char *text) { return Colour(220, 50, 47, text); }
String Comment(const char *text) { return Colour(133, 153, 1, text); }

// Unfinished tokens must still be coloured, since the line is highlighted while it is being typed.
// An open string or comment runs to the end: "]=]" does not close "--[==[", so the y after it
// stays part of the comment. A number ends at its second dot, which makes 1.2.3 into 1.2 and .3.
TEST(LuaHighlighter, TokensAndTheirColours)
{
	const struct
	{
		const char *line;
		String coloured;
	} cases[] = {
		{ "local", Keyword("local") },
		{ "nil", Constant("nil") },
		{ "local x = nil", Keyword("local") + String(" ") + Name("x") + String(" = ") + Constant("nil") },
		{ "elseif_x", Name("elseif_x") },
		{ "0x1F", Number("0x1F") },
		{ "1.5e-3", Number("1.5e-3") },
		{ ".5", Number(".5") },
		{ "1.2.3", Number("1.2") + Number(".3") },
		{ "1e+", Number("1e+") },
		{ "0xg", Number("0x") + Name("g") },
		{ "--[==[ x ]==] y", Comment("--[==[ x ]==]") + String(" ") + Name("y") },
		{ "--[==[ x ]=] y", Comment("--[==[ x ]=] y") },
		{ "-- note\nx", Comment("-- note") + String("\n") + Name("x") },
		{ "a - b", Name("a") + String(" - ") + Name("b") },
		{ "'a\\'b'", Quoted("'a\\'b'") },
		{ "\"open", Quoted("\"open") },
		{ "'x\\", Quoted("'x\\") },
		{ "[[long]]", Quoted("[[long]]") },
		{ "[=[a]]b]=]", Quoted("[=[a]]b]=]") },
		{ "t[1]", Name("t") + String("[") + Number("1") + String("]") },
		{ "...", Name("...") },
		{ "a..b", Name("a") + String("..") + Name("b") },
		{ "{}", Constant("{") + Constant("}") },
		{ "", String() },
	};
	for (const auto &c : cases)
		EXPECT_EQ(HighlightLua(Text(c.line)), c.coloured) << c.line;
}

TEST_F(LuaConsole, HighlightingRoutesBangLinesToTheCommandLanguage)
{
	// Here a word is marked by character 8 and one letter, and a space follows each word, even the
	// last.
	EXPECT_EQ(host->HighlightCommand("!set type 0 1"), String(U"!\btset \bgtype \bo0 \bo1 "));
	EXPECT_EQ(host->HighlightCommand("nil"), Constant("nil"));
}
}
