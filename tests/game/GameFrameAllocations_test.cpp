// A running game frame (the world's step, the renderer, the heads-up texts, the toolkit)
// makes no heap allocation once the screen has settled: the frame loop is a hot path.
#include "support/HeapCount.h"

#include "game/GameControllerTestSupport.h"
#include "records/Sign.h"
#include "ui/KeyCodes.h"

namespace
{
class GameFrameAllocationsTest : public GameControllerTest
{
protected:
	void SetUp() override
	{
		GameControllerTest::SetUp();
		// The plain script interface: the recording one keeps a growing list of calls.
		controller->UseScriptInterface(std::make_unique<CommandInterface>(controller.get(), controller->Model()));
		script = nullptr;
		engine.PushWindow(&View());
		// Past the introduction, with falling grains and drops under the pointer.
		engine.KeyPressed('a', 0, true, false, false, false);
		for (int y = 150; y < 250; ++y)
			for (int x = 200; x < 400; x += 2)
				Sim().CreateParticle(-3, x + (y & 1), y, (x / 2 + y) % 3 ? PT_SAND : PT_WATR, -1);
		engine.MouseMovedTo(300, 200);
		for (int i = 0; i < 60; ++i)
			Frame();
	}
	void TearDown() override
	{
		engine.PopWindow();
		GameControllerTest::TearDown();
	}

	void Frame()
	{
		engine.StepFrame();
		engine.PaintFrame();
	}

	long long AllocationsOver(int frames)
	{
		const long long before = heapAllocations.load();
		for (int i = 0; i < frames; ++i)
			Frame();
		return heapAllocations.load() - before;
	}
};

TEST_F(GameFrameAllocationsTest, SettledFramesAllocateNothingWithEitherHeadsUpDisplay)
{
	ASSERT_GT(Sim().parts[Sim().pmap[200][300] >> PMAPBITS].type, 0) << "the sample line names a particle";
	EXPECT_EQ(AllocationsOver(30), 0) << "heads-up display";

	View().SetDebugHUD(true);
	Model().SetAmbientHeat(true);
	Frame();
	EXPECT_EQ(AllocationsOver(30), 0) << "debug heads-up display with ambient heat";

	// Over a wall and off the field the sample line takes its other forms.
	Sim().PlaceWall(280, 280, WL_WALL);
	engine.MouseMovedTo(280, 280);
	Frame();
	EXPECT_EQ(AllocationsOver(10), 0) << "over a wall";
	engine.MouseMovedTo(20, 392);
	Frame();
	EXPECT_EQ(AllocationsOver(10), 0) << "off the field";

	// Signs are measured every tick and drawn every frame, live values included.
	Sim().signs.push_back(Sign(String("A plain caption of some length"), 100, 60, Sign::Left));
	Sim().signs.push_back(Sign(String("{p}"), 100, 90, Sign::Middle));
	Sim().signs.push_back(Sign(String("{t}"), 300, 200, Sign::Middle));
	Sim().signs.push_back(Sign(String("{c:123|A link to a save}"), 100, 120, Sign::Right));
	Frame();
	EXPECT_EQ(AllocationsOver(10), 0) << "with signs";

	// The overlays compose their texts into kept storage; the guide lines show while a
	// line is held.
	controller->SetDebugFlags(15);
	engine.MouseMovedTo(300, 200);
	Frame();
	EXPECT_EQ(AllocationsOver(10), 0) << "with the debug overlays";
	engine.KeyPressed(ui::keys::KeyLeftShift, 0, false, true, false, false);
	engine.MouseButtonDown(300, 200, 1);
	engine.MouseMovedTo(350, 250);
	Frame();
	EXPECT_EQ(AllocationsOver(10), 0) << "with the debug overlays and a line held";
	engine.MouseButtonUp(350, 250, 1);
}
}
