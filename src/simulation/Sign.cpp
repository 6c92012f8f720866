/*
 * Turns a sign's stored text into what is shown and works out the box it is drawn in. Text not
 * starting with a brace is shown as it stands; a few exact tokens become live readings at the
 * sign's pixel, and link markup is cut down to its label. Unrecognised markup is shown raw.
 * ScreenBox takes text already composed, since its width depends on it.
 */
#include "records/Sign.h"
#include <ios>
#include <stdexcept>
#include "core/Composer.h"
#include "simulation/Simulation.h"
#include "simulation/ProcessHooks.h"

namespace
{
void AppendFixed(StringComposer &text, const char *label, double value)
{
	// The caller's format state is its own: it is put back afterwards.
	const std::ios_base::fmtflags flags = text.flags;
	const std::size_t precision = text.precision;
	text.flags = std::ios_base::fixed;
	text.precision = 2;
	text.AppendCString(label).AppendDouble(value);
	text.flags = flags;
	text.precision = precision;
}

bool IsDigit(char32_t c)
{
	return c >= U'0' && c <= U'9';
}
}

void Sign::ComposeDisplayText(Simulation *sim, StringComposer &out) const
{
	if (text.empty() || text[0] != U'{')
	{
		out.AppendString(text);
		return;
	}
	// Checked before any map is indexed; a null sim gives the fallback readings.
	const bool inField = sim && InField(x, y);
	if (text == U"{p}")
		AppendFixed(out, "Pressure: ", inField ? sim->pressure[y / CELL][x / CELL] : 0.0f);
	else if (text == U"{aheat}")
		AppendFixed(out, "", (inField ? double(sim->ambientHeatMap[y / CELL][x / CELL]) : 0.0) - 273.15);
	else if (text == U"{ctype}")
	{
		int value = 0;
		if (inField && sim->pmap[y][x])
			value = sim->parts[ID(sim->pmap[y][x])].ctype;
		out.AppendCString("ctype: ").AppendInt(value);
	}
	else if (text == U"{t}")
	{
		if (inField && sim->pmap[y][x])
			AppendFixed(out, "Temp: ", double(sim->parts[ID(sim->pmap[y][x])].temp) - 273.15);
		else
			out.AppendCString("Temp: 0");
	}
	else if (const int split = SplitLink(nullptr); split > 0)
		out.AppendCodePoints(text.data() + split + 1, text.size() - std::size_t(split) - 2);
	else
		out.AppendString(text);
}

String Sign::DisplayText(Simulation *sim) const
{
	StringComposer text;
	ComposeDisplayText(sim, text);
	return text.ToString();
}

void Sign::ScreenBox(const String &shown, int &x0, int &y0, int &w, int &h) const
{
	const SignTextWidthFn measure = processHooks.signTextWidth.load(std::memory_order_acquire);
	if (!measure)
		throw std::logic_error("Sign::ScreenBox: no text measuring function is installed");
	w = measure(shown) + 5;
	h = 15;
	switch (justification)
	{
	case Left:
		x0 = x;
		break;
	case Right:
		x0 = x - w;
		break;
	default:
		x0 = x - w / 2;
		break;
	}
	// The box goes above the sign, or below it near the top edge: y = 19 gives 1, y = 18 gives 22.
	y0 = y > 18 ? y - 18 : y + 4;
}

// Returns the index of the bar before the label, or 0 when the text is no well-formed link; kind
// is written only on success. "{c:12|Go}" gives 5, so the label starts at 6 and has 9 - 5 - 2 = 2
// characters.
int Sign::SplitLink(char32_t *kind) const
{
	const std::size_t length = text.size();
	if (length < 2 || text[0] != U'{')
		return 0;
	std::size_t i;
	switch (text[1])
	{
	case U'b':
		i = 2;
		break;
	case U'c':
	case U't':
		if (length < 4 || text[2] != U':' || !IsDigit(text[3]))
			return 0;
		i = 4;
		while (i < length && IsDigit(text[i]))
			++i;
		break;
	case U's':
		if (length < 3 || text[2] != U':')
			return 0;
		if (length < 4 || text[3] == U'|')
		{
			i = 3;
		}
		else
		{
			i = 4;
			while (i < length && text[i] != U'|')
				++i;
		}
		break;
	default:
		return 0;
	}
	// The closing brace must be last, which keeps the caller's label length from going below zero.
	if (i >= length || text[i] != U'|' || text[length - 1] != U'}')
		return 0;
	if (kind)
		*kind = text[1];
	return int(i);
}
