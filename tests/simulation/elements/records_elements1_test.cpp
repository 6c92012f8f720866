// The records of 67 element classes, each compared field by field with an expected row
// typed here independently of the element sources.
#include <gtest/gtest.h>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>
#include "simulation/ElementClasses.h"

namespace
{
struct Identity
{
	const char *identifier;
	const char *name;
	int colour;
	int menuSection;
	int menuVisible;
	int enabled;
	int properties;
	const char *description;
};

// Physics columns, in the order the element tables list them.
struct Physics
{
	float advection, airDrag, airLoss, loss, collision, gravity, diffusion, hotAir;
	int falldown, flammable, explosive, meltable, hardness, weight;
	float temperature;
	int heatConduct;
};

// Base: the element keeps Element::BaseGraphics. Flat: its record stores no graphics
// function, either for good or until its own look is written.
enum class Look
{
	Base,
	Flat,
};

struct Case
{
	Element (*make)();
	Identity identity;
	Physics physics;
	Look look;
	// Transitions, further fields and photon reflection, where the tables set any.
	void (*more)(Element &) = nullptr;
};

template<class T>
Element Make()
{
	return T();
}

constexpr int special = 512;
constexpr int gaseous = 187;

const Case cases[] = {
	// Ray emitter, battery, spark and accelerator elements
	{ Make<Element_ARAY>, { "DEFAULT_PT_ARAY", "ARAY", 0xFFBB00, SC_ELEC, 1, 1, TYPE_SOLID | PROP_LIFE_DEC, "Ray Emitter. Rays create points when they collide." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0 }, Look::Base },
	{ Make<Element_BRAY>, { "DEFAULT_PT_BRAY", "BRAY", 0xFFFFFF, SC_ELEC, 0, 1, TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL, "Ray Point. Rays create points when they collide." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Flat },
	{ Make<Element_BTRY>, { "DEFAULT_PT_BTRY", "BTRY", 0x858505, SC_ELEC, 1, 1, TYPE_SOLID | PROP_NEUTPASS, "Battery. Generates infinite electricity." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Base,
		[](Element &e) { e.HighTemperature = 2273; e.HighTemperatureTransition = PT_PLSM; e.GammaAbsorption = 75; } },
	{ Make<Element_ASPR>, { "DEFAULT_PT_ASPR", "ASPR", 0x908080, SC_ELEC, 1, 1, TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC, "Subframe spark." },
		{ 0, 0, 1, 1, -0.1, 0, 0, 0, 0, 0, 0, 0, 0, 40, 295.15, 0 }, Look::Base,
		[](Element &e) { e.PhotonReflectWavelengths = 0; e.BlocksAir = true; e.GammaAbsorption = 1000; } },
	{ Make<Element_ACEL>, { "DEFAULT_PT_ACEL", "ACEL", 0x0099CC, SC_FORCE, 1, 1, TYPE_SOLID | PROP_NEUTPASS, "Accelerator, speeds up nearby elements." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Flat },

	// Explosive, corrosive and annihilating elements
	{ Make<Element_BANG>, { "DEFAULT_PT_BANG", "TNT", 0xC05050, SC_EXPLOSIVE, 1, 1, TYPE_SOLID | PROP_NEUTPENETRATE | PROP_GAMMAPASS, "TNT, explodes all at once." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 88 }, Look::Base },
	{ Make<Element_BOMB>, { "DEFAULT_PT_BOMB", "BOMB", 0xFFF288, SC_EXPLOSIVE, 1, 1, TYPE_PART | PROP_SPARKSETTLE, "Bomb. Explodes and destroys all surrounding particles when it touches something." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 1, 0, 0, 0, 20, 30, 293.15, 29 }, Look::Flat },
	{ Make<Element_AMTR>, { "DEFAULT_PT_AMTR", "AMTR", 0x808080, SC_NUCLEAR, 1, 1, TYPE_GAS, "Anti-Matter, destroys a majority of particles." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.5, 1, 0, 0, 0, 0, 0, 0, 100, 295.15, 70 }, Look::Flat,
		[](Element &e) { e.GammaAbsorption = 50; } },
	{ Make<Element_ACID>, { "DEFAULT_PT_ACID", "ACID", 0xED55FF, SC_LIQUID, 1, 1, TYPE_LIQUID | PROP_DEADLY, "Dissolves almost everything." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 40, 0, 0, 0, 10, 295.15, 34 }, Look::Flat,
		[](Element &e) { e.PhotonReflectWavelengths = 0x1FE001FE; e.GammaAbsorption = 15; } },
	{ Make<Element_BHOL>, { "DEFAULT_PT_BHOL", "VACU", 0x303030, SC_SPECIAL, 1, 1, TYPE_SOLID, "Vacuum, sucks in other particles and heats up." },
		{ 0, 0, 0.95, 0, 0, 0, 0, -0.01, 0, 0, 0, 0, 0, 100, 365.15, 255 }, Look::Base },

	// Breakable clone and broken materials
	{ Make<Element_BCLN>, { "DEFAULT_PT_BCLN", "BCLN", 0xFFD040, SC_SPECIAL, 1, 1, TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW | PROP_GAMMAPASS, "Breakable Clone." },
		{ 0, 0, 0.97, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 12, 100, 295.15, 251 }, Look::Base },
	{ Make<Element_BMTL>, { "DEFAULT_PT_BMTL", "BMTL", 0x505070, SC_SOLIDS, 1, 1, TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC, "Breakable metal. Common conductive building material, can melt and break under pressure." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 1, 1, 42, 295.15, 251 }, Look::Base,
		[](Element &e) {
			e.HighPressure = 1; e.HighPressureTransition = special; e.HighTemperature = 1273; e.HighTemperatureTransition = PT_LAVA;
			e.VapourTemperature = 2743.15; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.MeltingHeat = 28.9;
			e.BoilingHeat = 634.3; e.PlasmaHeat = 5000; e.StructuralStrength = 20; e.BlocksAir = true; e.Breakable = false;
			e.GammaAbsorption = 100;
		} },
	{ Make<Element_BRMT>, { "DEFAULT_PT_BRMT", "BRMT", 0x705060, SC_POWDERS, 1, 1, TYPE_PART | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC, "Broken metal. Created when iron rusts or when metals break from pressure." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 2, 2, 90, 295.15, 211 }, Look::Base,
		[](Element &e) {
			e.HighTemperature = 1273; e.HighTemperatureTransition = special;
			e.VapourTemperature = 2743.15; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.GammaAbsorption = 75;
		} },
	{ Make<Element_BREC>, { "DEFAULT_PT_BREC", "BREL", 0x707060, SC_POWDERS, 1, 1, TYPE_PART | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC, "Broken electronics. Formed from EMP blasts, and when constantly sparked while under pressure, turns to EXOT." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.18, 0, 0, 1, 0, 0, 2, 2, 90, 295.15, 211 }, Look::Base,
		[](Element &e) { e.GammaAbsorption = 75; } },
	{ Make<Element_BGLA>, { "DEFAULT_PT_BGLA", "BGLA", 0x606060, SC_POWDERS, 1, 1, TYPE_PART | PROP_NEUTPASS | PROP_HOT_GLOW, "Broken Glass, heavy particles formed when glass breaks under pressure. Meltable. Bagels." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 5, 0, 90, 295.15, 150 }, Look::Base,
		[](Element &e) {
			e.HighTemperature = 1973; e.HighTemperatureTransition = PT_LAVA;
			e.VapourTemperature = 3300; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.MeltingHeat = 15.6;
			e.BoilingHeat = 420; e.PlasmaHeat = 5000; e.GammaAbsorption = 30;
		} },
	{ Make<Element_BRCK>, { "DEFAULT_PT_BRCK", "BRCK", 0x808080, SC_SOLIDS, 1, 1, TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW, "Brick, breakable building material." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 295.15, 251 }, Look::Flat,
		[](Element &e) {
			e.HighPressure = 8.8; e.HighPressureTransition = PT_STNE; e.HighTemperature = 1223; e.HighTemperatureTransition = PT_LAVA;
			e.VapourTemperature = 3300; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.GammaAbsorption = 30;
		} },
	{ Make<Element_BCOL>, { "DEFAULT_PT_BCOL", "BCOL", 0x333333, SC_POWDERS, 1, 1, TYPE_PART | PROP_NEUTPASS, "Broken Coal. Heavy particles, burns slowly." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 0, 2, 90, 295.15, 150 }, Look::Flat,
		[](Element &e) { e.PhotonReflectWavelengths = 0; e.PlasmaTemperature = 9999; e.GammaAbsorption = 30; e.NeutronSlowdown = 0.99; } },
	{ Make<Element_BVBR>, { "DEFAULT_PT_BVBR", "BVBR", 0x005000, SC_NUCLEAR, 1, 1, TYPE_PART | PROP_LIFE_DEC, "Broken vibranium." },
		{ 0.3, 0.02, 0.95, 0.8, 0, 0.15, 0, 0, 1, 0, 0, 0, 0, 67, 273.15, 164 }, Look::Flat,
		[](Element &e) { e.GammaAbsorption = 500; } },

	// Bizarre matter, Boyle gas, anti-air dust and hidden elements
	{ Make<Element_BIZR>, { "DEFAULT_PT_BIZR", "BIZR", 0x00FF77, SC_LIQUID, 1, 1, TYPE_LIQUID, "Bizarre... contradicts the normal state changes. Paints other elements with its deco color." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 30, 295.15, 29 }, Look::Flat,
		[](Element &e) { e.LowTemperature = 100; e.LowTemperatureTransition = PT_BIZRG; e.HighTemperature = 400; e.HighTemperatureTransition = PT_BIZRS; } },
	{ Make<Element_BIZRG>, { "DEFAULT_PT_BIZRG", "BIZG", 0x00FFBB, 17, 1, 1, TYPE_GAS, "Bizarre gas." },
		{ 1, 0.01, 0.99, 0.3, -0.1, 0, 2.75, 0, 0, 0, 0, 0, 1, 1, 95.149994, 42 }, Look::Flat,
		[](Element &e) { e.HighTemperature = 100; e.HighTemperatureTransition = PT_BIZR; } },
	{ Make<Element_BIZRS>, { "DEFAULT_PT_BIZRS", "BIZS", 0x00E455, 17, 1, 1, TYPE_SOLID, "Bizarre solid." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 595.15, 251 }, Look::Flat,
		[](Element &e) { e.LowTemperature = 400; e.LowTemperatureTransition = PT_BIZR; } },
	{ Make<Element_BOYL>, { "DEFAULT_PT_BOYL", "BOYL", 0x0A3200, SC_GAS, 1, 1, TYPE_GAS | PROP_NEUTPASS, "Boyle, variable pressure gas. Expands when heated." },
		{ 1, 0.01, 0.99, 0.3, -0.1, 0, 0.18, 0, 0, 0, 0, 0, 1, 1, 297.15, 42 }, Look::Base },
	{ Make<Element_ANAR>, { "DEFAULT_PT_ANAR", "ANAR", 0xFFFFEE, SC_POWDERS, 1, 1, TYPE_PART, "Anti-air. Very light dust, which behaves opposite gravity." },
		{ -0.7, -0.02, 0.96, 0.8, 0.1, -0.1, 0, 0, 1, 0, 0, 0, 30, 85, 295.15, 70 }, Look::Base },
	{ Make<Element_116>, { "DEFAULT_PT_116", "EQVE", 0xFFE0A0, 17, 0, 1, TYPE_PART, "A failed shared velocity test." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 0, 0, 0, 30, 85, 295.15, 70 }, Look::Base },
	{ Make<Element_146>, { "DEFAULT_PT_146", "BRAN", 0xCCCC00, SC_LIFE, 0, 0, TYPE_SOLID | PROP_LIFE, "Brian 6 S6/B246/3" },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 9000, 40 }, Look::Base },

	// Ray emitter elements
	{ Make<Element_CRAY>, { "DEFAULT_PT_CRAY", "CRAY", 0xBBFF00, SC_ELEC, 1, 1, TYPE_SOLID, "Particle Ray Emitter. Creates a beam of particles set by its ctype, with a range set by tmp." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0 }, Look::Base },
	{ Make<Element_DRAY>, { "DEFAULT_PT_DRAY", "DRAY", 0xFFAA22, SC_ELEC, 1, 1, TYPE_SOLID | PROP_LIFE_DEC, "Duplicator ray. Replicates a line of particles in front of it." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0 }, Look::Flat },

	// Clone and converter elements
	{ Make<Element_CLNE>, { "DEFAULT_PT_CLNE", "CLNE", 0xFFD010, SC_SPECIAL, 1, 1, TYPE_SOLID | PROP_NEUTPASS | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW, "Clone. Duplicates any particles it touches." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Base },
	{ Make<Element_CONV>, { "DEFAULT_PT_CONV", "CONV", 0x0AAB0A, SC_SPECIAL, 1, 1, TYPE_SOLID | PROP_NEUTPASS | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW, "Converter. Converts everything into whatever it first touches." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Base },

	// Cold explosive, corrosive and destroyer elements
	{ Make<Element_C5>, { "DEFAULT_PT_C5", "C-5", 0x2050E0, SC_EXPLOSIVE, 1, 1, TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS, "Cold explosive, set off by anything cold." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 88 }, Look::Flat,
		[](Element &e) { e.GammaAbsorption = 30; } },
	{ Make<Element_CFLM>, { "DEFAULT_PT_HFLM", "CFLM", 0x8080FF, SC_EXPLOSIVE, 1, 1, TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL, "Sub-zero flame." },
		{ 0.9, 0.04, 0.97, 0.2, 0, -0.1, 0, 0.0005, 0, 0, 0, 0, 1, 2, 0, 88 }, Look::Flat },
	{ Make<Element_CAUS>, { "DEFAULT_PT_CAUS", "CAUS", 0x80FFA0, SC_GAS, 1, 1, TYPE_GAS | PROP_NEUTPASS | PROP_DEADLY, "Caustic Gas, acts like ACID." },
		{ 2, 0, 0.99, 0.3, -0.1, 0, 1.5, 0, 0, 0, 0, 0, 0, 1, 295.15, 70 }, Look::Base,
		[](Element &e) { e.GammaAbsorption = 10; } },
	{ Make<Element_DESL>, { "DEFAULT_PT_DESL", "DESL", 0x440000, SC_LIQUID, 1, 1, TYPE_LIQUID | PROP_NEUTPASS, "Liquid diesel. Explodes under high pressure and temperatures." },
		{ 1, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 2, 0, 0, 5, 9, 295.15, 42 }, Look::Base,
		[](Element &e) { e.HighPressure = 5; e.HighPressureTransition = PT_FIRE; e.HighTemperature = 335; e.HighTemperatureTransition = PT_FIRE; e.GammaAbsorption = 20; } },
	{ Make<Element_DEST>, { "DEFAULT_PT_DEST", "DEST", 0xFF3311, SC_EXPLOSIVE, 1, 1, TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC, "More destructive Bomb, can break through virtually anything." },
		{ -0.05, 0, 0.95, 0.95, -0.1, 0.4, 0, 0, 1, 0, 0, 0, 0, 101, 295.15, 150 }, Look::Flat },
	{ Make<Element_DMG>, { "DEFAULT_PT_DMG", "DMG", 0x88FF88, SC_FORCE, 1, 1, TYPE_PART | PROP_SPARKSETTLE, "Generates damaging pressure and breaks any elements it hits." },
		{ 0, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 1, 0, 0, 0, 20, 30, 293.15, 29 }, Look::Flat },

	// Water-family and carbon dioxide elements
	{ Make<Element_CBNW>, { "DEFAULT_PT_CBNW", "BUBW", 0x2030D0, SC_LIQUID, 1, 1, TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_GAMMAPASS, "Carbonated water. Slowly releases CO2." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 5, 293.15, 29 }, Look::Flat,
		[](Element &e) { e.LowTemperature = 273.15; e.LowTemperatureTransition = PT_ICEI; e.HighTemperature = 373; e.HighTemperatureTransition = PT_WTRV; e.GammaAbsorption = 15; } },
	{ Make<Element_CO2>, { "DEFAULT_PT_CO2", "CO2", 0x666666, SC_GAS, 1, 1, TYPE_GAS | PROP_NEUTPASS, "Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold." },
		{ 2, 0, 0.99, 0.3, -0.1, 0.1, 1, 0, 1, 0, 0, 0, 0, 1, 295.15, 88 }, Look::Base,
		[](Element &e) { e.LowTemperature = 194.65; e.LowTemperatureTransition = PT_DRIC; e.PlasmaTemperature = 9999; e.BoilingHeat = 135; e.GammaAbsorption = 10; } },
	{ Make<Element_DRIC>, { "DEFAULT_PT_DRIC", "DRIC", 0xE0E0E0, SC_SOLIDS, 1, 1, TYPE_SOLID | PROP_NEUTPASS, "Dry Ice, formed when CO2 is cooled." },
		{ 0, 0, 0.9, 0, 0, 0, 0, -0.0005, 0, 0, 0, 0, 20, 100, 172.65, 2 }, Look::Base,
		[](Element &e) { e.HighTemperature = 195.65; e.HighTemperatureTransition = PT_CO2; e.GammaAbsorption = 20; } },
	{ Make<Element_DSTW>, { "DEFAULT_PT_DSTW", "DSTW", 0x1020C0, SC_LIQUID, 1, 1, TYPE_LIQUID | PROP_NEUTPASS, "Distilled water, does not conduct electricity." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.5, 0, 0, 2, 0, 0, 0, 20, 5, 293.15, 10 }, Look::Base,
		[](Element &e) {
			e.LowTemperature = 273.15; e.LowTemperatureTransition = PT_ICEI; e.HighTemperature = 373; e.HighTemperatureTransition = special;
			e.MeltingHeat = 52; e.BoilingHeat = 350; e.HeatCapacity = 4.2; e.GammaAbsorption = 15; e.NeutronSlowdown = 0.985;
		} },
	{ Make<Element_DEUT>, { "DEFAULT_PT_DEUT", "DEUT", 0x00153F, SC_NUCLEAR, 1, 1, TYPE_LIQUID | PROP_NEUTPASS, "Deuterium oxide. Volume changes with temp, radioactive with neutrons." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 31, 293.15, 251 }, Look::Flat,
		[](Element &e) { e.GammaAbsorption = 15; } },

	// Mineral, coal, decelerator and delay elements
	{ Make<Element_CLST>, { "DEFAULT_PT_CLST", "CLST", 0xE4A4A4, SC_POWDERS, 1, 1, TYPE_PART | PROP_NEUTPASS, "Clay dust. Produces paste when mixed with water." },
		{ 0.7, 0.02, 0.94, 0.95, 0, 0.2, 0, 0, 1, 0, 0, 2, 2, 55, 295.15, 70 }, Look::Flat,
		[](Element &e) {
			e.HighTemperature = 1256; e.HighTemperatureTransition = PT_LAVA;
			e.VapourTemperature = 3300; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.GammaAbsorption = 30;
		} },
	{ Make<Element_CNCT>, { "DEFAULT_PT_CNCT", "CNCT", 0xC0C0C0, SC_POWDERS, 1, 1, TYPE_PART | PROP_NEUTPASS | PROP_HOT_GLOW, "Concrete, stronger than stone." },
		{ 0.4, 0.04, 0.94, 0.95, -0.1, 0.3, 0, 0, 1, 0, 0, 2, 2, 55, 295.15, 100 }, Look::Base,
		[](Element &e) {
			e.HighTemperature = 1123; e.HighTemperatureTransition = PT_LAVA;
			e.VapourTemperature = 3000; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.MeltingHeat = 15.6;
			e.BoilingHeat = 420; e.GammaAbsorption = 30;
		} },
	{ Make<Element_COAL>, { "DEFAULT_PT_COAL", "COAL", 0x222222, SC_SOLIDS, 1, 1, TYPE_SOLID | PROP_NEUTPASS, "Coal, Burns very slowly. Gets red when hot." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 100, 295.15, 200 }, Look::Flat,
		[](Element &e) {
			e.PhotonReflectWavelengths = 0;
			e.VapourTemperature = 4600; e.VapourTransition = 6; e.PlasmaTemperature = 9999; e.GammaAbsorption = 30; e.NeutronSlowdown = 0.99;
		} },
	{ Make<Element_CRMC>, { "DEFAULT_PT_CRMC", "CRMC", 0xD6D1D4, SC_SOLIDS, 1, 1, TYPE_SOLID | PROP_NEUTPASS, "Ceramic. Gets stronger under pressure." },
		{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 100, 295.15, 35 }, Look::Flat,
		[](Element &e) {
			e.HighTemperature = 2887.15; e.HighTemperatureTransition = special;
			e.VapourTemperature = 5000; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.MeltingHeat = 15.6;
			e.BoilingHeat = 420; e.GammaAbsorption = 40;
		} },
	{ Make<Element_DCEL>, { "DEFAULT_PT_DCEL", "DCEL", 0x99CC00, SC_FORCE, 1, 1, TYPE_SOLID | PROP_NEUTPASS, "Decelerator, slows down nearby elements." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Flat },
	{ Make<Element_DLAY>, { "DEFAULT_PT_DLAY", "DLAY", 0x753590, SC_POWERED, 1, 1, TYPE_SOLID, "Conducts with temperature-dependent delay. (use HEAT/COOL)." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 277.15, 0 }, Look::Flat },
	{ Make<Element_DMND>, { "DEFAULT_PT_DMND", "DMND", 0xCCFFFF, SC_SPECIAL, 1, 1, TYPE_SOLID, "Diamond. Indestructible." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 295.15, 186 }, Look::Base,
		[](Element &e) { e.BlocksAir = true; e.GammaAbsorption = 1000; } },

	// Fire
	{ Make<Element_FIRE>, { "DEFAULT_PT_FIRE", "FIRE", 0xFF1000, SC_EXPLOSIVE, 1, 1, TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL, "Ignites flammable materials. Heats air." },
		{ 0.9, 0.04, 0.97, 0.2, 0, -0.1, 0, 0.001, 1, 0, 0, 0, 1, 2, 695.15, 88 }, Look::Flat,
		[](Element &e) {
			e.LowPressure = -257; e.LowPressureTransition = -1; e.HighPressure = 257; e.HighPressureTransition = -1;
			e.LowTemperature = -1; e.LowTemperatureTransition = -1; e.HighTemperature = 9999; e.HighTemperatureTransition = PT_PLSM;
			e.VapourTemperature = 100000; e.VapourTransition = -1; e.PlasmaTemperature = -1; e.GammaAbsorption = 10;
			e.Update = &Element_FIRE::Update; e.Graphics = &Element_FIRE::Graphics;
		} },

	// Filter, pulse and electrode
	{ Make<Element_FILT>, { "DEFAULT_PT_FILT", "FILT", 0x000056, SC_SOLIDS, 1, 1, TYPE_SOLID | PROP_LIFE_DEC | PROP_NOAMBHEAT, "Filter for photons, changes the color." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Flat,
		[](Element &e) { e.GammaAbsorption = 30; } },
	{ Make<Element_EMP>, { "DEFAULT_PT_EMP", "EMP", 0x66AAFF, SC_ELEC, 1, 1, TYPE_SOLID | PROP_LIFE_DEC, "Electromagnetic pulse. Breaks activated electronics." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 100, 295.15, 121 }, Look::Flat },
	{ Make<Element_ETRD>, { "DEFAULT_PT_ETRD", "ETRD", 0x404040, SC_ELEC, 1, 1, TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC, "Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)" },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 251 }, Look::Base },

	// Detector and force elements
	{ Make<Element_DTEC>, { "DEFAULT_PT_DTEC", "DTEC", 0xFD9D18, SC_SENSOR, 1, 1, TYPE_SOLID, "Detector, creates a spark when something with its ctype is nearby." },
		{ 0, 0, 0.96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 295.15, 0 }, Look::Base },
	{ Make<Element_FRAY>, { "DEFAULT_PT_FRAY", "FRAY", 0x00BBFF, SC_FORCE, 1, 1, TYPE_SOLID, "Force Emitter. Pushes or pulls objects based on its temperature. Use like ARAY." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, 293.15, 0 }, Look::Base },
	{ Make<Element_FRME>, { "DEFAULT_PT_FRME", "FRME", 0x999988, SC_FORCE, 1, 1, TYPE_SOLID | PROP_GAMMAPASS, "Frame, can be used with pistons to push many particles." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 295.15, 0 }, Look::Flat },

	// Fireworks, fuses and embers
	{ Make<Element_FIRW>, { "DEFAULT_PT_FIRW", "FIRW", 0xFFA040, SC_EXPLOSIVE, 1, 1, TYPE_PART | PROP_LIFE_DEC, "Fireworks! Colorful, set off by fire." },
		{ 0.2, 0.01, 0.96, 0.95, -0.1, 0.1, 0, 0, 1, 0, 0, 0, 30, 55, 295.15, 70 }, Look::Flat,
		[](Element &e) { e.GammaAbsorption = 30; } },
	{ Make<Element_FWRK>, { "DEFAULT_PT_FWRK", "FWRK", 0x666666, SC_EXPLOSIVE, 1, 1, TYPE_PART | PROP_LIFE_DEC, "Original version of fireworks, activated by heat/neutrons." },
		{ 0.4, 0.01, 0.99, 0.95, 0, 0.4, 0, 0, 1, 0, 0, 0, 1, 97, 295.15, 100 }, Look::Base,
		[](Element &e) { e.GammaAbsorption = 30; } },
	{ Make<Element_FUSE>, { "DEFAULT_PT_FUSE", "FUSE", 0x0A5706, SC_EXPLOSIVE, 1, 1, TYPE_SOLID | PROP_NEUTPASS, "Burns slowly. Ignites at somewhat high temperatures or with electricity." },
		{ 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 100, 295.15, 200 }, Look::Base,
		[](Element &e) { e.GammaAbsorption = 30; } },
	{ Make<Element_FSEP>, { "DEFAULT_PT_FSEP", "FSEP", 0x63AD5F, SC_EXPLOSIVE, 1, 1, TYPE_PART | PROP_NEUTPASS, "Fuse Powder. Burns slowly like FUSE." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 0, 0, 0, 30, 30, 295.15, 70 }, Look::Base,
		[](Element &e) { e.GammaAbsorption = 30; } },
	{ Make<Element_EMBR>, { "DEFAULT_PT_EMBR", "EMBR", 0xFFF288, SC_EXPLOSIVE, 0, 1, TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL | PROP_SPARKSETTLE, "Sparks. Formed by explosions." },
		{ 0.4, 0.001, 0.99, 0.9, 0, 0.07, 0, 0, 1, 0, 0, 0, 20, 30, 773.15, 29 }, Look::Flat },

	// Dust, fog and freezing elements
	{ Make<Element_DUST>, { "DEFAULT_PT_DUST", "DUST", 0xFFE0A0, SC_POWDERS, 1, 1, TYPE_PART | PROP_NEUTPASS, "Very light dust. Flammable." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 10, 0, 0, 30, 85, 295.15, 70 }, Look::Flat,
		[](Element &e) {
			e.PhotonReflectWavelengths = 0x3FFFFFC0;
			e.VapourTemperature = 3300; e.VapourTransition = gaseous; e.PlasmaTemperature = 9999; e.GammaAbsorption = 30;
		} },
	{ Make<Element_DYST>, { "DEFAULT_PT_DYST", "DYST", 0xBBB0A0, SC_POWDERS, 0, 1, TYPE_PART, "Dead Yeast." },
		{ 0.7, 0.02, 0.96, 0.8, 0, 0.1, 0, 0, 1, 20, 0, 0, 30, 80, 295.15, 70 }, Look::Base,
		[](Element &e) { e.HighTemperature = 473; e.HighTemperatureTransition = PT_DUST; e.GammaAbsorption = 100; } },
	{ Make<Element_FOG>, { "DEFAULT_PT_FOG", "FOG", 0xAAAAAA, SC_GAS, 1, 1, TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC, "Fog, created when an electric current is passed through RIME." },
		{ 0.8, 0, 0.4, 0.7, -0.1, 0, 0.99, 0, 0, 0, 0, 0, 30, 1, 243.15, 100 }, Look::Base,
		[](Element &e) { e.HighTemperature = 373.15; e.HighTemperatureTransition = PT_WTRV; e.GammaAbsorption = 10; } },
	{ Make<Element_FRZZ>, { "DEFAULT_PT_FRZZ", "FRZZ", 0xC0E0FF, SC_POWDERS, 1, 1, TYPE_PART | PROP_NEUTPASS, "Freeze powder. When melted, forms ice that always cools. Spreads with regular water." },
		{ 0.7, 0.01, 0.96, 0.9, -0.1, 0.05, 0.01, -0.00005, 1, 0, 0, 0, 20, 4, 253.15, 46 }, Look::Base,
		[](Element &e) {
			e.HighPressure = 1.8; e.HighPressureTransition = PT_SNOW; e.LowTemperature = 50; e.LowTemperatureTransition = PT_ICEI;
			e.HighTemperature = 273.15; e.HighTemperatureTransition = PT_FRZW; e.GammaAbsorption = 20;
		} },
	{ Make<Element_FRZW>, { "DEFAULT_PT_FRZW", "FRZW", 0x1020C0, 17, 1, 1, TYPE_LIQUID | PROP_NEUTPASS | PROP_LIFE_DEC, "Freeze water. Hybrid liquid formed when Freeze powder melts." },
		{ 0.6, 0.01, 0.98, 0.95, 0, 0.1, 0, 0, 2, 0, 0, 0, 20, 30, 120, 29 }, Look::Base,
		[](Element &e) { e.LowTemperature = 53; e.LowTemperatureTransition = PT_ICEI; e.GammaAbsorption = 20; } },

	// Electrons and exotic matter
	{ Make<Element_ELEC>, { "DEFAULT_PT_ELEC", "ELEC", 0xDFEFFF, SC_NUCLEAR, 1, 1, TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC, "Electrons. Sparks electronics, reacts with NEUT and WATR." },
		{ 0, 0, 1, 1, -0.99, 0, 0, 0, 0, 0, 0, 0, 0, -1, 495.15, 251 }, Look::Flat },
	{ Make<Element_EXOT>, { "DEFAULT_PT_EXOT", "EXOT", 0x247BFE, SC_NUCLEAR, 1, 1, TYPE_LIQUID | PROP_NEUTPASS, "Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions." },
		{ 0.3, 0.02, 0.95, 0.8, 0, 0.15, 0, 0.0003, 2, 0, 0, 0, 2, 46, 293.15, 250 }, Look::Flat,
		[](Element &e) { e.GammaAbsorption = 100; } },

	// Fighter figures
	{ Make<Element_FIGH>, { "DEFAULT_PT_FIGH", "FIGH", 0xFFE0A0, SC_SPECIAL, 1, 1, PROP_NOCTYPEDRAW, "Fighter. Tries to kill stickmen. You must first give it an element to kill him with." },
		{ 0.5, 0, 0.2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 309.75, 0 }, Look::Flat,
		[](Element &e) { e.HighTemperature = 620; e.HighTemperatureTransition = PT_FIRE; } },
};

String Text(std::string_view ascii)
{
	String text;
	for (char ch : ascii)
		text.push_back(char32_t((unsigned char)ch));
	return text;
}

std::string Narrow(const String &text)
{
	std::string ascii;
	for (char32_t ch : text)
		ascii.push_back(ch < 0x80 ? char(ch) : '?');
	return ascii;
}

// The base record, every field written out here rather than taken from Element's own
// initialisers.
Element BaseRecord()
{
	Element e;
	e.Identifier = "DEFAULT_INVALID";
	e.Name = "";
	e.Colour = 0xFF00FF;
	e.MenuVisible = 0;
	e.MenuSection = 0;
	e.Enabled = 0;
	e.Advection = 0;
	e.AirDrag = -0.0f;
	e.AirLoss = 1;
	e.Loss = 1;
	e.Collision = 0;
	e.Gravity = 0;
	e.Diffusion = 0;
	e.HotAir = 0;
	e.Falldown = 0;
	e.Flammable = 0;
	e.Explosive = 0;
	e.Meltable = 0;
	e.Hardness = 30;
	e.PhotonReflectWavelengths = 0x3FFFFFFF;
	e.Weight = 50;
	e.Temperature = 273.15f;
	e.HeatConduct = 128;
	e.Description = Text("No description");
	e.Properties = TYPE_SOLID;
	e.LowPressure = -257;
	e.LowPressureTransition = -1;
	e.HighPressure = 257;
	e.HighPressureTransition = -1;
	e.LowTemperature = -1;
	e.LowTemperatureTransition = -1;
	e.HighTemperature = 100000;
	e.HighTemperatureTransition = -1;
	e.VapourTemperature = 100000;
	e.VapourTransition = -1;
	e.PlasmaTemperature = -1;
	e.MeltingPoint = 0;
	e.BoilingPoint = -1;
	e.MeltingHeat = 0;
	e.BoilingHeat = 0;
	e.PlasmaHeat = 5000;
	e.HeatCapacity = 1;
	e.AmbientHeatShare = 1;
	e.StructuralStrength = 0;
	e.BlocksAir = false;
	e.Breakable = false;
	e.GammaAbsorption = 0;
	e.UpdateAsCtype = false;
	e.NeutronSlowdown = 1;
	e.Update = nullptr;
	e.Graphics = &Element::BaseGraphics;
	e.MenuIconMaker = nullptr;
	return e;
}

Element ExpectedRecord(const Case &c)
{
	Element e = BaseRecord();
	const Identity &id = c.identity;
	e.Identifier = id.identifier;
	e.Name = id.name;
	e.Colour = id.colour;
	e.MenuVisible = id.menuVisible;
	e.MenuSection = id.menuSection;
	e.Enabled = id.enabled;
	e.Description = Text(id.description);
	e.Properties = id.properties;

	const Physics &p = c.physics;
	e.Advection = p.advection;
	e.AirDrag = p.airDrag;
	e.AirLoss = p.airLoss;
	e.Loss = p.loss;
	e.Collision = p.collision;
	e.Gravity = p.gravity;
	e.Diffusion = p.diffusion;
	e.HotAir = p.hotAir;
	e.Falldown = p.falldown;
	e.Flammable = p.flammable;
	e.Explosive = p.explosive;
	e.Meltable = p.meltable;
	e.Hardness = p.hardness;
	e.Weight = p.weight;
	e.Temperature = p.temperature;
	e.HeatConduct = (unsigned char)p.heatConduct;

	if (c.look == Look::Flat)
		e.Graphics = nullptr;
	if (c.more)
		c.more(e);
	return e;
}

const std::pair<const char *, int Element::*> intFields[] = {
	{ "Colour", &Element::Colour },
	{ "MenuVisible", &Element::MenuVisible },
	{ "MenuSection", &Element::MenuSection },
	{ "Enabled", &Element::Enabled },
	{ "Falldown", &Element::Falldown },
	{ "Flammable", &Element::Flammable },
	{ "Explosive", &Element::Explosive },
	{ "Meltable", &Element::Meltable },
	{ "Hardness", &Element::Hardness },
	{ "Weight", &Element::Weight },
	{ "Properties", &Element::Properties },
	{ "LowPressureTransition", &Element::LowPressureTransition },
	{ "HighPressureTransition", &Element::HighPressureTransition },
	{ "LowTemperatureTransition", &Element::LowTemperatureTransition },
	{ "HighTemperatureTransition", &Element::HighTemperatureTransition },
	{ "VapourTransition", &Element::VapourTransition },
};

const std::pair<const char *, float Element::*> floatFields[] = {
	{ "Advection", &Element::Advection },
	{ "AirDrag", &Element::AirDrag },
	{ "AirLoss", &Element::AirLoss },
	{ "Loss", &Element::Loss },
	{ "Collision", &Element::Collision },
	{ "Gravity", &Element::Gravity },
	{ "Diffusion", &Element::Diffusion },
	{ "HotAir", &Element::HotAir },
	{ "Temperature", &Element::Temperature },
	{ "LowPressure", &Element::LowPressure },
	{ "HighPressure", &Element::HighPressure },
	{ "LowTemperature", &Element::LowTemperature },
	{ "HighTemperature", &Element::HighTemperature },
	{ "VapourTemperature", &Element::VapourTemperature },
	{ "PlasmaTemperature", &Element::PlasmaTemperature },
	{ "MeltingPoint", &Element::MeltingPoint },
	{ "BoilingPoint", &Element::BoilingPoint },
	{ "MeltingHeat", &Element::MeltingHeat },
	{ "BoilingHeat", &Element::BoilingHeat },
	{ "PlasmaHeat", &Element::PlasmaHeat },
	{ "HeatCapacity", &Element::HeatCapacity },
	{ "AmbientHeatShare", &Element::AmbientHeatShare },
	{ "StructuralStrength", &Element::StructuralStrength },
	{ "GammaAbsorption", &Element::GammaAbsorption },
	{ "NeutronSlowdown", &Element::NeutronSlowdown },
};

const std::pair<const char *, bool Element::*> boolFields[] = {
	{ "BlocksAir", &Element::BlocksAir },
	{ "Breakable", &Element::Breakable },
	{ "UpdateAsCtype", &Element::UpdateAsCtype },
};

void ExpectSameRecord(const Element &actual, const Element &expected)
{
	EXPECT_EQ(actual.Identifier, expected.Identifier);
	EXPECT_EQ(actual.Name, expected.Name);
	EXPECT_TRUE(actual.Description == expected.Description)
		<< "Description: \"" << Narrow(actual.Description) << "\" instead of \"" << Narrow(expected.Description) << "\"";
	for (auto [name, field] : intFields)
		EXPECT_EQ(actual.*field, expected.*field) << name;
	// Bit patterns, so that a field left at the base AirDrag of -0.0 shows up.
	for (auto [name, field] : floatFields)
		EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.*field), std::bit_cast<std::uint32_t>(expected.*field))
			<< name << ": " << actual.*field << " instead of " << expected.*field;
	for (auto [name, field] : boolFields)
		EXPECT_EQ(actual.*field, expected.*field) << name;
	EXPECT_EQ(actual.PhotonReflectWavelengths, expected.PhotonReflectWavelengths) << "PhotonReflectWavelengths";
	EXPECT_EQ(int(actual.HeatConduct), int(expected.HeatConduct)) << "HeatConduct";
	EXPECT_TRUE(actual.Update == expected.Update) << "Update";
	EXPECT_TRUE(actual.Graphics == expected.Graphics) << "Graphics";
	EXPECT_TRUE(actual.MenuIconMaker == expected.MenuIconMaker) << "MenuIconMaker";
}

TEST(ElementRecords1, EveryFieldMatchesItsExpectedRow)
{
	std::set<std::string> identifiers;
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.identity.identifier);
		ExpectSameRecord(c.make(), ExpectedRecord(c));
		identifiers.insert(c.identity.identifier);
	}
	EXPECT_EQ(identifiers.size(), std::size(cases));
}

TEST(ElementRecords1, ElectrodeSearchTableHoldsEveryOffsetNearestFirst)
{
	Element_ETRD();
	const auto &table = Element_ETRD::SearchOffsets;
	ASSERT_EQ(table.size(), 313u);

	const int start[][3] = {
		{ 0, 0, 0 }, { 0, -1, 1 }, { -1, 0, 1 }, { 1, 0, 1 }, { 0, 1, 1 }, { 0, -2, 2 }, { -1, -1, 2 }, { 1, -1, 2 }, { -2, 0, 2 },
	};
	for (std::size_t k = 0; k < std::size(start); ++k)
	{
		SCOPED_TRACE(k);
		EXPECT_EQ(table[k].dx, start[k][0]);
		EXPECT_EQ(table[k].dy, start[k][1]);
		EXPECT_EQ(table[k].distance, start[k][2]);
	}

	std::set<std::pair<int, int>> seen;
	for (std::size_t k = 0; k < table.size(); ++k)
	{
		const auto &r = table[k];
		SCOPED_TRACE(k);
		EXPECT_EQ(r.distance, std::abs(r.dx) + std::abs(r.dy));
		EXPECT_LE(r.distance, 12);
		EXPECT_TRUE(seen.insert({ r.dx, r.dy }).second) << "offset listed twice";
		if (k > 0)
		{
			// Equal distances keep the order of generation: dy first, then dx, both ascending.
			const auto &q = table[k - 1];
			EXPECT_TRUE(q.distance < r.distance || (q.distance == r.distance && std::pair(q.dy, q.dx) < std::pair(r.dy, r.dx)));
		}
	}
	EXPECT_EQ(table.back().distance, 12);
}

TEST(ElementRecords1, BuildingTheElectrodeAgainKeepsTheSameTable)
{
	Element_ETRD();
	auto first = Element_ETRD::SearchOffsets;
	Element_ETRD();
	Element_ETRD::BuildSearchOffsets();
	const auto &again = Element_ETRD::SearchOffsets;
	ASSERT_EQ(again.size(), first.size());
	for (std::size_t k = 0; k < first.size(); ++k)
	{
		EXPECT_EQ(again[k].dx, first[k].dx);
		EXPECT_EQ(again[k].dy, first[k].dy);
		EXPECT_EQ(again[k].distance, first[k].distance);
	}
}
}
