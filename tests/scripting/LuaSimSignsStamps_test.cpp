// sim's signs, stamps and saves through the real host; the stamps live in the test's
// scratch folder.
#include <fstream>
#include <iterator>
#include "LuaSimModuleTestSupport.h"
#include "client/Client.h"
#include "records/Sign.h"

namespace
{
class LuaSimSignsStamps : public LuaModuleTest
{
protected:
	// Relative paths like "stamps/x.stm" resolve against the working directory. A file that is
	// missing or can't be opened gives false, and the temporary stream closes again at once.
	bool FileExists(const std::string &path) { return std::ifstream(path).good(); }

	std::string FileBytes(const std::string &path)
	{
		// Binary mode keeps the stamp's bytes as they are on every platform. A missing file gives
		// an empty string, as the stream's iterator then equals the end iterator from the start.
		std::ifstream in(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}
};

TEST_F(LuaSimSignsStamps, SignProxiesReadAndWriteTheSignAtTheirPlace)
{
	// Lua counts signs from 1, so sim.signs[1] is signs[0] here and sim.signs[2] is signs[1].
	Sim().signs.emplace_back(String("first"), 10, 20, 0);
	Sim().signs.emplace_back(String("second"), 30, 40, 2);
	ExpectLines({
		{ "sim.signs[17]", "nil" },
		{ "sim.signs[1].text .. ' ' .. sim.signs[1].x .. ' ' .. sim.signs[1].y .. ' ' .. sim.signs[1].justification",
			"first 10 20 0" },
		{ "sim.signs[2].displayText", "second" },
		{ "sim.signs[1].width > 0 and sim.signs[1].height > 0", "true" },
		{ "sim.signs[1].nonsense", "nil" },
		{ "sim.signs[3].text", "nil" },
		{ "sim.signs[1][{}]", "error: test:1: bad argument #2 to '__index' (string expected, got table)" },
		{ "(function() sim.signs[3].text = 'a' end)()", "error: test:1: Sign doesn't exist" },
		{ "(function() sim.signs[1].x = 612 end)()", "error: test:1: Invalid X coordinate" },
		{ "(function() sim.signs[1].y = -1 end)()", "error: test:1: Invalid Y coordinate" },
		{ "(function() sim.signs[1].justification = 4 end)()", "error: test:1: Invalid justification" },
		{ "(function() sim.signs[1].width = 4 end)()", "error: test:1: That property can't be directly set" },
		{ "(function() sim.signs[1].text = '\\15\\1\\2\\3' end)()", "error: test:1: Text is empty" },
		{ "(function() sim.signs[1].colour = 4 end)() or rawget(sim.signs[1], 'colour')", "nil" },
		{ "(function() local p = sim.signs[1] p.id = 0 return p.text end)()",
			"error: test:1: Invalid sign ID (stop messing with things): -1" },
		{ "(function() local p = sim.signs[1] p.id = 0 p.text = 'x' end)()",
			"error: test:1: Invalid sign ID (stop messing with things)" },
		{ "(function() sim.signs[1].id = 1 sim.signs[2].text = 'a\\nb' sim.signs[2].x = 5 end)()", "" },
	});
	// The line break written through Lua has become a space. The write went to the second sign
	// although the same line had just set an id on a proxy of the first.
	EXPECT_EQ(Sim().signs[1].text, String("a b"));
	EXPECT_EQ(Sim().signs[1].x, 5);
	// None of the refused writes above left a trace in the first sign.
	EXPECT_EQ(Sim().signs[0].text, String("first"));
	// A text that is too long is no error: of the 60 characters the first 45 are kept.
	ASSERT_EQ(Run("sim.signs[1].text = string.rep('x', 60)"), "");
	EXPECT_EQ(Sim().signs[0].text.size(), 45u);
}

TEST_F(LuaSimSignsStamps, NewSignsAppendAndDeletedOnesShiftTheRest)
{
	// The rows build on each other, so their order matters. The text that the setter refuses as
	// empty is accepted by new() and takes place 2 with an empty text; deleting it moves 'third'
	// from 3 to 2. The length operator gives 16 with two signs present, so it tells the capacity
	// and not the count.
	ExpectLines({
		{ "sim.signs.new('hello', 10, 10)", "1" },
		{ "sim.signs[1].justification", "1" },
		{ "sim.signs.new('x', 612, 0)", "error: test:1: Invalid X coordinate" },
		{ "sim.signs.new('x', 0, 384)", "error: test:1: Invalid Y coordinate" },
		{ "sim.signs.new('x', 0, 0, 4)", "error: test:1: Invalid justification" },
		{ "sim.signs.new('\\15\\1\\2\\3', 0, 0)", "2" },
		{ "sim.signs[2].text", "" },
		{ "sim.signs.new('third', 5, 6, 0)", "3" },
		{ "sim.signs.delete(4)", "error: test:1: Sign doesn't exist" },
		{ "sim.signs.delete(0)", "error: test:1: Sign doesn't exist" },
		{ "sim.signs.delete(2)", "2" },
		{ "#sim.signs .. ' ' .. sim.signs[2].text", "16 third" },
	});
	ASSERT_EQ(Sim().signs.size(), 2u);
	// Fourteen more signs, 3 to 16, fill the two already there up to the limit.
	ASSERT_EQ(Run("for k = 3, 16 do sim.signs.new('s' .. k, k, k) end"), "");
	EXPECT_EQ(Sim().signs.size(), 16u);
	// With 16 signs in place new() gives back nothing instead of raising an error, and the list
	// stays as it is.
	EXPECT_EQ(All("sim.signs.new('more', 1, 1)"), "");
	EXPECT_EQ(Sim().signs.size(), 16u);
}

TEST_F(LuaSimSignsStamps, StampsAreSavedLoadedAndDeletedOnlyInTheirFolder)
{
	for (int x = 100; x < 110; ++x)
		Sim().CreateParticle(-1, x, 100, PT_METL, -1);
	// The metal starts at (100, 100), which is 4 right of and 4 below the stamp's corner at (96,
	// 96). Loaded at (200, 200) it therefore has to appear at (204, 204).
	const std::string id = All("sim.saveStamp(96, 96, 20, 8)");
	ASSERT_FALSE(id.empty());
	EXPECT_TRUE(FileExists("stamps/" + id + ".stm"));
	// A width at the int range's end is cut, not wrapped.
	EXPECT_FALSE(All("sim.saveStamp(500, 300, 2^31 - 1, 2^31 - 1)").empty());

	// Emptied first, so that metal found below can have come from nothing but the load.
	Sim().Clear();
	EXPECT_EQ(All("sim.loadStamp('" + id + "', 200, 200)"), "1");
	EXPECT_EQ(TYP(Sim().pmap[204][204]), PT_METL);
	// Numbers count from 0 with the newest stamp first. The oversized stamp saved last is 0 and
	// the metal one is 1; placed at (0, 200) its metal starts at x 4, y 204, and pmap is indexed
	// by y first.
	EXPECT_EQ(All("sim.loadStamp(1, 0, 200)"), "1") << "the older stamp, second in the index";
	EXPECT_EQ(TYP(Sim().pmap[204][4]), PT_METL);
	ExpectLines({
		{ "sim.loadStamp(-1)", "error: test:1: Invalid stamp ID: -1" },
		{ "sim.loadStamp(2)", "error: test:1: Invalid stamp ID: 2" },
		{ "sim.loadStamp('nonsense')", "nil" },
		{ "sim.loadStamp({})", "nil" },
		{ "sim.deleteStamp(true)", "-1" },
		{ "sim.deleteStamp(5)", "error: test:1: Invalid stamp ID: 5" },
	});

	// Names that would lead the file read or the removal out of "stamps" reach nothing.
	const std::string content = FileBytes("stamps/" + id + ".stm");
	std::ofstream("outside", std::ios::binary) << content;
	std::ofstream("stamps/inner.stm", std::ios::binary) << content;
	Sim().Clear();
	for (const std::string &name :
		std::vector<std::string>{ "stamps/../outside", "../outside", "/outside", "outside", "inner" })
	{
		// The file for "inner" does lie in the stamps folder, so nothing is asserted about loading
		// it; its deletion is still refused, as the index doesn't list it.
		if (name != "inner")
		{
			EXPECT_EQ(All("sim.loadStamp('" + name + "')"), "nil") << name;
		}
		EXPECT_EQ(All("sim.deleteStamp('" + name + "')"), "-1") << name;
	}
	// Placed at the origin, the copied stamp's metal would fill row 4 from x 4 to 13, inside the
	// stretch looked at here.
	for (int x = 0; x < 20; ++x)
		EXPECT_EQ(Sim().pmap[4][x], 0u);
	EXPECT_TRUE(FileExists("outside"));
	EXPECT_TRUE(FileExists("stamps/inner.stm")) << "not a stamp of the index";

	// Deleting by name takes away both the file and the index entry. That leaves the oversized
	// stamp, which moves up to number 0 and is deleted by that number below.
	EXPECT_EQ(All("sim.deleteStamp('" + id + "')"), "");
	EXPECT_FALSE(FileExists("stamps/" + id + ".stm"));
	EXPECT_EQ(client->StampCount(), 1);
	EXPECT_EQ(All("sim.deleteStamp(0)"), "");
	EXPECT_EQ(client->StampCount(), 0);
}

TEST_F(LuaSimSignsStamps, APastedStampsAuthorsJoinAsALuaStamp)
{
	Sim().CreateParticle(-1, 100, 100, PT_METL, -1);
	const std::string id = All("sim.saveStamp(96, 96, 10, 10)");
	// Cleared after the save, so that what is found afterwards was brought in by loading the
	// stamp.
	client->ClearAuthorship();
	EXPECT_EQ(All("sim.loadStamp('" + id + "', 0, 0)"), "1");
	const Json::Value merged = client->Authorship();
	EXPECT_EQ(merged["type"].asString(), "luastamp");
	EXPECT_EQ(merged["name"].asString(), "stamps/" + id + ".stm");
	ASSERT_EQ(Run("sim.clearSim()"), "");
	EXPECT_TRUE(client->Authorship().isNull() || client->Authorship().empty());
}

TEST_F(LuaSimSignsStamps, SavesOpenThroughTheControllerAsData)
{
	// A controller without the program's screens: the preview's opener says so in the
	// log, and nothing is loaded.
	Sim().CreateParticle(-1, 100, 100, PT_METL, -1);
	EXPECT_EQ(All("sim.loadSave(1234, 1)"), "");
	EXPECT_TRUE(Logged("No save preview is installed"));
	// The metal placed above is still there, so the call neither cleared nor replaced the
	// simulation.
	EXPECT_NE(Sim().pmap[100][100], 0u);
	EXPECT_EQ(All("sim.getSaveID()"), "");
	EXPECT_EQ(All("sim.reloadSave()"), "");
}
}
