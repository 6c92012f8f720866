#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include "simulation/Strokes.h"
#include "simulation/CoordStack.h"
#include "simulation/Simulation.h"

namespace
{
constexpr float k = 1.0f / 255.0f;
// Width of the renderer's frame, whose top-left 612 x 384 pixels show the field.
constexpr int frameWidth = 629;

// Adds 0.5, truncates toward zero and keeps to 0 .. 255 (NaN gives 0).
unsigned ToByte(float v)
{
	v += 0.5f;
	if (!(v > 0.0f))
		return 0;
	if (v >= 255.0f)
		return 255;
	return unsigned(v);
}

unsigned Channel(unsigned colour, int shift)
{
	return (colour >> shift) & 0xFF;
}

unsigned Pack(unsigned a, unsigned r, unsigned g, unsigned b)
{
	return (a << 24) | (r << 16) | (g << 8) | b;
}

// ADD, SUBTRACT, MULTIPLY and DIVIDE move each channel by a share of the tool's
// colour; a = 255 moves it by about a hundredth per application.
unsigned BlendTowards(unsigned colour, int r, int g, int b, int a, int mode)
{
	const float s = float(a) * k * 0.01f;
	const float shares[3] = { float(r) * k * s, float(g) * k * s, float(b) * k * s };
	unsigned channels[3];
	for (int c = 0; c < 3; ++c)
	{
		const float value = float(Channel(colour, 16 - 8 * c)) * k;
		const float t = shares[c];
		switch (mode)
		{
		case DECO_ADD:
			channels[c] = ToByte((value + t) * 255.0f);
			break;
		case DECO_SUBTRACT:
			channels[c] = ToByte((value - t) * 255.0f);
			break;
		case DECO_MULTIPLY:
			channels[c] = ToByte(((t + 1.0f) * 255.0f) * value);
			break;
		default:
			channels[c] = ToByte(value / (t + 1.0f) * 255.0f);
			break;
		}
	}
	const unsigned alpha = ToByte(float(Channel(colour, 24)) * k * 255.0f);
	return Pack(alpha, channels[0], channels[1], channels[2]);
}

// The average of the decorated particles on the ring of 12 pixels two steps away; an
// undecorated particle fades in a little below that average.
unsigned Smudged(Simulation &sim, unsigned colour, int x, int y)
{
	if (x < 4 || x > XRES - 5 || y < 4 || y > YRES - 5)
		return colour;
	int n = 0;
	unsigned sums[4] = {}; // a, r, g, b
	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			if (std::abs(dx) + std::abs(dy) <= 2)
				continue;
			const unsigned r = sim.pmap[y + dy][x + dx];
			if (!r)
				continue;
			const unsigned sample = sim.parts[ID(r)].dcolour;
			if (!sample)
				continue;
			n++;
			for (int c = 0; c < 4; ++c)
				sums[c] += Channel(sample, 24 - 8 * c);
		}
	}
	if (!n)
		return colour;
	const float share = k / float(n);
	unsigned averaged[4];
	for (int c = 0; c < 4; ++c)
		averaged[c] = ToByte(float(sums[c]) * 255.0f * share);
	if (!colour)
		averaged[0] = ToByte((float(sums[0]) * k / float(n) - 3.0f * k) * 255.0f);
	return Pack(averaged[0], averaged[1], averaged[2], averaged[3]);
}

const unsigned *LastFrame(Renderer *renderer)
{
	const RendererHooks *hooks = HooksOf(renderer);
	return hooks ? hooks->lastFrame : nullptr;
}

bool Similar(const unsigned *frame, int x, int y, int mr, int mg, int mb)
{
	const unsigned pixel = frame[y * frameWidth + x];
	const int difference = std::abs(mr - int(Channel(pixel, 16))) + std::abs(mg - int(Channel(pixel, 8))) +
		std::abs(mb - int(Channel(pixel, 0)));
	return difference < 15;
}
}

void Simulation::DecoratePixel(int x, int y, int r, int g, int b, int a, int mode)
{
	if (!InField(x, y))
		return;
	ParticleRecord *part = StrokeTarget(*this, x, y);
	if (!part)
		return;
	switch (mode)
	{
	case DECO_DRAW:
		part->dcolour = Pack(ToByte(float(a) * k * 255.0f), ToByte(float(r) * k * 255.0f),
			ToByte(float(g) * k * 255.0f), ToByte(float(b) * k * 255.0f));
		break;
	case DECO_CLEAR:
		part->dcolour = 0;
		break;
	case DECO_ADD:
	case DECO_SUBTRACT:
	case DECO_MULTIPLY:
	case DECO_DIVIDE:
		part->dcolour = BlendTowards(part->dcolour, r, g, b, a, mode);
		break;
	case DECO_SMUDGE:
		part->dcolour = Smudged(*this, part->dcolour, x, y);
		break;
	}
}

void Simulation::DecorateWithBrush(int x, int y, int r, int g, int b, int a, int mode, BrushShape *brush)
{
	if (!brush)
		return;
	ForEachBrushPixel(*brush, x, y, [&](int px, int py) { DecoratePixel(px, py, r, g, b, a, mode); });
}

void Simulation::DecorateLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, BrushShape *brush)
{
	if (!brush)
		return;
	auto stamp = [&](int x, int y) { DecorateWithBrush(x, y, r, g, b, a, mode, brush); };
	StampAlongLine(x1, y1, x2, y2, *brush, stamp);
	if (!StampsFourConnected(*brush))
		return;
	// This line stamps the extra one-pixel step without the end test. The walk's only
	// step past the end is its last one, which happens exactly when the minor axis
	// advances at least every other step: then one pixel beyond the end is decorated too.
	const long long dx = (long long)x2 - x1;
	const long long dy = (long long)y2 - y1;
	const bool steep = std::llabs(dy) > std::llabs(dx);
	const long long major = steep ? dy : dx;
	const long long minor = steep ? dx : dy;
	if (!major || 2 * std::llabs(minor) < std::llabs(major))
		return;
	// The end with the larger major coordinate, one step further along the minor axis.
	const bool secondIsEnd = major > 0;
	const int endX = secondIsEnd ? x2 : x1;
	const int endY = secondIsEnd ? y2 : y1;
	const long long away = (secondIsEnd ? minor : -minor) > 0 ? 1 : -1;
	if (steep)
		stamp(int(endX + away), endY);
	else
		stamp(endX, int(endY + away));
}

void Simulation::DecorateBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode)
{
	ForEachBoxPixel(x1, y1, x2, y2, [&](int x, int y) { DecoratePixel(x, y, r, g, b, a, mode); });
}

bool Simulation::IsSimilarColour(Renderer *renderer, int x, int y, int mr, int mg, int mb)
{
	const unsigned *frame = LastFrame(renderer);
	return frame && InField(x, y) && Similar(frame, x, y, mr, mg, mb);
}

void Simulation::FloodFillDecoration(Renderer *renderer, int x, int y, int r, int g, int b, int a, int mr, int mg,
	int mb)
{
	const unsigned *frame = LastFrame(renderer);
	if (!frame || !InField(x, y))
		return;
	std::unique_ptr<unsigned char[]> visited(new (std::nothrow) unsigned char[XRES * YRES]());
	if (!visited || !Similar(frame, x, y, mr, mg, mb))
		return;
	auto seen = [&](int px, int py) -> unsigned char & { return visited[py * XRES + px]; };
	auto similar = [&](int px, int py) { return Similar(frame, px, py, mr, mg, mb); };
	const unsigned colour = Pack(unsigned(std::clamp(a, 0, 255)), unsigned(std::clamp(r, 0, 255)),
		unsigned(std::clamp(g, 0, 255)), unsigned(std::clamp(b, 0, 255)));

	std::unique_ptr<CoordStack> stack;
	try
	{
		stack = std::make_unique<CoordStack>();
	}
	catch (const std::bad_alloc &)
	{
		return;
	}
	try
	{
		for (;;)
		{
			int x1 = x;
			while (x1 > 0 && !seen(x1 - 1, y) && similar(x1 - 1, y))
				x1--;
			int x2 = x;
			if (x1 + 1 >= XRES || !seen(x1 + 1, y))
				while (x2 < XRES - 1 && similar(x2 + 1, y))
					x2++;
			for (int px = x1; px <= x2; ++px)
			{
				if (ParticleRecord *part = StrokeTarget(*this, px, y))
					part->dcolour = colour;
				seen(px, y) = 1;
			}
			for (int ny : { y - 1, y + 1 })
			{
				if (ny < 0 || ny >= YRES)
					continue;
				for (int px = x1; px <= x2; ++px)
					if (!seen(px, ny) && similar(px, ny))
						stack->Push(px, ny);
			}
			if (stack->Empty())
				break;
			stack->Pop(x, y);
		}
	}
	catch (const CoordStackOverflowException &e)
	{
		std::fprintf(stderr, "%s\n", e.what());
	}
}
