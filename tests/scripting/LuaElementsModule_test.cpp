// The elem module through the real host: allocation, constants, property reads and
// writes by kind, the update and graphics hooks by outcome, free and loadDefault.
#include <cstring>
#include "LuaSimModuleTestSupport.h"
#include "graphics/Renderer.h"
#include "simulation/ElementList.h"

namespace
{
// Runs short scripts against the elements table, also reachable as elem, and checks their results
// together with the simulation's element records, hook tables, particles and pixels. Most checks
// are rows of an expression and the text it should give, run in order in one Lua state, so a row
// may depend on what an earlier one allocated or wrote. Hooks are tried both in a single update
// pass and through whole frames. Where a write should reach further than the record, the tests
// look at the move table or the menus too.
class LuaElementsModule : public LuaModuleTest
{
protected:
	Renderer &Ren() { return *Model().CurrentRenderer(); }
	unsigned PixelAt(int x, int y) { return Ren().GetPixel(x, y) & 0xFFFFFF; }
};

TEST_F(LuaElementsModule, AllocationTakesSlotsInOrderAndNamesThem)
{
	// The rows build on each other: the three successful allocations take 255, 254 and 253. Group
	// and name are put in capitals to form MINE_PT_GOO, so 'mine' with 'GOO' collides with the
	// first. A number is accepted as a name, giving MINE_PT_2. The group DEFAULTS may be allocated
	// in, but its element is then refused by free like the built-in ones.
	ExpectLines({
		{ "elements.allocate('Mine', 'goo')", "255" },
		{ "elem.MINE_PT_GOO .. ' ' .. elements.MINE_PT_GOO", "255 255" },
		{ "elements.allocate('mine', 'GOO')", "error: test:1: Element identifier already in use" },
		{ "elements.allocate('default', 'x')", "error: test:1: You cannot create elements in the 'default' group." },
		{ "elements.allocate('Mine', 2)", "254" },
		{ "elements.allocate('DEFAULTS', 'x')", "253" },
		{ "elements.free(253)", "error: test:1: Cannot free default elements" },
		{ "elements.free(" + std::to_string(PT_DUST) + ")", "error: test:1: Cannot free default elements" },
		{ "elements.free(0/0)", "error: test:1: Invalid element" },
		{ "elements.allocate({}, 'x')", "error: test:1: bad argument #1 to 'allocate' (string expected, got table)" },
		{ "elements.property(255, 'Identifier') .. ' ' .. elements.property(255, 'Enabled')", "MINE_PT_GOO 1" },
		{ "elements.property(255, 'Name')", "" },
	});
	// Down from 255 to 0, then from 511 down.
	for (int t = 252; t >= 1; --t)
		if (!Sim().elements[t].Enabled)
		{
			// Fills each slot still open below 253. Since the loop goes down and skips enabled
			// elements, the allocator must return exactly t, the highest free slot.
			ASSERT_EQ(All("elements.allocate('fill', 'e" + std::to_string(t) + "')"), std::to_string(t));
		}
	EXPECT_EQ(All("elements.allocate('Mine', 'late')"), "511");
	// free returns nothing, so the expression falls through to the constant, which must have gone
	// along with the element.
	EXPECT_EQ(All("elements.free(254) or elements.MINE_PT_2"), "nil");
	EXPECT_EQ(All("elements.allocate('Mine', 'again')"), "254") << "a freed slot is found again";

	// Constants of the built-in elements and the property and menu numbers.
	ExpectLines({
		{ "elem.DEFAULT_PT_DUST", std::to_string(PT_DUST) },
		{ "elem.DEFAULT_PT_GAMA ~= nil and elem.DEFAULT_PT_GAMA == elem.DEFAULT_PT_GAMMA", "true" },
		{ "elem['DEFAULT_PT_C-4'] == elem.DEFAULT_PT_PLEX", "true" },
		{ "elem.DEFAULT_PT_BHOL == 39 and elem.DEFAULT_PT_WHOL == 40", "true" },
		{ "elem.PROP_NOCTYPEDRAW .. ' ' .. elem.FLAG_PHOTDECO .. ' ' .. elem.SC_DECO .. ' ' .. elem.TYPE_ENERGY",
			"1048576 8 15 16" },
	});
}

TEST_F(LuaElementsModule, PropertiesReadAndWriteByKind)
{
	const std::string dust = std::to_string(PT_DUST);
	// A write returns nothing, so "write or read" in one expression gives the value as stored. 300
	// comes back as 44 because conduction is a byte, and the colour comes back unsigned. Names are
	// matched by case here: 'weight' is refused where 'Weight' works. Element 600 is out of range
	// and 300 is a slot with no element in it; both give the same error.
	ExpectLines({
		{ "elements.element(" + dust + ").Identifier", "DEFAULT_PT_DUST" },
		{ "elements.element(" + dust + ").State", "nil" },
		{ "elements.element(" + dust + ").Colour == elements.element(" + dust + ").Color", "true" },
		{ "elements.element(600)", "error: test:1: Invalid element" },
		{ "elements.element(300)", "error: test:1: Invalid element" },
		{ "elements.property(" + dust + ", 'Update')", "error: test:1: Invalid element property" },
		{ "elements.property(" + dust + ", 'weight')", "error: test:1: Invalid element property" },
		{ "elements.property(" + dust + ", 'Bogus', 1)", "error: test:1: Invalid element property" },
		{ "elements.property(" + dust + ", 'HeatConduct', 300) or elements.property(" + dust + ", 'HeatConduct')",
			"44" },
		{ "elements.property(" + dust + ", 'Colour', 0xFF102030) or elements.property(" + dust + ", 'Color')",
			"4279246896" },
		{ "elements.property(" + dust + ", 'Gravity', 0.5) or elements.property(" + dust + ", 'Gravity')", "0.5" },
		{ "elements.property(" + dust + ", 'Gravity', 0/0)", "error: test:1: Invalid value for Gravity: not a finite float" },
		{ "elements.property(" + dust + ", 'Weight', 'heavy')",
			"error: test:1: bad argument #3 to 'property' (number expected, got string)" },
		{ "elements.property(" + dust + ", 'Description', 'grains\\255') or elements.property(" + dust +
				", 'Description')",
			"grains\xC3\xBF" },
		{ "elements.property(" + dust + ", 'Name', 'DUSX') or elements.property(" + dust + ", 'Name')", "DUSX" },
		{ "elements.property(" + dust + ", 'State', 5) or elements.property(" + dust + ", 'State')", "nil" },
		{ "elements.property(" + dust + ", 'HighTemperatureTransition', 600)",
			"error: test:1: Invalid value for HighTemperatureTransition: not a transition" },
	});
	// The record holds the colour as a signed int; only the value read from Lua is unsigned.
	EXPECT_EQ(Sim().elements[PT_DUST].Colour, int(0xFF102030u));

	// A table is checked whole: one bad value and nothing of it is written.
	const Element before = Sim().elements[PT_DUST];
	// Weight and Name are valid and Temperature is not. Writing while checking could leave the
	// first two changed, depending on the order in which the table is walked.
	EXPECT_EQ(All("elements.element(" + dust + ", { Weight = 5, Name = 'XX', Temperature = 'hot' })"),
		"error: test:1: bad argument #2 to 'element' (number expected, got string)");
	EXPECT_EQ(Sim().elements[PT_DUST].Weight, before.Weight);
	EXPECT_EQ(Sim().elements[PT_DUST].Name, before.Name);
	EXPECT_EQ(All("elements.element(" + dust + ", 5)"),
		"error: test:1: bad argument #2 to 'element' (table expected, got number)");
	// Colour and Color name the same field. Color is applied after Colour, so 2 is what remains.
	ASSERT_EQ(Run("elements.element(" + dust + ", { Weight = 5, Colour = 1, Color = 2, Falldown = 0 })"), "");
	EXPECT_EQ(Sim().elements[PT_DUST].Weight, 5);
	EXPECT_EQ(Sim().elements[PT_DUST].Colour, 2);
	// The move table followed: dust of weight 5 no longer sinks through water.
	EXPECT_EQ(Sim().MoveKindTable[PT_DUST][PT_WATR], 0);
}

TEST_F(LuaElementsModule, UpdateModesRunTheLuaFunctionBeforeInsteadOrAfter)
{
	// The white hole's own update takes mass from its cell by its tmp; the Lua function
	// raises tmp, so the mass tells which ran first, and whether the own one ran.
	const std::string hole = std::to_string(PT_NWHL);
	// The hook sets tmp to 10000. Running after, it comes too late and the hole takes 0.1 with tmp
	// at 0; as a replacement nothing is taken; running before, the hole already sees 10000 and
	// takes 10.
	const struct
	{
		const char *mode;
		float mass;
	} cases[] = { { "", -0.1f }, { ", 1", 0.0f }, { ", 2", -10.0f } };
	for (const auto &c : cases)
	{
		Sim().Clear();
		const int i = Sim().CreateParticle(-1, 100, 100, PT_NWHL, -1);
		// Starts from 0, so that the amount taken without the hook's help is clearly different
		// from the amount taken with it.
		Sim().parts[i].tmp = 0;
		ASSERT_EQ(Run("elements.property(" + hole + ", 'Update', function(i) sim.partProperty(i, 'tmp', 10000) end" +
					  c.mode + ")"),
			"");
		// The mass grid is coarser than the pixels: x = 100 and y = 100 fall in cell 25, 25.
		// Zeroed so that the cell holds just what this pass took.
		Sim().mass[25][25] = 0.0f;
		LuaScriptInterface::ResetTimeout();
		Sim().UpdateParticleRange(0, NUM_PARTS);
		EXPECT_FLOAT_EQ(Sim().mass[25][25], c.mass) << "mode" << c.mode;
		EXPECT_EQ(Sim().parts[i].tmp, 10000);
	}
	// false clears the Lua function and the element's own.
	ASSERT_EQ(Run("elements.property(" + hole + ", 'Update', false)"), "");
	// The built-in function pointer is gone too, so the element is left with no update of either
	// kind.
	EXPECT_EQ(Sim().elements[PT_NWHL].Update, nullptr);
	EXPECT_EQ(host->elementUpdateRefs[PT_NWHL], 0);
}

TEST_F(LuaElementsModule, AWeightChangedByAHookMidFrameMovesLaterParticlesByIt)
{
	// The first particle's hook makes dust light; dust updated later in the same pass
	// then stays above the water instead of sinking into it.
	ASSERT_EQ(Run("local done = false "
				  "elements.property(elem.DEFAULT_PT_DUST, 'Update', function(i) "
				  "if not done then done = true elements.property(elem.DEFAULT_PT_DUST, 'Weight', 1) end end)"),
		"");
	// Water lies in the row directly under the dust, so dust that sank would be found in row 201.
	for (int x = 100; x < 140; ++x)
		Sim().CreateParticle(-1, x, 201, PT_WATR, -1);
	for (int x = 100; x < 140; ++x)
		Sim().CreateParticle(-1, x, 200, PT_DUST, -1);
	Sim().pmap[0][0] = 0;
	LuaScriptInterface::ResetTimeout();
	Sim().UpdateParticleRange(0, NUM_PARTS);
	EXPECT_EQ(Sim().elements[PT_DUST].Weight, 1);
	int sunk = 0;
	// The particle map is indexed by row first. The entry holds more than the type, which TYP
	// extracts.
	for (int x = 100; x < 140; ++x)
		sunk += TYP(Sim().pmap[201][x]) == PT_DUST;
	EXPECT_EQ(sunk, 0);
}

// Follows a script's element from allocation to release. The fields, the menu entry and both hooks
// are given in one table, and the box is painted by the same script, so each of them must be in
// force as soon as the call returns.
TEST_F(LuaElementsModule, ALuaElementIsPaintedUpdatedAndDrawnThroughWholeFrames)
{
	ASSERT_EQ(Run("goo = elements.allocate('test', 'goo') "
				  "elements.element(goo, { Name = 'GOO', Colour = 0x00FF00, MenuVisible = 1, MenuSection = elem.SC_LIQUID, "
				  "  Properties = elem.TYPE_LIQUID, Falldown = 2, Weight = 30, Gravity = 0.1, "
				  "  Update = function(i) sim.partProperty(i, 'life', sim.partProperty(i, 'life') + 1) end, "
				  "  Graphics = function(i, r, g, b) return 1, elem.PROP_CONDUCTS - 31, 255, 200, 10, 20 end }) "
				  "sim.createBox(100, 100, 109, 101, goo)"),
		"");
	// The slot number is read back from the script, as the C++ checks below need it as an index.
	const int goo = std::stoi(All("goo"));
	EXPECT_NE(Model().FindTool("TEST_PT_GOO"), nullptr) << "the menus were rebuilt";
	// The box is 10 wide and 2 high with both corners included, which makes 20 particles. The hook
	// adds 1 to life in each frame, so 10 frames leave every one of them at 10.
	Frames(10);
	EXPECT_EQ(All("sim.elementCount(goo)"), "20");
	int fallen = 0;
	for (int i = 0; i <= Sim().highestIndex; ++i)
		if (Sim().parts[i].type == goo)
		{
			EXPECT_EQ(Sim().parts[i].life, 10);
			int x, y;
			// 101 was the lowest row of the box, so a greater y means the particle fell under the
			// gravity set from Lua.
			fallen += PixelOf(Sim().parts[i], x, y) && y > 101;
		}
	EXPECT_GT(fallen, 0);
	Ren().DrawParticles();
	for (int i = 0; i <= Sim().highestIndex; ++i)
		if (Sim().parts[i].type == goo)
		{
			int x, y;
			ASSERT_TRUE(PixelOf(Sim().parts[i], x, y));
			// 200, 10, 20 from the graphics function is C8, 0A, 14, not the green given as Colour.
			EXPECT_EQ(PixelAt(x, y), 0xC80A14u);
		}

	// Freed, the slot is found again and its new element has no hooks.
	ASSERT_EQ(Run("elements.free(goo)"), "");
	EXPECT_EQ(All("elements.TEST_PT_GOO"), "nil");
	EXPECT_EQ(All("elements.allocate('test', 'other')"), std::to_string(goo));
	// References left from the freed element would make the next one in the slot run another
	// script's functions.
	EXPECT_EQ(host->elementUpdateRefs[goo], 0);
	EXPECT_EQ(host->elementGraphicsRefs[goo], 0);
	EXPECT_EQ(Sim().hooks.scriptUpdates.modes[goo], SCRIPT_UPDATE_NONE);
}

TEST_F(LuaElementsModule, DefaultsComeBackFromTheBuiltInList)
{
	// A fresh list built in C++ serves as the reference, independent of what scripts did to the
	// simulation's copy.
	const std::vector<Element> builtIn = CreateElementList();
	ASSERT_EQ(Run("elements.property(elem.DEFAULT_PT_DUST, 'Weight', 7) elem.DEFAULT_PT_GAMA = nil "
				  "x = elements.allocate('a', 'b') elements.loadDefault(elem.DEFAULT_PT_DUST)"),
		"");
	EXPECT_EQ(Sim().elements[PT_DUST].Weight, builtIn[PT_DUST].Weight);
	// Loading one element's default restores that record but not the other constants, so
	// DEFAULT_PT_GAMA stays nil. For 300 the slot ends up disabled and its number appears under
	// DEFAULT_INVALID.
	ExpectLines({
		{ "elements.loadDefault(300) or elements.DEFAULT_INVALID", "300" },
		{ "elements.loadDefault(512)", "error: test:1: Invalid element" },
		{ "elements.loadDefault('x')", "error: test:1: bad argument #1 to 'loadDefault' (number expected, got string)" },
		{ "elem.DEFAULT_PT_GAMA", "nil" },
	});
	EXPECT_EQ(Sim().elements[300].Enabled, 0);
	// Without an argument everything is reset, and a new table takes the place of the old one
	// under both global names. A table a script saved earlier is no longer the current one. The
	// script's element is gone, so its name and slot 255 can be used again.
	ASSERT_EQ(Run("old = elem elements.loadDefault()"), "");
	ExpectLines({
		{ "elem ~= old and elem == elements", "true" },
		{ "elem.DEFAULT_PT_GAMA == elem.DEFAULT_PT_GAMMA", "true" },
		{ "elem.A_PT_B", "nil" },
		{ "elem.allocate('a', 'b')", "255" },
	});
	for (int t = 1; t < int(builtIn.size()); ++t)
		EXPECT_EQ(Sim().elements[t].Identifier, builtIn[t].Identifier);
}
}
