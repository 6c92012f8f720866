// The tool registry: the 16 menus, the unlisted tools, finding tools, the two slot sets
// across rebuilds and the favourites menu.
#include "game/DecorationTool.h"
#include "game/Element_LIGH_Tool.h"
#include "game/Element_TESC_Tool.h"
#include "game/FavouriteTools.h"
#include "game/GameModelTestSupport.h"
#include "game/Menu.h"
#include "game/PlopTool.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "records/ElementNumbers.h"
#include "simulation/Simulation.h"

namespace
{
using Ids = std::vector<ByteString>;

// The identifiers of the elements a menu shows for its section, by element number.
Ids VisibleElementsOf(const Simulation &sim, int section)
{
	// The list keeps the order of the element table, and that order is part of what the menu test
	// compares. An element that is disabled or hidden is skipped even if its section matches.
	Ids ids;
	for (const Element &element : sim.elements)
		if (element.Enabled && element.MenuVisible && element.MenuSection == section)
			ids.push_back(element.Identifier);
	return ids;
}

Ids Concat(Ids first, const Ids &second)
{
	first.insert(first.end(), second.begin(), second.end());
	return first;
}

TEST_F(GameModelTest, SixteenMenusHoldTheirToolsInOrder)
{
	GameModel &m = MakeModel();
	const Simulation &sim = *m.CurrentSimulation();
	const std::vector<Menu *> menus = m.Menus();
	ASSERT_EQ(menus.size(), 16u);
	for (int row = 0; row < 16; ++row)
	{
		EXPECT_EQ(menus[row]->Description(), sim.menuSections[row].name) << row;
		EXPECT_EQ(menus[row]->Icon(), sim.menuSections[row].icon) << row;
		EXPECT_EQ(menus[row]->Visible(), sim.menuSections[row].visible != 0) << row;
	}

	// The expected identifiers are read from the simulation's own tables, so a renamed entry needs
	// no change here. A Game-of-Life type named GOL gives DEFAULT_PT_LIFE_GOL.
	Ids walls, life, simTools;
	for (const WallKind &kind : sim.wallKinds)
		walls.push_back(kind.identifier);
	for (const GolTypeInfo &type : sim.golTypes)
		life.push_back("DEFAULT_PT_LIFE_" + type.name);
	for (const auto &tool : sim.tools)
		simTools.push_back(tool->Identifier);
	// These counts are fixed by hand because the lists come from the same tables as the tools: a
	// table that lost entries would otherwise still agree with its menu.
	ASSERT_EQ(walls.size(), 19u);
	ASSERT_EQ(life.size(), 24u);
	const Ids interfaceTools = { "DEFAULT_UI_WIND", "DEFAULT_UI_PROPERTY", "DEFAULT_UI_SIGN", "DEFAULT_UI_SAMPLE" };
	const Ids decoration = { "DEFAULT_DECOR_ADD", "DEFAULT_DECOR_SUB", "DEFAULT_DECOR_MUL", "DEFAULT_DECOR_DIV",
		"DEFAULT_DECOR_SMDG", "DEFAULT_DECOR_CLR", "DEFAULT_DECOR_SET" };
	for (int menu = 0; menu < 16; ++menu)
	{
		// A section's elements come first and the other tools follow. Menu 14 is set to an empty
		// list whatever elements name it, since this model starts without favourites.
		Ids expected = VisibleElementsOf(sim, menu);
		if (menu == 0)
			expected = Concat(expected, walls);
		else if (menu == 12)
			expected = Concat(expected, life);
		else if (menu == 13)
			expected = Concat(Concat(expected, simTools), interfaceTools);
		else if (menu == 14)
			expected = {};
		else if (menu == 15)
			expected = Concat(expected, decoration);
		EXPECT_EQ(Identifiers(menus[menu]->Tools()), expected) << "menu " << menu;
	}
	// Without this check, two empty lists would pass the tool bar comparison.
	EXPECT_FALSE(VisibleElementsOf(sim, 8).empty());
	EXPECT_EQ(m.ToolBar(), menus[8]->Tools()) << "the powders are shown first";

	// What the tools are made as.
	Tool *gol = m.FindTool("DEFAULT_PT_LIFE_GOL");
	ASSERT_NE(gol, nullptr);
	// The type number keeps the element in its low nine bits and the Game-of-Life index above
	// them. Index 3 gives 3 * 512 + PT_LIFE, and GOL at index 0 gives plain PT_LIFE.
	EXPECT_EQ(gol->typeID, PT_LIFE);
	EXPECT_EQ(m.FindTool("DEFAULT_PT_LIFE_" + sim.golTypes[3].name)->typeID, (3 << 9) | PT_LIFE);
	Tool *fan = m.FindTool("DEFAULT_WL_FAN");
	// dynamic_cast of a null pointer gives null, so this also stops the test before fan is used if
	// the lookup found nothing.
	ASSERT_NE(dynamic_cast<WallTool *>(fan), nullptr);
	EXPECT_TRUE(fan->Name().empty());
	EXPECT_EQ(fan->typeID, WL_FAN);
	EXPECT_NE(fan->iconMaker, nullptr);
	EXPECT_NE(dynamic_cast<Element_LIGH_Tool *>(m.FindTool("DEFAULT_PT_LIGH")), nullptr);
	EXPECT_NE(dynamic_cast<Element_TESC_Tool *>(m.FindTool("DEFAULT_PT_TESC")), nullptr);
	for (const char *figure : { "DEFAULT_PT_STKM", "DEFAULT_PT_STKM2", "DEFAULT_PT_FIGH" })
		EXPECT_NE(dynamic_cast<PlopTool *>(m.FindTool(figure)), nullptr) << figure;
	EXPECT_NE(dynamic_cast<WindTool *>(m.FindTool("DEFAULT_UI_WIND")), nullptr);
	Tool *dust = m.FindTool("DEFAULT_PT_DUST");
	const Element &dustElement = sim.elements[PT_DUST];
	EXPECT_EQ(dust->Name(), dustElement.Name);
	EXPECT_EQ(dust->Description(), dustElement.Description);
	EXPECT_EQ((dust->colRed << 16) | (dust->colGreen << 8) | dust->colBlue, dustElement.Colour);
	Tool *prop = m.FindTool("DEFAULT_UI_PROPERTY");
	EXPECT_EQ(prop->Name(), "PROP");
	EXPECT_EQ(prop->Description(),
		String("Property Drawing Tool. Use to alter the properties of elements in the field."));
	EXPECT_EQ(std::tuple(prop->colRed, prop->colGreen, prop->colBlue), std::tuple(254, 169, 0));
	EXPECT_EQ(prop->iconMaker, nullptr);
	auto *set = dynamic_cast<DecorationTool *>(m.FindTool("DEFAULT_DECOR_SET"));
	ASSERT_NE(set, nullptr);
	EXPECT_EQ(set->typeID, 0);
	EXPECT_EQ(set->Description(), String("Draw decoration (No blending)."));
}

TEST_F(GameModelTest, UnlistedToolsAreFoundButInNoMenu)
{
	GameModel &m = MakeModel();
	Simulation &sim = *m.CurrentSimulation();
	// Three ways out of the menus: hidden, a section one past the last index 15, and one far past
	// it. They take effect in the rebuild, so the old list is read before it.
	sim.elements[PT_WATR].MenuVisible = 0;
	sim.elements[PT_SAND].MenuSection = 16;
	sim.elements[PT_OIL].MenuSection = 40;
	const std::vector<Tool *> unlistedBefore = m.UnlistedTools();
	m.RebuildMenus();

	for (const char *identifier : { "DEFAULT_PT_WATR", "DEFAULT_PT_SAND", "DEFAULT_PT_OIL" })
	{
		Tool *tool = m.FindTool(identifier);
		ASSERT_NE(tool, nullptr) << identifier;
		const std::vector<Tool *> unlisted = m.UnlistedTools();
		EXPECT_NE(std::find(unlisted.begin(), unlisted.end(), tool), unlisted.end()) << identifier;
		for (Menu *menu : m.Menus())
			for (Tool *shown : menu->Tools())
				EXPECT_NE(shown, tool) << identifier;
	}
	EXPECT_EQ(m.UnlistedTools().size(), unlistedBefore.size() + 3);

	EXPECT_EQ(m.ElementToolById(PT_SAND), m.FindTool("DEFAULT_PT_SAND")) << "unlisted element tools count";
	EXPECT_EQ(m.ElementToolById(PT_DUST), m.FindTool("DEFAULT_PT_DUST"));
	// 512 + PT_LIFE is the type number of a Game-of-Life tool, so a search by number alone would
	// find one.
	EXPECT_EQ(m.ElementToolById((1 << 9) | PT_LIFE), nullptr) << "Game-of-Life tools are no element tools";
	// The GOL tool has the plain number PT_LIFE, so the lookup has to tell the two kinds apart by
	// more than the number.
	EXPECT_NE(m.ElementToolById(PT_LIFE), m.FindTool("DEFAULT_PT_LIFE_GOL"));
	EXPECT_EQ(m.ElementToolById(511), nullptr);
	EXPECT_EQ(m.FindTool("DEFAULT_PT_NO_SUCH"), nullptr);
	// The name has 15 characters and the length of 16 takes in the zero byte after it. A
	// comparison that stops at a zero byte would wrongly match.
	EXPECT_EQ(m.FindTool(ByteString("DEFAULT_PT_DUST\0", 16)), nullptr) << "identifiers match byte for byte";

	sim.elements[PT_DUST].Enabled = 0;
	m.RebuildMenus();
	EXPECT_EQ(m.FindTool("DEFAULT_PT_DUST"), nullptr) << "a disabled element has no tool";
	EXPECT_EQ(m.ElementToolById(PT_DUST), nullptr);
}

TEST_F(GameModelTest, TheSlotSetsStartWithTheirDefaultsAndFollowTheDecorationMenu)
{
	GameModel &m = MakeModel();
	auto slots = [&] {
		return Identifiers({ m.ToolInSlot(0), m.ToolInSlot(1), m.ToolInSlot(2), m.ToolInSlot(3) });
	};
	const Ids regular = { "DEFAULT_PT_DUST", "DEFAULT_PT_NONE", "DEFAULT_UI_SAMPLE", "DEFAULT_PT_NONE" };
	const Ids decoration = { "DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR", "DEFAULT_UI_SAMPLE", "DEFAULT_PT_NONE" };
	EXPECT_EQ(slots(), regular);
	EXPECT_EQ(m.LastTool(), m.ToolInSlot(0));
	EXPECT_EQ(m.ToolInSlot(-1), nullptr);
	EXPECT_EQ(m.ToolInSlot(4), nullptr);

	m.SelectMenu(15);
	EXPECT_EQ(slots(), decoration);
	EXPECT_EQ(m.ToolBar(), m.Menus()[15]->Tools());
	m.PutToolInSlot(0, m.FindTool("DEFAULT_DECOR_ADD"));
	// Menu 14 is not the decoration menu, so leaving 15 for it brings back the regular set; the
	// tool put in slot 0 stays with the decoration set until 15 is selected again.
	m.SelectMenu(14);
	EXPECT_EQ(slots(), regular) << "each set keeps its own tools";
	m.SelectMenu(15);
	EXPECT_EQ(slots()[0], "DEFAULT_DECOR_ADD");
}

TEST_F(GameModelTest, ARebuildRestoresTheSlotsByIdentifier)
{
	GameModel &m = MakeModel();
	Simulation &sim = *m.CurrentSimulation();
	// Both slots default to DEFAULT_PT_NONE, so finding these tools after the rebuild proves they
	// were restored and not reset.
	m.PutToolInSlot(1, m.FindTool("DEFAULT_PT_WATR"));
	m.PutToolInSlot(3, m.FindTool("DEFAULT_WL_FAN"));
	m.SelectMenu(3);

	sim.elements[PT_DUST].Enabled = 0;
	m.RebuildMenus();
	EXPECT_EQ(m.ToolInSlot(0), nullptr) << "the element in slot 0 is gone";
	// The tool is looked up again after the rebuild, since the slot has to hold the one now
	// registered and not a pointer from before.
	EXPECT_EQ(m.ToolInSlot(1), m.FindTool("DEFAULT_PT_WATR"));
	EXPECT_EQ(m.ToolInSlot(3), m.FindTool("DEFAULT_WL_FAN"));
	EXPECT_EQ(m.LastTool(), nullptr);
	EXPECT_EQ(m.CurrentMenuIndex(), 3);
	EXPECT_EQ(m.ToolBar(), m.Menus()[3]->Tools());

	// An empty slot remembers nothing: it gets its default back.
	sim.elements[PT_DUST].Enabled = 1;
	m.RebuildMenus();
	EXPECT_EQ(m.ToolInSlot(0), m.FindTool("DEFAULT_PT_DUST"));
	EXPECT_EQ(m.LastTool(), m.ToolInSlot(0));
	EXPECT_EQ(m.ToolInSlot(1), m.FindTool("DEFAULT_PT_WATR"));

	// While the decoration menu is current its set stays active and starts over.
	m.SelectMenu(15);
	// Both slots get tools that differ from their defaults, and both go back to the defaults in
	// the rebuild, unlike the regular set above.
	m.PutToolInSlot(0, m.FindTool("DEFAULT_DECOR_ADD"));
	m.PutToolInSlot(1, m.FindTool("DEFAULT_PT_WATR"));
	m.RebuildMenus();
	EXPECT_EQ(m.CurrentMenuIndex(), 15);
	EXPECT_EQ(Identifiers({ m.ToolInSlot(0), m.ToolInSlot(1), m.ToolInSlot(2), m.ToolInSlot(3) }),
		(Ids{ "DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR", "DEFAULT_UI_SAMPLE", "DEFAULT_PT_NONE" }));
	EXPECT_EQ(m.LastTool(), m.FindTool("DEFAULT_DECOR_SET"));
	m.SelectMenu(0);
	EXPECT_EQ(m.ToolInSlot(1), m.FindTool("DEFAULT_PT_WATR"));
}

TEST_F(GameModelTest, TheFavouritesMenuFollowsTheListInItsOrder)
{
	// Of the four entries the unknown identifier yields no tool and the repeated one yields a
	// second entry, so the menu holds three.
	GameModel &m = MakeModel(R"({"Favorites": ["DEFAULT_PT_WATR", "DEFAULT_PT_NO_SUCH", "DEFAULT_WL_FAN",
		"DEFAULT_PT_WATR"]})");
	Tool *water = m.FindTool("DEFAULT_PT_WATR");
	EXPECT_EQ(m.Menus()[14]->Tools(), (std::vector<Tool *>{ water, m.FindTool("DEFAULT_WL_FAN"), water }))
		<< "borrowed, not copied: the same tool twice";

	m.SelectMenu(14);
	// One call removes both water entries, as the list below shows.
	FavouriteTools::Instance().Remove("DEFAULT_PT_WATR");
	FavouriteTools::Instance().Add("DEFAULT_UI_SAMPLE");
	m.RebuildFavouritesMenu();
	const Ids now = { "DEFAULT_WL_FAN", "DEFAULT_UI_SAMPLE" };
	EXPECT_EQ(Identifiers(m.Menus()[14]->Tools()), now);
	EXPECT_EQ(Identifiers(m.ToolBar()), now) << "the current favourites menu shows at once";
	m.RebuildMenus();
	EXPECT_EQ(Identifiers(m.ToolBar()), now);
}
}
