// The switches with their info tips, the zoom window, the brushes and the decoration
// colour with its presets.
#include <filesystem>
#include <fstream>
#include <functional>
#include "game/Brush.h"
#include "game/DecorationTool.h"
#include "game/GameModelTestSupport.h"
#include "game/Menu.h"
#include "graphics/Renderer.h"
#include "simulation/FrameTestSupport.h"

namespace
{
using GameModelSwitches = AttachedGameModelTest;

TEST_F(GameModelSwitches, EachSwitchShowsItsStateAndRefreshesTheButtonsInItsOrder)
{
	struct Case
	{
		const char *name;
		std::function<void(bool)> set;
		std::function<bool()> read;
		const char *tip;
		enum { Before, After, Never } refresh;
		bool sameValueActs;
	};
	GameModel &m = *model;
	const std::vector<Case> cases = {
		{ "decorations", [&](bool on) { m.ShowDecorations(on); }, [&] { return m.DecorationsShown(); },
			"Decorations Layer", Case::Before, false },
		{ "gravity grid", [&](bool on) { m.SetGravityGridShown(on); }, [&] { return m.GravityGridShown(); },
			"Gravity Grid", Case::Never, true },
		{ "Newtonian gravity", [&](bool on) { m.SetNewtonianGravity(on); },
			[&] { return m.NewtonianGravityEnabled(); }, "Newtonian Gravity", Case::After, true },
		{ "ambient heat", [&](bool on) { m.SetAmbientHeat(on); }, [&] { return m.AmbientHeatEnabled(); },
			"Ambient Heat", Case::Before, true },
		{ "broken state", [&](bool on) { m.SetBrokenState(on); }, [&] { return m.BrokenStateEnabled(); },
			"Broken state", Case::Before, true },
	};
	for (const Case &c : cases)
		for (bool on : { !c.read(), c.read() })
		{
			const bool change = on != c.read();
			// Emptying the tip first lets the check on calls.front() tell the order: an option
			// call that still saw an empty tip came before the new one was shown.
			m.ShowInfoTip("");
			record.clear();
			calls.clear();
			c.set(on);
			EXPECT_EQ(c.read(), on) << c.name;
			if (!change && !c.sameValueActs)
			{
				EXPECT_TRUE(record.empty()) << c.name << ": the same value again changes nothing";
				EXPECT_TRUE(m.InfoTip().empty()) << c.name;
				continue;
			}
			EXPECT_EQ(m.InfoTip(), c.tip + (on ? String(": On") : String(": Off"))) << c.name;
			EXPECT_EQ(record, std::vector<std::string>{ "InfoTip" }) << c.name;
			if (c.refresh == Case::Never)
				EXPECT_TRUE(calls.empty()) << c.name;
			else
			{
				ASSERT_EQ(calls.size(), 6u) << c.name;
				EXPECT_EQ(calls.front().infoTip.empty(), c.refresh == Case::Before) << c.name;
			}
		}
	m.SetNewtonianGravity(false);
}

TEST_F(GameModelSwitches, AmbientHeatAndNewtonianGravityActThroughWholeFrames)
{
	for (bool on : { true, false })
	{
		model->ClearSimulation();
		model->SetAmbientHeat(on);
		const int hot = Sim().CreateParticle(-1, 200, 200, PT_TTAN, -1);
		Sim().parts[hot].temp = 1500.0f;
		StepFrames(Sim(), 10);
		const float air = Sim().ambientHeatMap[200 / CELL][200 / CELL];
		if (on)
			EXPECT_GT(air, 300.0f) << "the hot particle warms the air";
		else
			EXPECT_FLOAT_EQ(air, Sim().airGrid->ambientAirTemperature) << "the air keeps its temperature";
	}

	Tool *attract = model->FindTool("DEFAULT_TOOL_PGRV");
	ASSERT_NE(attract, nullptr);
	Brush dot({ 0, 0 });
	for (bool on : { true, false })
	{
		model->SetNewtonianGravity(on);
		for (int frame = 0; frame < 4; ++frame)
		{
			// The gravity field is worked out by a worker, so each frame waits for it; otherwise
			// the result would depend on thread timing.
			if (on)
				WaitForWorker(*Sim().gravityGrid);
			attract->ApplyAt(&Sim(), &dot, { 300, 200 });
			StepFrame(Sim());
		}
		// This cell lies 40 pixels to the right of the mass at x = 300, so a pull towards it is
		// negative in x.
		const float pull = Sim().forceX[200 / CELL][(300 + 40) / CELL];
		if (on)
			EXPECT_LT(pull, 0.0f) << "a field pulls towards the mass";
		else
			EXPECT_EQ(pull, 0.0f) << "no field without Newtonian gravity";
	}
}

TEST_F(GameModelSwitches, TheZoomWindowMapsItsPictureOntoItsScope)
{
	GameModel &m = *model;
	m.SetZoomEnabled(true);
	m.SetZoomSize(16);
	m.SetZoomFactor(8);
	m.SetZoomPosition({ 100, 50 });
	// The picture is 16 * 8 = 128 pixels on a side, so it runs from (300, 20) to its inclusive far
	// edge at (428, 148).
	m.SetZoomWindowPosition({ 300, 20 });
	EXPECT_TRUE(m.ZoomEnabled());
	EXPECT_EQ(m.ZoomSize(), 16);
	EXPECT_EQ(m.ZoomFactor(), 8);
	const int wx = 300, wy = 20, sx = 100, sy = 50;
	// The offset in the picture is divided by the factor and the remainder dropped: 17 / 8 is 2
	// and 8 / 8 is 1, giving (102, 51).
	EXPECT_EQ(m.MapThroughZoom({ wx + 17, wy + 8 }), ui::XY(sx + 2, sy + 1));
	EXPECT_EQ(m.MapThroughZoom({ wx, wy }), ui::XY(sx, sy));
	EXPECT_EQ(m.MapThroughZoom({ wx + 128, wy + 128 }), ui::XY(sx + 16, sy + 16)) << "the far edge belongs to it";
	for (ui::XY outside : { ui::XY(wx - 1, wy + 5), ui::XY(wx + 5, wy - 1), ui::XY(wx + 129, wy + 5),
			 ui::XY(wx + 5, wy + 129) })
	{
		EXPECT_FALSE(m.MouseInZoom(outside));
		EXPECT_EQ(m.MapThroughZoom(outside), outside) << "unchanged";
	}
	EXPECT_TRUE(m.MouseInZoom({ wx + 128, wy }));
	m.SetZoomEnabled(false);
	EXPECT_FALSE(m.MouseInZoom({ wx + 17, wy + 8 }));
	EXPECT_EQ(m.MapThroughZoom({ wx + 17, wy + 8 }), ui::XY(wx + 17, wy + 8));

	// A scope at its far corner: the picture's far edge would map one pixel outside.
	m.SetZoomEnabled(true);
	// The scope now starts at (596, 368). An offset of 128 gives 16 and would reach (612, 384),
	// which is held back to the last pixel; 127 gives 15 and gets there by itself.
	m.SetZoomPosition({ 612 - 16, 384 - 16 });
	EXPECT_EQ(m.MapThroughZoom({ wx + 128, wy + 128 }), ui::XY(611, 383));
	EXPECT_EQ(m.MapThroughZoom({ wx + 127, wy + 127 }), ui::XY(611, 383));
}

TEST_F(GameModelSwitches, TheZoomSettersKeepBothSquaresInside)
{
	GameModel &m = *model;
	const Renderer &r = *m.CurrentRenderer();
	m.SetZoomSize(16);
	m.SetZoomFactor(8);
	// The scope has to stay in the field of 612 by 384, so 700 becomes 596 and -5 becomes 0. The
	// picture may use the whole 629 by 424 surface, which limits its corner to (501, 296).
	m.SetZoomPosition({ 700, -5 });
	EXPECT_EQ(std::pair(r.zoomSourceX, r.zoomSourceY), std::pair(612 - 16, 0));
	m.SetZoomWindowPosition({ 600, 400 });
	EXPECT_EQ(std::pair(r.zoomTargetX, r.zoomTargetY), std::pair(629 - 128, 424 - 128));

	// The size first, then the factor for it, as the wheel does: the size holds.
	m.SetZoomSize(5);
	m.SetZoomFactor(256 / 5);
	EXPECT_EQ(std::pair(m.ZoomSize(), m.ZoomFactor()), std::pair(5, 51));
	// With the factor of 51 a scope of 64 would need 3264 pixels, so growing the size also has to
	// lower the factor, to at most 424 / 64 = 6.
	m.SetZoomSize(64);
	EXPECT_EQ(m.ZoomSize(), 64);
	EXPECT_LE(64 * m.ZoomFactor(), 424) << "the picture still fits on the surface";
	m.SetZoomFactor(256 / 64);
	EXPECT_EQ(m.ZoomFactor(), 4);
	EXPECT_LE(r.zoomTargetX + 256, 629);

	m.SetZoomFactor(0);
	EXPECT_EQ(m.ZoomFactor(), 1) << "no factor of zero to divide by";
	// A square scope can be no larger than the field's height of 384, and its corner then lies at
	// x = 612 - 384 = 228 at most.
	m.SetZoomSize(1000);
	EXPECT_EQ(m.ZoomSize(), 384);
	EXPECT_EQ(std::pair(r.zoomSourceX, r.zoomSourceY), std::pair(612 - 384, 0));
	m.SetZoomSize(-3);
	EXPECT_EQ(m.ZoomSize(), 1);
}

TEST_F(GameModelSwitches, SelectingABrushWrapsBySignedSixtyFourBitIndices)
{
	GameModel &m = *model;
	ASSERT_EQ(m.Brushes().size(), 3u);
	// The results are those of the index taken as an unsigned 64-bit number. With three brushes -1
	// becomes 2^64 - 1, whose remainder by 3 is 0, not 2.
	for (auto [index, selected] : { std::pair{ 1, 1 }, { 3, 0 }, { 4, 1 }, { -1, 0 }, { -2, 2 } })
	{
		m.SelectBrush(index);
		EXPECT_EQ(m.CurrentBrushIndex(), selected) << index;
		EXPECT_EQ(m.CurrentBrush(), m.Brushes()[std::size_t(selected)]);
	}

	// A fourth brush from a file in "Brushes".
	std::filesystem::create_directory("Brushes");
	// Four bytes make a 2 by 2 square and five make none, so just the first file becomes a brush.
	// Both have to exist before the model is made, which is when it loads them.
	std::ofstream("Brushes/four.vlb", std::ios::binary) << std::string(4, char(200));
	std::ofstream("Brushes/odd.vlb", std::ios::binary) << std::string(5, char(200));
	// The reference m was bound to the model from before this call, so the rest goes through
	// model.
	MakeAttachedModel();
	ASSERT_EQ(model->Brushes().size(), 4u);
	EXPECT_EQ(model->Brushes()[3]->Size(), ui::XY(3, 3));
	// 2^64 divides evenly by 4, so with four brushes -1 gives 3 and -2 gives 2, as an ordinary
	// wrap would.
	for (auto [index, selected] : { std::pair{ 3, 3 }, { -1, 3 }, { -2, 2 }, { 4, 0 } })
	{
		model->SelectBrush(index);
		EXPECT_EQ(model->CurrentBrushIndex(), selected) << index;
	}
	EXPECT_EQ(record.back(), "Brush");
}

TEST_F(GameModelSwitches, PresetsAreChosenAndEditedOnlyWhileOneIsActive)
{
	GameModel &m = *model;
	m.SetPresetColour(ui::Colour(9, 9, 9, 9));
	EXPECT_EQ(m.ColourPresets()[0], ui::Colour(255, 255, 255, 255)) << "no preset active";
	EXPECT_TRUE(record.empty());

	m.SelectMenu(15);
	// The slot's default is SET, so another tool is needed to see when SET is put back.
	m.PutToolInSlot(0, m.FindTool("DEFAULT_DECOR_ADD"));
	record.clear();
	m.SetActiveColourPreset(4);
	EXPECT_EQ(m.ActiveColourPreset(), 4u);
	EXPECT_EQ(m.ColourPresets()[4], ui::Colour(255, 0, 0, 255));
	EXPECT_EQ(record, std::vector<std::string>{ "ActivePreset" });
	EXPECT_EQ(m.ToolInSlot(0), m.FindTool("DEFAULT_DECOR_ADD"));

	record.clear();
	m.SetActiveColourPreset(4);
	EXPECT_EQ(m.ActiveColourPreset(), 4u);
	EXPECT_EQ(m.ToolInSlot(0), m.FindTool("DEFAULT_DECOR_SET")) << "choosing it again goes back to SET";
	EXPECT_EQ(record, (std::vector<std::string>{ "Slots", "ActivePreset" }));

	m.SetPresetColour(ui::Colour(9, 8, 7, 6));
	EXPECT_EQ(m.ColourPresets()[4], ui::Colour(9, 8, 7, 6));
	EXPECT_EQ(record.back(), "Presets");

	m.SetActiveColourPreset(100);
	record.clear();
	m.SetPresetColour(ui::Colour(1, 1, 1, 1));
	EXPECT_TRUE(record.empty()) << "a preset outside the list is left alone";
}

TEST_F(GameModelSwitches, TheDecorationColourReachesTheDecorationToolsAfterARebuild)
{
	GameModel &m = *model;
	// Goes through the menu at each call, because a rebuild may replace the tools. The cast skips
	// the elements that share menu 15.
	auto decorationColours = [&] {
		std::vector<ui::Colour> colours;
		for (Tool *tool : m.Menus()[15]->Tools())
			if (auto *decoration = dynamic_cast<DecorationTool *>(tool))
				colours.push_back(decoration->colour);
		return colours;
	};
	EXPECT_EQ(decorationColours(), std::vector<ui::Colour>(7, ui::Colour(200, 100, 50, 255)));
	m.SetDecorationColour(ui::Colour(1, 2, 3, 4));
	EXPECT_EQ(decorationColours(), std::vector<ui::Colour>(7, ui::Colour(1, 2, 3, 4)));
	m.RebuildMenus();
	EXPECT_EQ(decorationColours(), std::vector<ui::Colour>(7, ui::Colour(1, 2, 3, 4)));
	EXPECT_EQ(m.DecorationColour(), ui::Colour(1, 2, 3, 4));
}
}
