/*
 * Drives a streaming image resampler that takes source rows one at a time through put_line and
 * hands back finished rows through output_line. The tests check edge index mapping, filter
 * weights, the moment each row becomes available, error states, and contributor lists shared
 * between two resamplers. The Resample helper drains all ready rows after each source row, since
 * one input may complete none or several outputs. Most expected values are small enough to work
 * out by hand; the filter sweep checks ranges and uniformity instead.
 */
#include "resampler/resampler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// An index j, possibly outside 0..4, and the index inside that range it must map to.
struct BoundaryCase
{
	Resampler::Boundary_Op edge;
	int j;
	int expected;
};

TEST(ResamplerBoundary, MapsIndicesOfASideOfFive)
{
	// Reflect mirrors -2 to 2 and 6 to 9 - 6 = 3. If the mirrored index still misses the side it
	// is clamped: -7 gives 7, then 4, and 12 gives -3, then 0. Wrap must not follow C's remainder
	// for negatives, where -2 % 5 is -2 rather than 3.
	const BoundaryCase cases[] = {
		{ Resampler::BoundaryClamp, -2, 0 },
		{ Resampler::BoundaryClamp, 7, 4 },
		{ Resampler::BoundaryClamp, 3, 3 },
		{ Resampler::BoundaryReflect, -2, 2 },
		{ Resampler::BoundaryReflect, -7, 4 },
		{ Resampler::BoundaryReflect, 6, 3 },
		{ Resampler::BoundaryReflect, 12, 0 },
		{ Resampler::BoundaryWrap, -2, 3 },
		{ Resampler::BoundaryWrap, -5, 0 },
		{ Resampler::BoundaryWrap, 7, 2 },
		{ Resampler::BoundaryWrap, 10, 0 },
	};
	for (const BoundaryCase &c : cases)
		EXPECT_EQ(Resampler::MapBoundary(c.j, 5, c.edge), c.expected) << "edge " << c.edge << " j " << c.j;
}

// Feeds every source row and collects every output row the resampler hands back.
std::vector<std::vector<float>> Resample(Resampler &resampler, const std::vector<std::vector<float>> &rows, int dstWidth)
{
	std::vector<std::vector<float>> out;
	for (const auto &row : rows)
	{
		EXPECT_TRUE(resampler.put_line(row.data()));
		// Rows are copied at once, so the result does not depend on how long the returned pointer
		// stays usable.
		while (const float *line = resampler.output_line())
			out.emplace_back(line, line + dstWidth);
	}
	return out;
}

TEST(Resampler, BoxShrinksARowByAveragingPairs)
{
	// The equal limits 0 and 0 leave samples unclamped; otherwise 15 and 35 could not come out.
	Resampler resampler(4, 1, 2, 1, Resampler::BoundaryClamp, 0.0f, 0.0f, "box", nullptr, nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
	ASSERT_EQ(resampler.state(), Resampler::StateOk);
	Resampler::Contrib_List *xLists = nullptr;
	resampler.contrib_lists(&xLists, nullptr);
	ASSERT_NE(xLists, nullptr);
	for (int i = 0; i < 2; ++i)
	{
		// Halving the width puts two source samples under each output: 0.5 * 10 + 0.5 * 20 = 15,
		// and 0.5 * 30 + 0.5 * 40 = 35.
		ASSERT_EQ(xLists[i].count, 2u);
		EXPECT_FLOAT_EQ(xLists[i].entries[0].weight, 0.5f);
		EXPECT_FLOAT_EQ(xLists[i].entries[1].weight, 0.5f);
	}
	const auto out = Resample(resampler, { { 10, 20, 30, 40 } }, 2);
	ASSERT_EQ(out.size(), 1u);
	EXPECT_FLOAT_EQ(out[0][0], 15.0f);
	EXPECT_FLOAT_EQ(out[0][1], 35.0f);
	EXPECT_EQ(resampler.output_line(), nullptr);
	// The source height is 1, so a second row is refused.
	EXPECT_FALSE(resampler.put_line(std::vector<float>(4).data()));
}

TEST(Resampler, DeliversRowsInOrderOnceTheirSourcesArrived)
{
	// A narrowed box makes output row 0 need only source row 1 and output row 1 only row 3,
	// so rows 0 and 2 are needed by nobody.
	Resampler resampler(1, 4, 1, 2, Resampler::BoundaryClamp, 0.0f, 0.0f, "box", nullptr, nullptr, 1.0f, 0.5f, 0.0f, 0.0f);
	ASSERT_EQ(resampler.state(), Resampler::StateOk);
	const float rows[4] = { 1, 2, 3, 4 };

	EXPECT_TRUE(resampler.put_line(&rows[0]));
	EXPECT_EQ(resampler.output_line(), nullptr);
	EXPECT_TRUE(resampler.put_line(&rows[1]));
	const float *line = resampler.output_line();
	ASSERT_NE(line, nullptr);
	// 2 is source row 1 alone; averaging rows 0 and 1 would give 1.5.
	EXPECT_FLOAT_EQ(line[0], 2.0f);
	EXPECT_EQ(resampler.output_line(), nullptr);
	// A row that no output needs must still be put, because rows are counted by arrival.
	EXPECT_TRUE(resampler.put_line(&rows[2]));
	EXPECT_EQ(resampler.output_line(), nullptr);
	EXPECT_TRUE(resampler.put_line(&rows[3]));
	line = resampler.output_line();
	ASSERT_NE(line, nullptr);
	EXPECT_FLOAT_EQ(line[0], 4.0f);
	EXPECT_EQ(resampler.output_line(), nullptr);
	EXPECT_FALSE(resampler.put_line(&rows[0]));

	// After a rewind the count starts again at row 0. The value 3 now arrives second, so it
	// becomes output row 0, which shows that position matters and nothing is left from the first
	// pass.
	resampler.rewind();
	EXPECT_TRUE(resampler.put_line(&rows[3]));
	EXPECT_TRUE(resampler.put_line(&rows[2]));
	line = resampler.output_line();
	ASSERT_NE(line, nullptr);
	EXPECT_FLOAT_EQ(line[0], 3.0f);
}

TEST(Resampler, FilterTable)
{
	EXPECT_EQ(Resampler::filter_count(), 16);
	EXPECT_STREQ(Resampler::filter_name(0), "box");
	EXPECT_STREQ(Resampler::filter_name(9), "lanczos12");
	EXPECT_STREQ(Resampler::filter_name(15), "quadratic_mix");
	// Valid indices run from 0 to 15; one step outside either end gives null.
	EXPECT_EQ(Resampler::filter_name(16), nullptr);
	EXPECT_EQ(Resampler::filter_name(-1), nullptr);
}

TEST(Resampler, UnknownFilterLeavesABadFilterState)
{
	Resampler resampler(4, 4, 2, 2, Resampler::BoundaryClamp, 0.0f, 1.0f, "sinc", nullptr, nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
	EXPECT_EQ(resampler.state(), Resampler::StateBadFilterName);
	// Rewinding must not clear the error, because the resampler still has no usable filter; both
	// row calls keep refusing.
	resampler.rewind();
	EXPECT_EQ(resampler.state(), Resampler::StateBadFilterName);
	const float row[4] = {};
	EXPECT_FALSE(resampler.put_line(row));
	EXPECT_EQ(resampler.output_line(), nullptr);
}

TEST(Resampler, EveryFilterKeepsSamplesInRangeAndUniformRowsUniform)
{
	// The fixed seed repeats the same samples on every run, so a failure can be reproduced.
	std::mt19937 random(7);
	std::uniform_real_distribution<float> unit(0.0f, 1.0f);
	// Source width and height, then output width and height: an enlargement, a shrink and an
	// unchanged size.
	const int sizes[][4] = { { 13, 11, 40, 29 }, { 37, 23, 5, 3 }, { 9, 9, 9, 9 } };
	for (int f = 0; f < Resampler::filter_count(); ++f)
	{
		for (const auto &size : sizes)
		{
			const int sw = size[0], sh = size[1], dw = size[2], dh = size[3];
			for (bool uniform : { false, true })
			{
				Resampler resampler(sw, sh, dw, dh, Resampler::BoundaryClamp, 0.0f, 1.0f, Resampler::filter_name(f),
					nullptr, nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
				ASSERT_EQ(resampler.state(), Resampler::StateOk) << Resampler::filter_name(f);
				std::vector<std::vector<float>> rows(sh, std::vector<float>(sw));
				// Samples of only 0 and 1 provoke the most overshoot from filters with negative
				// weights, which the 0..1 limits must cut off. Uniform rows instead test that
				// weights sum to 1: a sum of 1.1 would turn 0.25 into 0.275.
				for (auto &row : rows)
					for (float &v : row)
						v = uniform ? 0.25f : (unit(random) < 0.5f ? 0.0f : 1.0f);
				const auto out = Resample(resampler, rows, dw);
				ASSERT_EQ(int(out.size()), dh) << Resampler::filter_name(f);
				for (const auto &row : out)
					for (float v : row)
					{
						EXPECT_GE(v, 0.0f) << Resampler::filter_name(f);
						EXPECT_LE(v, 1.0f) << Resampler::filter_name(f);
						if (uniform)
						{
							EXPECT_NEAR(v, 0.25f, 1e-5f) << Resampler::filter_name(f);
						}
					}
			}
		}
	}
}

TEST(Resampler, SharedListsServeASecondResampler)
{
	Resampler first(6, 3, 3, 2, Resampler::BoundaryReflect, 0.0f, 0.0f, "tent", nullptr, nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
	Resampler::Contrib_List *xLists = nullptr, *yLists = nullptr;
	first.contrib_lists(&xLists, &yLists);
	// Shared lists fit only the same sizes, edge rule, filter and scales. The first resampler is
	// declared earlier and so destroyed later, keeping its lists around while the second uses
	// them.
	Resampler second(6, 3, 3, 2, Resampler::BoundaryReflect, 0.0f, 0.0f, "tent", xLists, yLists, 1.0f, 1.0f, 0.0f, 0.0f);
	ASSERT_EQ(second.state(), Resampler::StateOk);
	Resampler::Contrib_List *secondX = nullptr;
	second.contrib_lists(&secondX, nullptr);
	EXPECT_EQ(secondX, xLists);
	const std::vector<std::vector<float>> rows = { { 1, 2, 3, 4, 5, 6 }, { 6, 5, 4, 3, 2, 1 }, { 0, 0, 9, 9, 0, 0 } };
	// Exact float equality is fair here, as both runs apply the same weights to the same rows.
	EXPECT_EQ(Resample(first, rows, 3), Resample(second, rows, 3));
}

TEST(Resampler, StrongShrinkKeepsEveryContributor)
{
	// 65,536 samples down to one: the single list gathers over a million contributors.
	const int width = 65536;
	Resampler resampler(width, 1, 1, 1, Resampler::BoundaryClamp, 0.0f, 1.0f, "lanczos12", nullptr, nullptr, 0.75f, 0.75f,
		0.0f, 0.0f);
	ASSERT_EQ(resampler.state(), Resampler::StateOk);
	Resampler::Contrib_List *xLists = nullptr;
	resampler.contrib_lists(&xLists, nullptr);
	// The filter reaches 12 samples each way, scaled by 0.75 and the shrink: 2 * 12 * 0.75 * 65536
	// = 1,179,648 contributors. That exceeds the source width because clamping maps outside
	// positions onto the edge samples, and a 16-bit count would wrap.
	EXPECT_GT(xLists[0].count, 65535u);
	// Summing in double keeps the test's own rounding out of the result.
	double sum = 0.0;
	for (std::uint32_t k = 0; k < xLists[0].count; ++k)
		sum += xLists[0].entries[k].weight;
	EXPECT_NEAR(sum, 1.0, 1e-2); // single-precision sums over a million weights

	std::vector<float> row(width, 0.5f);
	ASSERT_TRUE(resampler.put_line(row.data()));
	const float *line = resampler.output_line();
	ASSERT_NE(line, nullptr);
	EXPECT_NEAR(line[0], 0.5f, 1e-2f);
}
}
