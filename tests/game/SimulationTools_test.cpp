/*
 * Runs simulation tools through Tool and checks what reaches them. A Tool is tied by its index to
 * an entry in the simulation's tools list, so a test can either measure the effect of a tool
 * already there or put a recorder into a slot and read its calls back. The recorder shows one call
 * per pixel, with the strength the Tool had at that time. The last test needs no simulation and
 * looks at fields and icons alone.
 */
#include <vector>
#include <gtest/gtest.h>
#include "game/Brush.h"
#include "game/Tool.h"
#include "core/PixelImage.h"
#include "simulation/SimulationTestSupport.h"

namespace
{
Tool SimulationTool(int index)
{
	return Tool(index, "T", "tool", 255, 0, 0, "DEFAULT_TOOL_T");
}

TEST(SimulationTools, EachActsWithItsStrength)
{
	struct Case
	{
		int tool;
		float perStrength; // change of the measured value per unit of strength
	} cases[] = { { 0, 2.0f }, { 1, -2.0f }, { 2, 0.05f }, { 3, -0.05f }, { 4, 5.0f }, { 5, -5.0f } };
	for (const Case &c : cases)
		for (float strength : { 1.0f, 10.0f, 0.1f })
		{
			SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", strength " << strength);
			auto sim = MakeSimulation();
			const int i = sim->CreateParticle(-3, 21, 21, PT_DUST, -1);
			const float temp = sim->parts[i].temp;
			// Temperature is compared with its starting value, while pressure and mass are read as
			// they stand, which relies on a fresh simulation starting them at zero. Pixel 21 lies
			// in cell 21 / 4 = 5.
			auto measure = [&]() {
				if (c.tool < 2)
					return sim->parts[i].temp - temp;
				return c.tool < 4 ? sim->pressure[5][5] : sim->mass[5][5];
			};
			Tool tool = SimulationTool(c.tool);
			tool.strength = strength;
			Brush dot({ 0, 0 });
			tool.ApplyAt(sim.get(), &dot, { 21, 21 });
			EXPECT_NEAR(measure(), c.perStrength * strength, 1e-4f);
		}
}

// Records every pixel a simulation tool is applied to, with the strength.
class RecordingTool : public SimTool
{
public:
	struct Call
	{
		int x, y;
		float strength;
	};
	std::vector<Call> calls;
	int Apply(Simulation *, ParticleRecord *, int x, int y, int, int, float strength) override
	{
		calls.push_back({ x, y, strength });
		return 1;
	}
};

TEST(SimulationTools, PointsLinesAndBoxesReachTheToolAndClicksAndFloodsDoNot)
{
	auto sim = MakeSimulation();
	auto owned = std::make_unique<RecordingTool>();
	// Taken before the move, which leaves owned null; the simulation owns the recorder from then
	// on.
	RecordingTool &recorder = *owned;
	sim->tools[6] = std::move(owned);
	Tool tool = SimulationTool(6);
	tool.strength = 10.0f;
	Brush row({ 1, 0 });

	tool.ApplyClick(sim.get(), &row, { 50, 50 });
	tool.ApplyFlood(sim.get(), &row, { 50, 50 });
	EXPECT_TRUE(recorder.calls.empty());

	tool.ApplyAt(sim.get(), &row, { 50, 50 });
	// Radius (1, 0) covers x 49 to 51 on one row. The assertion ends the test before the indexing
	// below could run past the end.
	ASSERT_EQ(recorder.calls.size(), 3u);
	EXPECT_EQ(recorder.calls[0].x, 49);
	EXPECT_EQ(recorder.calls[2].x, 51);

	recorder.calls.clear();
	tool.ApplyAlongLine(sim.get(), &row, { 50, 60 }, { 50, 62 }, true);
	EXPECT_EQ(recorder.calls.size(), 9u) << "three stamps of three pixels";

	recorder.calls.clear();
	tool.strength = 0.1f;
	tool.ApplyInBox(sim.get(), &row, { 70, 70 }, { 71, 72 });
	EXPECT_EQ(recorder.calls.size(), 6u) << "the box, not the brush";
	for (const auto &call : recorder.calls)
		EXPECT_FLOAT_EQ(call.strength, 0.1f);
}

// Puts the typeID into the first pixel, so that a test can tell which id the icon maker was given.
PixelImage *MarkedIcon(int typeID, int width, int height)
{
	auto *image = new PixelImage(width, height);
	image->Buffer[0] = Pixel32(typeID);
	return image;
}

TEST(SimulationTools, FieldsAndIconsAsMade)
{
	Tool heat(0, "HEAT", "Heats the targeted element.", 255, 221, 0, "DEFAULT_TOOL_HEAT");
	EXPECT_EQ(heat.Identifier(), "DEFAULT_TOOL_HEAT");
	EXPECT_EQ(heat.Name(), "HEAT");
	EXPECT_EQ(heat.Description(), String("Heats the targeted element."));
	EXPECT_EQ(heat.typeID, 0);
	EXPECT_EQ(heat.colRed, 255);
	EXPECT_EQ(heat.colGreen, 221);
	EXPECT_EQ(heat.colBlue, 0);
	EXPECT_EQ(heat.strength, 1.0f);
	EXPECT_FALSE(heat.cellAligned);
	EXPECT_EQ(heat.MakeIcon(26, 14), nullptr) << "no icon maker";

	Tool marked(7, "M", "marked", 1, 2, 3, "DEFAULT_M", MarkedIcon);
	auto icon = marked.MakeIcon(26, 14);
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Width, 26);
	EXPECT_EQ(icon->Height, 14);
	EXPECT_EQ(icon->Buffer[0], 7u) << "made for the tool's typeID";
}
}
