// The registry against the numbering that saves and scripts rely on.
#include <iterator>
#include <sstream>
#include <string>
#include <gtest/gtest.h>
#include "simulation/ElementClasses.h"
#include "simulation/ElementList.h"

namespace
{
struct ListEntry
{
	const char *tag;
	int number;
};

// The element list as its users see it.
constexpr ListEntry elementList[] = {
#define ELEMENT(tag, number, ...) { #tag, number },
#include "records/ElementTable.h"
#undef ELEMENT
};

TEST(ElementRegistryNumbering, EveryListedElementCarriesItsIdentifierAndAllButBranAreEnabled)
{
	std::vector<Element> list = CreateElementList();
	ASSERT_EQ(list.size(), std::size(elementList));
	ASSERT_EQ(int(list.size()), PT_DEFINED);
	for (const ListEntry &entry : elementList)
	{
		// CFLM, the cold flame, keeps the identifier of its older name.
		const std::string tag = std::string(entry.tag) == "CFLM" ? "HFLM" : entry.tag;
		EXPECT_EQ(list[entry.number].Identifier, "DEFAULT_PT_" + tag) << "element " << entry.number;
		// 146 (BRAN) exists only as a table entry and is never created.
		EXPECT_EQ(list[entry.number].Enabled, entry.number == PT_146 ? 0 : 1) << "element " << entry.number;
	}
}

// The numbers saves and scripts have already stored, by identifier tag. New elements
// only take numbers after these, so this record never changes.
const char *const storedTagsByNumber = R"(NONE DUST WATR OIL FIRE STNE LAVA GUNP NITR CLNE GAS PLEX GOO ICEI METL SPRK
SNOW WOOD NEUT PLUT PLNT ACID VOID WTRV CNCT DSTW SALT SLTW DMND BMTL BRMT PHOT URAN WAX MWAX PSCN NSCN LNTG
INSL BHOL WHOL RBDM LRBD NTCT SAND GLAS PTCT BGLA THDR PLSM ETRD NICE NBLE BTRY LCRY STKM SWCH SMKE DESL COAL
LO2 O2 INWR YEST DYST THRM GLOW BRCK HFLM FIRW FUSE FSEP AMTR BCOL PCLN HSWC IRON MORT LIFE DLAY CO2 DRIC CBNW
STOR PVOD CONV CAUS LIGH TESC DEST SPNG RIME FOG BCLN LOVE DEUT WARP PUMP FWRK PIPE FRZZ FRZW GRAV BIZR BIZRG
BIZRS INST ISOZ ISZS PRTI PRTO PSTE PSTS ANAR VINE INVIS 116 SPAWN2 SPAWN SHLD1 SHLD2 SHLD3 SHLD4 LOLZ WIFI
FILT ARAY BRAY STKM2 BOMB C5 SING QRTZ PQRT EMP BREC ELEC ACEL DCEL BANG IGNT BOYL GEL TRON TTAN EXOT 146 EMBR
H2 SOAP NBHL NWHL MERC PBCN GPMP CLST WIRE GBMB FIGH FRAY RPEL PPIP DTEC DMG TSNS VIBR BVBR CRAY PSTN FRME GOLD
TUNG PSNS PROT VIRS VRSS VRSG GRVT DRAY CRMC HEAC SAWD POLO RFRG RFGL LSNS LDTC GASEOUS RWASTE LIQUID GAMMA
SOLID ASPR)";

TEST(ElementRegistryNumbering, NumbersAlreadyStoredInSavesKeepTheirElements)
{
	std::istringstream tags(storedTagsByNumber);
	std::vector<Element> list = CreateElementList();
	std::string tag;
	int n = 0;
	while (tags >> tag)
	{
		ASSERT_LT(n, int(list.size()));
		EXPECT_EQ(list[n].Identifier, "DEFAULT_PT_" + tag) << "element " << n;
		++n;
	}
	EXPECT_EQ(n, 193);
}

TEST(ElementRegistryNumbering, EntriesAreTheRecordsTheirClassesBuild)
{
	std::vector<Element> list = CreateElementList();
	auto same = [](const Element &a, const Element &b) {
		return a.Identifier == b.Identifier && a.Name == b.Name && a.Colour == b.Colour &&
			a.Description == b.Description && a.Properties == b.Properties && a.Weight == b.Weight &&
			a.Temperature == b.Temperature && a.HighTemperatureTransition == b.HighTemperatureTransition &&
			a.Update == b.Update && a.Graphics == b.Graphics;
	};
	EXPECT_TRUE(same(list[PT_SAND], Element_SAND()));
	EXPECT_TRUE(same(list[PT_CFLM], Element_CFLM()));
	EXPECT_TRUE(same(list[PT_GAMMA], Element_GAMMA()));
	EXPECT_TRUE(same(list[PT_ASPR], Element_ASPR()));

	std::vector<Element> again = CreateElementList();
	for (std::size_t n = 0; n < list.size(); ++n)
		EXPECT_TRUE(same(list[n], again[n])) << "element " << n;
}
}

#include <memory>
#include "simulation/Simulation.h"

namespace
{
// Every enabled element is found by its display name in any letter case; where two
// share a name, the lower number wins.
TEST(ElementRegistryNumbering, EveryEnabledElementIsFoundByItsName)
{
	auto sim = std::make_unique<Simulation>();
	for (int n = 1; n < PT_DEFINED; ++n)
	{
		const Element &element = sim->elements[n];
		if (!element.Enabled || element.Name.empty())
			continue;
		std::string lower = element.Name;
		for (char &c : lower)
			c = char(std::tolower((unsigned char)c));
		const int found = sim->ElementByName(lower.c_str());
		ASSERT_GT(found, 0) << element.Name;
		EXPECT_TRUE(found == n || (found < n && sim->elements[found].Name == element.Name)) << element.Name;
	}
}
}
