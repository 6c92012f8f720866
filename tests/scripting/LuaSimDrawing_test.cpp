// sim's drawing, tool, decoration and settings rows: what a script draws is what the
// game controller's same command draws, the user's brush is left as it was, and the
// settings act through whole frames.
#include <cstring>
#include <functional>
#include "LuaSimModuleTestSupport.h"
#include "game/Brush.h"
#include "game/Tool.h"
#include "simulation/AirGrid.h"

namespace
{
// Feeds Lua text to the script host, then inspects the simulation and the model directly. The
// stroke test hands a tool, a scene and two equivalent commands to ExpectSameAsController, which
// plays each on a rebuilt scene and compares the two Capture copies. The other tests match result
// text through ExpectLines and All, or step frames and look at particles and cells. The
// simulation, the brush, the tool slot and the settings persist between the steps of a test, so a
// step has to clear the field or set the slot or mode it relies on first.
class LuaSimDrawing : public LuaModuleTest
{
protected:
	struct World
	{
		std::vector<ParticleRecord> parts;
		std::vector<unsigned> pmap;
		std::vector<unsigned char> walls;
		// The x velocities first, then the y velocities, each XCELLS * YCELLS long in row order.
		std::vector<float> air;
	};

	// Copies the maps out, so the next run can clear the simulation without touching the result
	// held for comparison. Each two-dimensional map is read as one contiguous run from its first
	// cell.
	World Capture()
	{
		Simulation &sim = Sim();
		World world;
		world.parts.assign(sim.parts, sim.parts + NUM_PARTS);
		world.pmap.assign(&sim.pmap[0][0], &sim.pmap[0][0] + XRES * YRES);
		world.walls.assign(&sim.walls[0][0], &sim.walls[0][0] + XCELLS * YCELLS);
		world.air.assign(&sim.velocityX[0][0], &sim.velocityX[0][0] + XCELLS * YCELLS);
		world.air.insert(world.air.end(), &sim.velocityY[0][0], &sim.velocityY[0][0] + XCELLS * YCELLS);
		return world;
	}

	// The world after the controller's command and after the script's, each on the same
	// starting scene with the same random state.
	void ExpectSameAsController(const std::string &tool, const std::function<void()> &scene,
		const std::function<void()> &command, const std::string &script)
	{
		// Slot 0 serves both runs: the controller commands draw with it, and a script call that
		// names no type takes its element from it.
		Model().PutToolInSlot(0, Model().FindTool(tool));
		// A fatal assertion returns from this helper only, so the calling test goes on to its next
		// stroke.
		ASSERT_NE(Model().ToolInSlot(0), nullptr) << tool;
		Brush *brush = Model().CurrentBrush();
		const ui::XY radius = brush->Radius();
		auto run = [&](const std::function<void()> &draw) {
			Sim().Clear();
			// Zeroed by hand so that wind blown by the first run cannot add to what the second run
			// leaves.
			for (int y = 0; y < YCELLS; ++y)
				for (int x = 0; x < XCELLS; ++x)
					Sim().velocityX[y][x] = Sim().velocityY[y][x] = 0.0f;
			scene();
			// Seeded after the scene is built, so random numbers used up by the scene do not shift
			// the sequence the draw starts from.
			SeedGenerators();
			draw();
			return Capture();
		};
		const World byController = run(command);
		const World byScript = run([&] { EXPECT_EQ(Run(script), "") << script; });
		// Compares all NUM_PARTS records byte for byte, unused slots included: the same particles
		// placed in different slots would fail here.
		EXPECT_EQ(std::memcmp(byController.parts.data(), byScript.parts.data(), NUM_PARTS * sizeof(ParticleRecord)), 0)
			<< script;
		EXPECT_EQ(byController.pmap, byScript.pmap) << script;
		EXPECT_EQ(byController.walls, byScript.walls) << script;
		EXPECT_EQ(byController.air, byScript.air) << script;
		EXPECT_EQ(brush->Radius(), radius) << "the user's brush after " << script;
	}
};

TEST_F(LuaSimDrawing, StrokesLeaveWhatTheControllersSameCommandsLeave)
{
	Model().SelectBrush(0);
	// The same radii as the 3, 2 passed in the scripts below. The controller reads them from this
	// brush, the script from its arguments.
	Model().CurrentBrush()->ChangeRadius(ui::XY(3, 2));
	auto nothing = [] {};
	auto metal = [this] {
		// The block covers x 40 to 219 and y 40 to 129, so it encloses the strokes from (50, 50)
		// to (200, 120) and gives the heat and decoration strokes particles to act on.
		for (int x = 40; x < 220; ++x)
			for (int y = 40; y < 130; ++y)
				Sim().CreateParticle(-1, x, y, PT_METL, -1);
	};
	const ui::XY from(50, 50), to(200, 120);
	ExpectSameAsController("DEFAULT_PT_DUST", nothing, [&] { controller->DrawLine(0, from, to); },
		"sim.createLine(50, 50, 200, 120, 3, 2)");
	ExpectSameAsController("DEFAULT_PT_WATR", nothing, [&] { controller->DrawRect(0, from, to); },
		"sim.createBox(50, 50, 200, 120)");
	// The fill starts at (300, 300), outside the metal block, and has to stop at its edges.
	ExpectSameAsController("DEFAULT_PT_DUST", metal, [&] { controller->DrawFill(0, ui::XY(300, 300)); },
		"sim.floodParts(300, 300)");
	ExpectSameAsController("DEFAULT_TOOL_HEAT", metal, [&] { controller->DrawLine(0, from, to); },
		"sim.toolLine(50, 50, 200, 120, 3, 2, sim.TOOL_HEAT)");
	ExpectSameAsController("DEFAULT_UI_WIND", nothing, [&] { controller->DrawLine(0, from, to); },
		"sim.toolLine(50, 50, 200, 120, 3, 2, sim.TOOL_WIND)");
	ExpectSameAsController("DEFAULT_WL_WALL", nothing, [&] { controller->DrawRect(0, from, to); },
		"sim.createWallBox(50, 50, 200, 120)");
	// The controller's decoration stroke takes its colour from the model, so this must match the
	// 10, 200, 30, 255 that the script passes itself.
	Model().SetDecorationColour(ui::Colour(10, 200, 30, 255));
	ExpectSameAsController("DEFAULT_DECOR_SET", metal, [&] { controller->DrawLine(0, from, to); },
		"sim.decoLine(50, 50, 200, 120, 3, 2, 10, 200, 30, 255, sim.DECO_DRAW)");
	// The script leaves out alpha and mode here, which also pins their defaults: the result must
	// equal an opaque stroke with the set tool.
	ExpectSameAsController("DEFAULT_DECOR_SET", metal, [&] { controller->DrawRect(0, from, to); },
		"sim.decoBox(50, 50, 200, 120, 10, 200, 30)");

	// The wind's own strength stays as it was.
	Tool *wind = Model().FindTool("DEFAULT_UI_WIND");
	// The script below passes strength 2. A value other than 2 is put in the tool first, so a
	// strength left behind by the call would show.
	wind->strength = 0.5f;
	ASSERT_EQ(Run("sim.toolLine(0, 0, 100, 100, 5, 5, sim.TOOL_WIND, 0, 2)"), "");
	EXPECT_EQ(wind->strength, 0.5f);
	// The stroke runs right and down from the corner, so the first cell is pushed toward positive
	// x.
	EXPECT_GT(Sim().velocityX[0][0], 0.0f);
}

TEST_F(LuaSimDrawing, RowsGiveTheirResultsAndErrorsAndLeaveTheBrush)
{
	Model().SelectBrush(0);
	Model().CurrentBrush()->ChangeRadius(ui::XY(4, 4));
	Model().PutToolInSlot(0, Model().FindTool("DEFAULT_PT_DUST"));
	// The lines run in order on one simulation, so a setting made by one is seen by the next. A
	// setter gives no value, which lets "set(4) or set()" fall through to the getter and report
	// what was stored. Out-of-range colour parts are clamped: 300 becomes 255, so the colour reads
	// 0xFFFF0000, or 4294901760. 0/0 stands for a value that is not a number.
	ExpectLines({
		{ "sim.createParts(100, 100)", "0" },
		{ "sim.createParts(100, 100, 5, 5, 1, 99)", "error: test:1: Invalid brush id '99'" },
		{ "sim.createParts(100, 100, -1, 5)", "error: test:1: Invalid brush radius (-1, 5)" },
		{ "sim.createParts(100, 100, 2^31 - 1, 2^31 - 1)",
			"error: test:1: Invalid brush radius (2147483647, 2147483647)" },
		{ "sim.createLine(0, 0, 10, 10, 3, -2)", "error: test:1: Invalid brush radius (3, -2)" },
		{ "sim.brush(0, 0, -1, 1, 1)", "error: test:1: Invalid brush radius (-1, 1)" },
		{ "sim.toolBrush(10, 10, 5, 5, 8)", "0" },
		{ "sim.toolBrush(10, 10, 5, 5, 9)", "error: test:1: Invalid tool id '9'" },
		{ "sim.toolBrush(10, 10, 5, 5, -1, 99)", "error: test:1: Invalid tool id '-1'" },
		{ "sim.toolBox(0, 0, 5, 5, 8)", "0" },
		{ "sim.toolBox(0, 0, 5, 5, 0, 0/0)", "error: test:1: Invalid value for strength: not a finite float" },
		{ "sim.createWalls(10, 10, 0, 0, 19)", "error: test:1: Unrecognised wall id '19'" },
		{ "sim.createWalls(10, 10, 0, 0, -1)", "error: test:1: Unrecognised wall id '-1'" },
		{ "sim.floodWalls(10, 10, 4)", "0" },
		{ "sim.framerender(-1)", "error: test:1: Can't simulate a negative number of frames" },
		{ "sim.framerender(3) or sim.framerender()", "3" },
		{ "sim.gspeed(0)", "error: test:1: GSPEED must be at least 1" },
		{ "sim.gspeed(4) or sim.gspeed()", "4" },
		// 295.15 as a float holds it.
		{ "sim.ambientAirTemp()", "295.14999389648" },
		{ "sim.ambientAirTemp(0/0)", "error: test:1: Invalid value for ambientAirTemp: not a finite float" },
		{ "sim.gravityMode(-1)", "error: test:1: Invalid gravity mode (-1)" },
		{ "sim.gravityMode(3)", "error: test:1: Invalid gravity mode (3)" },
		{ "sim.gravityMode(2) or sim.gravityMode()", "2" },
		{ "sim.airMode(5)", "error: test:1: Invalid air mode (5)" },
		{ "sim.airMode(-5)", "error: test:1: Invalid air mode (-5)" },
		{ "sim.airMode(4) or sim.airMode()", "4" },
		{ "sim.waterEqualization(7) or sim.waterEqualisation()", "7" },
		{ "sim.prettyPowders(1) or sim.prettyPowders()", "1" },
		{ "sim.gravityGrid(5) or sim.gravityGrid()", "1" },
		{ "sim.edgeMode(1) or sim.edgeMode()", "1" },
		// A mode the simulation does not have is refused and the one in force stays.
		{ "sim.edgeMode(3)", "error: test:1: Invalid edge mode (3)" },
		{ "sim.edgeMode(-1)", "error: test:1: Invalid edge mode (-1)" },
		{ "sim.edgeMode()", "1" },
		{ "sim.decoColor(0xFF00FF00) or sim.decoColour()", "4278255360" },
		{ "sim.decoColor(300, 0, 0) or sim.decoColor()", "4294901760" },
		{ "sim.decoColor(nil) or sim.decoColor()", "4294901760" },
		{ "sim.decoColor(-1) or sim.decoColor()", "4294967295" },
		{ "sim.adjustCoords(700, -5)", "611,0" },
		{ "sim.getSaveID()", "" },
	});
	EXPECT_EQ(Model().CurrentBrush()->Radius(), ui::XY(4, 4));
	// The last colour set above was -1, which is 0xFFFFFFFF, so the model's red is 255.
	EXPECT_EQ(Model().DecorationColour().Red, 255);

	// The brush iterator visits the mask row by row, clipped to the field.
	auto visit = [&](const std::string &call) {
		// A for loop is a statement, while All takes an expression, so the walk is wrapped in a
		// function called on the spot. A walk that visits nothing gives an empty string.
		return All("(function() local s = {} for x, y in " + call +
			" do s[#s + 1] = x .. ':' .. y end return table.concat(s, ' ') end)()");
	};
	// Radius 1 round (0, 0) covers -1 to 1 both ways; the field keeps 0 and 1, which leaves four
	// pixels.
	EXPECT_EQ(visit("sim.brush(0, 0, 1, 1, 1)"), "0:0 1:0 0:1 1:1");
	// Radius 1 reaches only to -9, so no pixel lies in the field.
	EXPECT_EQ(visit("sim.brush(-10, -10, 1, 1, 1)"), "");
	EXPECT_EQ(visit("sim.brush(611, 383, 0, 0)"), "611:383");
	EXPECT_EQ(Model().CurrentBrush()->Radius(), ui::XY(4, 4));

	// No element in the left-button slot: no default type.
	Model().PutToolInSlot(0, Model().FindTool("DEFAULT_TOOL_HEAT"));
	EXPECT_EQ(All("sim.createParts(100, 100)"), "error: test:1: The left-button tool is not an element");
	Model().PutToolInSlot(0, Model().FindTool("DEFAULT_WL_WALL"));
	EXPECT_EQ(All("sim.createBox(0, 0, 5, 5)"), "error: test:1: The left-button tool is not an element");
	EXPECT_EQ(All("sim.floodParts(5, 5)"), "error: test:1: The left-button tool is not an element");
	// A type given in the call does not need the slot, which still holds the wall tool.
	EXPECT_EQ(All("sim.createParts(200, 200, 1, 1, " + std::to_string(PT_WATR) + ")"), "0");
	EXPECT_EQ(TYP(Sim().pmap[200][200]), PT_WATR);
}

TEST_F(LuaSimDrawing, ARangedSettingGivenNilIsZeroWhereZeroIsAllowed)
{
	// Each setting is made nonzero first, so the 0 read back must come from the nil. For gspeed, 0
	// is below the minimum of 1: the call raises and the 4 stays.
	ExpectLines({
		{ "sim.gravityMode(2) or sim.gravityMode(nil) or sim.gravityMode()", "0" },
		{ "sim.airMode(4) or sim.airMode(nil) or sim.airMode()", "0" },
		{ "sim.edgeMode(1) or sim.edgeMode(nil) or sim.edgeMode()", "0" },
		{ "sim.framerender(3) or sim.framerender(nil) or sim.framerender()", "0" },
		{ "sim.gspeed(4) or sim.gspeed(nil)", "error: test:1: GSPEED must be at least 1" },
		{ "sim.gspeed()", "4" },
	});
}

TEST_F(LuaSimDrawing, FarOffLinesAreCutToTheFieldAndClearingTakesWhatIsInside)
{
	Model().PutToolInSlot(0, Model().FindTool("DEFAULT_PT_DUST"));
	// The ends sit at the limits of a 32-bit integer, so the lines span about 2^32 pixels of which
	// few are in the field. The last line lies wholly outside it and must simply raise nothing.
	ASSERT_EQ(Run("sim.createLine(-2^31, 100, 2^31 - 1, 100, 0, 0) "
				  "sim.createWallLine(-2^31, -2^31, 2^31 - 1, 2^31 - 1, 0, 0, 8) "
				  "sim.toolLine(-2^31, 5, 2^31 - 1, 5, 1, 1, sim.TOOL_HEAT) "
				  "sim.decoLine(0, -2^31, 0, 2^31 - 1, 0, 0, 255, 0, 0) "
				  "sim.createLine(-2^31, -2^31, -2^31 + 5, -2^31, 1, 1)"),
		"");
	EXPECT_EQ(TYP(Sim().pmap[100][0]), PT_DUST);
	EXPECT_EQ(TYP(Sim().pmap[100][611]), PT_DUST);
	// The wall line runs along x = y, so cell (50, 50) is on it.
	EXPECT_EQ(Sim().walls[50][50], 8);

	Sim().Clear();
	for (int x = 0; x < 6; ++x)
		for (int y = 0; y < 6; ++y)
			Sim().CreateParticle(-1, x, y, PT_METL, -1);
	Sim().walls[0][0] = Sim().walls[0][1] = 8;
	// The last two arguments are a width and a height: 4 from 0 clears pixels 0 to 3, and row 4
	// and column 4 keep their metal. Wall cells are 4 pixels wide, so cell 0 goes and its
	// neighbour stays.
	ASSERT_EQ(Run("sim.clearRect(0, 0, 4, 4)"), "");
	EXPECT_EQ(Sim().pmap[3][3], 0u);
	EXPECT_NE(Sim().pmap[4][3], 0u);
	EXPECT_NE(Sim().pmap[3][4], 0u);
	EXPECT_EQ(Sim().walls[0][0], 0);
	EXPECT_EQ(Sim().walls[0][1], 8);
	ASSERT_EQ(Run("sim.clearRect(0, 0, -2^31, 2^31 - 1)"), "");
	ASSERT_EQ(Run("sim.clearSim()"), "");
	EXPECT_EQ(Sim().liveCount + int(Sim().pmap[4][4]), 0);
}

TEST_F(LuaSimDrawing, SettingsActThroughWholeFrames)
{
	// Gravity: down, off, toward the centre.
	const std::pair<int, std::function<bool(int, int)>> gravity[] = {
		{ 0, [](int x, int y) { return y > 100 && x == 10; } },
		{ 1, [](int x, int y) { return y == 100 && x == 10; } },
		{ 2, [](int x, int) { return x > 10; } },
	};
	// The dust starts at (10, 100), left of and above the middle of the 612 by 384 field, so a
	// pull to the centre shows as a larger x.
	for (const auto &[mode, moved] : gravity)
	{
		Sim().Clear();
		ASSERT_EQ(Run("sim.gravityMode(" + std::to_string(mode) + ")"), "");
		const int dust = Sim().CreateParticle(-1, 10, 100, PT_DUST, -1);
		Frames(20);
		int x, y;
		// The particle is followed by its index, since its place in the maps changes as it moves.
		// The assertion also keeps x and y from being read before they are set.
		ASSERT_TRUE(PixelOf(Sim().parts[dust], x, y));
		EXPECT_TRUE(moved(x, y)) << "gravity mode " << mode << ": " << x << "," << y;
	}
	ASSERT_EQ(Run("sim.gravityMode(0)"), "");

	// Air: spreading, off, and held still.
	for (const int mode : { 0, 3, 4 })
	{
		Sim().Clear();
		// Drops the pressure left by the previous mode, which would otherwise be mistaken for this
		// mode's spreading.
		Sim().airGrid->ClearFlow();
		ASSERT_EQ(Run("sim.airMode(" + std::to_string(mode) + ") sim.pressure(50, 50, 100)"), "");
		Frames(5);
		// The second reading is two cells to the right, which pressure can reach only by
		// spreading.
		const float centre = Sim().pressure[50][50], beside = Sim().pressure[50][52];
		if (mode == 0)
		{
			EXPECT_NE(beside, 0.0f);
		}
		else if (mode == 3)
		{
			EXPECT_EQ(centre, 0.0f);
		}
		else
		{
			EXPECT_EQ(centre, 100.0f);
			EXPECT_EQ(beside, 0.0f);
		}
	}
	ASSERT_EQ(Run("sim.airMode(0)"), "");

	// Edges: a falling particle leaves through a void edge and stays inside a solid one.
	for (const int mode : { 0, 1 })
	{
		Sim().Clear();
		ASSERT_EQ(Run("sim.edgeMode(" + std::to_string(mode) + ")"), "");
		// Row 378 is five above the last row, 383, so 20 frames are enough to reach the edge.
		Sim().CreateParticle(-1, 300, 378, PT_DUST, -1);
		Frames(20);
		EXPECT_EQ(Sim().liveCount, mode == 0 ? 0 : 1) << "edge mode " << mode;
	}

	// Powders tinted as they are made, only while the effect is on.
	for (const int on : { 0, 1 })
	{
		Sim().Clear();
		ASSERT_EQ(Run("sim.prettyPowders(" + std::to_string(on) + ")"), "");
		const int dust = Sim().CreateParticle(-1, 300, 100, PT_DUST, -1);
		// Read straight after creation, with no frame stepped: the tint is given when the particle
		// is made.
		EXPECT_EQ(Sim().parts[dust].dcolour != 0, on == 1);
	}

	// Water levels itself through a U-tube much faster with equalisation: particles jump
	// from the full arm's top to the empty arm's surface.
	int crossed[2] = {};
	for (const int on : { 0, 1 })
	{
		Sim().Clear();
		// The same seed for both passes, so the setting is what separates them.
		SeedGenerators();
		// The walls stand at x 100, 140 and 180 on a floor at y 301. Removing rows 291 to 300 of
		// the middle wall opens the passage at the bottom, and only then is the left arm filled
		// with water.
		ASSERT_EQ(Run("sim.waterEqualisation(" + std::to_string(on) + ") "
					  "sim.createBox(100, 100, 100, 300, elem.DEFAULT_PT_METL) "
					  "sim.createBox(140, 100, 140, 300, elem.DEFAULT_PT_METL) "
					  "sim.createBox(180, 100, 180, 300, elem.DEFAULT_PT_METL) "
					  "sim.createBox(100, 301, 180, 301, elem.DEFAULT_PT_METL) "
					  "for y = 291, 300 do sim.partKill(140, y) end "
					  "sim.createBox(101, 100, 139, 300, elem.DEFAULT_PT_WATR)"),
			"");
		Frames(60);
		for (int y = 100; y < 301; ++y)
			for (int x = 141; x < 180; ++x)
				crossed[on] += TYP(Sim().pmap[y][x]) == PT_WATR;
	}
	// Integer arithmetic: with 100 crossed without equalisation, more than 150 are needed with it.
	EXPECT_GT(crossed[1], crossed[0] * 3 / 2);
	ASSERT_EQ(Run("sim.waterEqualisation(0)"), "");

	// The ambient air temperature is what the heat map's edge is held at.
	ASSERT_EQ(Run("sim.ambientAirTemp(500)"), "");
	Sim().ambientHeat = 1;
	Frames(3);
	EXPECT_FLOAT_EQ(Sim().ambientHeatMap[0][0], 500.0f);
	Sim().ambientHeat = 0;
}

TEST_F(LuaSimDrawing, SnapshotsGoOnTheUndoHistory)
{
	Sim().CreateParticle(-1, 300, 100, PT_DUST, -1);
	// The snapshot has to come before the clearing, or the undo step would have no particle to
	// bring back.
	ASSERT_EQ(Run("sim.takeSnapshot() sim.clearSim()"), "");
	EXPECT_EQ(Sim().liveCount, 0);
	controller->UndoStep();
	EXPECT_NE(Sim().pmap[100][300], 0u);
}
}
