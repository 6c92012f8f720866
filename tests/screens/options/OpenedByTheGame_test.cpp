// The tag editor, the options screen and the render options as the game controller opens
// them through its makers, and when it deletes each.
#include <fstream>
#include <sstream>
#include "game/GameControllerTestSupport.h"
#include "graphics/Renderer.h"
#include "save/OnlineSave.h"
#include "screens/GameModelScreenTest.h"
#include "screens/GameScreensTestKit.h"
#include "screens/ProgramScreens.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"
#include "screens/render/RenderView.h"
#include "screens/tags/TagsView.h"
#include "simulation/GravityGrid.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/KeyCodes.h"

namespace
{
// Each test opens a screen through the controller, feeds it keys or clicks and steps frames by
// hand, then asks OwnsWindow whether the screen object still lives. A pointer kept past the close
// of its screen is only compared, never followed, because the object may be gone by then.
class OpenedByTheGameTest : public GameScreensTest
{
protected:
	void Press(int key, bool shift = false)
	{
		engine.KeyPressed(key, 0, false, shift, false, false);
	}

	// Steps a frame before it reads the position, so two clicks in a row have a frame between
	// them. The pointer moves first, then presses and releases at the same point.
	void ClickOn(ui::Component *component)
	{
		engine.StepFrame();
		const ui::XY at = screentest::CentreOf(*component);
		engine.MouseMovedTo(at.x, at.y);
		engine.MouseButtonDown(at.x, at.y, 1);
		engine.MouseButtonUp(at.x, at.y, 1);
	}

	// Reads from the working directory. A missing file gives empty text, so a search in it finds
	// nothing, just as when the setting is absent from the file.
	std::string PreferencesFile()
	{
		std::ifstream in("velmo.pref");
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}
};

TEST_F(OpenedByTheGameTest, TheTagEditorRedrawsTheTagLineAndGoesInTheNextFrame)
{
	OnlineSave save(1234, 1, 1, 0, 0, "owner", String("Reactor"));
	save.SetTags({ "alpha" });
	Model().UseOnlineSave(&save);
	EXPECT_EQ(View().Bar().tags->Text, String("alpha"));
	controller->OpenTags();
	auto *editor = dynamic_cast<TagsView *>(engine.CurrentWindow);
	ASSERT_NE(editor, nullptr);
	EXPECT_FALSE(Logged("No tag editor is installed"));
	// The editor works on the game's own copy of the save.
	Model().OnlineSave()->SetTags({ "alpha", "bravo" });
	engine.StepFrame();
	Press(ui::keys::KeyEscape);
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(View().Bar().tags->Text, String("alpha bravo"));
	// Escape takes the editor off the engine at once, but the object outlives the key event. The
	// next frame deletes it, so the two OwnsWindow checks must stand on either side of that step.
	EXPECT_TRUE(controller->OwnsWindow(editor));
	engine.StepFrame();
	EXPECT_FALSE(controller->OwnsWindow(editor));
}

TEST_F(OpenedByTheGameTest, TheOptionsScreenIsKeptUntilItOpensAgainAndWritesThePreferencesAsItCloses)
{
	controller->OpenOptions();
	auto *options = dynamic_cast<OptionsView *>(engine.CurrentWindow);
	ASSERT_NE(options, nullptr);
	EXPECT_FALSE(Logged("No options screen is installed"));
	ClickOn(options->resizable);
	ClickOn(options->newtonianGravity);
	// Stored at once, in the file only when the screen closes.
	EXPECT_TRUE(client->ReadBoolPref("Resizable", false));
	EXPECT_EQ(PreferencesFile().find("Resizable"), std::string::npos);
	ClickOn(options->okButton);
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_NE(PreferencesFile().find("\"Resizable\" : true"), std::string::npos) << PreferencesFile();
	// The quick option of Newtonian gravity follows.
	EXPECT_TRUE(Sim().gravityGrid->enabled);
	engine.StepFrame();
	engine.StepFrame();
	// Never polled: it stays until the screen opens again.
	EXPECT_TRUE(controller->OwnsWindow(options));
	controller->OpenOptions();
	auto *again = dynamic_cast<OptionsView *>(engine.CurrentWindow);
	ASSERT_NE(again, nullptr);
	// Both boxes were clicked once on the first screen. The new screen shows them checked because
	// it starts from the stored state.
	EXPECT_TRUE(again->resizable->IsChecked());
	EXPECT_TRUE(again->newtonianGravity->IsChecked());
	// Open: a second request makes no second screen.
	controller->OpenOptions();
	EXPECT_EQ(engine.CurrentWindow, again);
	engine.StepFrame();
	Press(ui::keys::KeyEscape);
	EXPECT_EQ(engine.CurrentWindow, &View());
}

TEST_F(OpenedByTheGameTest, TheRenderOptionsGoInTheNextFrameAndTheModelWritesTheirModesAtItsEnd)
{
	controller->OpenRenderOptions();
	auto *render = dynamic_cast<RenderView *>(engine.CurrentWindow);
	ASSERT_NE(render, nullptr);
	EXPECT_FALSE(Logged("No render options screen is installed"));
	engine.StepFrame();
	// This key selects the preset at index 6, the one read from the renderer below.
	Press('6');
	Press(ui::keys::KeyEscape);
	EXPECT_EQ(engine.CurrentWindow, &View());
	engine.StepFrame();
	EXPECT_FALSE(controller->OwnsWindow(render));

	Renderer &renderer = *Model().CurrentRenderer();
	// Copied, since the reset on the next line ends the model, and the renderer reference must not
	// be used after it. The modes reach the preferences only through that end.
	const RenderPreset heat = renderer.presets[6];
	controller.reset();
	EXPECT_EQ(client->ReadUnsignedListPref("Renderer.RenderModes"), heat.renderModeList);
	EXPECT_EQ(client->ReadUnsignedListPref("Renderer.DisplayModes"), heat.displayModeList);
	EXPECT_EQ(client->ReadUnsignedPref("Renderer.ColourMode", 0), COLOUR_HEAT);
}
}
