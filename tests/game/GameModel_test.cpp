// The model's life: preferences in and out, the observer protocol, the log and the
// notification list.
#include <functional>
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "game/FavouriteTools.h"
#include "game/GameModelException.h"
#include "game/GameModelTestSupport.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"
#include "simulation/WallKind.h"

namespace
{
using Record = std::vector<std::string>;

// With no preferences text MakeModel writes no file, so each value below is what the model takes
// when nothing is stored.
TEST_F(GameModelTest, AFirstRunStartsFromTheDefaults)
{
	GameModel &m = MakeModel();
	Renderer &renderer = *m.CurrentRenderer();
	EXPECT_EQ(renderer.CurrentRenderModes(),
		(std::vector<unsigned>{ unsigned(RENDER_FIRE), unsigned(RENDER_EFFE), RENDER_BASC }));
	EXPECT_TRUE(renderer.CurrentDisplayModes().empty());
	EXPECT_EQ(renderer.CurrentColourMode(), 0u);
	EXPECT_FALSE(m.GravityGridShown());
	EXPECT_TRUE(m.DecorationsShown());
	EXPECT_EQ(m.CurrentEdgeMode(), 0);
	EXPECT_FALSE(m.NewtonianGravityEnabled());
	EXPECT_FALSE(m.AmbientHeatEnabled());
	EXPECT_EQ(m.CurrentSimulation()->sandEffect, 0);
	EXPECT_EQ(m.DecorationColour(), ui::Colour(200, 100, 50, 255));
	EXPECT_EQ(m.UndoLimit(), 5u);
	EXPECT_EQ(m.CurrentMenuIndex(), 8);
	EXPECT_EQ(m.CurrentBrushIndex(), 0);
	EXPECT_EQ(m.Brushes().size(), 3u);
	EXPECT_EQ(m.CurrentUser().userId, 0);
	EXPECT_EQ(m.CurrentUser().elevation, ElevationNone);
	EXPECT_FLOAT_EQ(m.ToolStrength(), 1.0f);
	EXPECT_EQ(m.OnlineSave(), nullptr);
	EXPECT_EQ(m.CurrentSaveFile(), nullptr);
	EXPECT_TRUE(m.InfoTip().empty());
	EXPECT_FALSE(m.ColourSelectorShown());
	EXPECT_EQ(m.ActiveColourPreset(), std::size_t(-1));
	const std::vector<ui::Colour> presets = { { 255, 255, 255, 255 }, { 0, 255, 255, 255 }, { 255, 0, 255, 255 },
		{ 255, 255, 0, 255 }, { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 0, 0, 0, 255 } };
	EXPECT_EQ(m.ColourPresets(), presets);
}

// Plain values are mixed with ones that must be bent into range. References taken from one
// MakeModel call die at the next, so the loops below go through the model member.
TEST_F(GameModelTest, StoredPreferencesAreReadWithTheirCorrections)
{
	GameModel &m = MakeModel(R"({
		"Renderer": { "ColourMode": 4, "DisplayModes": [1, 32], "RenderModes": [],
			"GravityField": true, "Decorations": false },
		"Simulation": { "EdgeMode": 1, "NewtonianGravity": 1, "AmbientHeat": 1, "PrettyPowder": 1,
			"UndoHistoryLimit": -1 },
		"Decoration": { "Red": 300, "Green": -1, "Blue": -2 },
		"User": { "ID": 7, "Username": "someone", "SessionID": "s", "SessionKey": "k", "Elevation": "Mod" }
	})");
	Renderer &renderer = *m.CurrentRenderer();
	EXPECT_EQ(renderer.CurrentColourMode(), 4u);
	EXPECT_EQ(renderer.CurrentDisplayModes(), (std::vector<unsigned>{ 1, 32 }));
	EXPECT_EQ(renderer.CurrentRenderModes().size(), 3u) << "an empty list keeps the default render modes";
	EXPECT_TRUE(m.GravityGridShown());
	EXPECT_FALSE(m.DecorationsShown());
	EXPECT_EQ(m.CurrentEdgeMode(), 1);
	EXPECT_EQ(m.CurrentSimulation()->walls[0][0], WL_WALL) << "the edge mode reaches the simulation";
	EXPECT_TRUE(m.NewtonianGravityEnabled());
	EXPECT_TRUE(m.AmbientHeatEnabled());
	EXPECT_EQ(m.CurrentSimulation()->sandEffect, 1);
	// The result fits capping at 255 first and then keeping the low byte: 300 is cut to 255, -1
	// passes the cap and becomes 0xFF, 255, and -2 becomes 0xFE, 254. Alpha is absent from the
	// text and comes out as 255.
	EXPECT_EQ(m.DecorationColour(), ui::Colour(255, 255, 254, 255));
	// Read as unsigned, -1 is 4294967295, far over the limit of 200, so it ends as 200 and not as
	// 0.
	EXPECT_EQ(m.UndoLimit(), 200u);
	EXPECT_EQ(m.CurrentUser().userId, 7);
	EXPECT_EQ(m.CurrentUser().username, "someone");
	EXPECT_EQ(m.CurrentUser().elevation, ElevationModerator);

	// The undo limit is compared as unsigned.
	for (auto [stored, limit] : { std::pair{ 201, 200u }, { 0, 0u }, { 200, 200u }, { 17, 17u } })
	{
		MakeModel(R"({"Simulation": {"UndoHistoryLimit": )" + std::to_string(stored) + "}}");
		EXPECT_EQ(model->UndoLimit(), limit) << stored;
	}

	// An edge mode the simulation does not have is refused: the default stays, in the
	// model, in the simulation and in what is written back.
	for (const int stored : { 7, 3, -1 })
	{
		MakeModel(R"({"Simulation": {"EdgeMode": )" + std::to_string(stored) + "}}");
		EXPECT_EQ(model->CurrentEdgeMode(), 0) << stored;
		EXPECT_EQ(model->CurrentSimulation()->edgeMode, 0) << stored;
		// WrittenPreferences ends the model before it reads the file, so it has to come after the
		// two checks that still need the model.
		EXPECT_EQ(WrittenPreferences()["Simulation"]["EdgeMode"].asInt(), 0) << stored;
	}
	// Without a text MakeModel leaves the file alone, so this model starts from what the last pass
	// above wrote, with edge mode 0.
	GameModel &later = MakeModel();
	later.ApplyEdgeMode(1);
	// Mode 7 is refused as a whole: the model keeps 1, and the simulation keeps both its edge mode
	// and the wall at its corner.
	later.ApplyEdgeMode(7);
	EXPECT_EQ(later.CurrentEdgeMode(), 1) << "the mode in force stays";
	EXPECT_EQ(later.CurrentSimulation()->edgeMode, 1);
	EXPECT_EQ(later.CurrentSimulation()->walls[0][0], WL_WALL);
}

// Moves the settings off their defaults and compares the JSON that comes out. The order matters:
// change, end the model, save through the client, read.
TEST_F(GameModelTest, PreferencesAreWrittenBackWhenTheModelGoes)
{
	MakeModel(R"({"Favorites": ["DEFAULT_PT_WATR", "DEFAULT_PT_NO_SUCH"], "Simulation": {"UndoHistoryLimit": 9}})");
	GameModel &m = *model;
	// The unknown DEFAULT_PT_NO_SUCH gets no tool in the menu, yet it stays in the list and must
	// come out again in the written file, so that a favourite is not lost just because no tool
	// answers to it now.
	EXPECT_EQ(Identifiers(m.Menus()[GameModel::FavouritesMenu]->Tools()), std::vector<ByteString>{ "DEFAULT_PT_WATR" })
		<< "the favourites are read before the menus are built";

	m.CurrentRenderer()->ChooseColourMode(2);
	m.CurrentRenderer()->ReplaceDisplayModes({ 4 });
	m.CurrentRenderer()->ReplaceRenderModes({ RENDER_BASC });
	m.CurrentRenderer()->debugHud = true;
	m.SetGravityGridShown(true);
	m.ShowDecorations(false);
	m.ApplyEdgeMode(2);
	m.SetNewtonianGravity(true);
	m.SetAmbientHeat(true);
	m.CurrentSimulation()->sandEffect = 1;
	m.SetDecorationColour(ui::Colour(1, 2, 3, 4));
	FavouriteTools::Instance().Add("DEFAULT_PT_DUST");

	// This destroys the model, so m must not be touched from here on.
	const Json::Value written = WrittenPreferences();
	EXPECT_EQ(written["Renderer"]["ColourMode"].asUInt(), 2u);
	EXPECT_EQ(written["Renderer"]["DisplayModes"].size(), 1u);
	EXPECT_EQ(written["Renderer"]["DisplayModes"][0].asUInt(), 4u);
	EXPECT_EQ(written["Renderer"]["RenderModes"].size(), 1u);
	EXPECT_EQ(written["Renderer"]["RenderModes"][0].asUInt(), RENDER_BASC);
	// Comparing with a Json::Value checks the kind as well: a stored 1 would not equal true. The
	// gravity and heat values further down are read with asInt, which turns a true into 1 too.
	EXPECT_EQ(written["Renderer"]["GravityField"], Json::Value(true));
	EXPECT_EQ(written["Renderer"]["Decorations"], Json::Value(false));
	EXPECT_EQ(written["Renderer"]["DebugMode"], Json::Value(true));
	EXPECT_EQ(written["Simulation"]["EdgeMode"].asInt(), 2);
	EXPECT_EQ(written["Simulation"]["NewtonianGravity"].asInt(), 1);
	EXPECT_EQ(written["Simulation"]["AmbientHeat"].asInt(), 1);
	EXPECT_EQ(written["Simulation"]["PrettyPowder"].asInt(), 1);
	EXPECT_EQ(written["Decoration"]["Red"].asInt(), 1);
	EXPECT_EQ(written["Decoration"]["Green"].asInt(), 2);
	EXPECT_EQ(written["Decoration"]["Blue"].asInt(), 3);
	EXPECT_EQ(written["Decoration"]["Alpha"].asInt(), 4);
	EXPECT_EQ(written["Simulation"]["UndoHistoryLimit"].asUInt(), 9u);
	const std::vector<ByteString> favourites = { "DEFAULT_PT_WATR", "DEFAULT_PT_NO_SUCH", "DEFAULT_PT_DUST" };
	ASSERT_EQ(written["Favorites"].size(), favourites.size());
	for (Json::ArrayIndex i = 0; i < favourites.size(); ++i)
		EXPECT_EQ(written["Favorites"][i].asString(), favourites[i]) << "unknown identifiers are kept";

	// And read back as they were written.
	client = std::make_unique<Client>();
	model = std::make_unique<GameModel>(*client);
	EXPECT_EQ(model->CurrentRenderer()->CurrentColourMode(), 2u);
	EXPECT_EQ(model->CurrentEdgeMode(), 2);
	EXPECT_EQ(model->DecorationColour(), ui::Colour(1, 2, 3, 4));
	EXPECT_EQ(model->UndoLimit(), 9u);
	EXPECT_TRUE(model->NewtonianGravityEnabled());
}

// A view that attaches late needs the present state, so AttachView sends it one notification after
// another. BuildQuickOptions has to run before ListenToQuickOptions, since listeners are put on
// the options that exist at that moment.
TEST_F(GameModelTest, AttachingSendsTheWholeStateAndThenRefreshesTheQuickOptions)
{
	GameModel &m = MakeModel();
	std::vector<RecordingListener::Call> calls;
	m.BuildQuickOptions(nullptr);
	ListenToQuickOptions(m, calls);

	Record record;
	RecordingView view(record, "");
	m.AttachView(&view);
	EXPECT_EQ(record, (Record{ "Simulation", "Renderer", "Pause", "Save", "Brush", "Menus", "ToolBar", "User", "Zoom",
		"Selector", "Colour", "Presets", "ActivePreset", "QuickOptions", "LastTool" }));
	ASSERT_EQ(calls.size(), 6u);
	EXPECT_EQ(calls.front().option, m.QuickOptions().front());
}

// Runs each operation with two views attached. Both write to one vector, so the comparison covers
// the order between the views and not only what each one got.
TEST_F(GameModelTest, EveryOperationTellsEachViewInAttachOrder)
{
	GameModel &m = MakeModel();
	Record record;
	RecordingView first(record, "1:"), second(record, "2:");
	m.AttachView(&first);
	m.AttachView(&second);
	// The test never deletes counted: the model takes it with AddNotification. stranger lives on
	// the stack, so RemoveNotification must leave an unlisted notification undeleted; it still
	// announces the list.
	auto *counted = new Notification("hello");
	Notification stranger("not listed");

	struct Case
	{
		const char *what;
		std::function<void()> operation;
		std::vector<std::string> sent;
	};
	const std::vector<std::string> rebuilt = { "Menus", "ToolBar", "Slots", "LastTool" };
	// The new decoration tools are handed the colour, then the menus and the favourites
	// are announced.
	std::vector<std::string> rebuiltTwice = { "Colour" };
	for (int pass = 0; pass < 2; ++pass)
		rebuiltTwice.insert(rebuiltTwice.end(), rebuilt.begin(), rebuilt.end());
	// The pointer is good until the rebuild case, which makes the tools anew; the slot and last
	// tool cases that use it stand before that.
	Tool *water = m.FindTool("DEFAULT_PT_WATR");
	// The cases run in this order on one model and build on each other: a repeated last tool,
	// selector or decoration setting is silent only because the case before set it. Not all
	// setters skip an unchanged value: ambient heat and Newtonian gravity are off already, and
	// setting them off again still sends an info tip. Choosing preset 2 again leaves it active,
	// since the preset colour set next is announced.
	const std::vector<Case> cases = {
		{ "pause", [&] { m.SetPauseState(true); }, { "Pause" } },
		{ "brush", [&] { m.SelectBrush(1); }, { "Brush" } },
		{ "menu, same slot set", [&] { m.SelectMenu(3); }, { "ToolBar" } },
		{ "menu, other slot set", [&] { m.SelectMenu(15); }, { "ToolBar", "Slots" } },
		{ "back to the regular set", [&] { m.SelectMenu(8); }, { "ToolBar", "Slots" } },
		{ "slot", [&] { m.PutToolInSlot(1, water); }, { "Slots" } },
		{ "last tool", [&] { m.SetLastTool(water); }, { "LastTool" } },
		{ "same last tool", [&] { m.SetLastTool(water); }, {} },
		{ "user", [&] { m.SetCurrentUser(UserSession{}); }, { "User" } },
		{ "zoom on", [&] { m.SetZoomEnabled(true); }, { "Zoom" } },
		{ "zoom scope", [&] { m.SetZoomPosition({ 5, 5 }); }, { "Zoom" } },
		{ "zoom window", [&] { m.SetZoomWindowPosition({ 0, 0 }); }, { "Zoom" } },
		{ "zoom size", [&] { m.SetZoomSize(16); }, { "Zoom" } },
		{ "zoom factor", [&] { m.SetZoomFactor(16); }, { "Zoom" } },
		{ "selector", [&] { m.ShowColourSelector(true); }, { "Selector" } },
		{ "same selector", [&] { m.ShowColourSelector(true); }, {} },
		{ "colour", [&] { m.SetDecorationColour(ui::Colour(1, 2, 3)); }, { "Colour" } },
		{ "preset colour, none active", [&] { m.SetPresetColour(ui::Colour(1, 2, 3)); }, {} },
		{ "active preset", [&] { m.SetActiveColourPreset(2); }, { "ActivePreset" } },
		{ "same preset again", [&] { m.SetActiveColourPreset(2); }, { "Slots", "ActivePreset" } },
		{ "preset colour", [&] { m.SetPresetColour(ui::Colour(1, 2, 3)); }, { "Presets" } },
		{ "quick options", [&] { m.BuildQuickOptions(nullptr); }, { "QuickOptions" } },
		{ "place save", [&] { m.SetPlaceSave(nullptr); }, { "PlaceSave" } },
		{ "clipboard", [&] { m.SetClipboard(new GameSave(2, 2)); }, {} },
		{ "notification", [&] { m.AddNotification(counted); }, { "Notifications" } },
		{ "unlisted notification", [&] { m.RemoveNotification(&stranger); }, { "Notifications" } },
		{ "notification removed", [&] { m.RemoveNotification(counted); }, { "Notifications" } },
		{ "log", [&] { m.AddLogLine("a line", false); }, { "Log" } },
		{ "info tip", [&] { m.ShowInfoTip("tip"); }, { "InfoTip" } },
		{ "rebuild", [&] { m.RebuildMenus(); }, rebuiltTwice },
		{ "favourites", [&] { m.RebuildFavouritesMenu(); }, rebuilt },
		{ "clear", [&] { m.ClearSimulation(); }, { "Save" } },
		{ "no save file", [&] { m.UseSaveFile(nullptr); }, { "Save" } },
		{ "no online save", [&] { m.UseOnlineSave(nullptr); }, { "Save" } },
		{ "vote without a save", [&] { m.SendVote(1); }, {} },
		{ "decorations", [&] { m.ShowDecorations(false); }, { "InfoTip" } },
		{ "same decorations", [&] { m.ShowDecorations(false); }, {} },
		{ "gravity grid", [&] { m.SetGravityGridShown(true); }, { "InfoTip" } },
		{ "ambient heat", [&] { m.SetAmbientHeat(false); }, { "InfoTip" } },
		{ "broken state", [&] { m.SetBrokenState(true); }, { "InfoTip" } },
		{ "Newtonian gravity", [&] { m.SetNewtonianGravity(false); }, { "InfoTip" } },
		{ "tool strength", [&] { m.SetToolStrength(0.5f); }, {} },
		{ "frame step", [&] { m.FrameStep(1); }, {} },
		{ "edge mode", [&] { m.ApplyEdgeMode(1); }, {} },
	};
	for (const Case &c : cases)
	{
		record.clear();
		c.operation();
		// One name becomes two entries: ToolBar and Slots are expected as 1:ToolBar, 2:ToolBar,
		// 1:Slots, 2:Slots, so each notification reaches both views before the next one starts.
		Record expected;
		for (const std::string &name : c.sent)
		{
			expected.push_back("1:" + name);
			expected.push_back("2:" + name);
		}
		EXPECT_EQ(record, expected) << c.what;
	}
	EXPECT_TRUE(m.Notifications().empty());
}

// 101 numbered lines and the printed one make 102 for a log of 100, newest in front. The front is
// the printed line, then come i = 100 down to i = 2, and i = 0 and 1 have dropped out.
TEST_F(GameModelTest, TheLogKeepsItsNewestHundredLinesAndPrintsOnlyWhenAsked)
{
	GameModel &m = MakeModel();
	Record record;
	RecordingView view(record, "");
	m.AttachView(&view);

	testing::internal::CaptureStdout();
	for (int i = 0; i <= 100; ++i)
		m.AddLogLine(String("line ") + String(std::u32string(1, U'0' + char32_t(i % 10))), false);
	m.AddLogLine(U"printed \u00e9", true);
	const std::string printed = testing::internal::GetCapturedStdout();
	// Only the line added with true reaches standard output, encoded as UTF-8 (U+00E9 as C3 A9)
	// and ended by a newline.
	EXPECT_EQ(printed, "printed \xC3\xA9\n");

	const std::deque<String> lines = m.LogLines();
	ASSERT_EQ(lines.size(), 100u);
	EXPECT_EQ(lines.front(), String(U"printed \u00e9"));
	EXPECT_EQ(lines.back(), String("line 2")) << "the oldest two lines are gone";
	EXPECT_EQ(view.lines.size(), 102u) << "the view hears of every line";
}

// SendVote has two ways of not voting: without an online save it returns quietly, with one it
// throws when the client refuses.
TEST_F(GameModelTest, AVoteThatCannotBeCastSaysWhy)
{
	GameModel &m = MakeModel();
	EXPECT_NO_THROW(m.SendVote(1)) << "nothing to vote for";
	OnlineSave save(5, 0, 0, 0, 0, "owner", "name");
	m.UseOnlineSave(&save);
	try
	{
		m.SendVote(1);
		FAIL() << "the vote went through";
	}
	catch (const GameModelException &failure)
	{
		// Nobody is signed in: the client sends nothing and says so.
		EXPECT_STREQ(failure.what(), "Could not vote: Not authenticated");
		EXPECT_EQ(failure.Message(), String("Could not vote: Not authenticated"));
	}
	EXPECT_EQ(m.OnlineSave()->GetScoreMine(), 0);
}
}
