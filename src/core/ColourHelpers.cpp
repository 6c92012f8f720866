/*
 * Converts colours between HSV and RGB by splitting the hue circle into six sectors of 60 degrees.
 * Both directions work in fractions of 1 and truncate to int at the end, so a round trip need not
 * return the same numbers.
 */
#include "core/ColourHelpers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float OneSixtieth = 0.016666668f;
constexpr float OneOver255 = 0.003921569f;
}

void ConvertHsvToRgb(int hue, int saturation, int value, int *red, int *green, int *blue)
{
	float h6 = float(hue) * OneSixtieth;
	float level = float(value) * OneOver255;
	float chroma = (float(saturation) * level) * OneOver255;
	// The middle channel rises and falls across each pair of sectors: hue 30 gives h6 = 0.5 and x
	// = half the chroma.
	float x = float((1.0 - std::fabs(std::fmod(double(h6), 2.0) - 1.0)) * double(chroma));
	int c = int(double(chroma) * 255.0);
	int xi = int(double(x) * 255.0);
	if (h6 < 1)
		*red = c, *green = xi, *blue = 0;
	else if (h6 < 2)
		*red = xi, *green = c, *blue = 0;
	else if (h6 < 3)
		*red = 0, *green = c, *blue = xi;
	else if (h6 < 4)
		*red = 0, *green = xi, *blue = c;
	else if (h6 < 5)
		*red = xi, *green = 0, *blue = c;
	else if (h6 < 6)
		*red = c, *green = 0, *blue = xi;
	int m = int(double(level - chroma) * 255.0);
	*red += m;
	*green += m;
	*blue += m;
}

void ConvertRgbToHsv(int red, int green, int blue, int *hue, int *saturation, int *value)
{
	float r1 = float(red) * OneOver255;
	float g1 = float(green) * OneOver255;
	float b1 = float(blue) * OneOver255;
	float hi = std::max(r1, std::max(g1, b1));
	float lo = std::min(r1, std::min(g1, b1));
	*value = int(double(hi) * 255.0);
	// Grey has no hue, and leaving here avoids dividing by zero below, for black as well.
	if (hi == lo)
	{
		*hue = 0;
		*saturation = 0;
		return;
	}
	float d;
	int k;
	// The smallest channel selects the sector pair: pure green has red lowest, so d = 1, k = 3 and
	// the hue is (-1 + 3) * 60 = 120.
	if (r1 == lo)
		d = g1 - b1, k = 3;
	else if (b1 == lo)
		d = r1 - g1, k = 1;
	else
		d = b1 - r1, k = 5;
	*hue = int(double(d / (lo - hi) + float(k)) * 60.0);
	*saturation = int(double((hi - lo) / hi) * 255.0);
}
