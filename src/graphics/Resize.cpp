// Colour ramps and picture resizers; they use no surface.
#include "graphics/Canvas.h"

#include "resampler/resampler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Returns steps red, green, blue triples in a calloc'd block, for std::free. It is null when steps
// is not positive or memory runs out, and all black when there are no stops. The caller's own
// arrays are sorted in place.
unsigned char *Canvas::BuildGradient(Pixel32 *colours, float *positions, int count, int steps)
{
	if (steps <= 0)
		return nullptr;
	auto *ramp = static_cast<unsigned char *>(std::calloc(std::size_t(steps) * 3, 1));
	if (!ramp || !colours || !positions || count <= 0)
		return ramp;

	// Stable bubble sort, the colours following their positions.
	for (int pass = 0; pass < count - 1; ++pass)
		for (int i = 0; i < count - 1 - pass; ++i)
			if (positions[i] > positions[i + 1])
			{
				std::swap(positions[i], positions[i + 1]);
				std::swap(colours[i], colours[i + 1]);
			}

	if (count == 1)
	{
		for (int i = 0; i < steps; ++i)
		{
			ramp[i * 3] = (colours[0] >> 16) & 0xFF;
			ramp[i * 3 + 1] = (colours[0] >> 8) & 0xFF;
			ramp[i * 3 + 2] = colours[0] & 0xFF;
		}
		return ramp;
	}

	const float stepSize = 1.0f / float(steps);
	int start = 0;
	for (int i = 0; i < steps; ++i)
	{
		const float t = float(i) * stepSize;
		// The bound keeps start + 1 a valid stop. Past the last position f is capped at 1, so the
		// last colour holds to the end.
		if (t > positions[start + 1] && start + 2 < count)
			++start;
		const float span = positions[start + 1] - positions[start];
		// Two stops at one position: take the later colour rather than divide by zero.
		const float f = span != 0.0f ? std::min((t - positions[start]) / span, 1.0f) : 1.0f;
		const Pixel32 from = colours[start], to = colours[start + 1];
		for (int channel = 0; channel < 3; ++channel)
		{
			const int shift = 16 - 8 * channel;
			const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
			ramp[i * 3 + channel] = (unsigned char)int(a * (1.0f - f) + b * f);
		}
	}
	return ramp;
}

// The result comes from new[], so it is released with delete[]. A zero target side gives an empty
// array and skips the divisions by dw and dh.
Pixel32 *Canvas::ResizeNearest(const Pixel32 *src, int sw, int sh, int dw, int dh)
{
	if (dw < 0 || dh < 0)
		throw std::bad_array_new_length();
	auto *result = new Pixel32[std::size_t(dw) * std::size_t(dh)]();
	// An empty source has nothing to sample: the result stays black.
	if (!src || sw <= 0 || sh <= 0)
		return result;
	for (int y = 0; y < dh; ++y)
	{
		// Rounding down keeps the chosen row below sh: 3 rows onto 2 take rows 0 and 1.
		const long long row = (long long)sw * (((long long)y * sh) / dh);
		for (int x = 0; x < dw; ++x)
			result[std::size_t(y) * dw + x] = src[row + ((long long)x * sw) / dw];
	}
	return result;
}

namespace
{
// The filter reaches further the more a side shrinks: far past this it would hold more
// rows than the resampler keeps (and take seconds), so whole blocks of pixels are
// averaged first, leaving it a shrink of less than twice this.
constexpr long long MaxFilteredShrink = 4;

// Each fx x fy block (smaller at the right and bottom edges) becomes its mean colour.
std::vector<Pixel32> AverageBlocks(const Pixel32 *src, int sw, int sh, int fx, int fy, int &ow, int &oh)
{
	// Rounded up, so a partial block still gets a pixel: 10 pixels in blocks of 4 make 3.
	ow = (sw + fx - 1) / fx;
	oh = (sh + fy - 1) / fy;
	std::vector<Pixel32> result(std::size_t(ow) * std::size_t(oh));
	std::vector<unsigned long long> sums(std::size_t(ow) * 3);
	for (int oy = 0; oy < oh; ++oy)
	{
		std::fill(sums.begin(), sums.end(), 0ULL);
		const int top = oy * fy, bottom = std::min(sh, top + fy);
		for (int y = top; y < bottom; ++y)
		{
			const Pixel32 *row = src + std::size_t(y) * sw;
			for (int x = 0; x < sw; ++x)
			{
				unsigned long long *sum = &sums[std::size_t(x / fx) * 3];
				for (int c = 0; c < 3; ++c)
					sum[c] += (row[x] >> (8 * c)) & 0xFF;
			}
		}
		for (int ox = 0; ox < ow; ++ox)
		{
			const unsigned long long count =
				(unsigned long long)(std::min(sw, (ox + 1) * fx) - ox * fx) * (unsigned long long)(bottom - top);
			Pixel32 pixel = 0;
			// Adding half the count rounds to the nearest value. A mean cannot exceed 255, so no
			// channel spills into the next.
			for (int c = 0; c < 3; ++c)
				pixel |= Pixel32((sums[std::size_t(ox) * 3 + c] + count / 2) / count) << (8 * c);
			result[std::size_t(oy) * ow + ox] = pixel;
		}
	}
	return result;
}
}

Pixel32 *Canvas::ResizeFiltered(const Pixel32 *src, int sw, int sh, int dw, int dh)
{
	if (!src || sw < 1 || sh < 1 || dw < 1 || dh < 1)
		return nullptr;
	// For 1000 pixels to 100, 1000 / 400 gives blocks of 2, and the filter then shrinks 500 to
	// 100, a factor of 5. A side that grows gets 1.
	const int fx = int(std::max(1LL, sw / (dw * MaxFilteredShrink)));
	const int fy = int(std::max(1LL, sh / (dh * MaxFilteredShrink)));
	// Declared out here because src points into it until the last row is read.
	std::vector<Pixel32> averaged;
	if (fx > 1 || fy > 1)
	{
		// The sizes go in by value and come back by reference, so from here on sw and sh describe
		// the averaged picture.
		averaged = AverageBlocks(src, sw, sh, fx, fy, sw, sh);
		src = averaged.data();
	}
	// Blue, green and red: bytes 0, 1 and 2. The second and third share the first's lists.
	std::unique_ptr<Resampler> channels[3];
	channels[0] = std::make_unique<Resampler>(sw, sh, dw, dh, Resampler::BoundaryClamp, 0.0f, 1.0f, "lanczos12",
		nullptr, nullptr, 0.75f, 0.75f, 0.0f, 0.0f);
	if (channels[0]->state() != Resampler::StateOk)
		return nullptr;
	Resampler::Contrib_List *xLists = nullptr, *yLists = nullptr;
	// Channel 0 owns these lists and the other two only borrow them. Array elements are destroyed
	// last to first, so the borrowers go before the owner. Sharing works because all three have
	// the same sizes and filter.
	channels[0]->contrib_lists(&xLists, &yLists);
	for (int c = 1; c < 3; ++c)
	{
		channels[c] = std::make_unique<Resampler>(sw, sh, dw, dh, Resampler::BoundaryClamp, 0.0f, 1.0f, "lanczos12",
			xLists, yLists, 0.75f, 0.75f, 0.0f, 0.0f);
		if (channels[c]->state() != Resampler::StateOk)
			return nullptr;
	}

	std::vector<float> lines[3];
	for (auto &line : lines)
		line.resize(std::size_t(sw));
	std::unique_ptr<Pixel32[]> result(new Pixel32[std::size_t(dw) * std::size_t(dh)]());
	int outRow = 0;
	for (int y = 0; y < sh; ++y)
	{
		const Pixel32 *row = src + std::size_t(y) * sw;
		for (int c = 0; c < 3; ++c)
			for (int x = 0; x < sw; ++x)
				lines[c][x] = float((row[x] >> (8 * c)) & 0xFF) * (1.0f / 255.0f);
		for (int c = 0; c < 3; ++c)
		{
			if (!channels[c]->put_line(lines[c].data()))
			{
				std::printf("Out of memory!\n");
				return nullptr;
			}
		}
		// One source row may complete no output row or several, so the finished ones are drained
		// before the next is put. The channels get equal input through the same lists and
		// therefore finish rows in step.
		while (outRow < dh)
		{
			const float *out[3];
			for (int c = 0; c < 3; ++c)
				out[c] = channels[c]->output_line();
			if (!out[0] || !out[1] || !out[2])
				break;
			Pixel32 *dst = result.get() + std::size_t(outRow) * dw;
			for (int x = 0; x < dw; ++x)
			{
				Pixel32 pixel = 0;
				for (int c = 0; c < 3; ++c)
					pixel |= Pixel32(std::clamp(int(out[c][x] * 255.0f + 0.5f), 0, 255)) << (8 * c);
				dst[x] = pixel;
			}
			++outRow;
		}
	}
	return result.release();
}

// The result is malloc'd, for std::free. On failure it is null and both output sizes are 0.
Pixel32 *Canvas::ShrinkByAverage(const Pixel32 *pixels, int width, int height, int &outWidth, int &outHeight, int factor)
{
	outWidth = outHeight = 0;
	if (!pixels || width < 0 || height < 0 || factor < 1)
		return nullptr;
	const int ow = (width + factor - 1) / factor, oh = (height + factor - 1) / factor;
	// At least one pixel is requested, since malloc(0) may return null and an empty picture would
	// then look like a failure.
	auto *result = static_cast<Pixel32 *>(std::malloc(std::max<std::size_t>(std::size_t(ow) * oh, 1) * sizeof(Pixel32)));
	if (!result)
		return nullptr;
	for (int oy = 0; oy < oh; ++oy)
		for (int ox = 0; ox < ow; ++ox)
		{
			long long sums[3] = { 0, 0, 0 };
			// Counts only the non-zero pixels, so transparent ones do not darken the mean: one
			// 0xFF0000 among three zeros stays 0xFF0000.
			long long k = 0;
			for (int y = oy * factor; y < std::min(height, (oy + 1) * factor); ++y)
				for (int x = ox * factor; x < std::min(width, (ox + 1) * factor); ++x)
				{
					const Pixel32 p = pixels[std::size_t(y) * width + x];
					// Zero pixels count as transparent.
					if (!p)
						continue;
					sums[0] += (p >> 16) & 0xFF;
					sums[1] += (p >> 8) & 0xFF;
					sums[2] += p & 0xFF;
					++k;
				}
			// With k at 0 the pixel stays zero, and with 1 the sums already are the colour. Only
			// larger counts need the rounded division.
			if (k >= 2)
				for (long long &s : sums)
					s = (s + k / 2) / k;
			result[std::size_t(oy) * ow + ox] = Pixel32(sums[0]) << 16 | Pixel32(sums[1]) << 8 | Pixel32(sums[2]);
		}
	outWidth = ow;
	outHeight = oh;
	return result;
}
