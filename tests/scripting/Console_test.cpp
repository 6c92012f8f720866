// The console screen: its history with the limit and the preference it survives in, the
// rows it shows, the input line and its keys, and the game controller's opening and
// closing of it.
#include <vector>
#include "LuaHostTestSupport.h"
#include "scripting/ConsoleModel.h"
#include "scripting/ConsoleView.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
namespace keys = ui::keys;
constexpr int GraveScan = keys::ConsoleScanCode;

class Console : public LuaHostTest
{
protected:
	void SetUp() override
	{
		LuaHostTest::SetUp();
		engine.PushWindow(controller->View());
		engine.StepFrame();
	}

	// Opens it and ticks once, so it takes input.
	ConsoleController &Open()
	{
		controller->OpenConsole();
		engine.StepFrame();
		auto *console = dynamic_cast<ConsoleView *>(engine.CurrentWindow);
		EXPECT_NE(console, nullptr);
		return *console->Controller();
	}

	bool ConsoleOnTop() { return dynamic_cast<ConsoleView *>(engine.CurrentWindow) != nullptr; }

	ConsoleView &View() { return *static_cast<ConsoleView *>(engine.CurrentWindow); }

	void Key(int key, int scan = 0, bool repeat = false) { engine.KeyPressed(key, scan, repeat, false, false, false); }

	void TypeLine(const char *text)
	{
		engine.TextTyped(Text(text));
		Key(keys::KeyReturn);
	}

	static std::vector<std::string> Rows(ConsoleView &view)
	{
		std::vector<std::string> rows;
		for (ui::Label *label : view.RowLabels())
			rows.push_back(std::to_string(label->Position.x) + "," + std::to_string(label->Position.y) + " " +
				label->Text.EncodeUtf8());
		return rows;
	}
};

TEST_F(Console, ALineRunsAndBecomesTheBottomRowWithItsResult)
{
	ConsoleController &console = Open();
	engine.TextTyped(Text("1+1"));
	EXPECT_EQ(View().LineField()->BackingText, String("1+1"));
	EXPECT_EQ(View().LineField()->ShownText, host->HighlightCommand("1+1")) << "shown highlighted";
	Key(keys::KeyReturn);
	EXPECT_EQ(View().LineField()->BackingText, String());
	EXPECT_EQ(Rows(View()), (std::vector<std::string>{ "314,118 2", "0,118 1+1" }));
	EXPECT_EQ(console.Model()->Entries().back().line, String("1+1")) << "the plain text is what is kept";
	EXPECT_TRUE(ConsoleOnTop());
}

TEST_F(Console, TheHistoryKeepsTwentyFiveAndShowsTheNewestEightAfterARestart)
{
	Open();
	for (int i = 1; i <= 30; ++i)
		TypeLine(("x = " + std::to_string(i) + " return x").c_str());
	ConsoleModel &model = *View().Controller()->Model();
	EXPECT_EQ(model.Entries().size(), 25u);
	EXPECT_EQ(model.Entries().front().line, String("x = 6 return x"));
	EXPECT_EQ(Rows(View()).size(), 16u);
	EXPECT_EQ(Rows(View())[0], "314,118 30");
	EXPECT_EQ(Rows(View())[15], "0,6 x = 23 return x");

	// Stored when the console ends with the controller, written with the preferences, read
	// by the next run's first console.
	controller.reset();
	client->Close();
	MakeController();
	engine.PushWindow(controller->View());
	engine.StepFrame();
	Open();
	const std::vector<std::string> rows = Rows(View());
	ASSERT_EQ(rows.size(), 16u);
	EXPECT_EQ(rows[0], "314,118 ") << "restored lines have no results";
	EXPECT_EQ(rows[1], "0,118 x = 30 return x");
	EXPECT_EQ(rows[15], "0,6 x = 23 return x");
	EXPECT_EQ(View().Controller()->Model()->Entries().size(), 25u);
}

TEST_F(Console, ArrowsWalkTheHistoryAndStopAtBothEnds)
{
	Open();
	TypeLine("a = 1");
	TypeLine("b = 2");
	const struct
	{
		int key;
		const char *line;
	} steps[] = {
		{ keys::KeyDown, "" }, { keys::KeyUp, "b = 2" }, { keys::KeyUp, "a = 1" }, { keys::KeyUp, "a = 1" },
		{ keys::KeyDown, "b = 2" }, { keys::KeyDown, "" }, { keys::KeyDown, "" },
	};
	for (const auto &step : steps)
	{
		Key(step.key);
		EXPECT_EQ(View().LineField()->BackingText, Text(step.line)) << step.key;
	}
	Key(keys::KeyUp);
	Key(keys::KeyReturn);
	EXPECT_EQ(View().Controller()->Model()->Entries().back().line, String("b = 2")) << "a line from the history runs again";
	EXPECT_EQ(View().Controller()->Model()->Entries().size(), 3u);
}

TEST_F(Console, ReturnOnAnEmptyLineClosesWithoutAnEntry)
{
	Open();
	Key(keys::KeyReturn);
	EXPECT_FALSE(ConsoleOnTop());
	controller->OpenConsole();
	engine.StepFrame();
	EXPECT_TRUE(View().Controller()->Model()->Entries().empty());
}

// Notes whether the console was on top when each line ran.
class WatchingInterface : public CommandInterface
{
public:
	WatchingInterface(std::vector<bool> &onTop) : CommandInterface(nullptr, nullptr), onTop(onTop) {}
	int RunCommand(String) override
	{
		onTop.push_back(dynamic_cast<ConsoleView *>(ui::Engine::Instance().CurrentWindow) != nullptr);
		return 0;
	}

private:
	std::vector<bool> &onTop;
};

TEST_F(Console, ALoadLineClosesTheConsoleBeforeItRuns)
{
	std::vector<bool> onTop;
	WatchingInterface watching(onTop);
	ConsoleController console(nullptr, &watching, *client);
	for (const char *line : { "!load 123", "!loadx123", "!Load 123", "load 123" })
	{
		engine.PushWindow(console.ConsoleWindow());
		engine.StepFrame();
		console.SubmitLine(Text(line));
		console.HideWindow();
	}
	EXPECT_EQ(onTop, (std::vector<bool>{ false, true, true, true }));
}

TEST_F(Console, GraveTildeAndEscape)
{
	Open();
	// The grave key closes at the next tick and types nothing.
	Key('`', GraveScan);
	engine.TextTyped(String("`"));
	EXPECT_TRUE(ConsoleOnTop());
	EXPECT_EQ(View().LineField()->BackingText, String());
	engine.StepFrame();
	EXPECT_FALSE(ConsoleOnTop());

	// With Shift the same key types a tilde and the console stays.
	Open();
	Key('~', GraveScan);
	engine.TextTyped(String("~"));
	engine.StepFrame();
	EXPECT_TRUE(ConsoleOnTop());
	EXPECT_EQ(View().LineField()->BackingText, String("~"));

	// Held Escape closes once; its repeats do nothing more.
	Key(keys::KeyEscape);
	engine.StepFrame();
	EXPECT_FALSE(ConsoleOnTop());
	EXPECT_EQ(engine.CurrentWindow, controller->View());
	Key(keys::KeyEscape, 0, true);
	engine.StepFrame();
	EXPECT_EQ(engine.CurrentWindow, controller->View()) << "its repeats change nothing more";

	// A repeat alone never closes the console.
	Open();
	Key(keys::KeyEscape, 0, true);
	Key('`', GraveScan, true);
	engine.StepFrame();
	EXPECT_TRUE(ConsoleOnTop());
}

TEST_F(Console, OpeningReusesTheOneConsoleAndClosingOnlyTakesItOffTheTop)
{
	ConsoleController &first = Open();
	TypeLine("kept = 1");
	controller->OpenConsole();
	EXPECT_TRUE(engine.Windows.size() == 1u) << "already on top: not pushed twice";
	controller->CloseConsole();
	EXPECT_FALSE(ConsoleOnTop());
	controller->CloseConsole();
	EXPECT_EQ(engine.CurrentWindow, controller->View()) << "closing a console not on top takes nothing off";
	ConsoleController &again = Open();
	EXPECT_EQ(&again, &first);
	EXPECT_EQ(again.Model()->Entries().size(), 1u);
}

TEST_F(Console, ItDrawsItsStripOverTheTop)
{
	Open();
	canvas.Blank();
	engine.PaintFrame();
	// Over a black screen: the input line's top edge in white of alpha 160, the line
	// under the strip in white of alpha 200.
	const Pixel32 inputEdge = canvas.Buffer[ConsoleView::LineTop * WINDOWW + 300];
	const Pixel32 bottomEdge = canvas.Buffer[ConsoleView::Height * WINDOWW + 300];
	EXPECT_NEAR(int(inputEdge & 0xFF), 160, 2);
	EXPECT_NEAR(int(bottomEdge & 0xFF), 200, 2);
}
}
