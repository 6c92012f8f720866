// Every tool of the game screen, made afresh from the simulation's tables at each rebuild
// and filed into the 16 menus, with the two slot sets restored afterwards.
#include <algorithm>
#include "game/DecorationTool.h"
#include "game/ElementTool.h"
#include "game/Element_LIGH_Tool.h"
#include "game/Element_TESC_Tool.h"
#include "game/FavouriteTools.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/PlopTool.h"
#include "game/PropertyTool.h"
#include "game/SampleTool.h"
#include "game/SignTool.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "game/private/ColourChannels.h"
#include "graphics/Renderer.h"
#include "simulation/DecorationModes.h"
#include "records/ElementNumbers.h"
#include "simulation/Simulation.h"

namespace
{
// Makes one tool of class Kind from the element's table row. The caller takes over the raw pointer
// and must hand it to a menu or to unlistedTools.
template<class Kind>
Tool *MakeToolOf(int n, const Element &element)
{
	const unsigned colour = unsigned(element.Colour);
	return new Kind(n, element.Name, element.Description, RedOf(colour), GreenOf(colour), BlueOf(colour),
		element.Identifier, element.MenuIconMaker);
}

// The tool that draws element n: most elements paint particles, a few act otherwise.
Tool *MakeElementTool(int n, const Element &element)
{
	switch (n)
	{
	case PT_LIGH:
		return MakeToolOf<Element_LIGH_Tool>(n, element);
	case PT_TESC:
		return MakeToolOf<Element_TESC_Tool>(n, element);
	case PT_STKM:
	case PT_STKM2:
	case PT_FIGH:
		return MakeToolOf<PlopTool>(n, element);
	default:
		return MakeToolOf<ElementTool>(n, element);
	}
}

struct DecorationToolRow
{
	int mode;
	const char *name;
	const char *description;
	const char *identifier;
};

// In the order menu 15 shows them.
constexpr DecorationToolRow DecorationToolRows[] = {
	{ DECO_ADD, "ADD", "Colour blending: Add.", "DEFAULT_DECOR_ADD" },
	{ DECO_SUBTRACT, "SUB", "Colour blending: Subtract.", "DEFAULT_DECOR_SUB" },
	{ DECO_MULTIPLY, "MUL", "Colour blending: Multiply.", "DEFAULT_DECOR_MUL" },
	{ DECO_DIVIDE, "DIV", "Colour blending: Divide.", "DEFAULT_DECOR_DIV" },
	{ DECO_SMUDGE, "SMDG", "Smudge tool, blends surrounding deco together.", "DEFAULT_DECOR_SMDG" },
	{ DECO_CLEAR, "CLR", "Erase any set decoration.", "DEFAULT_DECOR_CLR" },
	{ DECO_DRAW, "SET", "Draw decoration (No blending).", "DEFAULT_DECOR_SET" },
};

// Indexed by slot up to SlotCount in RebuildMenus, so a larger SlotCount needs more entries in
// both tables.
constexpr const char *DecorationSlotDefaults[] = { "DEFAULT_DECOR_SET", "DEFAULT_DECOR_CLR", "DEFAULT_UI_SAMPLE",
	"DEFAULT_PT_NONE" };
constexpr const char *RegularSlotDefaults[] = { "DEFAULT_PT_DUST", "DEFAULT_PT_NONE", "DEFAULT_UI_SAMPLE",
	"DEFAULT_PT_NONE" };
}

// The favourites menu only lists tools that other menus or unlistedTools hold, so it is emptied
// before any menu is destroyed. The size check covers the first build, when there are no menus
// yet.
void GameModel::DeleteMenus()
{
	if (menus.size() > std::size_t(FavouritesMenu))
		menus[std::size_t(FavouritesMenu)]->ClearTools();
	for (auto &menu : menus)
		menu.reset();
	menus.clear();
	unlistedTools.clear();
}

// Replaces every menu and tool, so a Tool pointer kept from before the call is dead afterwards.
// The order matters: remember, drop the pointers, delete, make the menus, fill them, then look the
// slots up again by identifier.
void GameModel::RebuildMenus()
{
	// Remembered by identifier, as every tool is about to be replaced; an empty slot
	// remembers nothing and gets its default back.
	std::array<ByteString, SlotCount> remembered;
	std::array<bool, SlotCount> held{};
	for (int slot = 0; slot < SlotCount; ++slot)
		if (Tool *tool = regularSlots[std::size_t(slot)])
		{
			remembered[std::size_t(slot)] = tool->Identifier();
			held[std::size_t(slot)] = true;
		}
	const int rememberedMenu = currentMenu;

	// Nothing may point at the old tools once they are gone.
	toolBar.clear();
	elementTools.clear();
	regularSlots.fill(nullptr);
	decorationSlots.fill(nullptr);
	lastTool = nullptr;
	DeleteMenus();

	// One menu for each table row in table order, so that an element's MenuSection serves directly
	// as an index into menus. They must exist before the Make functions file tools into them.
	for (int row = 0; row < MenuCount; ++row)
	{
		const MenuSectionInfo &section = simulation->menuSections[std::size_t(row)];
		menus.push_back(std::make_unique<Menu>(section.icon, section.name, section.visible != 0));
	}

	MakeElementTools();
	MakeLifeWallAndSimulationTools();
	MakeInterfaceAndDecorationTools();
	// The new decoration tools start black; this gives them the current colour, so it has to
	// follow their making. Its notification goes out while the slots and the tool bar are still
	// empty.
	SetDecorationColour(decorationColour);

	// The decoration slots are not remembered and return to their defaults at each rebuild.
	for (int slot = 0; slot < SlotCount; ++slot)
		decorationSlots[std::size_t(slot)] = FindTool(DecorationSlotDefaults[slot]);
	// The default serves only a slot that was empty. A remembered identifier that no new tool
	// carries leaves the slot null.
	for (int slot = 0; slot < SlotCount; ++slot)
		regularSlots[std::size_t(slot)] =
			FindTool(held[std::size_t(slot)] ? remembered[std::size_t(slot)] : ByteString(RegularSlotDefaults[slot]));
	lastTool = (*activeSlots)[0];

	// The index is -1 until a menu has been chosen, as SelectMenu refuses negative ones.
	currentMenu = rememberedMenu == -1 ? StartMenu : rememberedMenu;
	// If this is the favourites menu, its list is still empty here; RebuildFavouritesMenu fills it
	// and takes the bar again. That call comes last because it looks up the tools of all the other
	// menus.
	toolBar = menus[std::size_t(currentMenu)]->Tools();

	NotifyMenusAndSlots();
	RebuildFavouritesMenu();
}

// A disabled element gets no tool. An enabled one that is hidden, or whose section is out of
// range, goes to unlistedTools, where FindTool still reaches it. elementTools lists both kinds
// without owning them.
void GameModel::MakeElementTools()
{
	for (int n = 0; n < PT_NUM; ++n)
	{
		const Element &element = simulation->elements[std::size_t(n)];
		if (!element.Enabled)
			continue;
		Tool *tool = MakeElementTool(n, element);
		if (element.MenuSection >= 0 && element.MenuSection < MenuCount && element.MenuVisible)
			menus[std::size_t(element.MenuSection)]->AddTool(tool);
		else
			unlistedTools.emplace_back(tool);
		elementTools.push_back(tool);
	}
}

void GameModel::MakeLifeWallAndSimulationTools()
{
	for (std::size_t row = 0; row < simulation->golTypes.size(); ++row)
	{
		const GolTypeInfo &life = simulation->golTypes[row];
		// The row sits above the low PMAPBITS bits and PT_LIFE within them, so row 0 gives plain
		// PT_LIFE and row 2 gives (2 << PMAPBITS) | PT_LIFE. These tools are not put in
		// elementTools.
		menus[LifeMenu]->AddTool(new ElementTool(int(row << PMAPBITS) | PT_LIFE, life.name, life.description,
			RedOf(life.colour), GreenOf(life.colour), BlueOf(life.colour), "DEFAULT_PT_LIFE_" + life.name));
	}
	for (std::size_t wall = 0; wall < simulation->wallKinds.size(); ++wall)
	{
		const WallKind &kind = simulation->wallKinds[wall];
		menus[WallsMenu]->AddTool(new WallTool(int(wall), "", kind.description, RedOf(kind.colour),
			GreenOf(kind.colour), BlueOf(kind.colour), kind.identifier, kind.iconFunction));
	}
	for (std::size_t index = 0; index < simulation->tools.size(); ++index)
	{
		const SimTool &tool = *simulation->tools[index];
		menus[ToolsMenu]->AddTool(new Tool(int(index), tool.Name, tool.Description, RedOf(tool.Colour),
			GreenOf(tool.Colour), BlueOf(tool.Colour), tool.Identifier));
	}
}

void GameModel::MakeInterfaceAndDecorationTools()
{
	Menu &tools = *menus[ToolsMenu];
	tools.AddTool(new WindTool(0, "WIND", "Creates air movement.", 64, 64, 64, "DEFAULT_UI_WIND"));
	tools.AddTool(new PropertyTool());
	tools.AddTool(new SignTool(this));
	tools.AddTool(new SampleTool(this));

	for (const DecorationToolRow &row : DecorationToolRows)
		menus[DecorationMenu]->AddTool(new DecorationTool(renderer->Handle(), row.mode, row.name,
			ByteString(row.description).DecodeLatin1(), 0, 0, 0, row.identifier));
}

void GameModel::NotifyMenusAndSlots()
{
	Notify(&GameView::NotifyMenusRebuilt);
	Notify(&GameView::NotifyToolBarChanged);
	Notify(&GameView::NotifyToolSlotsChanged);
	Notify(&GameView::NotifyLastToolUsed);
}

// Needs the menus to be built already. The list was just emptied, so FindTool finds each tool
// where it is really held; a stored identifier without a tool is skipped.
void GameModel::RebuildFavouritesMenu()
{
	Menu &favourites = *menus[FavouritesMenu];
	favourites.ClearTools();
	for (const ByteString &identifier : FavouriteTools::Instance().List())
		if (Tool *tool = FindTool(identifier))
			favourites.AddTool(tool);
	// The bar is a copy of the menu's list and would otherwise keep the old favourites.
	if (currentMenu == FavouritesMenu)
		toolBar = favourites.Tools();
	NotifyMenusAndSlots();
}

// The first match wins, menus in order and then the unlisted tools; null when there is none.
Tool *GameModel::FindTool(const ByteString &identifier)
{
	for (const auto &menu : menus)
		for (Tool *tool : menu->Tools())
			if (tool->Identifier() == identifier)
				return tool;
	for (const auto &tool : unlistedTools)
		if (tool->Identifier() == identifier)
			return tool.get();
	return nullptr;
}

// Walls and simulation tools are numbered from 0 too, so only elementTools is searched, where a
// number means an element.
Tool *GameModel::ElementToolById(int id)
{
	for (Tool *tool : elementTools)
		if (tool->typeID == id)
			return tool;
	return nullptr;
}

void GameModel::SelectMenu(int menu)
{
	if (menu < 0 || menu >= int(menus.size()))
		return;
	currentMenu = menu;
	toolBar = menus[std::size_t(menu)]->Tools();
	Notify(&GameView::NotifyToolBarChanged);
	// Only entering or leaving the decoration menu switches sets. Each set keeps its tools
	// meanwhile, so coming back finds the earlier choice.
	SlotSet *wanted = menu == DecorationMenu ? &decorationSlots : &regularSlots;
	if (wanted != activeSlots)
	{
		activeSlots = wanted;
		Notify(&GameView::NotifyToolSlotsChanged);
	}
}

int GameModel::CurrentMenuIndex() const
{
	return currentMenu;
}

// The pointers are borrowed and last until the next RebuildMenus.
std::vector<Menu *> GameModel::Menus()
{
	std::vector<Menu *> list;
	for (const auto &menu : menus)
		list.push_back(menu.get());
	return list;
}

std::vector<Tool *> GameModel::ToolBar()
{
	return toolBar;
}

std::vector<Tool *> GameModel::UnlistedTools()
{
	std::vector<Tool *> list;
	for (const auto &tool : unlistedTools)
		list.push_back(tool.get());
	return list;
}
