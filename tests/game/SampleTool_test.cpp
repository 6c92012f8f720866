#include <gtest/gtest.h>
#include "core/PixelImage.h"
#include "game/GameScreenTestSupport.h"
#include "game/SampleTool.h"
#include "graphics/Raster.h"

namespace
{
class SampleToolTest : public GameScreenTest
{
protected:
	Tool *sampler = nullptr;

	void SetUp() override
	{
		GameScreenTest::SetUp();
		sampler = FindTool("DEFAULT_UI_SAMPLE");
	}
	int Place(int x, int y, int type) { return Sim().CreateParticle(-3, x, y, type, -1); }
	// A press and release of the button with nothing held, as the user samples.
	void Click(int x, int y, unsigned button)
	{
		uitest::PressAt(engine, x, y, button);
		uitest::ReleaseAt(engine, x, y, button);
		engine.StepFrame();
	}
	Tool *Slot(int slot) { return Model().ToolInSlot(slot); }
};

TEST_F(SampleToolTest, TheMiddleButtonPicksTheElementUnderThePointerForTheLeftButton)
{
	ASSERT_EQ(Slot(2), sampler);
	Tool *const left = Slot(0), *const right = Slot(1);
	Click(50, 50, 2);
	EXPECT_EQ(Slot(0), left) << "empty space changes nothing";
	EXPECT_EQ(Slot(1), right);

	Place(100, 100, PT_GLAS);
	Place(100, 100, PT_PHOT);
	script->selections.clear();
	Click(100, 100, 2);
	EXPECT_EQ(Slot(0), FindTool("DEFAULT_PT_PHOT")) << "the photon over the glass";
	EXPECT_EQ(Slot(2), sampler);
	// The script host learns it through the slot notification.
	ASSERT_FALSE(script->selections.empty());
	EXPECT_EQ(script->selections.front(), std::make_pair(0, FindTool("DEFAULT_PT_PHOT")));

	const int cell = Place(200, 100, PT_LIFE);
	Sim().parts[cell].ctype = 5;
	Click(200, 100, 2);
	ASSERT_NE(Slot(0), nullptr);
	EXPECT_EQ(Slot(0)->typeID, (5 << PMAPBITS) | PT_LIFE);
	EXPECT_EQ(Slot(0)->Identifier().rfind("DEFAULT_PT_LIFE_", 0), 0u);
}

TEST_F(SampleToolTest, SamplingWithTheRightButtonChangesOnlyTheLeftButtonsTool)
{
	Place(300, 200, PT_WATR);
	Model().PutToolInSlot(1, sampler);
	const Tool *replace = Slot(3);
	Click(300, 200, 3);
	EXPECT_EQ(Slot(0), FindTool("DEFAULT_PT_WATR"));
	EXPECT_EQ(Slot(1), sampler);
	EXPECT_EQ(Slot(3), replace);
}

TEST_F(SampleToolTest, InTheDecorationMenuItTakesTheColourDrawnThereFullyOpaque)
{
	controller->SelectMenu(GameModel::DecorationMenu);
	ASSERT_EQ(Slot(2), sampler);
	Place(150, 150, PT_GOLD);
	const Pixel32 gold = Pixel32(Sim().elements[PT_GOLD].Colour) & 0xFFFFFF;
	// The renderer picks the pixel of its own frame, before the brush outline goes over it.
	for (const auto &[point, expected] : { std::pair{ ui::XY(150, 150), gold }, std::pair{ ui::XY(20, 300), Pixel32(0) } })
	{
		engine.MouseMovedTo(point.x, point.y);
		engine.StepFrame();
		engine.PaintFrame();
		Click(point.x, point.y, 2);
		const ui::Colour colour = Model().DecorationColour();
		EXPECT_EQ(Raster::Rgb(colour.Red, colour.Green, colour.Blue), expected) << point.x;
		EXPECT_EQ(colour.Alpha, 255);
	}
	EXPECT_EQ(Slot(0), FindTool("DEFAULT_DECOR_SET")) << "no element is picked";
}

TEST_F(SampleToolTest, TheIconIsAGreyFrameWithABlueTip)
{
	const std::unique_ptr<PixelImage> icon = sampler->MakeIcon(26, 14);
	ASSERT_NE(icon, nullptr);
	const auto at = [&](int x, int y) { return icon->Buffer[y * 26 + x] & 0xFFFFFF; };
	const Pixel32 grey = Raster::Rgb(159, 159, 159);
	// The glyph's cell is added over the frame (its empty pixels take one step off the
	// grey), so a frame pixel is grey or lighter.
	const auto frame = [&](int x, int y) {
		const Pixel32 p = at(x, y);
		return ((p >> 16) & 0xFF) >= 158 && ((p >> 8) & 0xFF) >= 158 && (p & 0xFF) >= 158;
	};
	for (int x = 0; x < 26; ++x)
		EXPECT_TRUE(frame(x, 0) && frame(x, 13)) << x;
	for (int y = 0; y < 14; ++y)
		EXPECT_TRUE(frame(0, y) && frame(25, y)) << y;
	EXPECT_EQ(at(0, 0), grey);
	EXPECT_EQ(at(25, 13), grey);
	for (const ui::XY tip : { ui::XY(10, 9), ui::XY(11, 8), ui::XY(12, 7) })
		EXPECT_EQ(at(tip.x, tip.y), Raster::Rgb(100, 180, 255));
	int lit = 0;
	for (int y = 1; y < 13; ++y)
		for (int x = 1; x < 25; ++x)
			lit += at(x, y) != 0;
	EXPECT_GT(lit, 3) << "the glyph is drawn";
	// A picture too small for the tip leaves it out.
	const std::unique_ptr<PixelImage> small = sampler->MakeIcon(8, 6);
	ASSERT_NE(small, nullptr);
	EXPECT_EQ(small->Width * small->Height, 48);
}
}
