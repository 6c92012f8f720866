// The six quick options: what they show, what a press does, and their rebuilding.
#include <algorithm>
#include "save/SaveFile.h"
#include "save/GameSave.h"
#include "game/GameController.h"
#include "game/GameModelTestSupport.h"
#include "game/QuickOptions.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
// Keeps a model with its six options built, a controller for them to call, and listeners that
// record each notification, so a test can compare the model's state with what a button was told.
class QuickOptions : public GameModelTest
{
protected:
	Canvas canvas;
	std::unique_ptr<GameController> controller;
	// Notifications in the order they came, with the state each one reported. Tests clear it just
	// before the step they measure.
	std::vector<RecordingListener::Call> calls;
	// Raised by the listeners as they are destroyed, which shows whether options take their
	// listeners with them.
	int listenersDeleted = 0;

	void SetUp() override
	{
		GameModelTest::SetUp();
		MakeModel();
		ui::Engine::Instance().Surface = &canvas;
		controller = std::make_unique<GameController>(*client);
		model->BuildQuickOptions(controller.get());
		// The listeners attach to the options themselves, so this has to follow the build. A later
		// build makes new options that these listeners do not hear.
		ListenToQuickOptions(*model, calls, &listenersDeleted);
	}

	// Builds a one-character string from the first letter of the argument and compares it with
	// each icon. The result is null when no option matches, and Press uses it unchecked, so pass
	// only a letter that exists.
	QuickOption *Option(const char *icon)
	{
		for (QuickOption *option : model->QuickOptions())
			if (option->Icon() == String(std::u32string(icon, icon + 1)))
				return option;
		return nullptr;
	}

	void TearDown() override
	{
		// The controller goes while the engine still has its surface. The engine is shared between
		// tests, so its pointer is then cleared before the fixture's canvas is destroyed.
		controller.reset();
		ui::Engine::Instance().Surface = nullptr;
		GameModelTest::TearDown();
	}

	// How often the console was asked for: without a console maker, the controller says
	// so in its log.
	int ConsoleOpenings()
	{
		// Reads the log of the controller's own model rather than that of the fixture's, because
		// the console request goes through the controller.
		return LogCount(*controller->Model(), "No console is installed");
	}

	// What the view's button does.
	void Press(const char *icon)
	{
		QuickOption *option = Option(icon);
		option->Trigger();
		option->NotifyListeners();
	}
};

TEST_F(QuickOptions, SixTogglesInOrderWithTheirLettersAndTips)
{
	const std::vector<std::pair<String, String>> expected = {
		{ "P", "Sand effect" },
		{ "G", "Draw gravity field \bg(ctrl+g)" },
		{ "D", "Draw decorations \bg(ctrl+b)" },
		{ "N", "Newtonian Gravity \bg(n)" },
		{ "A", "Ambient heat \bg(u)" },
		{ "C", "Show Console \bg(~)" },
	};
	const std::vector<QuickOption *> options = model->QuickOptions();
	// Stops here on a wrong count, since the loop indexes the expected list by the options'
	// positions.
	ASSERT_EQ(options.size(), expected.size());
	for (std::size_t i = 0; i < options.size(); ++i)
	{
		EXPECT_EQ(options[i]->Icon(), expected[i].first) << i;
		EXPECT_EQ(options[i]->Description(), expected[i].second) << i;
		EXPECT_EQ(options[i]->Type(), 0) << i;
		EXPECT_EQ(options[i]->ChoiceCount(), 0) << i;
	}
	EXPECT_NE(dynamic_cast<SandEffectOption *>(options[0]), nullptr);
	EXPECT_NE(dynamic_cast<ConsoleShowOption *>(options[5]), nullptr);
}

TEST_F(QuickOptions, StatesAreReadAfreshFromTheModel)
{
	Simulation &sim = *model->CurrentSimulation();
	Renderer &renderer = *model->CurrentRenderer();
	EXPECT_FALSE(Option("P")->IsOn());
	sim.sandEffect = 1;
	EXPECT_TRUE(Option("P")->IsOn());
	renderer.gravityFieldShown = true;
	EXPECT_TRUE(Option("G")->IsOn());
	// On without any setup: decorations are shown by default.
	EXPECT_TRUE(Option("D")->IsOn());
	// Writes the renderer directly, with no press and no notification; the option must answer from
	// the current value rather than a remembered one.
	renderer.decorationsOn = 0;
	EXPECT_FALSE(Option("D")->IsOn());
	sim.ambientHeat = 1;
	EXPECT_TRUE(Option("A")->IsOn());
	EXPECT_FALSE(Option("N")->IsOn());
	EXPECT_FALSE(Option("C")->IsOn());

	// Loading a save with Newtonian gravity turns the button on without a press.
	std::unique_ptr<GameSave> content = sim.SaveWhole(false);
	content->gravityEnable = true;
	SaveFile file("gravity.vls");
	// release gives up the pointer, so the save belongs to the file from here on.
	file.SetContent(content.release());
	calls.clear();
	model->UseSaveFile(&file);
	// Loading refreshes each of the six buttons once, in option order, so index 3 is the N button.
	ASSERT_EQ(calls.size(), 6u);
	EXPECT_TRUE(calls[3].on);
	model->SetNewtonianGravity(false);
}

TEST_F(QuickOptions, APressTriggersAndTheButtonFollows)
{
	calls.clear();
	Press("P");
	EXPECT_EQ(model->CurrentSimulation()->sandEffect, 1);
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_TRUE(calls[0].on);
	EXPECT_TRUE(model->InfoTip().empty()) << "the sand effect shows no tip";
	Press("P");
	EXPECT_EQ(model->CurrentSimulation()->sandEffect, 0);

	calls.clear();
	Press("G");
	EXPECT_EQ(model->InfoTip(), String("Gravity Grid: On"));
	Press("G");
	EXPECT_EQ(model->InfoTip(), String("Gravity Grid: Off"));
	EXPECT_FALSE(Option("G")->IsOn());
	// Each press accounts for one call, the one Press sends itself. Had the trigger refreshed all
	// the buttons as well, there would be more than two.
	ASSERT_EQ(calls.size(), 2u) << "the grid display refreshes no other button";
	EXPECT_FALSE(calls[1].on);

	Press("D");
	EXPECT_FALSE(model->DecorationsShown());
	Press("A");
	EXPECT_TRUE(model->AmbientHeatEnabled());
	Press("N");
	EXPECT_TRUE(model->NewtonianGravityEnabled());
	Press("N");
	EXPECT_FALSE(model->NewtonianGravityEnabled());

	calls.clear();
	Press("C");
	EXPECT_EQ(ConsoleOpenings(), 1);
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_FALSE(calls[0].on) << "the console button never stays on";
}

TEST_F(QuickOptions, ASecondBuildDeletesTheFirstOptionsWithTheirListeners)
{
	std::vector<std::string> record;
	RecordingView view(record, "");
	model->AttachView(&view);
	// Drops what attaching the view recorded, so that the record compared below comes from the
	// second build alone.
	record.clear();
	calls.clear();

	model->BuildQuickOptions(nullptr);
	// One listener for each of the six old options, destroyed together with it.
	EXPECT_EQ(listenersDeleted, 6);
	EXPECT_EQ(model->QuickOptions().size(), 6u);
	// The view hears of the rebuilding once, not once per option.
	EXPECT_EQ(record, std::vector<std::string>{ "QuickOptions" });
	EXPECT_TRUE(calls.empty()) << "the old listeners hear nothing more";
	Press("C"); // without a controller: nothing to open, nothing breaks
	EXPECT_EQ(ConsoleOpenings(), 0);
}
}
