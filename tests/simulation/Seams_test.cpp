/*
 * Checks what other code may rely on before a frame has run: brush sizes and masks, script hooks
 * that start off, and the weights of the air kernel. A brush has its size from construction but no
 * mask until BuildMask is called, which a derived shape may override. The hook and kernel tests
 * read a fresh simulation and change nothing.
 */
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/BrushShape.h"
#include "simulation/ElementUpdateHook.h"

namespace
{
class CrossBrush : public BrushShape
{
public:
	using BrushShape::BrushShape;
	void BuildMask() override
	{
		// The base call must come first: the mask is null until it has made one.
		BrushShape::BuildMask();
		mask[0] = 0;
	}
};

TEST(Seams, BrushMasksAreMadeOnRequest)
{
	// Each side is twice the radius plus one, so 7 by 3, or 21 mask bytes.
	BrushShape square(3, 1);
	EXPECT_EQ(square.width, 7);
	EXPECT_EQ(square.height, 3);
	EXPECT_EQ(square.mask, nullptr);
	square.BuildMask();
	ASSERT_NE(square.mask, nullptr);
	for (int k = 0; k < 21; ++k)
		EXPECT_EQ(square.mask[k], 255);

	std::unique_ptr<BrushShape> shaped = std::make_unique<CrossBrush>(0, 0);
	EXPECT_EQ(shaped->width, 1);
	shaped->BuildMask();
	EXPECT_EQ(shaped->mask[0], 0);
	BrushShape negative(-4, -2);
	EXPECT_EQ(negative.width, 1);
	EXPECT_EQ(negative.radiusY, 0);

	// A radius whose mask could not be made never overflows the sizes.
	for (auto [rx, ry] : { std::pair{ 2147483647, 0 }, std::pair{ 0, 2147483647 }, std::pair{ 1 << 20, 1 << 20 } })
	{
		BrushShape huge(rx, ry);
		EXPECT_EQ(huge.width, 1);
		EXPECT_EQ(huge.height, 1);
		EXPECT_FALSE(huge.SetRadius(rx, ry));
		EXPECT_EQ(huge.radiusX, 0);
	}
}

TEST(Seams, ScriptHooksStartOffInEverySimulation)
{
	auto sim = MakeSimulation();
	for (int mode : sim->hooks.scriptUpdates.modes)
		EXPECT_EQ(mode, SCRIPT_UPDATE_NONE);
	EXPECT_EQ(sim->hooks.scriptUpdates.hook, nullptr);
	for (int flag : sim->hooks.scriptGraphics.flags)
		EXPECT_EQ(flag, 0);
	EXPECT_EQ(sim->hooks.scriptGraphics.hook, nullptr);
}

TEST(Seams, AirKernelWeightsSumToOne)
{
	auto sim = MakeSimulation();
	const auto &kernel = sim->airGrid->kernel;
	float sum = 0.0f;
	for (const auto &row : kernel)
		for (float weight : row)
			sum += weight;
	EXPECT_NEAR(sum, 1.0f, 1e-5f);
	EXPECT_FLOAT_EQ(kernel[1][1], 0.619347f);
	// Before scaling, the centre, four edges and four corners add up to 1 + 4 * 0.1353 + 4 *
	// 0.0183 = 1.6146, and 0.619347 brings that to 1.
	EXPECT_FLOAT_EQ(kernel[0][0], 0.01831564f * 0.619347f);
	EXPECT_FLOAT_EQ(kernel[0][1], 0.13533528f * 0.619347f);
	EXPECT_EQ(sim->airGrid->airMode, 0);
}
}
