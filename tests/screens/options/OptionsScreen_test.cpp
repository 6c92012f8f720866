// The options screen over the real game model: each setting by what it does to whole
// frames, the window settings in the engine and the preferences, and the data folder.
#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include "client/Client.h"
#include "screens/GameModelScreenTest.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsModel.h"
#include "screens/options/OptionsView.h"
#include "simulation/AirGrid.h"
#include "simulation/GravityGrid.h"
#include "simulation/WallKind.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/DropDown.h"
#include "ui/KeyCodes.h"

namespace
{
using screentest::CountingCallback;

// Every test opens the screen with Open, changes settings through the controller or by clicks on
// the view, and checks both the simulation or engine and what the view then shows. The control has
// to follow a change made through the controller too, so the two are compared after each one.
class OptionsScreenTest : public screentest::GameModelScreenTest
{
protected:
	std::unique_ptr<OptionsController> controller;
	// Counts the runs of the closing callback. It keeps adding up over several openings, so a test
	// that opens more than once sets it back to zero.
	int finished = 0;

	void TearDown() override
	{
		// The controller was given plain pointers and references to the game model and the client,
		// which belong to the base fixture, so it has to go before they do.
		controller.reset();
		GameModelScreenTest::TearDown();
	}

	// Assigning builds the new controller before the old one is destroyed. Tests that open the
	// screen repeatedly therefore reset the controller first, so that two of them never share the
	// model. The returned view is used only while this controller lives.
	OptionsView *Open()
	{
		controller = std::make_unique<OptionsController>(gameModel.get(), *client, new CountingCallback(finished));
		Show(controller->GetWindow());
		return controller->GetWindow();
	}

	OptionsController &Options() { return *controller; }

	void ClickOn(ui::Component *component)
	{
		Frames();
		const ui::XY at = screentest::CentreOf(*component);
		Click(at.x, at.y);
	}

	// Writes each entry as text, equals sign and value, such as "Off=3", in list order, so one
	// comparison covers names, numbers and order.
	std::vector<std::string> OptionTexts(const ui::DropDown &list)
	{
		std::vector<std::string> texts;
		for (const auto &option : list.Options)
			texts.push_back(option.first.EncodeUtf8() + "=" + std::to_string(option.second));
		return texts;
	}

	// Looks at the outermost row and column of cells on all four sides. The inside of the field is
	// not examined, so walls there do not matter.
	bool BorderIs(unsigned char wall)
	{
		for (int cx = 0; cx < XCELLS; ++cx)
			if (Sim().walls[0][cx] != wall || Sim().walls[YCELLS - 1][cx] != wall)
				return false;
		for (int cy = 0; cy < YCELLS; ++cy)
			if (Sim().walls[cy][0] != wall || Sim().walls[cy][XCELLS - 1] != wall)
				return false;
		return true;
	}
};

TEST_F(OptionsScreenTest, HeatSimulationConductsOnlyWhileOn)
{
	OptionsView *view = Open();
	EXPECT_TRUE(view->heatSimulation->IsChecked());
	for (bool on : { true, false })
	{
		SCOPED_TRACE(on ? "on" : "off");
		Sim().Clear();
		Options().SetHeatSimulation(on);
		// The flag is the reverse of the setting: heat simulation on means legacy mode 0.
		EXPECT_EQ(Sim().legacyMode, on ? 0 : 1);
		EXPECT_EQ(view->heatSimulation->IsChecked(), on);
		// Two touching pieces of metal, one at 1000 and one at 300. With conduction the cold one
		// must pass 310 within ten frames; without it, it must stay at exactly 300.
		const int hot = Sim().CreateParticle(-1, 100, 100, PT_METL, -1);
		const int cold = Sim().CreateParticle(-1, 101, 100, PT_METL, -1);
		Sim().parts[hot].temp = 1000.0f;
		Sim().parts[cold].temp = 300.0f;
		SimFrames(10);
		if (on)
			EXPECT_GT(Sim().parts[cold].temp, 310.0f);
		else
			EXPECT_FLOAT_EQ(Sim().parts[cold].temp, 300.0f);
	}
	// The box itself: unchecking it turns legacy mode on.
	ClickOn(view->heatSimulation);
	// The loop ended with the setting off, so the first click switches it on again and the second
	// one off.
	EXPECT_EQ(Sim().legacyMode, 0);
	ClickOn(view->heatSimulation);
	EXPECT_EQ(Sim().legacyMode, 1);
	EXPECT_FALSE(view->heatSimulation->IsChecked());
}

TEST_F(OptionsScreenTest, AmbientHeatWarmsTheAirOnlyWhileOn)
{
	OptionsView *view = Open();
	for (bool on : { true, false })
	{
		SCOPED_TRACE(on ? "on" : "off");
		Sim().Clear();
		Options().SetAmbientHeatSimulation(on);
		EXPECT_EQ(Sim().ambientHeat, on ? 1 : 0);
		EXPECT_EQ(view->ambientHeat->IsChecked(), on);
		// The starting value is read after this reset, so heat left by the round before cannot
		// count as warming.
		Sim().airGrid->ResetAmbientHeat();
		const float before = Sim().airGrid->ambientHeatMap[25][25];
		// With cells of four pixels, 102 / 4 gives cell 25 in both directions, the cell whose air
		// is measured.
		const int hot = Sim().CreateParticle(-1, 102, 102, PT_METL, -1);
		Sim().parts[hot].temp = 3000.0f;
		SimFrames(10);
		if (on)
			EXPECT_GT(Sim().airGrid->ambientHeatMap[25][25], before + 1.0f);
		else
			EXPECT_FLOAT_EQ(Sim().airGrid->ambientHeatMap[25][25], before);
	}
}

TEST_F(OptionsScreenTest, NewtonianGravityStartsAndStopsTheWorker)
{
	OptionsView *view = Open();
	EXPECT_FALSE(view->newtonianGravity->IsChecked());
	GravityGrid &grid = *Sim().gravityGrid;
	// A mark in the grid: finding it zero after the click shows that switching on clears the old
	// masses.
	grid.mass[10][10] = 5.0f;
	ClickOn(view->newtonianGravity);
	EXPECT_TRUE(grid.enabled);
	EXPECT_TRUE(grid.worker.joinable());
	EXPECT_EQ(grid.mass[10][10], 0.0f);
	EXPECT_TRUE(view->newtonianGravity->IsChecked());
	SimFrames(3);
	ClickOn(view->newtonianGravity);
	EXPECT_FALSE(grid.enabled);
	// The flag alone would not prove that the thread has ended. A worker that is no longer
	// joinable has been given up by its thread object as well.
	EXPECT_FALSE(grid.worker.joinable());
	EXPECT_FALSE(view->newtonianGravity->IsChecked());
}

TEST_F(OptionsScreenTest, WaterEqualisationLevelsAUTubeOnlyWhileOn)
{
	OptionsView *view = Open();
	// Two arms of a U; water poured into the left one only.
	auto level = [this](int x1, int x2) {
		// The mean depth of water in rows: the particles counted in the columns x1 to x2, divided
		// by the number of columns. For example, 12 columns of 90 particles make 1080, and 1080 /
		// 12 is 90.
		double sum = 0.0;
		for (int x = x1; x <= x2; ++x)
			for (int y = 160; y <= 319; ++y)
				sum += TYP(Sim().pmap[y][x]) == PT_WATR;
		return sum / (x2 - x1 + 1);
	};
	double differences[2] = {};
	for (bool on : { true, false })
	{
		Sim().Clear();
		Options().SetWaterEqualisation(on);
		EXPECT_EQ(Sim().waterEqualisation, on ? 1 : 0);
		EXPECT_EQ(view->waterEqualisation->IsChecked(), on);
		// The air is left without updates, so that its movement takes no part in levelling the
		// water.
		Options().SetAirMode(4);
		auto wallCells = [this](int cx1, int cy1, int cx2, int cy2) {
			for (int cy = cy1; cy <= cy2; ++cy)
				for (int cx = cx1; cx <= cx2; ++cx)
					Sim().walls[cy][cx] = WL_WALL;
		};
		// In cells of four pixels: outer walls at x 76 to 79 and 116 to 119, a floor from y 320,
		// and a divider over x 92 to 103 that ends at y 283. Below the divider, rows 284 to 319
		// join the two arms.
		wallCells(19, 40, 19, 80);
		wallCells(29, 40, 29, 80);
		wallCells(19, 80, 29, 80);
		wallCells(23, 40, 25, 70);
		// The left arm gets 90 rows of water, the passage and the foot of the right arm 36. The
		// arms thus start 90 - 36 = 54 rows apart, and without levelling the difference stays near
		// that.
		for (int y = 230; y <= 319; ++y)
			for (int x = 80; x <= 91; ++x)
				Sim().CreateParticle(-1, x, y, PT_WATR, -1);
		for (int y = 284; y <= 319; ++y)
			for (int x = 92; x <= 115; ++x)
				Sim().CreateParticle(-1, x, y, PT_WATR, -1);
		SimFrames(400);
		// Index 0 holds the result with levelling on, index 1 with it off.
		differences[on ? 0 : 1] = level(80, 91) - level(104, 115);
	}
	// Levelled, the arms differ by about three rows, by up to five with some seeds of the
	// time-seeded generator; without levelling, by about fifty.
	EXPECT_LT(std::fabs(differences[0]), 10.0);
	EXPECT_GT(differences[1], 20.0);
}

TEST_F(OptionsScreenTest, EachAirModeByItsEffectOnAFrame)
{
	OptionsView *view = Open();
	EXPECT_EQ(OptionTexts(*view->airMode),
		(std::vector<std::string>{ "On=0", "Pressure off=1", "Velocity off=2", "Off=3", "No Update=4" }));
	// The first two flags say whether any cell still holds pressure or velocity after one frame.
	// The last says whether the marked cells kept exactly their values, with nothing spread to the
	// neighbour.
	struct Case
	{
		int mode;
		bool pressureKept, velocityKept, frozen;
	};
	for (const Case &c : { Case{ 0, true, true, false }, Case{ 1, false, true, false }, Case{ 2, true, false, false },
			 Case{ 3, false, false, false }, Case{ 4, true, true, true } })
	{
		SCOPED_TRACE(c.mode);
		Sim().Clear();
		Options().SetAirMode(c.mode);
		EXPECT_EQ(Sim().airGrid->airMode, c.mode);
		EXPECT_EQ(view->airMode->SelectedOption().second, c.mode);
		AirGrid &air = *Sim().airGrid;
		// Both values are written straight into the grid, twenty columns apart. A frame may spread
		// them, so the scan below covers the whole grid and not just these two cells.
		air.pressure[40][40] = 100.0f;
		air.velocityX[40][60] = 50.0f;
		SimFrames(1);
		bool pressureAnywhere = false, velocityAnywhere = false;
		for (int cy = 0; cy < YCELLS; ++cy)
			for (int cx = 0; cx < XCELLS; ++cx)
			{
				pressureAnywhere = pressureAnywhere || air.pressure[cy][cx] != 0.0f;
				velocityAnywhere = velocityAnywhere || air.velocityX[cy][cx] != 0.0f || air.velocityY[cy][cx] != 0.0f;
			}
		EXPECT_EQ(pressureAnywhere, c.pressureKept);
		EXPECT_EQ(velocityAnywhere, c.velocityKept);
		// No update: the air stands exactly as it was left.
		EXPECT_EQ(air.pressure[40][40] == 100.0f && air.pressure[40][41] == 0.0f && air.velocityX[40][60] == 50.0f,
			c.frozen);
	}
}

TEST_F(OptionsScreenTest, EachGravityModeMovesDustItsWay)
{
	OptionsView *view = Open();
	// Still air, so that gravity alone moves the dust.
	Options().SetAirMode(4);
	struct Case
	{
		int mode;
		int dx, dy; // the sign of the move expected, 0 for none
	};
	// Mode 0 pulls down, mode 1 does not pull, and mode 2 pulls towards the centre, which from
	// this starting point means to the right.
	for (const Case &c : { Case{ 0, 0, 1 }, Case{ 1, 0, 0 }, Case{ 2, 1, 0 } })
	{
		SCOPED_TRACE(c.mode);
		Sim().Clear();
		Options().SetGravityMode(c.mode);
		EXPECT_EQ(Sim().gravityMode, c.mode);
		EXPECT_EQ(view->gravityMode->SelectedOption().second, c.mode);
		// Left of the centre, on its row.
		const int i = Sim().CreateParticle(-1, 150, YRES / 2, PT_DUST, -1);
		SimFrames(20);
		const float dx = Sim().parts[i].x - 150, dy = Sim().parts[i].y - YRES / 2;
		// An expected move must exceed 5 pixels, and an unexpected one must stay below 3 either
		// way. In mode 2 that asks for dx over 5 and dy within 3.
		EXPECT_EQ(c.dx ? dx > 5 : std::fabs(dx) < 3, true) << dx;
		EXPECT_EQ(c.dy ? dy > 5 : std::fabs(dy) < 3, true) << dy;
	}
}

TEST_F(OptionsScreenTest, EdgeModesWallAndClearTheBorderAtOnce)
{
	OptionsView *view = Open();
	struct Case
	{
		int mode;
		unsigned char border;
	};
	// The solid mode comes twice, so its walls are set, cleared by mode 0, set again and cleared
	// by mode 2. No frame is run between a change and its check.
	for (const Case &c : { Case{ 1, WL_WALL }, Case{ 0, 0 }, Case{ 1, WL_WALL }, Case{ 2, 0 } })
	{
		SCOPED_TRACE(c.mode);
		Options().SetEdgeMode(c.mode);
		EXPECT_EQ(Sim().edgeMode, c.mode);
		EXPECT_EQ(gameModel->CurrentEdgeMode(), c.mode);
		EXPECT_TRUE(BorderIs(c.border));
		EXPECT_EQ(view->edgeMode->SelectedOption().second, c.mode);
	}
	// Through whole frames: a particle thrown at the left edge is stopped by the solid edge
	// and gone with the void one.
	for (int mode : { 1, 0 })
	{
		SCOPED_TRACE(mode);
		Sim().Clear();
		Options().SetEdgeMode(mode);
		// Starting at x 8 with a speed of -10, the dust would be at -2 after one step, so it meets
		// the edge well within the ten frames.
		const int i = Sim().CreateParticle(-1, 8, 200, PT_DUST, -1);
		Sim().parts[i].vx = -10.0f;
		// Without gravity the dust does not fall on its way to the edge.
		Options().SetGravityMode(1);
		SimFrames(10);
		EXPECT_EQ(Sim().parts[i].type == PT_DUST, mode == 1);
	}
}

TEST_F(OptionsScreenTest, TheScaleListFollowsTheDesktopAndTheCurrentScale)
{
	struct Case
	{
		int maxWidth, maxHeight, current;
		std::vector<std::string> options;
	};
	// A scale is listed when the window, 629 x 424, fits that many times in both directions. Scale
	// 2 needs 1258 x 848, so 1257 or 847 is one pixel short. On 1920 x 1080 the width allows 3 but
	// the height only 2. A running scale that does not fit is added as "current".
	for (const Case &c : {
			 Case{ 1257, 2000, 1, { "1=1" } },
			 Case{ 2000, 847, 1, { "1=1" } },
			 Case{ 1258, 848, 1, { "1=1", "2=2" } },
			 Case{ 1887, 1272, 2, { "1=1", "2=2", "3=3" } },
			 Case{ 1920, 1080, 1, { "1=1", "2=2" } },
			 Case{ 1920, 1080, 4, { "1=1", "2=2", "current=4" } },
			 Case{ 4000, 3000, 1, { "1=1", "2=2", "3=3", "4=4", "5=5", "6=6" } },
		 })
	{
		SCOPED_TRACE(std::to_string(c.maxWidth) + "x" + std::to_string(c.maxHeight) + " at " + std::to_string(c.current));
		ui::DropDown list(ui::XY(0, 0), ui::XY(40, 16));
		OptionsView::FillScaleOptions(list, c.current, WINDOWW, WINDOWH, c.maxWidth, c.maxHeight);
		EXPECT_EQ(OptionTexts(list), c.options);
	}

	// Running at 4 on a 1920 x 1080 desktop: "current" is selected; choosing "1" stores it.
	engine.SetScreenLimit(1920, 1080);
	// Set before the screen opens, so that the list it builds already contains the scale that does
	// not fit.
	engine.SetScale(4);
	OptionsView *view = Open();
	EXPECT_EQ(view->scale->SelectedOption(), ui::DropDown::Option("current", 4));
	Options().SetScale(1);
	EXPECT_EQ(engine.GetScale(), 1);
	EXPECT_EQ(client->ReadIntegerPref("Scale", 0), 1);
	EXPECT_EQ(view->scale->SelectedOption(), ui::DropDown::Option("1", 1));
}

TEST_F(OptionsScreenTest, WindowSettingsReachTheEngineAndTheirPreferenceAtOnce)
{
	// All four start off, so that the first click on each box switches it on and the loop below
	// can expect on, then off.
	engine.SetResizable(false);
	engine.SetFullscreen(false);
	engine.SetAltFullscreen(false);
	engine.SetFastQuit(false);
	OptionsView *view = Open();
	struct Case
	{
		const char *preference;
		ui::Checkbox *box;
		std::function<bool()> engineValue;
	};
	for (const Case &c : { Case{ "Resizable", view->resizable, [&] { return engine.IsResizable(); } },
			 Case{ "Fullscreen", view->fullscreen, [&] { return engine.IsFullscreen(); } },
			 Case{ "AltFullscreen", view->altFullscreen, [&] { return engine.IsAltFullscreen(); } },
			 Case{ "FastQuit", view->fastQuit, [&] { return engine.IsFastQuit(); } } })
	{
		SCOPED_TRACE(c.preference);
		EXPECT_FALSE(c.box->IsChecked());
		for (bool on : { true, false })
		{
			ClickOn(c.box);
			EXPECT_EQ(c.engineValue(), on);
			// The default is the opposite of the expected value, so a preference that was never
			// written fails the check instead of passing by chance.
			EXPECT_EQ(client->ReadBoolPref(c.preference, !on), on);
			EXPECT_EQ(c.box->IsChecked(), on);
		}
	}
	// Avatars: shown while the preference is missing; a preference only.
	EXPECT_TRUE(view->showAvatars->IsChecked());
	ClickOn(view->showAvatars);
	EXPECT_FALSE(client->ReadBoolPref("ShowAvatars", true));
	EXPECT_FALSE(view->showAvatars->IsChecked());
}

TEST_F(OptionsScreenTest, EachWayOfClosingRunsTheCallbackOnce)
{
	struct Case
	{
		const char *way;
		std::function<void(OptionsView *)> close;
	};
	for (const Case &c : {
			 // Only this way needs the view, to find its button. The keys go to the window on top,
			 // and the last case presses at (2, 2), outside the options window.
			 Case{ "OK", [this](OptionsView *view) { ClickOn(view->okButton); } },
			 Case{ "Enter", [this](OptionsView *) { KeyWith(ui::keys::KeyReturn, false); } },
			 Case{ "Escape", [this](OptionsView *) { KeyWith(ui::keys::KeyEscape, false); } },
			 Case{ "a press outside", [this](OptionsView *) { Click(2, 2); } },
		 })
	{
		SCOPED_TRACE(c.way);
		finished = 0;
		OptionsView *view = Open();
		c.close(view);
		EXPECT_NE(engine.CurrentWindow, view);
		EXPECT_TRUE(controller->HasExited);
		// More frames run after the close, so a callback that ran again in a later frame would be
		// counted too.
		Frames(2);
		EXPECT_EQ(finished, 1);
		controller.reset();
	}
}

// The data folder goes to a stand-in "xdg-open" first on PATH, which writes down the
// arguments it was given.
class DataFolderTest : public OptionsScreenTest
{
protected:
	std::string savedPath;
	std::string logFile;

	void SetUp() override
	{
		OptionsScreenTest::SetUp();
		const std::string bin = directory + "/bin";
		ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
		logFile = directory + "/opener.log";
		{
			// The braces end the stream's life, so the script is completely written and closed
			// before it is made executable and run.
			std::ofstream script(bin + "/xdg-open");
			// Logs the number of arguments, then each one in brackets on its own line. A path
			// split at a space would show up as a count of 2 and two brackets.
			script << "#!/bin/sh\nprintf '%s\\n' \"$#\" >> '" << logFile << "'\n"
				   << "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" << logFile << "'; done\n";
		}
		ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0755), 0);
		savedPath = getenv("PATH") ? getenv("PATH") : "";
		setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
	}

	void TearDown() override
	{
		setenv("PATH", savedPath.c_str(), 1);
		OptionsScreenTest::TearDown();
	}

	std::string Logged()
	{
		std::ifstream in(logFile);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}
};

TEST_F(DataFolderTest, OpensTheWorkingDirectoryAsItsOneArgument)
{
	// The empty name tests the fixture's own directory, without a change of directory. The other
	// one holds a space, both kinds of quotes and a semicolon, which a shell would split or
	// interpret unless the path is passed on as a single argument.
	for (const std::string &name : { std::string(), std::string("/data dir 'q\";x") })
	{
		SCOPED_TRACE(name);
		const std::string folder = directory + name;
		if (!name.empty())
		{
			ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
			ASSERT_EQ(chdir(folder.c_str()), 0);
		}
		// The script appends to its log, so the log of the round before has to go.
		std::remove(logFile.c_str());
		OptionsView *view = Open();
		ClickOn(view->dataFolder);
		// The opener has been waited for.
		EXPECT_EQ(Logged(), "1\n[" + folder + "]\n");
		EXPECT_EQ(engine.CurrentWindow, view);
		controller.reset();
	}
}
}
