// sim's particle, neighbourhood and cell-map rows through the real host against the
// game's simulation.
#include <cmath>
#include <cstring>
#include "LuaSimModuleTestSupport.h"
#include "simulation/AirGrid.h"
#include "simulation/GravityGrid.h"

namespace
{
// Calls sim's particle, neighbourhood and cell-map functions from Lua and checks both the text
// they give and the state they leave. ExpectLines covers results and error messages, while changes
// are read straight from the particle array, from the maps indexed as [y][x], and from the element
// tables. Several tests copy a record before a batch of refused calls and compare it afterwards,
// since a call that raises must not have stored part of its work. The last test replays one
// scripted scene from the same seed and compares the whole particle arrays.
class LuaSimParticles : public LuaModuleTest
{
};

TEST_F(LuaSimParticles, ParticleRowsGiveTheirResultsAndErrors)
{
	const int i = Sim().CreateParticle(-1, 20, 30, PT_DUST, -1);
	const std::string id = std::to_string(i);
	// The lines below use slot 5 as a particle that does not exist, so it has to be empty.
	ASSERT_EQ(Sim().parts[5].type, 0);
	// The functions differ in how they report nothing: partID gives nil for an empty or outside
	// place, while pmap gives no value at all for an empty one and raises for an outside one. For
	// a dead particle, partProperty gives nil when writing and no value when reading, and it
	// checks this before the field name, so 'bogus' raises nothing on slot 5. With two bad
	// elements, can_move names the first.
	ExpectLines({
		{ "sim.partID(20, 30)", id },
		{ "sim.partID(-1, 0)", "nil" },
		{ "sim.partID(5, 5)", "nil" },
		{ "sim.partID('x', {})", "nil" },
		{ "sim.pmap(20, 30)", id },
		{ "sim.pmap(0, 0)", "" },
		{ "sim.pmap(0, 384)", "error: test:1: coordinates out of range (0,384)" },
		{ "sim.photons(20, 30)", "" },
		{ "sim.partCreate(-4, 10, 10, 1)", "-1" },
		{ "sim.partCreate(5, 10, 10, 1)", "-1" },
		{ "sim.partCreate(235008, 10, 10, 1)", "-1" },
		{ "sim.partProperty(" + id + ", 7) == sim.partProperty(" + id + ", 'temp')", "true" },
		{ "sim.partProperty(" + id + ", sim.FIELD_TYPE)", std::to_string(PT_DUST) },
		{ "sim.partProperty(" + id + ", 'x')", "20" },
		{ "sim.partProperty(" + id + ", 'Temp')", "error: test:1: Unknown field (Temp)" },
		{ "sim.partProperty(" + id + ", 14)", "error: test:1: Invalid field ID (14)" },
		{ "sim.partProperty(" + id + ", true)",
			"error: test:1: Field ID must be an name (string) or identifier (integer)" },
		{ "sim.partProperty(5, 'temp', 300)", "nil" },
		{ "sim.partProperty(5, 'temp')", "" },
		{ "sim.partProperty(5, 'bogus')", "" },
		{ "sim.partPosition(5)", "nil,nil" },
		{ "sim.partPosition(5, 1)", "" },
		{ "sim.partPosition(" + id + ")", "20,30" },
		{ "sim.elementCount(600)", "error: test:1: Invalid element ID (600)" },
		{ "sim.can_move(1, 512)", "error: test:1: Invalid element ID (512)" },
		{ "sim.can_move(600, 512)", "error: test:1: Invalid element ID (600)" },
		{ "sim.FIELD_PAVG1", "13" },
		{ "sim.FIELD_DCOLOUR", "11" },
		{ "sim.XRES .. ' ' .. sim.YRES .. ' ' .. sim.PT_NUM .. ' ' .. sim.TOOL_WIND", "612 384 512 8" },
		{ "sim.partNeighbors == sim.partNeighbours and sim.neighbors == sim.neighbours", "true" },
	});

	const std::string made = All("sim.partCreate(-1, 10, 10, " + std::to_string(PT_WATR) + ")");
	EXPECT_EQ(TYP(Sim().pmap[10][10]), PT_WATR);
	// The number partCreate returns is the same slot index that the map holds for that pixel.
	EXPECT_EQ(made, std::to_string(ID(Sim().pmap[10][10])));
	// A variant rides above the element's nine bits.
	EXPECT_EQ(All("sim.partCreate(" + made + ", 10, 10, " + std::to_string(PT_DUST) + ")"), made);
	// Given the index of a live particle, partCreate reuses that slot: the index comes back
	// unchanged and the water has become dust.
	EXPECT_EQ(Sim().parts[std::stoi(made)].type, PT_DUST);

	// 40.5 checks that a fraction survives; it is exact in a float, so equality is a fair test.
	ASSERT_EQ(Run("sim.partPosition(" + id + ", 40.5, 50)"), "");
	EXPECT_EQ(Sim().parts[i].x, 40.5f);
	EXPECT_EQ(Sim().parts[i].y, 50.0f);
	// tmp keeps its sign, while -1 written to the unsigned flags wraps to 0xFFFFFFFF.
	ASSERT_EQ(Run("sim.partProperty(" + id + ", 'tmp', -7) sim.partProperty(" + id + ", 'flags', -1) "
				  "sim.partProperty(" + id + ", 'dcolour', 0xFF00FF00)"),
		"");
	EXPECT_EQ(Sim().parts[i].tmp, -7);
	EXPECT_EQ(Sim().parts[i].flags, 0xFFFFFFFFu);
	EXPECT_EQ(Sim().parts[i].dcolour, 0xFF00FF00u);
	// Read back as an unsigned number: 0xFF00FF00 is 4278255360, not a negative value.
	EXPECT_EQ(All("sim.partProperty(" + id + ", 'dcolour')"), "4278255360");
	ASSERT_EQ(Run("sim.partKill(" + id + ")"), "");
	EXPECT_EQ(Sim().parts[i].type, 0);
	// With two arguments partKill takes a position; the call before it, with one, took an index.
	ASSERT_EQ(Run("sim.partKill(10, 10)"), "");
	EXPECT_EQ(Sim().pmap[10][10], 0u);
}

TEST_F(LuaSimParticles, TypeChangesGoThroughTheEngineAndBadValuesChangeNothing)
{
	const int i = Sim().CreateParticle(-1, 20, 30, PT_DUST, -1);
	const std::string id = std::to_string(i);
	// A copy of the full record, compared after the refused calls.
	const ParticleRecord before = Sim().parts[i];
	ExpectLines({
		{ "sim.partProperty(" + id + ", 'type', 600)", "error: test:1: Invalid element ID (600)" },
		{ "sim.partProperty(" + id + ", 'type', -1)", "error: test:1: Invalid element ID (-1)" },
		{ "sim.partChangeType(" + id + ", 600)", "error: test:1: Invalid element ID (600)" },
		{ "sim.partChangeType(" + id + ", -1)", "error: test:1: Invalid element ID (-1)" },
		{ "sim.partProperty(" + id + ", 'x', 0/0)", "error: test:1: Invalid value for x: not a finite float" },
		{ "sim.partProperty(" + id + ", 'y', 384)", "error: test:1: Invalid value for y: outside the field" },
		{ "sim.partProperty(" + id + ", 'temp', 1/0)", "error: test:1: Invalid value for temp: not a finite float" },
		{ "sim.partProperty(" + id + ", 'vx', 'fast')",
			"error: test:1: bad argument #3 to 'partProperty' (number expected, got string)" },
		{ "sim.partPosition(" + id + ", 0/0, 5)", "error: test:1: Invalid value for x: not a finite float" },
		{ "sim.partPosition(" + id + ", 5, -1)", "error: test:1: Invalid value for y: outside the field" },
		{ "sim.partPosition(" + id + ", 612, 5)", "error: test:1: Invalid value for x: outside the field" },
	});
	// One call above pairs a valid x of 5 with a bad y, so this also shows that both coordinates
	// are checked before either is stored.
	EXPECT_EQ(std::memcmp(&Sim().parts[i], &before, sizeof(before)), 0);

	// The maps follow the new type at once, before any frame rebuilds them.
	ASSERT_EQ(Run("sim.partProperty(" + id + ", 'type', " + std::to_string(PT_WATR) + ")"), "");
	EXPECT_EQ(Sim().parts[i].type, PT_WATR);
	EXPECT_EQ(Sim().pmap[30][20], PMAP(i, PT_WATR));
	ASSERT_EQ(Run("sim.partChangeType(" + id + ", " + std::to_string(PT_PHOT) + ")"), "");
	// A photon is kept in the photon map, so the change has to empty the particle map's entry and
	// fill the other.
	EXPECT_EQ(Sim().pmap[30][20], 0u);
	EXPECT_EQ(Sim().photons[30][20], PMAP(i, PT_PHOT));
	// Changing to type 0 removes the particle, and its map entry must go with it.
	ASSERT_EQ(Run("sim.partChangeType(" + id + ", 0)"), "");
	EXPECT_EQ(Sim().parts[i].type, 0);
	EXPECT_EQ(Sim().photons[30][20], 0u);
}

TEST_F(LuaSimParticles, NumbersThatAreNotFiniteAreRefusedWhereverAnIntegerIsTaken)
{
	const int i = Sim().CreateParticle(-1, 20, 30, PT_DUST, -1);
	const std::string id = std::to_string(i), dust = std::to_string(PT_DUST);
	const ParticleRecord before = Sim().parts[i];
	const Element dustBefore = Sim().elements[PT_DUST];
	const int edgeMode = Sim().edgeMode;
	// 0/0 is not a number and 1/0 is infinite; converting either to an integer is undefined in
	// C++, so they must be refused before the conversion. Plain arguments are reported by
	// position, and the first bad one is named: with four bad values it is #1, with two good ones
	// ahead it is #3. Most property values are reported by field name, and table entries by their
	// place.
	ExpectLines({
		{ "sim.clearRect(0/0, 0/0, 1/0, 1/0)", "error: test:1: bad argument #1 to 'clearRect' (not a finite number)" },
		{ "sim.clearRect(0, 0, 1/0, 1/0)", "error: test:1: bad argument #3 to 'clearRect' (not a finite number)" },
		{ "sim.partCreate(-1, 0/0, 200, " + dust + ")",
			"error: test:1: bad argument #2 to 'partCreate' (not a finite number)" },
		{ "sim.partKill(0/0)", "error: test:1: bad argument #1 to 'partKill' (not a finite number)" },
		{ "sim.partProperty(" + id + ", 'life', 0/0)", "error: test:1: Invalid value for life: not a finite number" },
		{ "sim.partProperty(" + id + ", 'tmp', 1/0)", "error: test:1: Invalid value for tmp: not a finite number" },
		{ "sim.partProperty(" + id + ", 'ctype', -1/0)",
			"error: test:1: Invalid value for ctype: not a finite number" },
		{ "sim.partProperty(" + id + ", 'dcolour', 0/0)",
			"error: test:1: bad argument #3 to 'partProperty' (not a finite number)" },
		{ "sim.edgeMode(0/0)", "error: test:1: bad argument #1 to 'edgeMode' (not a finite number)" },
		{ "elem.property(" + dust + ", 'MenuSection', 0/0)",
			"error: test:1: Invalid value for MenuSection: not a finite number" },
		{ "elem.property(" + dust + ", 'Colour', -1/0)",
			"error: test:1: Invalid value for Colour: not a finite number" },
		{ "Window(0/0)", "error: test:1: bad argument #1 to 'Window' (not a finite number)" },
		{ "ren.colourMode(1/0)", "error: test:1: bad argument #1 to 'colourMode' (not a finite number)" },
		{ "ren.renderModes({ 1, 0/0 })", "error: test:1: Invalid value for entry 2: not a finite number" },
	});
	EXPECT_EQ(std::memcmp(&Sim().parts[i], &before, sizeof(before)), 0);
	// Had the bad x been turned into 0, the particle would have appeared at (0, 200).
	EXPECT_EQ(Sim().pmap[200][0], 0u) << "no particle made at x = 0";
	EXPECT_EQ(Sim().edgeMode, edgeMode);
	EXPECT_EQ(Sim().elements[PT_DUST].MenuSection, dustBefore.MenuSection);
	EXPECT_EQ(Sim().elements[PT_DUST].Colour, dustBefore.Colour);
}

TEST_F(LuaSimParticles, NeighbourhoodsAndIterationsVisitWhatTheyShould)
{
	// Fills the 3 by 3 square round (50, 50) with eight dust and one water, the water at (51, 51).
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			Sim().CreateParticle(-1, 50 + dx, 50 + dy, dx == 1 && dy == 1 ? PT_WATR : PT_DUST, -1);
	// Two pixels from the centre: outside radius 1, inside any larger one.
	const int energy = Sim().CreateParticle(-1, 52, 50, PT_PHOT, -1);
	// The result tables count from 0, and Lua's # does not count key 0. A single match therefore
	// has length 0 with its index at [0], and nine matches have length 8. The centre pixel is left
	// out, which is why radius 0 on the photon itself finds nothing, while radius 1 from (53, 50)
	// does find it.
	ExpectLines({
		{ "(function() local t = sim.partNeighbours(50, 50, 1) local k = {} "
		  "for key in pairs(t) do k[#k + 1] = key end table.sort(k) return table.concat(k, ' ') end)()",
			"0 1 2 3 4 5 6 7" },
		{ "#sim.partNeighbours(50, 50, 1, " + std::to_string(PT_WATR) + ") .. ' ' .. "
		  "sim.partNeighbours(50, 50, 1, " + std::to_string(PT_WATR) + ")[0]",
			"0 " + std::to_string(ID(Sim().pmap[51][51])) },
		{ "next(sim.partNeighbours(50, 50, -1))", "nil" },
		// Keys 0 to 8: the eight around and the energy particle two away.
		{ "#sim.partNeighbours(50, 50, 2^31 - 1)", "8" },
		{ "sim.partNeighbours(52, 50, 0, " + std::to_string(PT_PHOT) + ")[0]", "nil" },
		{ "sim.partNeighbours(53, 50, 1, " + std::to_string(PT_PHOT) + ")[0]", std::to_string(energy) },
	});

	Sim().Clear();
	// Four particles near the corner and one in the last pixel of the field, added in an order
	// that differs from the row order in which a walk must report them.
	for (const auto &[x, y] : { std::pair{ 1, 0 }, { 0, 1 }, { 1, 1 }, { 3, 3 } })
		Sim().CreateParticle(-1, x, y, PT_DUST, -1);
	Sim().CreateParticle(-1, 611, 383, PT_DUST, -1);
	auto visit = [&](const std::string &call) {
		return All("(function() local s = {} for i, x, y in " + call +
			" do s[#s + 1] = x .. ':' .. y end return table.concat(s, ' ') end)()");
	};
	// The square reaches from -1 to 1 and is cut to the field.
	EXPECT_EQ(visit("sim.neighbours(0, 0, 1, 1)"), "1:0 0:1 1:1");
	// Without radii the walk reaches 2 pixels, so (3, 3) is included. The particle at the centre,
	// (1, 1), is not reported.
	EXPECT_EQ(visit("sim.neighbours(1, 1)"), "1:0 0:1 3:3");
	// Reaching above the field, the first row in it starts at the square's left column.
	EXPECT_EQ(visit("sim.neighbours(3, 1)"), "1:0 1:1 3:3");
	// A square far larger than the field visits the field once, in rows.
	EXPECT_EQ(visit("sim.neighbours(0, 0, 2^31 - 1, 2^31 - 1)"), "1:0 0:1 1:1 3:3 611:383");
	// The radius is one short of reaching the field: -2^31 + 2^31 - 1 = -1.
	EXPECT_EQ(visit("sim.neighbours(-2^31, -2^31, 2^31 - 1, 2^31 - 1)"), "");

	// Two walks at once keep their own places; removals behind and ahead of a walk.
	EXPECT_EQ(All("(function() local n = 0 for i in sim.parts() do for j in sim.parts() do n = n + 1 end end "
				  "return n end)()"),
		"25");
	// The first step removes the current particle and the one after it. The walk must go on past
	// both, so it sees the first and the last three: four of the five.
	EXPECT_EQ(All("(function() local seen = {} for i in sim.parts() do seen[#seen + 1] = i "
				  "if #seen == 1 then sim.partKill(i) sim.partKill(i + 1) end end return #seen end)()"),
		"4");
	EXPECT_EQ(Sim().liveCount >= 0, true);
	Sim().Clear();
	// With no particles the body never runs and the function returns nothing, which All gives as
	// an empty string.
	EXPECT_EQ(All("(function() for i in sim.parts() do return i end end)()"), "");
}

TEST_F(LuaSimParticles, CellMapsClampWriteAndRefuseWhatIsNoNumber)
{
	// Setters give no value, so "or" moves on to the getter and shows what was stored. Pressure
	// and velocity are held to 256 either way, ambient heat to 0 through 99999. Cell columns end
	// at 152, so 153 is the first one refused.
	ExpectLines({
		{ "sim.pressure(0, 0, 500) or sim.pressure(0, 0)", "256" },
		{ "sim.velocityY(1, 1, -500) or sim.velocityY(1, 1)", "-256" },
		{ "sim.ambientHeat(0, 0, -5) or sim.ambientHeat(0, 0)", "0" },
		{ "sim.ambientHeat(2, 2, 1e6) or sim.ambientHeat(2, 2)", "99999" },
		{ "sim.pressure(153, 0)", "error: test:1: coordinates out of range (153,0)" },
		{ "sim.velocityX(0, -1)", "error: test:1: coordinates out of range (0,-1)" },
		{ "sim.pressure('a', 0)", "error: test:1: bad argument #1 to 'pressure' (number expected, got string)" },
		{ "sim.pressure(0, 0, 0/0)", "error: test:1: Invalid value for pressure: not a finite float" },
		{ "sim.velocityX(0, 0, 2, 2, 1/0)", "error: test:1: Invalid value for velocityX: not a finite float" },
		{ "sim.gravMap(0, 0, -1/0)", "error: test:1: Invalid value for gravMap: not a finite float" },
		{ "sim.ambientHeat(0, 0, 'warm')",
			"error: test:1: bad argument #3 to 'ambientHeat' (number expected, got string)" },
	});
	// Still the clamped value from the first line: the later write of 0/0 to this cell was
	// refused.
	EXPECT_EQ(Sim().pressure[0][0], 256.0f);
	EXPECT_EQ(Sim().velocityX[0][0], 0.0f);

	// Five arguments are a corner, a width, a height and a value. The 100 by 100 area is cut to
	// columns 150 to 152 and rows 94 to 95.
	ASSERT_EQ(Run("sim.velocityX(150, 94, 100, 100, 3)"), "");
	EXPECT_EQ(Sim().velocityX[95][152], 3.0f);
	EXPECT_EQ(Sim().velocityX[93][152], 0.0f);
	EXPECT_EQ(Sim().velocityX[94][149], 0.0f);
	// A width of zero or a negative height covers no cells, so nothing is written and nothing
	// raised.
	ASSERT_EQ(Run("sim.velocityX(10, 10, 0, 5, 9) sim.velocityX(10, 10, 5, -1, 9)"), "");
	EXPECT_EQ(Sim().velocityX[10][10], 0.0f);
	// Mass, unclamped: the magnitude follows once the gravity computation ran.
	ASSERT_EQ(Run("sim.gravMap(5, 6, 1e30)"), "");
	// gravMap takes x before y, while the array is indexed by row first.
	EXPECT_EQ(Sim().mass[6][5], 1e30f);

	// A nonzero level everywhere, so a zero marks exactly where a reset reached.
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			Sim().pressure[y][x] = 4.0f;
	// With x alone the reset stays in row 0: the cell to the left and the one below keep their 4.
	ASSERT_EQ(Run("sim.resetPressure(3)"), "");
	EXPECT_EQ(Sim().pressure[0][3], 0.0f);
	EXPECT_EQ(Sim().pressure[0][2], 4.0f);
	EXPECT_EQ(Sim().pressure[1][3], 4.0f);
	// An x of -150 acts as 150. The huge width is cut at column 152 and the height of 2 takes rows
	// 90 and 91. Column 149 keeps its 4, which it would not if the area began left of the field.
	ASSERT_EQ(Run("sim.resetPressure(-150, 90, 2^31 - 1, 2)"), "");
	EXPECT_EQ(Sim().pressure[90][152], 0.0f);
	EXPECT_EQ(Sim().pressure[91][150], 0.0f);
	EXPECT_EQ(Sim().pressure[92][150], 4.0f);
	EXPECT_EQ(Sim().pressure[90][149], 4.0f);
	ASSERT_EQ(Run("sim.resetPressure()"), "");
	EXPECT_EQ(Sim().pressure[50][50], 0.0f);
}

TEST_F(LuaSimParticles, TemperaturesResetToTheirElementsAndTheMoveTableTakesEntries)
{
	// Finds the first enabled element that conducts no heat and is not an energy type. It starts
	// at 1 because type 0 means no particle.
	int insulator = -1;
	for (int t = 1; t < PT_NUM && insulator < 0; ++t)
		if (Sim().elements[t].Enabled && !Sim().elements[t].HeatConduct && !(Sim().elements[t].Properties & TYPE_ENERGY))
			insulator = t;
	ASSERT_GT(insulator, 0);
	const int a = Sim().CreateParticle(-1, 10, 10, PT_METL, -1);
	const int b = Sim().CreateParticle(-1, 20, 10, insulator, -1);
	// A failed creation gives a negative number, which must not be used as an index below.
	ASSERT_GE(b, 0);
	Sim().parts[a].temp = Sim().parts[b].temp = 1000.0f;
	// With the argument 1 the insulator is left at 1000 and the metal is reset; without an
	// argument the insulator is reset too.
	ASSERT_EQ(Run("sim.resetTemp(1)"), "");
	EXPECT_EQ(Sim().parts[a].temp, Sim().elements[PT_METL].Temperature);
	EXPECT_EQ(Sim().parts[b].temp, 1000.0f);
	ASSERT_EQ(Run("sim.resetTemp()"), "");
	EXPECT_EQ(Sim().parts[b].temp, Sim().elements[insulator].Temperature);

	// Dust falls through water when the table lets it pass.
	EXPECT_EQ(All("sim.can_move(" + std::to_string(PT_DUST) + ", " + std::to_string(PT_METL) + ")"), "0");
	ASSERT_EQ(Run("sim.can_move(" + std::to_string(PT_DUST) + ", " + std::to_string(PT_METL) + ", 258)"), "");
	// 258 is 256 + 2, and 2 is what the table keeps.
	EXPECT_EQ(Sim().MoveKindTable[PT_DUST][PT_METL], 2);
	Sim().Clear();
	// A metal row from x 100 to 109, with the dust placed directly above it at x 105. With the
	// entry at 0, as read before the change, the row would hold it up.
	for (int x = 100; x < 110; ++x)
		Sim().CreateParticle(-1, x, 101, PT_METL, -1);
	const int dust = Sim().CreateParticle(-1, 105, 100, PT_DUST, -1);
	Frames(10);
	int x, y;
	ASSERT_TRUE(PixelOf(Sim().parts[dust], x, y));
	EXPECT_GT(y, 101) << "the dust passed the metal";
	// The dust went through without using up any of the ten metal particles.
	EXPECT_EQ(All("sim.elementCount(" + std::to_string(PT_METL) + ")"), "10");
}

TEST_F(LuaSimParticles, AScriptBuiltSceneStepsTheSameTwice)
{
	// The scene clears the simulation itself, so the second build does not start from what the
	// first left. It makes 34 dust, at x 100, 103 and so on to 199, and a box of 61 by 11 water.
	const std::string scene = "sim.clearSim() "
							  "for x = 100, 200, 3 do sim.partCreate(-1, x, 50, " +
		std::to_string(PT_DUST) + ") end "
								  "sim.createBox(120, 200, 180, 210, " +
		std::to_string(PT_WATR) + ") sim.pressure(30, 20, 10, 10, 50) ";
	auto build = [&] {
		// Seeded before the scene runs, since making particles may draw random numbers as well as
		// stepping them.
		SeedGenerators();
		EXPECT_EQ(Run(scene), "");
		Frames(60);
		// Copied, because the next build overwrites the simulation's own array.
		std::vector<ParticleRecord> parts(Sim().parts, Sim().parts + NUM_PARTS);
		return parts;
	};
	const std::vector<ParticleRecord> first = build();
	const std::vector<ParticleRecord> second = build();
	ASSERT_EQ(first.size(), second.size());
	EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(ParticleRecord)), 0);
	// Guards against a match between two scenes that have both come out empty.
	EXPECT_GT(Sim().liveCount, 30);
}
}
