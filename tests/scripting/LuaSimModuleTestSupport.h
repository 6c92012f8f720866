#pragma once
// Shared by the tests of the newer modules: every result of a Lua expression as text,
// and a table of lines with their outcomes.
#include <string>
#include <vector>
#include "LuaHostTestSupport.h"
#include "simulation/FrameTestSupport.h"
#include "records/ElementNumbers.h"

class LuaModuleTest : public LuaHostTest
{
protected:
	// Every value the expression gives, through tostring, joined by commas ("" for
	// none); "error: " and the message when it raises.
	std::string All(const std::string &expression)
	{
		return Eval("(function(...) local t = {} for k = 1, select('#', ...) do t[k] = tostring((select(k, ...))) end "
					"return table.concat(t, ',') end)(" +
			expression + ")");
	}

	struct Line
	{
		std::string code;
		std::string outcome; // All's text of the expression
	};

	void ExpectLines(const std::vector<Line> &lines)
	{
		for (const Line &line : lines)
			EXPECT_EQ(All(line.code), line.outcome) << line.code;
	}

	void Frames(int count)
	{
		for (int k = 0; k < count; ++k)
		{
			LuaScriptInterface::ResetTimeout();
			StepFrame(Sim());
		}
	}

	unsigned CanvasPixel(int x, int y) { return canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF; }
};
