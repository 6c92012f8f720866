// The render options over the game's real renderer: boxes, presets by button and key,
// the tool tip's fade, and closing.
#include <set>
#include "graphics/Renderer.h"
#include "screens/GameModelScreenTest.h"
#include "screens/render/RenderController.h"
#include "screens/render/RenderView.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/KeyCodes.h"

namespace
{
using Checked = std::set<std::string>;

using screentest::CountingCallback;

// Works the render options window with simulated clicks and keys, and compares the checked boxes
// with the mode lists the renderer then holds. Open makes the controller over the game model's
// renderer and shows its view. The helpers find boxes and buttons by their texts in that view, and
// Ren reads the same renderer from the other side. A test that opens the window again, or replaces
// the game model, resets the controller first, because the controller was built on a pointer to
// the old renderer.
class RenderOptionsTest : public screentest::GameModelScreenTest
{
protected:
	std::unique_ptr<RenderController> controller;
	int finished = 0;

	void TearDown() override
	{
		// The controller was given a pointer to the game model's renderer, so it goes before the
		// base fixture takes its own things down.
		controller.reset();
		GameModelScreenTest::TearDown();
	}

	// Looked up at each call, so it still gives the right renderer after a test has replaced
	// gameModel.
	Renderer &Ren() { return *gameModel->CurrentRenderer(); }

	// The game model starts from lists of its own; these are those of a new renderer.
	void UseRendererDefaults()
	{
		// A temporary renderer on the same canvas and simulation; just its three mode settings are
		// carried over.
		Renderer fresh(&canvas, &Sim());
		Ren().ReplaceRenderModes(fresh.CurrentRenderModes());
		Ren().ReplaceDisplayModes(fresh.CurrentDisplayModes());
		Ren().ChooseColourMode(fresh.CurrentColourMode());
	}

	RenderView *Open()
	{
		// The new controller is built before the assignment destroys an old one, which is why
		// tests that open twice reset it in between.
		controller = std::make_unique<RenderController>(&Ren(), new CountingCallback(finished));
		Show(controller->GetView());
		return controller->GetView();
	}

	// Puts the checked texts of all three groups into one set, so expected values need no order
	// and a stray check in any group makes the comparison fail.
	Checked CheckedBoxes(RenderView *view)
	{
		Checked names;
		for (const auto *group : { &view->RenderModes(), &view->DisplayModes(), &view->ColourModes() })
			for (ui::Checkbox *box : *group)
				if (box->IsChecked())
					names.insert(box->CurrentText().EncodeUtf8());
		return names;
	}

	ui::Checkbox *Box(RenderView *view, const char *text)
	{
		for (const auto *group : { &view->RenderModes(), &view->DisplayModes(), &view->ColourModes() })
			for (ui::Checkbox *box : *group)
				if (box->CurrentText() == ByteString(text).DecodeUtf8(false))
					return box;
		// ADD_FAILURE is used because the fatal ASSERT macros work only in functions that return
		// void.
		ADD_FAILURE() << "no box " << text;
		return nullptr;
	}

	ui::Button *PresetButton(RenderView *view, const char *toolTip)
	{
		// The preset buttons are told apart by their tool tips; the cast passes over components of
		// other kinds.
		for (ui::Component *component : view->Components)
			if (auto *button = dynamic_cast<ui::Button *>(component))
				if (button->ToolTip == ByteString(toolTip).DecodeUtf8(false))
					return button;
		ADD_FAILURE() << "no button " << toolTip;
		return nullptr;
	}

	void ClickOn(ui::Component *component)
	{
		// Frames run before the position is read and clicked, since a window takes input only from
		// the frame after it was pushed.
		Frames();
		const ui::XY at = screentest::CentreOf(*component);
		Click(at.x, at.y);
	}

	void PresetKey(int index, bool repeat = false)
	{
		Frames();
		// Preset 10 has no digit of its own and is Shift with 1. The others are the digit itself:
		// index 6 sends '0' + 6, which is '6'.
		if (index == 10)
			KeyWith('1', repeat, true);
		else
			KeyWith('0' + index, repeat);
	}
};

TEST_F(RenderOptionsTest, TheBoxesShowTheRenderersDefaultLists)
{
	UseRendererDefaults();
	RenderView *view = Open();
	EXPECT_EQ(view->RenderModes().size(), 7u);
	EXPECT_EQ(view->DisplayModes().size(), 7u);
	EXPECT_EQ(view->ColourModes().size(), 4u);
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Fire", "Point", "Spark" }));
	// Point off: Fire and Spark stay.
	ClickOn(Box(view, "Point"));
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Fire", "Spark" }));
	// The vectors are compared in order, so Fire must still come before Spark once Point is taken
	// out.
	EXPECT_EQ(Ren().CurrentRenderModes(), (std::vector<unsigned>{ unsigned(RENDER_FIRE), RENDER_SPARK_FIRE }));

	// The game model's own start: Effects, Fire and Point.
	controller.reset();
	// The controller was released just before this, as its renderer goes away with the old model.
	gameModel = std::make_unique<GameModel>(*client);
	view = Open();
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Effects", "Fire", "Point" }));
}

TEST_F(RenderOptionsTest, EveryPresetByItsButtonAndByItsKey)
{
	struct Case
	{
		int index;
		const char *button;
		Checked boxes;
	};
	// The boxes are written out by hand, while the mode lists are compared with the renderer's own
	// presets, so both the presets and their display are checked.
	const std::vector<Case> cases = {
		{ 0, "Alternative Velocity display mode preset", { "Effects", "Point", "Alt. Air" } },
		{ 1, "Velocity display mode preset", { "Effects", "Point", "Velocity" } },
		{ 2, "Pressure display mode preset", { "Effects", "Point", "Pressure" } },
		{ 3, "Persistent display mode preset", { "Effects", "Point", "Persistent" } },
		{ 4, "Fire display mode preset", { "Effects", "Fire", "Point", "Spark" } },
		{ 5, "Blob display mode preset", { "Effects", "Fire", "Blob", "Spark" } },
		{ 6, "Heat display mode preset", { "Point", "Air-heat", "Heat" } },
		{ 7, "Fancy display mode preset", { "Effects", "Fire", "Glow", "Blur", "Point", "Spark", "Warp" } },
		{ 8, "Nothing display mode preset", { "Point" } },
		{ 9, "Heat gradient display mode preset", { "Point", "H-Gradient" } },
		{ 10, "Life display mode preset", { "Point", "Life" } },
	};
	RenderView *view = Open();
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.index);
		// From a preset that differs, so every box has to move.
		controller->LoadRenderPreset(c.index == 8 ? 7 : 8);
		ClickOn(PresetButton(view, c.button));
		EXPECT_EQ(CheckedBoxes(view), c.boxes);
		// Moves the boxes away again, so that the key can't pass on what the button has left
		// behind.
		controller->LoadRenderPreset(c.index == 8 ? 7 : 8);
		PresetKey(c.index);
		EXPECT_EQ(CheckedBoxes(view), c.boxes);
		EXPECT_EQ(Ren().CurrentRenderModes(), Ren().presets[c.index].renderModeList);
		EXPECT_EQ(Ren().CurrentDisplayModes(), Ren().presets[c.index].displayModeList);
		EXPECT_EQ(Ren().CurrentColourMode(), Ren().presets[c.index].colourMode);
	}
	// "1" without Shift is preset 1.
	PresetKey(1);
	// The loop ended on preset 10, with Point and Life checked, so Velocity can only have come
	// from the plain key.
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Effects", "Point", "Velocity" }));
}

TEST_F(RenderOptionsTest, AHeldKeyLoadsItsPresetOnce)
{
	RenderView *view = Open();
	PresetKey(6);
	// Unchecking Heat leaves a mark: the preset has Point, Air-heat and Heat, so a second load of
	// it would bring Heat back.
	ClickOn(Box(view, "Heat"));
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Point", "Air-heat" }));
	PresetKey(6, true);
	// A repeated Shift and 1 would check Life if it were taken as a new press.
	PresetKey(10, true);
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Point", "Air-heat" }));
	EXPECT_EQ(Ren().CurrentColourMode(), COLOUR_DEFAULT);
}

TEST_F(RenderOptionsTest, ColourBoxesGoByEqualityAndDisplayModesDropTheAirOnes)
{
	UseRendererDefaults();
	RenderView *view = Open();
	ClickOn(Box(view, "Heat"));
	ClickOn(Box(view, "Life"));
	// The colour mode is a single value, so checking Life takes the place of Heat.
	EXPECT_EQ(Ren().CurrentColourMode(), COLOUR_LIFE);
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Fire", "Point", "Spark", "Life" }));
	ClickOn(Box(view, "Life"));
	// Unchecking the current colour's box goes back to the default, not to Heat, which was chosen
	// before it.
	EXPECT_EQ(Ren().CurrentColourMode(), COLOUR_DEFAULT);
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Fire", "Point", "Spark" }));

	ClickOn(Box(view, "Pressure"));
	ClickOn(Box(view, "Velocity"));
	EXPECT_FALSE(Box(view, "Pressure")->IsChecked());
	EXPECT_TRUE(Box(view, "Velocity")->IsChecked());
	// Velocity has pushed Pressure out of the list itself, not just cleared its box.
	EXPECT_EQ(Ren().CurrentDisplayModes(), (std::vector<unsigned>{ DISPLAY_AIRV }));
}

TEST_F(RenderOptionsTest, ABoxCoveredByOtherListedModesStaysChecked)
{
	// A list read from the preferences may hold one value with every bit.
	Ren().ReplaceRenderModes({ 0xFFFFFFFFu });
	RenderView *view = Open();
	EXPECT_EQ(CheckedBoxes(view), (Checked{ "Effects", "Fire", "Glow", "Blur", "Blob", "Point", "Spark" }));
	ClickOn(Box(view, "Fire"));
	EXPECT_TRUE(Box(view, "Fire")->IsChecked());
	// The list holds one value and no separate Fire entry, so the click leaves it as it was. Its
	// bits still cover Fire, and the box shows checked again.
	EXPECT_EQ(Ren().CurrentRenderModes(), (std::vector<unsigned>{ 0xFFFFFFFFu }));
}

TEST_F(RenderOptionsTest, TheToolTipFadesInWhileHoveredAndOutAfterwards)
{
	RenderView *view = Open();
	ui::Button *heat = PresetButton(view, "Heat display mode preset");
	MoveTo(heat->Position.x + 5, heat->Position.y + 5);
	Frames(10);
	EXPECT_EQ(view->ToolTipText(), String("Heat display mode preset"));
	// Presence grows by one a frame: 10 frames give 10.
	EXPECT_EQ(view->ToolTipPresence(), 10);
	Frames(200);
	// 210 frames of hovering would make 210, but presence stops at 119.
	EXPECT_EQ(view->ToolTipPresence(), 119);
	MoveTo(500, 200);
	Frames(19);
	// It falls by one a frame as well: 119 - 19 = 100.
	EXPECT_EQ(view->ToolTipPresence(), 100);
	Frames(150);
	// 150 more frames would go below zero from 100, but it stops at 0.
	EXPECT_EQ(view->ToolTipPresence(), 0);
	// The text stays after the fade, so the tip doesn't go blank while it is fading out.
	EXPECT_EQ(view->ToolTipText(), String("Heat display mode preset"));
	// A box's tool tip the same way.
	ui::Checkbox *blob = Box(view, "Blob");
	MoveTo(blob->Position.x + 5, blob->Position.y + 5);
	Frames(3);
	EXPECT_EQ(view->ToolTipText(), String("Makes everything be drawn like a blob"));
	EXPECT_EQ(view->ToolTipPresence(), 3);
}

TEST_F(RenderOptionsTest, APressOnTheFieldClosesAndOneOnTheEmptyStripDoesNot)
{
	RenderView *view = Open();
	const std::vector<unsigned> modes = Ren().CurrentRenderModes();
	Frames();
	// On the strip, which starts at y 384, but away from its controls.
	Click(350, 400);
	EXPECT_EQ(engine.CurrentWindow, view);
	EXPECT_FALSE(controller->HasExited);
	Click(300, 200);
	EXPECT_NE(engine.CurrentWindow, view);
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(finished, 1);
	// Closing keeps the modes as they were when the window opened.
	EXPECT_EQ(Ren().CurrentRenderModes(), modes);
	controller.reset();

	// Right of the field, and Escape.
	for (const std::function<void()> &close : std::vector<std::function<void()>>{
			 [&] { Click(620, 400); }, [&] { KeyWith(ui::keys::KeyEscape, false); } })
	{
		// The earlier close has already counted 1, so the count starts over for each way of
		// closing.
		finished = 0;
		view = Open();
		Frames();
		close();
		EXPECT_NE(engine.CurrentWindow, view);
		EXPECT_EQ(finished, 1);
		controller.reset();
	}
}

TEST_F(RenderOptionsTest, TheFieldShowsTheLiveSimulationInTheChosenColours)
{
	RenderView *view = Open();
	// A very hot particle gives the heat colours something to change: the same pixel is read
	// before and after preset 6.
	const int i = Sim().CreateParticle(-1, 100, 100, PT_METL, -1);
	Sim().parts[i].temp = 5000.0f;
	Frames();
	const Pixel32 plain = At(100, 100);
	PresetKey(6);
	Frames();
	EXPECT_NE(At(100, 100), plain);
	EXPECT_EQ(engine.CurrentWindow, view);
	// The strip's top line and the right edge.
	EXPECT_EQ(At(50, 384) & 0xFFFFFF, 0xC8C8C8u);
	// The mask drops the top byte, so just the three colour bytes are compared.
	EXPECT_EQ(At(612, 100) & 0xFFFFFF, 0xFFFFFFu);
}
}
