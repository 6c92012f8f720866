/*
 * Turns a string of Lua source into the same text with colour codes around its tokens.
 * HighlightLua makes a Highlighter for one call; Run repeats Token until the read position reaches
 * the end, and Token picks a branch by the character there and the few after it. A coloured branch
 * works out where its token ends and hands that to Emit, which writes the piece and moves the
 * position; plain characters are copied by Token itself. Each branch advances by at least one
 * character, which is what ends the loop.
 */
#include "scripting/LuaHighlighter.h"
#include <array>
#include <string_view>

namespace
{
struct Rgb
{
	int r, g, b;
};
constexpr Rgb KeywordColour{ 181, 137, 1 };
constexpr Rgb ConstantColour{ 203, 75, 22 };
constexpr Rgb NameColour{ 42, 161, 152 };
constexpr Rgb NumberColour{ 211, 54, 130 };
constexpr Rgb StringColour{ 220, 50, 47 };
constexpr Rgb CommentColour{ 133, 153, 1 };

constexpr std::array<std::u32string_view, 18> Keywords = { U"and", U"break", U"do", U"else", U"elseif", U"end",
	U"for", U"function", U"if", U"in", U"local", U"not", U"or", U"repeat", U"return", U"then", U"until", U"while" };

bool IsLetter(char32_t c)
{
	return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_';
}

bool IsDigit(char32_t c)
{
	return c >= U'0' && c <= U'9';
}

bool IsHexDigit(char32_t c)
{
	return IsDigit(c) || (c >= U'A' && c <= U'F') || (c >= U'a' && c <= U'f');
}

class Highlighter
{
public:
	explicit Highlighter(const String &line) : line(line) {}

	String Run()
	{
		while (at < line.size())
			Token();
		return out;
	}

private:
	// A reference, not a copy: the string must outlive the object, as it does within
	// HighlightLua's single statement.
	const String &line;
	std::size_t at = 0;
	String out;

	char32_t Ahead(std::size_t offset) const
	{
		// Past the end this gives zero, which matches nothing Token tests for, so Token needs no
		// bounds checks of its own.
		return at + offset < line.size() ? line[at + offset] : U'\0';
	}

	void Emit(Rgb colour, std::size_t end)
	{
		out += char32_t(15);
		out += char32_t(colour.r);
		out += char32_t(colour.g);
		out += char32_t(colour.b);
		out.append(line, at, end - at);
		out += char32_t(8);
		out += U'w';
		at = end;
	}

	// The number of "=" from position from on.
	std::size_t Level(std::size_t from) const
	{
		std::size_t count = 0;
		while (from + count < line.size() && line[from + count] == U'=')
			++count;
		return count;
	}

	// Just past the first "]", level "=" and "]" at or after from; the line's end when
	// there is none.
	std::size_t LongBracketEnd(std::size_t from, std::size_t level) const
	{
		// The level must match exactly: for level 2, "]==]" starting at 5 gives 9, while "]=]" and
		// "]===]" are passed over.
		for (std::size_t j = from; j < line.size(); ++j)
			if (line[j] == U']' && Level(j + 1) == level && j + 1 + level < line.size() && line[j + 1 + level] == U']')
				return j + 2 + level;
		return line.size();
	}

	std::size_t NumberEnd() const
	{
		// "1.5e-3" is one number of six characters; a second dot stops it, so "1.2.3" gives "1.2"
		// and then ".3".
		std::size_t j = at;
		bool dot = false;
		while (j < line.size())
		{
			if (IsDigit(line[j]))
				++j;
			else if (line[j] == U'.' && !dot)
			{
				dot = true;
				++j;
			}
			else if (line[j] == U'e')
			{
				++j;
				if (j < line.size() && (line[j] == U'+' || line[j] == U'-'))
					++j;
				while (j < line.size() && IsDigit(line[j]))
					++j;
				break;
			}
			else
				break;
		}
		return j;
	}

	void Token()
	{
		const char32_t c = line[at];
		if (IsLetter(c))
		{
			std::size_t end = at;
			while (end < line.size() && (IsLetter(line[end]) || IsDigit(line[end])))
				++end;
			const std::u32string_view word(line.data() + at, end - at);
			Rgb colour = NameColour;
			if (word == U"false" || word == U"nil" || word == U"true")
				colour = ConstantColour;
			for (std::u32string_view keyword : Keywords)
				if (word == keyword)
					colour = KeywordColour;
			Emit(colour, end);
		}
		else if (c == U'"' || c == U'\'')
		{
			std::size_t end = at + 1;
			// A backslash takes the next character along, so an escaped quote does not close the
			// string. At the end of the line that step overshoots, hence the std::min below.
			while (end < line.size() && line[end] != c)
				end += line[end] == U'\\' ? 2 : 1;
			Emit(StringColour, std::min(end + 1, line.size()));
		}
		else if (c == U'-' && Ahead(1) == U'-')
		{
			if (Ahead(2) == U'[')
			{
				const std::size_t level = Level(at + 3);
				Emit(CommentColour, LongBracketEnd(at + 3 + level, level));
			}
			else
			{
				const std::size_t newline = line.find(U'\n', at);
				Emit(CommentColour, newline == String::npos ? line.size() : newline);
			}
		}
		else if (c == U'.' && Ahead(1) == U'.' && Ahead(2) == U'.')
			Emit(NameColour, at + 3);
		else if (c == U'0' && Ahead(1) == U'x')
		{
			// Tried before plain digits, or "0x1F" would split into the number 0 and the name x1F.
			std::size_t end = at + 2;
			while (end < line.size() && IsHexDigit(line[end]))
				++end;
			Emit(NumberColour, end);
		}
		else if (IsDigit(c) || (c == U'.' && IsDigit(Ahead(1))))
			Emit(NumberColour, NumberEnd());
		else if (c == U'[' && (Ahead(1) == U'=' || Ahead(1) == U'['))
		{
			const std::size_t level = Level(at + 1);
			Emit(StringColour, LongBracketEnd(at + 1 + level, level));
		}
		else if (c == U'{' || c == U'}')
			Emit(ConstantColour, at + 1);
		else
		{
			out += c;
			++at;
		}
	}
};
}

String HighlightLua(const String &line)
{
	return Highlighter(line).Run();
}
