// The records of 67 element classes, each compared field by field with an expected row
// typed here independently of the element sources.
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ExpectedRecord.h"

namespace
{
// Rows use this in place of a PT_ name as a transition target, for example BMTL above pressure 1,
// BRMT above 1273, DSTW above 373 and CRMC above 2887.15. It is typed here as a plain number, so a
// change of the value in the element sources appears as a mismatch instead of being followed
// silently by the expected side.
constexpr int special = 512;
// Used as the vapourTransition of the rows that share this target. It is not the only value that
// field takes: COAL expects 6 and FIRE expects -1, so those two must not be folded into this
// constant.
constexpr int gaseous = 187;

// Each row holds a pointer to a MakeRecord instantiation, then the identity, the plain numbers in
// fixed order, the properties with their transitions, the further heat and absorption values, the
// look and the two functions. The numeric group has no field names, so swapping two values still
// compiles. Named fields must follow the declaration order of ExpectedRecord, and a field left
// out, or a group written {}, takes the default given there. Row order does not matter to the
// tests.
const ExpectedRecord expectedRecords[] = {
	// Ray emitter, battery, spark and accelerator elements
	{ &MakeRecord<Element_ARAY>,
		{ "DEFAULT_PT_ARAY", "ARAY", 0xFFBB00, 1, SC_ELEC, 1, "Ray Emitter. Rays create points when they collide." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_LIFE_DEC }, {}, Look::Base, &Element_ARAY::Update },
	{ &MakeRecord<Element_BRAY>,
		{ "DEFAULT_PT_BRAY", "BRAY", 0xFFFFFF, 0, SC_ELEC, 1, "Ray Point. Rays create points when they collide." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL }, {},
		Look::Own, nullptr, &Element_BRAY::Graphics },
	{ &MakeRecord<Element_BTRY>,
		{ "DEFAULT_PT_BTRY", "BTRY", 0x858505, 1, SC_ELEC, 1, "Battery. Generates infinite electricity." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS, .highTemperature = { 2273, PT_PLSM } },
		{ .gammaAbsorption = 75 }, Look::Base, &Element_BTRY::Update },
	{ &MakeRecord<Element_ASPR>,
		{ "DEFAULT_PT_ASPR", "ASPR", 0x908080, 1, SC_ELEC, 1, "Subframe spark." },
		{ 0, 0, 1, 1, -0.1, 0, 0, 0, 0, 0, 0, 0, 0, 40, 295.15, 0, 0 },
		{ .properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC },
		{ .blocksAir = true, .gammaAbsorption = 1000 }, Look::Base, &Element_ASPR::Update },
	{ &MakeRecord<Element_ACEL>,
		{ "DEFAULT_PT_ACEL", "ACEL", 0x0099CC, 1, SC_FORCE, 1, "Accelerator, speeds up nearby elements." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS }, {}, Look::Own, &Element_ACEL::Update, &Element_ACEL::Graphics },

	// Explosive, corrosive and annihilating elements
	{ &MakeRecord<Element_BANG>,
		{ "DEFAULT_PT_BANG", "TNT", 0xC05050, 1, SC_EXPLOSIVE, 1, "TNT, explodes all at once." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 88, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_GAMMAPASS }, {}, Look::Base },
	{ &MakeRecord<Element_BOMB>,
		{ "DEFAULT_PT_BOMB", "BOMB", 0xFFF288, 1, SC_EXPLOSIVE, 1,
			"Bomb. Explodes and destroys all surrounding particles when it touches something." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 1, 0, 0, 0, 20, 30, 293.15, 29, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_SPARKSETTLE }, {}, Look::Own },
	{ &MakeRecord<Element_AMTR>,
		{ "DEFAULT_PT_AMTR", "AMTR", 0x808080, 1, SC_NUCLEAR, 1, "Anti-Matter, destroys a majority of particles." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.5, 1, 0, 0, 0, 0, 0, 0, 100, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_GAS }, { .gammaAbsorption = 50 }, Look::Own },
	{ &MakeRecord<Element_ACID>,
		{ "DEFAULT_PT_ACID", "ACID", 0xED55FF, 1, SC_LIQUID, 1, "Dissolves almost everything." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 40, 0, 0, 0, 10, 295.15, 34, 0x1FE001FE },
		{ .properties = TYPE_LIQUID | PROP_DEADLY }, { .gammaAbsorption = 15 }, Look::Own },
	{ &MakeRecord<Element_BHOL>,
		{ "DEFAULT_PT_BHOL", "VACU", 0x303030, 1, SC_SPECIAL, 1, "Vacuum, sucks in other particles and heats up." },
		{ 0, 0, 0.95, 0, 0, 0, 0, -0.01, 0, 0, 0, 0, 0, 100, 365.15, 255, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID }, {}, Look::Base },

	// Breakable clone and broken materials
	{ &MakeRecord<Element_BCLN>,
		{ "DEFAULT_PT_BCLN", "BCLN", 0xFFD040, 1, SC_SPECIAL, 1, "Breakable Clone." },
		{ 0, 0, 0.97, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 12, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties =
				TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW | PROP_GAMMAPASS },
		{}, Look::Base },
	{ &MakeRecord<Element_BMTL>,
		{ "DEFAULT_PT_BMTL", "BMTL", 0x505070, 1, SC_SOLIDS, 1,
			"Breakable metal. Common conductive building material, can melt and break under pressure." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 1, 1, 42, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC,
			.highPressure = { 1, special }, .highTemperature = { 1273, PT_LAVA } },
		{ .vapourTemperature = 2743.15, .vapourTransition = gaseous, .plasmaTemperature = 9999, .meltingHeat = 28.9,
			.boilingHeat = 634.3, .plasmaHeat = 5000, .structuralStrength = 20, .blocksAir = true, .breakable = false,
			.gammaAbsorption = 100 },
		Look::Base },
	{ &MakeRecord<Element_BRMT>,
		{ "DEFAULT_PT_BRMT", "BRMT", 0x705060, 1, SC_POWDERS, 1,
			"Broken metal. Created when iron rusts or when metals break from pressure." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 2, 2, 90, 295.15, 211, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC,
			.highTemperature = { 1273, special } },
		{ .vapourTemperature = 2743.15, .vapourTransition = gaseous, .plasmaTemperature = 9999, .gammaAbsorption = 75 },
		Look::Base },
	{ &MakeRecord<Element_BREC>,
		{ "DEFAULT_PT_BREC", "BREL", 0x707060, 1, SC_POWDERS, 1,
			"Broken electronics. Formed from EMP blasts, and when constantly sparked while under pressure, turns to EXOT." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.18, 0, 0, 1, 0, 0, 2, 2, 90, 295.15, 211, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC },
		{ .gammaAbsorption = 75 }, Look::Base },
	{ &MakeRecord<Element_BGLA>,
		{ "DEFAULT_PT_BGLA", "BGLA", 0x606060, 1, SC_POWDERS, 1,
			"Broken Glass, heavy particles formed when glass breaks under pressure. Meltable. Bagels." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 5, 0, 90, 295.15, 150, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_NEUTPASS | PROP_HOT_GLOW, .highTemperature = { 1973, PT_LAVA } },
		{ .vapourTemperature = 3300, .vapourTransition = gaseous, .plasmaTemperature = 9999, .meltingHeat = 15.6,
			.boilingHeat = 420, .plasmaHeat = 5000, .gammaAbsorption = 30 },
		Look::Base },
	{ &MakeRecord<Element_BRCK>,
		{ "DEFAULT_PT_BRCK", "BRCK", 0x808080, 1, SC_SOLIDS, 1, "Brick, breakable building material." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW, .highPressure = { 8.8, PT_STNE },
			.highTemperature = { 1223, PT_LAVA } },
		{ .vapourTemperature = 3300, .vapourTransition = gaseous, .plasmaTemperature = 9999, .gammaAbsorption = 30 },
		Look::Own },
	{ &MakeRecord<Element_BCOL>,
		{ "DEFAULT_PT_BCOL", "BCOL", 0x333333, 1, SC_POWDERS, 1, "Broken Coal. Heavy particles, burns slowly." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 0, 2, 90, 295.15, 150, 0 },
		{ .properties = TYPE_PART | PROP_NEUTPASS },
		{ .plasmaTemperature = 9999, .gammaAbsorption = 30, .neutronSlowdown = 0.99 },
		Look::Own, &Element_COAL::Update, &Element_COAL::Graphics },
	{ &MakeRecord<Element_BVBR>,
		{ "DEFAULT_PT_BVBR", "BVBR", 0x005000, 1, SC_NUCLEAR, 1, "Broken vibranium." },
		{ 0.3, 0.02, 0.95, 0.8, 0, 0.15, 0, 0, 1, 0, 0, 0, 0, 67, 273.15, 164, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_LIFE_DEC }, { .gammaAbsorption = 500 }, Look::Own },

	// Bizarre matter, Boyle gas, anti-air dust and hidden elements
	{ &MakeRecord<Element_BIZR>,
		{ "DEFAULT_PT_BIZR", "BIZR", 0x00FF77, 1, SC_LIQUID, 1,
			"Bizarre... contradicts the normal state changes. Paints other elements with its deco color." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 30, 295.15, 29, 0x3FFFFFFF },
		{ .properties = TYPE_LIQUID, .lowTemperature = { 100, PT_BIZRG }, .highTemperature = { 400, PT_BIZRS } },
		{}, Look::Own },
	{ &MakeRecord<Element_BIZRG>,
		{ "DEFAULT_PT_BIZRG", "BIZG", 0x00FFBB, 1, 17, 1, "Bizarre gas." },
		{ 1, 0.01, 0.99, 0.3, -0.1, 0, 2.75, 0, 0, 0, 0, 0, 1, 1, 95.149994, 42, 0x3FFFFFFF },
		{ .properties = TYPE_GAS, .highTemperature = { 100, PT_BIZR } }, {}, Look::Own },
	{ &MakeRecord<Element_BIZRS>,
		{ "DEFAULT_PT_BIZRS", "BIZS", 0x00E455, 1, 17, 1, "Bizarre solid." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 595.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID, .lowTemperature = { 400, PT_BIZR } }, {}, Look::Own },
	{ &MakeRecord<Element_BOYL>,
		{ "DEFAULT_PT_BOYL", "BOYL", 0x0A3200, 1, SC_GAS, 1, "Boyle, variable pressure gas. Expands when heated." },
		{ 1, 0.01, 0.99, 0.3, -0.1, 0, 0.18, 0, 0, 0, 0, 0, 1, 1, 297.15, 42, 0x3FFFFFFF },
		{ .properties = TYPE_GAS | PROP_NEUTPASS }, {}, Look::Base },
	{ &MakeRecord<Element_ANAR>,
		{ "DEFAULT_PT_ANAR", "ANAR", 0xFFFFEE, 1, SC_POWDERS, 1,
			"Anti-air. Very light dust, which behaves opposite gravity." },
		{ -0.7, -0.02, 0.96, 0.8, 0.1, -0.1, 0, 0, 1, 0, 0, 0, 30, 85, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_PART }, {}, Look::Base },
	{ &MakeRecord<Element_116>,
		{ "DEFAULT_PT_116", "EQVE", 0xFFE0A0, 0, 17, 1, "A failed shared velocity test." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 0, 0, 0, 30, 85, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_PART }, {}, Look::Base },
	{ &MakeRecord<Element_146>,
		{ "DEFAULT_PT_146", "BRAN", 0xCCCC00, 0, SC_LIFE, 0, "Brian 6 S6/B246/3" },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 9000, 40, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_LIFE }, {}, Look::Base },

	// Ray emitter elements
	{ &MakeRecord<Element_CRAY>,
		{ "DEFAULT_PT_CRAY", "CRAY", 0xBBFF00, 1, SC_ELEC, 1,
			"Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID }, {}, Look::Base, &Element_CRAY::Update },
	{ &MakeRecord<Element_DRAY>,
		{ "DEFAULT_PT_DRAY", "DRAY", 0xFFAA22, 1, SC_ELEC, 1,
			"Duplicator ray. Replicates a line of particles in front of it." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_LIFE_DEC }, {}, Look::Plain, &Element_DRAY::Update },

	// Clone and converter elements
	{ &MakeRecord<Element_CLNE>,
		{ "DEFAULT_PT_CLNE", "CLNE", 0xFFD010, 1, SC_SPECIAL, 1, "Clone. Duplicates any particles it touches." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW }, {}, Look::Base },
	{ &MakeRecord<Element_CONV>,
		{ "DEFAULT_PT_CONV", "CONV", 0x0AAB0A, 1, SC_SPECIAL, 1,
			"Converter. Converts everything into whatever it first touches." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW }, {}, Look::Base },

	// Cold explosive, corrosive and destroyer elements
	{ &MakeRecord<Element_C5>,
		{ "DEFAULT_PT_C5", "C-5", 0x2050E0, 1, SC_EXPLOSIVE, 1, "Cold explosive, set off by anything cold." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 88, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS },
		{ .gammaAbsorption = 30 }, Look::Own },
	{ &MakeRecord<Element_CFLM>,
		{ "DEFAULT_PT_HFLM", "CFLM", 0x8080FF, 1, SC_EXPLOSIVE, 1, "Sub-zero flame." },
		{ 0.9, 0.04, 0.97, 0.2, 0, -0.1, 0, 0.0005, 0, 0, 0, 0, 1, 2, 0, 88, 0x3FFFFFFF },
		{ .properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL }, {}, Look::Own },
	{ &MakeRecord<Element_CAUS>,
		{ "DEFAULT_PT_CAUS", "CAUS", 0x80FFA0, 1, SC_GAS, 1, "Caustic Gas, acts like ACID." },
		{ 2, 0, 0.99, 0.3, -0.1, 0, 1.5, 0, 0, 0, 0, 0, 0, 1, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_GAS | PROP_NEUTPASS | PROP_DEADLY }, { .gammaAbsorption = 10 }, Look::Base },
	{ &MakeRecord<Element_DESL>,
		{ "DEFAULT_PT_DESL", "DESL", 0x440000, 1, SC_LIQUID, 1,
			"Liquid diesel. Explodes under high pressure and temperatures." },
		{ 1, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 2, 0, 0, 5, 9, 295.15, 42, 0x3FFFFFFF },
		{ .properties = TYPE_LIQUID | PROP_NEUTPASS, .highPressure = { 5, PT_FIRE },
			.highTemperature = { 335, PT_FIRE } },
		{ .gammaAbsorption = 20 }, Look::Base },
	{ &MakeRecord<Element_DEST>,
		{ "DEFAULT_PT_DEST", "DEST", 0xFF3311, 1, SC_EXPLOSIVE, 1,
			"More destructive Bomb, can break through virtually anything." },
		{ -0.05, 0, 0.95, 0.95, -0.1, 0.4, 0, 0, 1, 0, 0, 0, 0, 101, 295.15, 150, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC }, {}, Look::Own },
	{ &MakeRecord<Element_DMG>,
		{ "DEFAULT_PT_DMG", "DMG", 0x88FF88, 1, SC_FORCE, 1,
			"Generates damaging pressure and breaks any elements it hits." },
		{ 0, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 1, 0, 0, 0, 20, 30, 293.15, 29, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_SPARKSETTLE }, {}, Look::Own },

	// Water-family and carbon dioxide elements
	{ &MakeRecord<Element_CBNW>,
		{ "DEFAULT_PT_CBNW", "BUBW", 0x2030D0, 1, SC_LIQUID, 1, "Carbonated water. Slowly releases CO2." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 5, 293.15, 29, 0x3FFFFFFF },
		{ .properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS,
			.lowTemperature = { 273.15, PT_ICEI }, .highTemperature = { 373, PT_WTRV } },
		{ .gammaAbsorption = 15 }, Look::Own },
	{ &MakeRecord<Element_CO2>,
		{ "DEFAULT_PT_CO2", "CO2", 0x666666, 1, SC_GAS, 1,
			"Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold." },
		{ 2, 0, 0.99, 0.3, -0.1, 0.1, 1, 0, 1, 0, 0, 0, 0, 1, 295.15, 88, 0x3FFFFFFF },
		{ .properties = TYPE_GAS | PROP_NEUTPASS, .lowTemperature = { 194.65, PT_DRIC } },
		{ .plasmaTemperature = 9999, .boilingHeat = 135, .gammaAbsorption = 10 }, Look::Base },
	{ &MakeRecord<Element_DRIC>,
		{ "DEFAULT_PT_DRIC", "DRIC", 0xE0E0E0, 1, SC_SOLIDS, 1, "Dry Ice, formed when CO2 is cooled." },
		{ 0, 0, 0.9, 0, 0, 0, 0, -0.0005, 0, 0, 0, 0, 20, 100, 172.65, 2, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS, .highTemperature = { 195.65, PT_CO2 } },
		{ .gammaAbsorption = 20 }, Look::Base },
	{ &MakeRecord<Element_DSTW>,
		{ "DEFAULT_PT_DSTW", "DSTW", 0x1020C0, 1, SC_LIQUID, 1, "Distilled water, does not conduct electricity." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.5, 0, 0, 2, 0, 0, 0, 20, 5, 293.15, 10, 0x3FFFFFFF },
		{ .properties = TYPE_LIQUID | PROP_NEUTPASS, .lowTemperature = { 273.15, PT_ICEI },
			.highTemperature = { 373, special } },
		{ .meltingHeat = 52, .boilingHeat = 350, .heatCapacity = 4.2, .gammaAbsorption = 15, .neutronSlowdown = 0.985 },
		Look::Base },
	{ &MakeRecord<Element_DEUT>,
		{ "DEFAULT_PT_DEUT", "DEUT", 0x00153F, 1, SC_NUCLEAR, 1,
			"Deuterium oxide. Volume changes with temp, radioactive with neutrons." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 31, 293.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_LIQUID | PROP_NEUTPASS }, { .gammaAbsorption = 15 }, Look::Own },

	// Mineral, coal, decelerator and delay elements
	{ &MakeRecord<Element_CLST>,
		{ "DEFAULT_PT_CLST", "CLST", 0xE4A4A4, 1, SC_POWDERS, 1, "Clay dust. Produces paste when mixed with water." },
		{ 0.7, 0.02, 0.94, 0.95, 0, 0.2, 0, 0, 1, 0, 0, 2, 2, 55, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_NEUTPASS, .highTemperature = { 1256, PT_LAVA } },
		{ .vapourTemperature = 3300, .vapourTransition = gaseous, .plasmaTemperature = 9999, .gammaAbsorption = 30 },
		Look::Own, &Element_CLST::Update, &Element_CLST::Graphics },
	{ &MakeRecord<Element_CNCT>,
		{ "DEFAULT_PT_CNCT", "CNCT", 0xC0C0C0, 1, SC_POWDERS, 1, "Concrete, stronger than stone." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 2, 2, 55, 295.15, 100, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_NEUTPASS | PROP_HOT_GLOW, .highTemperature = { 1123, PT_LAVA } },
		{ .vapourTemperature = 3000, .vapourTransition = gaseous, .plasmaTemperature = 9999, .meltingHeat = 15.6,
			.boilingHeat = 420, .gammaAbsorption = 30 },
		Look::Base },
	{ &MakeRecord<Element_COAL>,
		{ "DEFAULT_PT_COAL", "COAL", 0x222222, 1, SC_SOLIDS, 1, "Coal, Burns very slowly. Gets red when hot." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 100, 295.15, 200, 0 },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS },
		{ .vapourTemperature = 4600, .vapourTransition = 6, .plasmaTemperature = 9999, .gammaAbsorption = 30,
			.neutronSlowdown = 0.99 },
		Look::Own, &Element_COAL::Update, &Element_COAL::Graphics },
	{ &MakeRecord<Element_CRMC>,
		{ "DEFAULT_PT_CRMC", "CRMC", 0xD6D1D4, 1, SC_SOLIDS, 1, "Ceramic. Gets stronger under pressure." },
		{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 100, 295.15, 35, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS, .highTemperature = { 2887.15, special } },
		{ .vapourTemperature = 5000, .vapourTransition = gaseous, .plasmaTemperature = 9999, .meltingHeat = 15.6,
			.boilingHeat = 420, .gammaAbsorption = 40 },
		Look::Own, &Element_CRMC::Update, &Element_CRMC::Graphics },
	{ &MakeRecord<Element_DCEL>,
		{ "DEFAULT_PT_DCEL", "DCEL", 0x99CC00, 1, SC_FORCE, 1, "Decelerator, slows down nearby elements." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS }, {}, Look::Own, &Element_DCEL::Update, &Element_DCEL::Graphics },
	{ &MakeRecord<Element_DLAY>,
		{ "DEFAULT_PT_DLAY", "DLAY", 0x753590, 1, SC_POWERED, 1,
			"Conducts with temperature-dependent delay. (use HEAT/COOL)." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 277.15, 0, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID }, {}, Look::Own, &Element_DLAY::Update, &Element_DLAY::Graphics },
	{ &MakeRecord<Element_DMND>,
		{ "DEFAULT_PT_DMND", "DMND", 0xCCFFFF, 1, SC_SPECIAL, 1, "Diamond. Indestructible." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 295.15, 186, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID }, { .blocksAir = true, .gammaAbsorption = 1000 }, Look::Base },

	// Fire
	{ &MakeRecord<Element_FIRE>,
		{ "DEFAULT_PT_FIRE", "FIRE", 0xFF1000, 1, SC_EXPLOSIVE, 1, "Ignites flammable materials. Heats air." },
		{ 0.9, 0.04, 0.97, 0.2, 0, -0.1, 0, 0.001, 1, 0, 0, 0, 1, 2, 695.15, 88, 0x3FFFFFFF },
		{ .properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL, .lowPressure = { -257, -1 },
			.highPressure = { 257, -1 }, .lowTemperature = { -1, -1 }, .highTemperature = { 9999, PT_PLSM } },
		{ .vapourTemperature = 100000, .vapourTransition = -1, .plasmaTemperature = -1, .gammaAbsorption = 10 },
		Look::Own, &Element_FIRE::Update, &Element_FIRE::Graphics },

	// Filter, pulse and electrode
	{ &MakeRecord<Element_FILT>,
		{ "DEFAULT_PT_FILT", "FILT", 0x000056, 1, SC_SOLIDS, 1, "Filter for photons, changes the color." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_NOAMBHEAT }, { .gammaAbsorption = 30 },
		Look::Own, nullptr, &Element_FILT::Graphics },
	{ &MakeRecord<Element_EMP>,
		{ "DEFAULT_PT_EMP", "EMP", 0x66AAFF, 1, SC_ELEC, 1, "Electromagnetic pulse. Breaks activated electronics." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 100, 295.15, 121, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_LIFE_DEC }, {}, Look::Own, nullptr, &Element_EMP::Graphics },
	{ &MakeRecord<Element_ETRD>,
		{ "DEFAULT_PT_ETRD", "ETRD", 0x404040, 1, SC_ELEC, 1,
			"Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)" },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC }, {}, Look::Base },

	// Detector and force elements
	{ &MakeRecord<Element_DTEC>,
		{ "DEFAULT_PT_DTEC", "DTEC", 0xFD9D18, 1, SC_SENSOR, 1,
			"Detector, creates a spark when something with its ctype is nearby." },
		{ 0, 0, 0.96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID }, {}, Look::Base },
	{ &MakeRecord<Element_FRAY>,
		{ "DEFAULT_PT_FRAY", "FRAY", 0x00BBFF, 1, SC_FORCE, 1,
			"Force Emitter. Pushes or pulls objects based on its temperature. Use like ARAY." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 293.15, 0, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID }, {}, Look::Base },
	{ &MakeRecord<Element_FRME>,
		{ "DEFAULT_PT_FRME", "FRME", 0x999988, 1, SC_FORCE, 1,
			"Frame, can be used with pistons to push many particles." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 295.15, 0, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_GAMMAPASS }, {}, Look::Own },

	// Fireworks, fuses and embers
	{ &MakeRecord<Element_FIRW>,
		{ "DEFAULT_PT_FIRW", "FIRW", 0xFFA040, 1, SC_EXPLOSIVE, 1, "Fireworks! Colorful, set off by fire." },
		{ 0.2, 0.01, 0.96, 0.95, -0.1, 0.1, 0, 0, 1, 0, 0, 0, 30, 55, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_LIFE_DEC }, { .gammaAbsorption = 30 }, Look::Own },
	{ &MakeRecord<Element_FWRK>,
		{ "DEFAULT_PT_FWRK", "FWRK", 0x666666, 1, SC_EXPLOSIVE, 1,
			"Original version of fireworks, activated by heat/neutrons." },
		{ 0.4, 0.01, 0.99, 0.95, 0, 0.4, 0, 0, 1, 0, 0, 0, 1, 97, 295.15, 100, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_LIFE_DEC }, { .gammaAbsorption = 30 }, Look::Base },
	{ &MakeRecord<Element_FUSE>,
		{ "DEFAULT_PT_FUSE", "FUSE", 0x0A5706, 1, SC_EXPLOSIVE, 1,
			"Burns slowly. Ignites at somewhat high temperatures or with electricity." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 100, 295.15, 200, 0x3FFFFFFF },
		{ .properties = TYPE_SOLID | PROP_NEUTPASS }, { .gammaAbsorption = 30 }, Look::Base },
	{ &MakeRecord<Element_FSEP>,
		{ "DEFAULT_PT_FSEP", "FSEP", 0x63AD5F, 1, SC_EXPLOSIVE, 1, "Fuse Powder. Burns slowly like FUSE." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 0, 0, 0, 30, 30, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_NEUTPASS }, { .gammaAbsorption = 30 }, Look::Base },
	{ &MakeRecord<Element_EMBR>,
		{ "DEFAULT_PT_EMBR", "EMBR", 0xFFF288, 0, SC_EXPLOSIVE, 1, "Sparks. Formed by explosions." },
		{ 0.4, 0.001, 0.99, 0.9, 0, 0.07, 0, 0, 1, 0, 0, 0, 20, 30, 773.15, 29, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL | PROP_SPARKSETTLE }, {}, Look::Own },

	// Dust, fog and freezing elements
	{ &MakeRecord<Element_DUST>,
		{ "DEFAULT_PT_DUST", "DUST", 0xFFE0A0, 1, SC_POWDERS, 1, "Very light dust. Flammable." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 10, 0, 0, 30, 85, 295.15, 70, 0x3FFFFFC0 },
		{ .properties = TYPE_PART | PROP_NEUTPASS },
		{ .vapourTemperature = 3300, .vapourTransition = gaseous, .plasmaTemperature = 9999, .gammaAbsorption = 30 },
		Look::Plain },
	{ &MakeRecord<Element_DYST>,
		{ "DEFAULT_PT_DYST", "DYST", 0xBBB0A0, 0, SC_POWDERS, 1, "Dead Yeast." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 20, 0, 0, 30, 80, 295.15, 70, 0x3FFFFFFF },
		{ .properties = TYPE_PART, .highTemperature = { 473, PT_DUST } }, { .gammaAbsorption = 100 }, Look::Base },
	{ &MakeRecord<Element_FOG>,
		{ "DEFAULT_PT_FOG", "FOG", 0xAAAAAA, 1, SC_GAS, 1,
			"Fog, created when an electric current is passed through RIME." },
		{ 0.8, 0, 0.4, 0.7, -0.1, 0, 0.99, 0, 0, 0, 0, 0, 30, 1, 243.15, 100, 0x3FFFFFFF },
		{ .properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC, .highTemperature = { 373.15, PT_WTRV } },
		{ .gammaAbsorption = 10 }, Look::Base },
	{ &MakeRecord<Element_FRZZ>,
		{ "DEFAULT_PT_FRZZ", "FRZZ", 0xC0E0FF, 1, SC_POWDERS, 1,
			"Freeze powder. When melted, forms ice that always cools. Spreads with regular water." },
		{ 0.7, 0.01, 0.96, 0.9, -0.1, 0.05, 0.01, -0.00005, 1, 0, 0, 0, 20, 4, 253.15, 46, 0x3FFFFFFF },
		{ .properties = TYPE_PART | PROP_NEUTPASS, .highPressure = { 1.8, PT_SNOW }, .lowTemperature = { 50, PT_ICEI },
			.highTemperature = { 273.15, PT_FRZW } },
		{ .gammaAbsorption = 20 }, Look::Base },
	{ &MakeRecord<Element_FRZW>,
		{ "DEFAULT_PT_FRZW", "FRZW", 0x1020C0, 1, 17, 1,
			"Freeze water. Hybrid liquid formed when Freeze powder melts." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 30, 120, 29, 0x3FFFFFFF },
		{ .properties = TYPE_LIQUID | PROP_NEUTPASS | PROP_LIFE_DEC, .lowTemperature = { 53, PT_ICEI } },
		{ .gammaAbsorption = 20 }, Look::Base },

	// Electrons and exotic matter
	{ &MakeRecord<Element_ELEC>,
		{ "DEFAULT_PT_ELEC", "ELEC", 0xDFEFFF, 1, SC_NUCLEAR, 1,
			"Electrons. Sparks electronics, reacts with NEUT and WATR." },
		{ 0, 0, 1, 1, -0.99, 0, 0, 0, 0, 0, 0, 0, 0, -1, 495.15, 251, 0x3FFFFFFF },
		{ .properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC }, {}, Look::Own },
	{ &MakeRecord<Element_EXOT>,
		{ "DEFAULT_PT_EXOT", "EXOT", 0x247BFE, 1, SC_NUCLEAR, 1,
			"Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions." },
		{ 0.3, 0.02, 0.95, 0.8, 0, 0.15, 0, 0.0003, 2, 0, 0, 0, 2, 46, 293.15, 250, 0x3FFFFFFF },
		{ .properties = TYPE_LIQUID | PROP_NEUTPASS }, { .gammaAbsorption = 100 }, Look::Own },

	// Fighter figures
	{ &MakeRecord<Element_FIGH>,
		{ "DEFAULT_PT_FIGH", "FIGH", 0xFFE0A0, 1, SC_SPECIAL, 1,
			"Fighter. Tries to kill stickmen. You must first give it an element to kill him with." },
		{ 0.5, 0, 0.2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 309.75, 0, 0x3FFFFFFF },
		{ .properties = PROP_NOCTYPEDRAW, .highTemperature = { 620, PT_FIRE } }, {}, Look::Own },
};

// Walks the table once, building each class's record and handing it to ExpectRecord beside its
// row, and meanwhile collects the identifiers to show that no row stands in twice. Identifiers are
// compared as written and need not match the class name: Element_CFLM is expected to carry
// DEFAULT_PT_HFLM. An element added to this group needs its own row here, since nothing in the
// loop finds classes by itself.
TEST(ElementRecords1, EveryFieldMatchesItsExpectedRow)
{
	// Holding std::string makes the set compare identifiers by their text, so two rows with equal
	// spelling fall together even if their literals live at different addresses.
	std::set<std::string> identifiers;
	// The loop takes its length from the array, so a new row is tested without changing a count.
	// Binding by reference avoids copying a whole row on each pass.
	for (const ExpectedRecord &expected : expectedRecords)
	{
		// The table stores only the address of the maker, so the record is built here, while the
		// test runs, and not when the table is initialised. The second argument is the whole row,
		// because the comparison needs the expected values that stand beside the maker.
		ExpectRecord(expected.make(), expected);
		// Taken from the expected row and not from the record just built, so the count below
		// judges the table itself. It stays meaningful even when an element reports a wrong
		// identifier.
		identifiers.insert(expected.identity.identifier);
	}
	// A set drops repeats, so a row pasted twice, or copied without changing its identifier, makes
	// the set smaller than the array. With 67 rows and one repeat, the set holds 66 and the check
	// fails. Without it, a copied row that still named the old class would pass the loop while the
	// intended class went untested.
	EXPECT_EQ(identifiers.size(), std::size(expectedRecords));
}

// Proves the table complete without listing it in full. The offsets wanted are those with |dx| +
// |dy| of at most 12, and there are 313 of them. If the table has 313 rows, each within that limit
// and no two alike, none can be missing. The typed start and the comparison of neighbours then fix
// the order. These checks lean on each other, so dropping the size or the uniqueness check would
// break the argument.
TEST(ElementRecords1, ElectrodeSearchTableHoldsEveryOffsetNearestFirst)
{
	// Constructs a temporary and discards it. Doing so before the table is read keeps this test
	// independent of whether another test has already built the class, so it can also run alone or
	// in a different order.
	Element_ETRD();
	// The table is reached through the class and not through an object, so it outlives the
	// temporary above and a reference to it stays valid.
	const auto &table = Element_ETRD::SearchOffsets;
	// Distance 0 has one offset and each distance d above it has 4 * d, so the total is 1 + 4 * (1
	// + 2 + ... + 12) = 1 + 4 * 78 = 313. This is an ASSERT because the code below indexes the
	// first nine rows and calls back(), which a short or empty table could not support.
	ASSERT_EQ(table.size(), 313u);

	// Columns are dx, dy and distance. The rows cover distances 0 and 1 completely and the first
	// four of the eight offsets at distance 2, enough to show how ties are ordered: (0, -1) comes
	// before (-1, 0) because its dy is smaller, and (-1, 0) before (1, 0) because dy is equal and
	// its dx is smaller.
	const int start[][3] = {
		{ 0, 0, 0 }, { 0, -1, 1 }, { -1, 0, 1 }, { 1, 0, 1 }, { 0, 1, 1 }, { 0, -2, 2 }, { -1, -1, 2 }, { 1, -1, 2 }, { -2, 0, 2 },
	};
	// Runs over the nine typed rows only. The size check above guarantees that table[k] exists for
	// each of them.
	for (std::size_t k = 0; k < std::size(start); ++k)
	{
		// Adds the row number to any failure inside this pass. The assertions read the same on
		// each pass, so without it a message would not tell which row was wrong. The trace ends
		// with the loop body.
		SCOPED_TRACE(k);
		// EXPECT lets the remaining columns and rows be checked after a mismatch, so one run shows
		// whether a single entry is wrong or the whole order has shifted.
		EXPECT_EQ(table[k].dx, start[k][0]);
		EXPECT_EQ(table[k].dy, start[k][1]);
		// The stored distance is compared with a typed number here, while the loop below
		// recomputes it from dx and dy. An error in the formula used there would therefore still
		// be caught for these rows.
		EXPECT_EQ(table[k].distance, start[k][2]);
	}

	// Keyed on the offset alone. Distance is left out because it follows from dx and dy, and a
	// repeated offset with a different distance should still count as a repeat.
	std::set<std::pair<int, int>> seen;
	// Goes over the whole table, including the nine rows already compared, because the uniqueness
	// and order checks need an unbroken run from the first row.
	for (std::size_t k = 0; k < table.size(); ++k)
	{
		const auto &r = table[k];
		SCOPED_TRACE(k);
		// The distance counts steps along the two axes, not the straight line: dx = -3 and dy = 4
		// give 7, not 5. Since the order is judged by the stored distance further down, that value
		// has to be proved right first.
		EXPECT_EQ(r.distance, std::abs(r.dx) + std::abs(r.dy));
		// The upper limit is inclusive. Together with the row count and the uniqueness check, it
		// makes the table exactly the full diamond: an offset from outside would have to take the
		// place of one that belongs inside.
		EXPECT_LE(r.distance, 12);
		// insert() reports in second whether the pair was new, so one call both records the offset
		// and tests it. The insertion is part of the check, and removing the line would also leave
		// the set empty. The message is added because a bare "false" would not say what went
		// wrong.
		EXPECT_TRUE(seen.insert({ r.dx, r.dy }).second) << "offset listed twice";
		// The first row has no predecessor. The index is unsigned, so k - 1 at zero would wrap to
		// the largest value and read far outside the table.
		if (k > 0)
		{
			// Equal distances keep the order of generation: dy first, then dx, both ascending.
			const auto &q = table[k - 1];
			// The pairs put dy first because std::pair compares its first member before its
			// second. From (1, 0) to (0, 1), both at distance 1, the pairs are (0, 1) and (1, 0),
			// which is ascending. From (0, 1) to (0, -2) the distance grows from 1 to 2, so dy may
			// drop back. Both comparisons are strict, leaving exactly one permitted order for a
			// given set of offsets. A sort by distance that did not preserve or restore the order
			// of ties would fail here.
			EXPECT_TRUE(q.distance < r.distance || (q.distance == r.distance && std::pair(q.dy, q.dx) < std::pair(r.dy, r.dx)));
		}
	}
	// With distances ascending, the last row is the farthest one. This states directly that the
	// table reaches its limit; a diamond ending at distance 11 would hold only 1 + 4 * 66 = 265
	// rows.
	EXPECT_EQ(table.back().distance, 12);
}

// The table belongs to the class, so each construction or direct build meets the contents left by
// the one before. The test takes a snapshot, builds twice more by the two routes, and demands the
// same rows in the same places. It does not judge whether the contents are right; the test above
// does that.
TEST(ElementRecords1, BuildingTheElectrodeAgainKeepsTheSameTable)
{
	// Ensures the class has been constructed at least once before the snapshot, whichever tests
	// ran earlier.
	Element_ETRD();
	// Plain auto makes a copy, and that is essential. With a reference, both names would mean the
	// same table and the comparison below would hold whatever the rebuild did.
	auto first = Element_ETRD::SearchOffsets;
	Element_ETRD();
	// Calls the builder directly as well, so the result does not depend on construction being the
	// only way in. A builder that appended to existing rows instead of replacing or keeping them
	// would leave the table longer than the snapshot.
	Element_ETRD::BuildSearchOffsets();
	// A reference is enough on this side, since nothing changes the table after this point.
	const auto &again = Element_ETRD::SearchOffsets;
	// Catches a table that grew or shrank, and stops the test there, because the loop uses the
	// snapshot's length to index both tables.
	ASSERT_EQ(again.size(), first.size());
	// Compares position by position, so the same offsets in a different order also fail. That
	// matters because the table is meant to run nearest first with a fixed order among ties.
	for (std::size_t k = 0; k < first.size(); ++k)
	{
		// The three members are compared separately, which needs no equality operator on the row
		// type and shows in a failure which of them changed.
		EXPECT_EQ(again[k].dx, first[k].dx);
		EXPECT_EQ(again[k].dy, first[k].dy);
		EXPECT_EQ(again[k].distance, first[k].distance);
	}
}
}
