// The rows of vlm on the world and on the interface, through the real host against the
// game's simulation, the engine's canvas and the scripted front end.
#include <chrono>
#include "LuaHostTestSupport.h"
#include "simulation/AirGrid.h"
#include "simulation/FrameTestSupport.h"
#include "simulation/GravityGrid.h"
#include "simulation/WallKind.h"
#include "records/ElementNumbers.h"
#include "ui/KeyCodes.h"

namespace
{
class LuaLegacyRows : public LuaHostTest
{
protected:
	// The buffer is stored row by row, WINDOWW pixels to a row. The mask drops the top byte, so
	// the result compares directly with a 0xRRGGBB number.
	unsigned CanvasPixel(int x, int y) { return canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF; }

	// Steps the simulation alone, without the engine's tick, so the reference time of the script
	// time-out is renewed by hand before each frame.
	void Frames(int count)
	{
		for (int k = 0; k < count; ++k)
		{
			LuaScriptInterface::ResetTimeout();
			StepFrame(Sim());
		}
	}
};

struct LineCase
{
	std::string code;
	std::string result; // the value as tostring writes it, or "error: " and the whole message
};

// The fixture's Eval and Run are protected, so this free function cannot call them; each test
// passes a lambda made inside the fixture instead.
void ExpectLines(LuaLegacyRows &test, const std::vector<LineCase> &cases, std::function<std::string(const std::string &)> eval)
{
	(void)test;
	// Rows run in the order listed and share one state, so a row may rely on what an earlier one
	// set.
	for (const auto &c : cases)
		EXPECT_EQ(eval(c.code), c.result) << c.code;
}

TEST_F(LuaLegacyRows, WorldRowsGiveTheirResultsAndErrors)
{
	const int i = Sim().CreateParticle(-1, 20, 30, PT_METL, -1);
	const std::string id = std::to_string(i);
	Frames(1);
	// One number after the property is a particle ID, two are coordinates. 235008 is 612 times
	// 384, the pixel count of the field, and is already refused as an ID. create drops the sign of
	// a coordinate, so -384 is reported as 384, while get_property keeps -1. An electric map cell
	// keeps only the low byte: 300 - 256 = 44. In "set(...) or get()" the setter gives no value,
	// so the expression goes on to the reading.
	const std::vector<LineCase> cases = {
		{ "vlm.get_property('type', " + id + ")", std::to_string(PT_METL) },
		{ "vlm.get_property('id', 20, 30)", id },
		{ "vlm.get_property('x', " + id + ")", "20" },
		{ "vlm.get_property('type', 0, 0)", "0" },
		{ "vlm.get_property('life', 0, 0)", "error: test:1: Particle does not exist" },
		{ "vlm.get_property('life', 235008)", "error: test:1: Invalid particle ID '235008'" },
		{ "vlm.get_property('life', 612, 0)", "error: test:1: Coordinates out of range (612,0)" },
		{ "vlm.get_property('life', -1, 0)", "error: test:1: Coordinates out of range (-1,0)" },
		{ "vlm.get_property('bogus', " + id + ")", "error: test:1: Invalid property" },
		{ "vlm.create(612, 0)", "error: test:1: Coordinates out of range (612,0)" },
		{ "vlm.create(0, -384)", "error: test:1: Coordinates out of range (0,384)" },
		{ "vlm.create(1, 1, 600)", "error: test:1: Unrecognised element number '600'" },
		{ "vlm.create(1, 1, 'nothing')", "error: test:1: Unrecognised element 'nothing'" },
		{ "vlm.create(1, 1, {})", "error: test:1: bad argument #3 to 'create' (string expected, got table)" },
		{ "vlm.delete(600, 600)", "error: test:1: Invalid coordinates or particle ID" },
		{ "vlm.set_property('bogus', 1)", "error: test:1: Invalid property 'bogus'" },
		{ "vlm.set_property('life', 1, 235008)", "error: test:1: Invalid particle ID '235008'" },
		{ "vlm.set_property('life', 1, 0, 0, 612, 384, 'nothing')", "error: test:1: Unrecognised element 'nothing'" },
		{ "vlm.set_property('life', 1, 612, 0, 2, 2)", "error: test:1: Coordinates out of range (612,0)" },
		{ "vlm.set_property('type', 'dust', " + id + ")",
			"error: test:1: bad argument #2 to 'set_property' (number expected, got string)" },
		{ "vlm.set_wallmap(0, 0, 19)", "error: test:1: Unrecognised wall number 19" },
		{ "vlm.set_wallmap(200, 0, 1)", "nil" },
		{ "vlm.get_wallmap(153, 0)", "error: test:1: Out of range" },
		{ "vlm.get_elecmap(0, 96)", "error: test:1: Out of range" },
		{ "vlm.set_elecmap(3, 4, 300) or vlm.get_elecmap(-3, 4)", "44" },
		{ "vlm.get_numOfParts()", "1" },
		{ "vlm.set_pause()", "0" },
		{ "vlm.toggle_pause()", "1" },
		{ "vlm.toggle_pause()", "0" },
		{ "vlm.heat(0) or vlm.heat()", "0" },
		{ "vlm.heat(2) or vlm.heat()", "0" },
		{ "vlm.heat(1) or vlm.heat()", "1" },
		{ "vlm.watertest()", "1" },
		{ "vlm.watertest()", "0" },
		{ "vlm.ambient_heat(1) or vlm.ambient_heat()", "1" },
		{ "vlm.ambient_heat(0) or vlm.ambient_heat()", "0" },
		{ "vlm.newtonian_gravity()", "0" },
		{ "vlm.element(0)", "" },
	};
	// The brackets turn a call that returns nothing into nil; tostring without any argument would
	// raise an error of its own.
	ExpectLines(*this, cases, [this](const std::string &code) { return Eval("(" + code + ")"); });

	const std::string made = Eval("vlm.create(-5, 7, 'DUST')");
	// The sign is dropped here too, so -5 lands in column 5. pmap is indexed by row first and
	// packs type and ID into one entry, which TYP and ID take apart.
	EXPECT_EQ(TYP(Sim().pmap[7][5]), PT_DUST);
	EXPECT_EQ(made, std::to_string(ID(Sim().pmap[7][5])));
	EXPECT_EQ(Eval("vlm.create(5, 7)"), "-1") << "the pixel is taken";
}

TEST_F(LuaLegacyRows, BadValuesAreRefusedBeforeAnythingChanges)
{
	const int i = Sim().CreateParticle(-1, 20, 30, PT_DUST, -1);
	const std::string id = std::to_string(i);
	// The whole record is kept, so that a change to any field by a refused row is found at the
	// end. No frame runs in between, so only the rows could change it.
	const ParticleRecord before = Sim().parts[i];
	// Numbers beyond 32 bits are cut to the nearest limit: 2^31 becomes 2147483647. Where the sign
	// is dropped, -2^31 has no positive 32-bit counterpart, so set_property reports 2147483647 for
	// an ID and 2147483648 for a coordinate. In the set_wallmap row -150 becomes 150 and the width
	// of 2^40 is cut at the grid's 153 columns, which leaves cells 150 to 152.
	const std::vector<LineCase> cases = {
		{ "vlm.set_property('type', 600, " + id + ")", "error: test:1: Unrecognised element number '600'" },
		{ "vlm.set_property('type', -1, " + id + ")", "error: test:1: Unrecognised element number '-1'" },
		{ "vlm.set_property('type', 0/0, " + id + ")", "error: test:1: bad argument #2 to 'set_property' (not a finite number)" },
		{ "vlm.set_property('x', 1e9, " + id + ")", "error: test:1: Invalid value for x: outside the field" },
		{ "vlm.set_property('y', -1, " + id + ")", "error: test:1: Invalid value for y: outside the field" },
		{ "vlm.set_property('x', 0/0, " + id + ")", "error: test:1: Invalid value for x: not a finite float" },
		{ "vlm.set_property('temp', 1/0, " + id + ")", "error: test:1: Invalid value for temp: not a finite float" },
		{ "vlm.set_property('life', 1, 2^31)", "error: test:1: Invalid particle ID '2147483647'" },
		{ "vlm.set_property('life', 1, -2^31)", "error: test:1: Invalid particle ID '2147483647'" },
		{ "vlm.set_property('life', 1, 0/0)", "error: test:1: bad argument #3 to 'set_property' (not a finite number)" },
		{ "vlm.set_property('life', 1, -2^31, 0)", "error: test:1: Coordinates out of range (2147483648,0)" },
		{ "vlm.get_property('life', 0/0)", "error: test:1: bad argument #2 to 'get_property' (not a finite number)" },
		{ "vlm.get_property('life', -2^31)", "error: test:1: Invalid particle ID '-2147483648'" },
		{ "vlm.create(-2^31, 0)", "error: test:1: Coordinates out of range (2147483648,0)" },
		{ "vlm.create(0, 1/0)", "error: test:1: bad argument #2 to 'create' (not a finite number)" },
		{ "vlm.create(1, 1, -1)", "error: test:1: Unrecognised element number '-1'" },
		{ "vlm.delete(-2^31)", "error: test:1: Invalid coordinates or particle ID" },
		{ "vlm.get_wallmap(-2^31, 0)", "error: test:1: Out of range" },
		{ "vlm.set_wallmap(-150, 0, 2^40, 1, 1)", "nil" },
		{ "vlm.parts[" + id + "].x = 700", "error: test:1: Invalid value for x: outside the field" },
		{ "vlm.parts[" + id + "].type = 600", "error: test:1: Invalid value for type: not an element number" },
		{ "vlm.drawpixel(2^31, 0)", "error: test:1: Screen coordinates out of range (2147483647,0)" },
		{ "vlm.drawtext(0/0, 0, 'x')", "error: test:1: bad argument #1 to 'drawtext' (not a finite number)" },
		{ "vlm.fillrect(2^31 - 1, 0, 5, 5)", "error: test:1: Screen coordinates out of range (2147483648,1)" },
	};
	ExpectLines(*this, cases, [this](const std::string &code) {
		// An assignment is a statement and cannot stand inside the "return tostring(...)" that
		// Eval builds, so such a row goes through Run. The search is for an equals sign with
		// spaces around it, which the other rows must therefore not contain.
		if (code.find(" = ") != std::string::npos)
		{
			const std::string error = Run(code);
			// Run gives the bare message or an empty text; both are put into the form Eval would
			// give, so the table needs only one kind of result.
			return error.empty() ? std::string("nil") : "error: " + error;
		}
		return Eval("(" + code + ")");
	});
	EXPECT_EQ(std::memcmp(&Sim().parts[i], &before, sizeof(before)), 0);
	// Every cell of the cut rectangle's one row; nothing else.
	EXPECT_EQ(Sim().walls[0][150], 1);
	EXPECT_EQ(Sim().walls[0][152], 1);
	EXPECT_EQ(Sim().walls[0][149], 0);
	EXPECT_EQ(Sim().walls[1][150], 0);

	// A line between far-off points is cut to the screen first, not walked: walking its
	// four billion points takes several seconds, cutting it none.
	const auto start = std::chrono::steady_clock::now();
	EXPECT_EQ(Run("vlm.drawline(-2^31, 0, 2^31 - 1, 0, 255, 0, 0) vlm.drawline(-2^31, -2^31, 2^31, 2^31, 0, 255, 0)"), "");
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
	// The green diagonal is drawn after the red line and crosses it at the corner, so the later
	// colour shows there, while column 628, the last on the screen, stays red.
	EXPECT_EQ(CanvasPixel(0, 0), 0x00FF00u);
	EXPECT_EQ(CanvasPixel(628, 0), 0xFF0000u);
	// On the diagonal x equals y, so this pixel shows that cutting the line kept its slope and
	// position.
	EXPECT_EQ(CanvasPixel(300, 300), 0x00FF00u);
}

TEST_F(LuaLegacyRows, SetPropertyReachesItsTargetsThroughTheFilter)
{
	const int a = Sim().CreateParticle(-1, 10, 10, PT_WATR, -1);
	const int b = Sim().CreateParticle(-1, 11, 10, PT_WATR, -1);
	const int c = Sim().CreateParticle(-1, 300, 200, PT_WATR, -1);
	const int d = Sim().CreateParticle(-1, 12, 10, PT_DUST, -1);
	// An element name in place of a position reaches every particle of that element, however far
	// apart: c is far from a and b, and d differs only in being dust.
	ASSERT_EQ(Run("vlm.set_property('temp', 300, 'watr')"), "");
	for (int i : { a, b, c })
		EXPECT_FLOAT_EQ(Sim().parts[i].temp, 300.0f);
	EXPECT_NE(Sim().parts[d].temp, 300.0f);

	// A name is accepted as the value of ctype and stored as the element's number; the two numbers
	// after it choose the particle at that pixel.
	ASSERT_EQ(Run("vlm.set_property('ctype', 'dust', 12, 10)"), "");
	EXPECT_EQ(Sim().parts[d].ctype, PT_DUST);
	// Four numbers are x, y, width and height, here the whole field.
	ASSERT_EQ(Run("vlm.set_property('life', 10, 0, 0, 612, 384)"), "");
	for (int i : { a, b, c, d })
		EXPECT_EQ(Sim().parts[i].life, 10);
	// Two wide and one high from (10,10) covers columns 10 and 11 only, so d in column 12 keeps
	// the 10 it was given before.
	ASSERT_EQ(Run("vlm.set_property('life', 5, 10, 10, 2, 1)"), "");
	EXPECT_EQ(Sim().parts[a].life, 5);
	EXPECT_EQ(Sim().parts[b].life, 5);
	EXPECT_EQ(Sim().parts[d].life, 10);
	// The pixel holds b, which is water, so asking for dust there reaches nothing and is still no
	// error.
	ASSERT_EQ(Run("vlm.set_property('tmp', 8, 11, 10, 'dust')"), "");
	EXPECT_NE(Sim().parts[b].tmp, 8) << "the filter does not match";
	ASSERT_EQ(Run("vlm.set_property('tmp', 7, " + std::to_string(d) + ")"), "");
	EXPECT_EQ(Sim().parts[d].tmp, 7);
	// Type 0 removes the particle, so its entry in pmap has to go as well; a stale entry would
	// still point to the dead one.
	ASSERT_EQ(Run("vlm.set_property('type', 0, " + std::to_string(a) + ")"), "");
	EXPECT_EQ(Sim().parts[a].type, 0);
	EXPECT_EQ(Sim().pmap[10][10], 0u);

	// next_getPartIndex moves to the following live particle and returns false at the end, so it
	// must be called once before the first getPartIndex.
	ASSERT_EQ(Run("vlm.start_getPartIndex() found = {} while vlm.next_getPartIndex() do "
				  "found[#found + 1] = vlm.getPartIndex() end"),
		"");
	// The walk goes in rising ID order and skips a, which was removed above.
	EXPECT_EQ(Eval("table.concat(found, ',')"),
		std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d));
	// Once the walk has run out there is no current particle, and -1 says so.
	EXPECT_EQ(Eval("vlm.getPartIndex()"), "-1");
	Sim().Clear();
	// On an empty field the very first step already reports the end; start gives no value, so the
	// result is that of next.
	EXPECT_EQ(Eval("vlm.start_getPartIndex() or vlm.next_getPartIndex()"), "false");
}

TEST_F(LuaLegacyRows, AirGravityAndWallRowsWriteTheirCells)
{
	// The rectangle is the whole 153 by 96 grid and 1000 is cut to 256. The last cell is read as
	// [95][152], row before column.
	ASSERT_EQ(Run("vlm.set_pressure(0, 0, 153, 96, 1000)"), "");
	EXPECT_EQ(Sim().airGrid->pressure[95][152], 256.0f);
	// The sign of x is dropped, so the rectangle covers columns 2 and 3 of row 3. The cells to the
	// right and below still hold 256, which shows that it went no further.
	ASSERT_EQ(Run("vlm.set_pressure(-2, 3, 2, 1, -7)"), "");
	EXPECT_EQ(Sim().airGrid->pressure[3][2], -7.0f);
	EXPECT_EQ(Sim().airGrid->pressure[3][3], -7.0f);
	EXPECT_EQ(Sim().airGrid->pressure[3][4], 256.0f);
	EXPECT_EQ(Sim().airGrid->pressure[4][2], 256.0f);
	// Written straight into the grid, so that the reset has something to clear.
	Sim().airGrid->velocityX[5][5] = 3.0f;
	ASSERT_EQ(Run("vlm.reset_velocity(5, 5, 1, 1)"), "");
	EXPECT_EQ(Sim().airGrid->velocityX[5][5], 0.0f);
	// The lower limit mirrors the upper one: -300 is cut to -256.
	ASSERT_EQ(Run("vlm.set_gravity(10, 10, 1, 1, -300)"), "");
	EXPECT_EQ(Sim().gravityGrid->mass[10][10], -256.0f);
	Sim().gravityGrid->forceX[2][2] = 1.0f;
	ASSERT_EQ(Run("vlm.reset_gravity_field()"), "");
	EXPECT_EQ(Sim().gravityGrid->forceX[2][2], 0.0f);

	// A gravity wall coming or going asks for the gravity mask to be rebuilt.
	Sim().gravityMaskDirty = false;
	// An ordinary wall must leave the flag alone; only then does the flag set by the next wall
	// mean anything.
	ASSERT_EQ(Run("vlm.set_wallmap(4, 4, 1)"), "");
	EXPECT_FALSE(Sim().gravityMaskDirty);
	EXPECT_EQ(Eval("vlm.get_wallmap(4, 4)"), "1");
	ASSERT_EQ(Run("vlm.set_wallmap(4, 4, " + std::to_string(WL_GRVTY) + ")"), "");
	EXPECT_TRUE(Sim().gravityMaskDirty);
	Sim().gravityMaskDirty = false;
	// Wall 0 over the whole grid erases the gravity wall at (4,4). The flag was lowered just
	// before, so it is the erasing that raises it.
	ASSERT_EQ(Run("vlm.set_wallmap(0, 0, 153, 96, 0)"), "");
	EXPECT_TRUE(Sim().gravityMaskDirty);
	EXPECT_EQ(Sim().walls[4][4], 0);
}

TEST_F(LuaLegacyRows, SwitchesActOnWholeFrames)
{
	// Paused, the dust stays where it is; running, it falls.
	const int dust = Sim().CreateParticle(-1, 100, 100, PT_DUST, -1);
	ASSERT_EQ(Run("vlm.set_pause(1)"), "");
	Frames(5);
	EXPECT_EQ(Sim().parts[dust].y, 100.0f);
	ASSERT_EQ(Run("vlm.set_pause(0)"), "");
	Frames(5);
	EXPECT_GT(Sim().parts[dust].y, 100.0f);

	// Heat flows between touching metals only while heat simulation is on.
	for (const auto &[line, flows] : { std::pair{ "vlm.heat(1)", true }, std::pair{ "vlm.heat(0)", false } })
	{
		// Each pass starts from an empty field, so no heat is left in particles of the pass
		// before.
		Sim().Clear();
		const int hot = Sim().CreateParticle(-1, 200, 200, PT_METL, -1);
		const int cold = Sim().CreateParticle(-1, 201, 200, PT_METL, -1);
		// Set after creation, because a new particle comes with a temperature of its own.
		Sim().parts[hot].temp = 1000.0f;
		Sim().parts[cold].temp = 300.0f;
		ASSERT_EQ(Run(line), "");
		Frames(10);
		// Comparing the outcome with the expected flag checks both directions in one line: the
		// cold metal must warm in the first pass and must not in the second.
		EXPECT_EQ(Sim().parts[cold].temp > 300.0f, flows) << line;
	}

	// Ambient heat carries a hot particle's heat into the air only while on.
	for (const auto &[line, on] : { std::pair{ "vlm.ambient_heat(1)", true }, std::pair{ "vlm.ambient_heat(0)", false } })
	{
		Sim().Clear();
		// The loop above ended with heat simulation off; it is switched on again so that ambient
		// heat is the only thing that differs between the two passes.
		ASSERT_EQ(Run("vlm.heat(1) " + std::string(line)), "");
		// A cell of the air map covers 4 by 4 pixels (612 / 153 = 4), so the particle at (202,202)
		// lies in cell 202 / 4 = 50 both ways. The value is read before the frames, as the mark to
		// compare with.
		const float air = Sim().ambientHeatMap[50][50];
		const int hot = Sim().CreateParticle(-1, 202, 202, PT_METL, -1);
		Sim().parts[hot].temp = 2000.0f;
		Frames(10);
		EXPECT_EQ(Sim().ambientHeatMap[50][50] > air, on) << line;
	}

	// Newtonian gravity starts and stops its worker; frames run either way.
	ASSERT_EQ(Run("vlm.newtonian_gravity(1)"), "");
	EXPECT_EQ(Eval("vlm.newtonian_gravity()"), "1");
	Frames(3);
	ASSERT_EQ(Run("vlm.newtonian_gravity(0)"), "");
	EXPECT_EQ(Eval("vlm.newtonian_gravity()"), "0");
	Frames(3);

	// Water equalisation flips and frames run either way.
	for (int frame = 0; frame < 2; ++frame)
	{
		// Without an argument the row flips the switch, so the first pass turns it on and the
		// second turns it off again.
		ASSERT_EQ(Run("vlm.watertest()"), "");
		EXPECT_EQ(Sim().waterEqualisation, frame == 0 ? 1 : 0);
		Sim().CreateParticle(-1, 300, 300, PT_WATR, -1);
		Frames(3);
	}
}

TEST_F(LuaLegacyRows, DrawingRowsPaintTheCanvas)
{
	canvas.Blank();
	ASSERT_EQ(Run("vlm.drawpixel(5, 5, 255, 0, 0)"), "");
	EXPECT_EQ(CanvasPixel(5, 5), 0xFF0000u);
	// 999 becomes 255 and -4 becomes 0, which leaves pure red.
	ASSERT_EQ(Run("vlm.drawpixel(6, 5, 999, -4, 0)"), "") << "colours are cut to 0 to 255";
	EXPECT_EQ(CanvasPixel(6, 5), 0xFF0000u);
	// Ten pixels from -1 end at 8, so the part off the screen is cut away without shifting the
	// rest, and (9,9) stays black.
	ASSERT_EQ(Run("vlm.fillrect(-1, -1, 10, 10, 0, 255, 0)"), "");
	EXPECT_EQ(CanvasPixel(0, 0), 0x00FF00u);
	EXPECT_EQ(CanvasPixel(8, 8), 0x00FF00u);
	EXPECT_EQ(CanvasPixel(9, 9), 0u);
	// The outline reaches x + width itself: from 20 with width 4 its far corner is 24, where a
	// filled rectangle would end at 23.
	ASSERT_EQ(Run("vlm.drawrect(20, 20, 4, 4, 0, 0, 255)"), "");
	EXPECT_EQ(CanvasPixel(20, 20), 0x0000FFu);
	EXPECT_EQ(CanvasPixel(24, 24), 0x0000FFu);
	EXPECT_EQ(CanvasPixel(22, 22), 0u);
	EXPECT_EQ(CanvasPixel(25, 24), 0u);
	// Wider than the screen: the outline stops at its edge.
	ASSERT_EQ(Run("vlm.drawrect(600, 400, 2^31 - 1, 2^31 - 1, 255, 255, 0)"), "");
	EXPECT_EQ(CanvasPixel(628, 400), 0xFFFF00u);
	ASSERT_EQ(Run("vlm.fillrect(600, 400, 2^31 - 1, 2^31 - 1, 255, 0, 255)"), "");
	EXPECT_EQ(CanvasPixel(627, 422), 0xFF00FFu);
	ASSERT_EQ(Run("vlm.drawline(40, 40, 50, 50, 255, 255, 255)"), "");
	EXPECT_EQ(CanvasPixel(45, 45), 0xFFFFFFu);
	// Columns run from 0 to 628. Text and single pixels that start outside are refused, unlike the
	// rectangle above that started at -1.
	EXPECT_EQ(Eval("vlm.drawtext(629, 0, 'x')"), "error: test:1: Screen coordinates out of range (629,0)");
	EXPECT_EQ(Eval("vlm.drawpixel(-1, 0)"), "error: test:1: Screen coordinates out of range (-1,0)");
	EXPECT_EQ(Eval("vlm.textwidth('abc')"), std::to_string(Canvas::TextWidth("abc")));
}

TEST_F(LuaLegacyRows, InterfaceRowsSwitchTheGameScreen)
{
	// The settings carry over from row to row, and the checks after the table read what the last
	// rows left: menu 4, a frame limit of 2, shortcuts on and debug flags 5. The clipboard row
	// compares the functions themselves, so both names must lead to the same one.
	const std::vector<LineCase> cases = {
		{ "vlm.display_mode(11)", "error: test:1: Invalid display mode" },
		{ "vlm.display_mode(-2)", "error: test:1: Invalid display mode" },
		{ "vlm.display_mode(10)", "nil" },
		{ "vlm.menu_enabled(3, 1)", "error: test:1: bad argument #2 to 'menu_enabled' (boolean expected, got number)" },
		{ "vlm.menu_enabled(16)", "error: test:1: Invalid menu" },
		{ "vlm.menu_enabled(3, false) or vlm.menu_enabled(3)", "false" },
		{ "vlm.menu_enabled(3, true) or vlm.menu_enabled(3)", "true" },
		{ "vlm.active_menu(16)", "error: test:1: Invalid menu" },
		{ "vlm.active_menu(4) or vlm.active_menu()", "4" },
		{ "vlm.num_menus(1)", "error: test:1: bad argument #1 to 'num_menus' (boolean expected, got number)" },
		{ "vlm.num_menus(false) >= vlm.num_menus()", "true" },
		{ "vlm.setfpscap(1)", "error: test:1: fps cap too small" },
		{ "vlm.setfpscap(2) or vlm.setfpscap()", "2" },
		{ "vlm.hud(0) or vlm.hud()", "0" },
		{ "vlm.hud(1) or vlm.hud()", "1" },
		{ "vlm.decorations_enable(0) or vlm.decorations_enable()", "0" },
		{ "vlm.set_shortcuts(0) or vlm.set_shortcuts()", "0" },
		{ "vlm.set_shortcuts(1) or vlm.set_shortcuts()", "1" },
		{ "vlm.record(5)", "error: test:1: bad argument #1 to 'record' (boolean expected, got number)" },
		{ "vlm.record(false)", "0" },
		{ "vlm.get_name()", "" },
		{ "vlm.set_clipboard('abc') or vlm.get_clipboard()", "abc" },
		{ "vlm.set_clipboard(5)", "error: test:1: bad argument #1 to 'set_clipboard' (string expected, got number)" },
		{ "vlm.get_clipboard == plat.clipboardCopy and vlm.set_clipboard == plat.clipboardPaste", "true" },
		{ "vlm.setdebug(5)", "nil" },
	};
	ExpectLines(*this, cases, [this](const std::string &code) { return Eval("(" + code + ")"); });
	// Read from the program's own objects, since a setter and a getter of vlm could agree with
	// each other without reaching the program.
	EXPECT_EQ(Model().CurrentMenuIndex(), 4);
	EXPECT_EQ(engine.FrameRateLimit, 2.0f);
	EXPECT_FALSE(host->shortcutsEnabled == false);
	EXPECT_EQ(controller->DebugFlags(), 5);

	// A scale of 11 is not taken and ends as 1, while the second argument still switches to full
	// screen.
	ASSERT_EQ(Run("vlm.setwindowsize(11, 1)"), "");
	EXPECT_EQ(engine.Scale, 1);
	EXPECT_TRUE(engine.Fullscreen);
	// Leaving out the second argument turns full screen off again.
	ASSERT_EQ(Run("vlm.setwindowsize(3)"), "");
	EXPECT_EQ(engine.Scale, 3);
	EXPECT_FALSE(engine.Fullscreen);
}

TEST_F(LuaLegacyRows, DialogsWaitForTheirAnswer)
{
	// The answer is queued before the call, because confirm does not return to the script until
	// its dialog has closed.
	frontend->Idle().Key(ui::keys::KeyReturn);
	EXPECT_EQ(Eval("vlm.confirm('T', 'M', 'Yes')"), "true");
	frontend->Idle().Key(ui::keys::KeyEscape);
	EXPECT_EQ(Eval("vlm.confirm()"), "false");
	frontend->Idle().Type(String("hello")).Key(ui::keys::KeyReturn);
	EXPECT_EQ(Eval("vlm.input('T', 'M', '', '')"), "hello");
	frontend->Idle().Key(ui::keys::KeyEscape);
	// Cancelling gives an empty text, not the one offered as the default, so a script cannot tell
	// it from an empty answer.
	EXPECT_EQ(Eval("vlm.input('T', 'M', 'kept')"), "");
	frontend->Idle().Key(ui::keys::KeyReturn);
	EXPECT_EQ(Run("vlm.throw_error('bad')"), "");
	// Nothing queued is left over and no window is still up, so each dialog took its own answer
	// and closed before its call returned.
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(engine.CurrentWindow, nullptr);

	// A recording the user does not agree to never starts.
	frontend->Idle().Key(ui::keys::KeyEscape);
	// A refusal gives the same 0 as record(false), and the view is asked as well, since the number
	// alone does not prove that nothing started.
	EXPECT_EQ(Eval("vlm.record(true)"), "0");
	EXPECT_FALSE(controller->View()->IsRecording());

	// The message box returns at once and stays up.
	EXPECT_EQ(Run("vlm.message_box('T', 'M', true)"), "");
	// The box is still open when the test ends; TearDown takes it off the stack and deletes it, as
	// the controller does not own it.
	EXPECT_NE(engine.CurrentWindow, nullptr);
}
}
