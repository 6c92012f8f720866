// Input through the game controller: the script interface first, then the sign links,
// the stick figures and the letter shortcuts.
#include <functional>
#include "game/GameControllerTestSupport.h"
#include "ui/KeyCodes.h"

namespace
{
using namespace ui::keys;

class GameControllerInput : public GameControllerTest
{
protected:
	// A sign centred on (x, y); its box spans y - 18 to y - 3, so (x, y - 10) is on it.
	int AddSign(const char *text, int x, int y)
	{
		Sim().signs.emplace_back(Text(text), x, y, Sign::Middle);
		return int(Sim().signs.size()) - 1;
	}

	// A METL conductor under the anchor, so that a button link has something to spark.
	void AddConductor(int x, int y) { ASSERT_GE(Sim().CreateParticle(-1, x, y, PT_METL, -1), 0); }

};

TEST_F(GameControllerInput, ASwallowedEventIsConsumedAndTheControllerDoesNothingMore)
{
	AddConductor(100, 100);
	AddSign("{b|Spark}", 100, 100);
	struct Hook
	{
		const char *name;
		std::function<bool()> call;
		std::function<void()> checkSkipped;
	};
	const Hook hooks[] = {
		{ "MouseMove", [&] { return controller->ViewMouseMove(1, 2, 3, 4); }, [] {} },
		{ "MouseWheel", [&] { return controller->ViewMouseWheel(1, 2, 1); }, [] {} },
		{ "MouseTick", [&] { return controller->ViewMouseTick(); }, [] {} },
		{ "MouseDown", [&] { return controller->ViewMouseDown(100, 90, 1); },
			[&] {
				// No sign became pending: the next release, let through, follows nothing.
				script->letThrough = true;
				EXPECT_TRUE(controller->ViewMouseUp(100, 90, 1, 0));
				EXPECT_EQ(TypeAt(100, 100), PT_METL);
			} },
		{ "MouseUp",
			[&] {
				script->letThrough = true;
				controller->ViewMouseDown(100, 90, 1);
				script->letThrough = false;
				return controller->ViewMouseUp(100, 90, 1, 0);
			},
			[&] { EXPECT_EQ(TypeAt(100, 100), PT_METL) << "the link was not followed"; } },
		{ "KeyPress", [&] { return controller->ViewKeyPress('w', 0, false, false, false, false); },
			[&] {
				EXPECT_EQ(Sim().gravityMode, 0) << "no gravity switch";
				EXPECT_EQ(Sim().stickman2.commands, 0) << "no figure steered";
			} },
		{ "KeyRelease",
			[&] {
				Sim().stickman1.commands = 2;
				return controller->ViewKeyRelease(KeyRight, 0, false, false, false, false);
			},
			[&] { EXPECT_EQ(Sim().stickman1.commands, 2) << "the figure still walks"; } },
	};
	for (const Hook &hook : hooks)
	{
		script->letThrough = false;
		calls.clear();
		EXPECT_FALSE(hook.call()) << hook.name;
		EXPECT_EQ(calls.back(), hook.name) << "the script interface heard it";
		hook.checkSkipped();
	}
	script->letThrough = true;
	EXPECT_TRUE(controller->ViewMouseMove(1, 2, 3, 4));
	EXPECT_TRUE(controller->ViewMouseWheel(1, 2, 1));
	EXPECT_TRUE(controller->ViewMouseTick());
}

TEST_F(GameControllerInput, SignLinksArePressedAndFollowedByKind)
{
	StandInOpener opener(directory);
	struct Case
	{
		const char *text;
		bool pressConsumed;
		bool releaseConsumed;
		const char *logged; // the stand-in of the screen the link opens, or null
	};
	const Case cases[] = {
		{ "{c:123|A save}", true, true, "No save preview is installed" },
		{ "{c:0|Save zero}", true, true, nullptr },
		{ "{c:99999999999|Too large}", true, true, nullptr },
		{ "{s:sand castle|Find}", true, true, "No save browser is installed" },
		{ "{s:|Everything}", true, true, "No save browser is installed" },
		{ "{t:55|Thread}", true, true, nullptr },
		{ "{b|Spark}", true, true, nullptr },
		{ "Just words", false, false, nullptr },
		{ "{x:1|Unknown kind}", false, false, nullptr },
	};
	for (const Case &c : cases)
	{
		Sim().signs.clear();
		Sim().Clear();
		AddConductor(100, 100);
		AddSign(c.text, 100, 100);
		const int before = c.logged ? LogCount(Text(c.logged)) : 0;
		EXPECT_EQ(controller->ViewMouseDown(100, 90, 1), !c.pressConsumed) << c.text;
		EXPECT_EQ(controller->ViewMouseUp(100, 90, 1, 0), !c.releaseConsumed) << c.text;
		if (c.logged)
		{
			EXPECT_EQ(LogCount(Text(c.logged)), before + 1) << c.text;
		}
		EXPECT_EQ(TypeAt(100, 100), std::string(c.text) == "{b|Spark}" ? PT_SPRK : PT_METL) << c.text;
	}
	// The web site's host is a build setting.
	const std::string opened = opener.Opened();
	const std::string path = "/Discussions/Thread/View.html?Thread=55]\n";
	EXPECT_EQ(opened.rfind("[http://", 0), 0u) << opened;
	ASSERT_GE(opened.size(), path.size());
	EXPECT_EQ(opened.substr(opened.size() - path.size()), path);
	EXPECT_EQ(std::count(opened.begin(), opened.end(), '\n'), 1);
}

TEST_F(GameControllerInput, ASaveLinkOpensTheSaveOfAnyIdThatFitsAnInt)
{
	std::vector<int> previewed;
	ScreenMakers makers;
	makers.makePreview = [&](Client &, GameController &, int saveId, int, bool) -> std::unique_ptr<ScreenHandle> {
		previewed.push_back(saveId);
		return nullptr;
	};
	MakeController("{}", std::move(makers));
	const std::pair<const char *, std::vector<int>> cases[] = {
		{ "{c:2147483647|Last}", { 2147483647 } },
		{ "{c:2147483648|Past the last}", {} },
	};
	for (const auto &[text, opened] : cases)
	{
		previewed.clear();
		Sim().signs.clear();
		AddSign(text, 100, 100);
		controller->ViewMouseDown(100, 90, 1);
		controller->ViewMouseUp(100, 90, 1, 0);
		EXPECT_EQ(previewed, opened) << text;
	}
}

TEST_F(GameControllerInput, WhereAndHowALinkPressAndReleaseCount)
{
	AddConductor(100, 100);
	AddSign("{b|Spark}", 100, 100);
	const int search = AddSign("{s:water|Find}", 300, 100);
	auto sparked = [&] { return TypeAt(100, 100) == PT_SPRK; };

	// The sign tool edits signs with the left button; another button follows the link.
	controller->AssignToolByIdentifier(0, "DEFAULT_UI_SIGN");
	EXPECT_TRUE(controller->ViewMouseDown(100, 90, 1));
	EXPECT_TRUE(controller->ViewMouseUp(100, 90, 1, 0));
	EXPECT_FALSE(sparked());
	EXPECT_FALSE(controller->ViewMouseDown(100, 90, 3));
	EXPECT_FALSE(controller->ViewMouseUp(100, 90, 3, 0));
	EXPECT_TRUE(sparked());
	controller->ClearSparks(); // the conductor is ready again
	controller->AssignToolByIdentifier(0, "DEFAULT_PT_DUST");

	// Releases of kind 1 and 2 keep the pending sign for the ordinary release.
	EXPECT_FALSE(controller->ViewMouseDown(100, 90, 1));
	EXPECT_TRUE(controller->ViewMouseUp(100, 90, 1, 1));
	EXPECT_TRUE(controller->ViewMouseUp(100, 90, 1, 2));
	EXPECT_FALSE(sparked());
	EXPECT_FALSE(controller->ViewMouseUp(100, 90, 1, 0));
	EXPECT_TRUE(sparked());

	// The sign under the release is the one followed.
	const int searches = LogCount("No save browser is installed");
	EXPECT_FALSE(controller->ViewMouseDown(100, 90, 1));
	EXPECT_FALSE(controller->ViewMouseUp(300, 90, 1, 0));
	EXPECT_EQ(LogCount("No save browser is installed"), searches + 1);
	EXPECT_EQ(controller->SignText(search), String("{s:water|Find}"));

	// A release away from any sign, or with none pending, follows nothing.
	EXPECT_FALSE(controller->ViewMouseDown(300, 90, 1));
	EXPECT_TRUE(controller->ViewMouseUp(450, 90, 1, 0));
	EXPECT_TRUE(controller->ViewMouseUp(300, 90, 1, 0));
	EXPECT_EQ(LogCount("No save browser is installed"), searches + 1);

	// Outside the field, below it, and while a selection runs, presses go to the view.
	EXPECT_TRUE(controller->ViewMouseDown(620, 90, 1));
	EXPECT_TRUE(controller->ViewMouseDown(300, 400, 1));
	View().BeginStampSelection();
	EXPECT_TRUE(controller->ViewMouseDown(300, 90, 1));

	// Overlapping boxes: the sign listed last wins.
	const int over = AddSign("{s:over|Top}", 300, 100);
	EXPECT_EQ(controller->GetSignAt(300, 90), over);
	EXPECT_EQ(controller->GetSignAt(300, 50), -1);
}

TEST_F(GameControllerInput, StickFiguresSteerFromPressToRelease)
{
	struct Case
	{
		int key;
		StickmanState Simulation::*figure;
		unsigned char bit;
	};
	const Case cases[] = {
		{ KeyLeft, &Simulation::stickman1, 1 }, { KeyRight, &Simulation::stickman1, 2 },
		{ KeyUp, &Simulation::stickman1, 4 }, { KeyDown, &Simulation::stickman1, 8 },
		{ 'a', &Simulation::stickman2, 1 }, { 'd', &Simulation::stickman2, 2 },
		{ 'w', &Simulation::stickman2, 4 }, { 's', &Simulation::stickman2, 8 },
	};
	for (const Case &c : cases)
	{
		StickmanState &figure = Sim().*c.figure;
		figure.commands = 0;
		figure.lastCommands = 0;
		controller->ViewKeyPress(c.key, 0, false, false, false, false);
		EXPECT_EQ(figure.commands, c.bit) << c.key;
		// A repeat changes nothing more.
		figure.commands = 0;
		controller->ViewKeyPress(c.key, 0, true, false, false, false);
		EXPECT_EQ(figure.commands, 0) << c.key;
		figure.commands = c.bit | 16;
		controller->ViewKeyRelease(c.key, 0, false, false, false, false);
		EXPECT_EQ(figure.commands, 16) << c.key;
		// Walking keys leave the facing behind.
		EXPECT_EQ(figure.lastCommands, c.bit <= 2 ? (c.bit | 16) : 0) << c.key;
	}

	// While a piece is placed the arrows do not steer the first figure, but a release
	// still stops it.
	View().BeginStampSelection();
	Sim().stickman1.commands = 0;
	Sim().stickman2.commands = 0;
	controller->ViewKeyPress(KeyLeft, 0, false, false, false, false);
	EXPECT_EQ(Sim().stickman1.commands, 0);
	controller->ViewKeyPress('a', 0, false, false, false, false);
	EXPECT_EQ(Sim().stickman2.commands, 1);
	Sim().stickman1.commands = 1;
	controller->ViewKeyRelease(KeyLeft, 0, false, false, false, false);
	EXPECT_EQ(Sim().stickman1.commands, 0);
}

TEST_F(GameControllerInput, LetterShortcutsGiveWayToASecondFigureUnlessCtrlIsHeld)
{
	struct Case
	{
		bool secondFigure;
		bool ctrl;
		bool shortcuts;
	};
	const Case cases[] = { { false, false, true }, { true, false, false }, { true, true, true }, { false, true, true } };
	for (const Case &c : cases)
	{
		MakeController();
		if (c.secondFigure)
		{
			ASSERT_GE(Sim().CreateParticle(-1, 200, 200, PT_STKM2, -1), 0);
		}
		const std::string what = std::string(c.secondFigure ? "figure" : "none") + (c.ctrl ? "+ctrl" : "");
		controller->ViewKeyPress('w', 0, false, false, c.ctrl, false);
		EXPECT_EQ(Sim().gravityMode, c.shortcuts ? 1 : 0) << what;
		EXPECT_EQ(Model().InfoTip(), c.shortcuts ? String("Gravity: Off") : String()) << what;
		controller->ViewKeyPress('d', 0, false, false, c.ctrl, false);
		EXPECT_EQ(View().DebugHUDShown(), c.shortcuts) << what;
		controller->ViewKeyPress('a', 0, false, false, c.ctrl, false);
		EXPECT_FALSE(View().IsSelecting()) << what << ": a has no shortcut";
		controller->ViewKeyPress('s', 0, false, false, c.ctrl, false);
		EXPECT_EQ(View().IsSelecting(), c.shortcuts) << what;
		// The second figure is steered either way.
		EXPECT_EQ(Sim().stickman2.commands, 1 | 2 | 4 | 8) << what;
	}
}
}
