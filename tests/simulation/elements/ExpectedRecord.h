#pragma once
// An element record as its tables give it, written out in a test independently of the
// element sources, and the field-by-field comparison with the record a class builds.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <gtest/gtest.h>
#include "simulation/Element.h"

struct Identity
{
	const char *identifier;
	const char *name;
	int colour;
	int menuVisible;
	int menuSection;
	int enabled;
	const char *description;
};

struct Physics
{
	float advection, airDrag, airLoss, loss, collision, gravity, diffusion, hotAir;
	int falldown, flammable, explosive, meltable, hardness, weight;
	float temperature;
	int heatConduct;
	unsigned photonReflectWavelengths;
};

struct Change
{
	float threshold;
	int target;
};

// The base record's values are written out here rather than taken from Element.
struct Transitions
{
	int properties;
	Change lowPressure{ -257.0f, -1 };
	Change highPressure{ 257.0f, -1 };
	Change lowTemperature{ -1.0f, -1 };
	Change highTemperature{ 100000.0f, -1 };
};

struct Further
{
	float vapourTemperature = 100000.0f;
	int vapourTransition = -1;
	float plasmaTemperature = -1.0f;
	float meltingPoint = 0.0f;
	float boilingPoint = -1.0f;
	float meltingHeat = 0.0f;
	float boilingHeat = 0.0f;
	float plasmaHeat = 5000.0f;
	float heatCapacity = 1.0f;
	float ambientHeatShare = 1.0f;
	float structuralStrength = 0.0f;
	bool blocksAir = false;
	bool breakable = false;
	float gammaAbsorption = 0.0f;
	bool updateAsCtype = false;
	float neutronSlowdown = 1.0f;
};

// Base: keeps Element::BaseGraphics. Plain: no graphics function at all. Own: a graphics
// function of its own, checked to be the one the row names where it names one.
enum class Look
{
	Base,
	Plain,
	Own,
};

struct ExpectedRecord
{
	Element (*make)();
	Identity identity;
	Physics physics;
	Transitions transitions;
	Further further;
	Look look;
	// Only where the element's behaviour is written: the functions its record must hold.
	ElementUpdateFn update = nullptr;
	ElementGraphicsFn graphics = nullptr;
};

// As the registry does it: build the class and keep a plain copy of its record.
template<class T>
Element MakeRecord()
{
	return T();
}

inline std::u32string Widen(const char *text)
{
	std::u32string wide;
	for (; *text; ++text)
		wide.push_back(char32_t((unsigned char)*text));
	return wide;
}

inline std::string Narrow(const std::u32string &text)
{
	std::string narrow;
	for (char32_t c : text)
		narrow.push_back(c < 0x80 ? char(c) : '?');
	return narrow;
}

// Bit for bit, so that a field left at the base record's -0.0 where a table says 0 shows up.
inline void ExpectSame(const char *field, float actual, float expected)
{
	EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
		<< field << ": " << actual << " instead of " << expected;
}

template<class Value>
void ExpectSame(const char *field, const Value &actual, const Value &expected)
{
	EXPECT_EQ(actual, expected) << field;
}

// A field of the record and the column of an expected row that gives it.
template<class Row, class Value>
struct Field
{
	const char *name;
	Value Element::*actual;
	Value Row::*expected;
};

template<class Row, class Value, std::size_t count>
void ExpectFields(const Element &e, const Row &row, const Field<Row, Value> (&fields)[count])
{
	for (const Field<Row, Value> &field : fields)
		ExpectSame(field.name, e.*field.actual, row.*field.expected);
}

inline constexpr Field<Identity, int> identityInts[] = {
	{ "Colour", &Element::Colour, &Identity::colour },
	{ "MenuVisible", &Element::MenuVisible, &Identity::menuVisible },
	{ "MenuSection", &Element::MenuSection, &Identity::menuSection },
	{ "Enabled", &Element::Enabled, &Identity::enabled },
};

inline constexpr Field<Physics, float> physicsFloats[] = {
	{ "Advection", &Element::Advection, &Physics::advection },
	{ "AirDrag", &Element::AirDrag, &Physics::airDrag },
	{ "AirLoss", &Element::AirLoss, &Physics::airLoss },
	{ "Loss", &Element::Loss, &Physics::loss },
	{ "Collision", &Element::Collision, &Physics::collision },
	{ "Gravity", &Element::Gravity, &Physics::gravity },
	{ "Diffusion", &Element::Diffusion, &Physics::diffusion },
	{ "HotAir", &Element::HotAir, &Physics::hotAir },
	{ "Temperature", &Element::Temperature, &Physics::temperature },
};

inline constexpr Field<Physics, int> physicsInts[] = {
	{ "Falldown", &Element::Falldown, &Physics::falldown },
	{ "Flammable", &Element::Flammable, &Physics::flammable },
	{ "Explosive", &Element::Explosive, &Physics::explosive },
	{ "Meltable", &Element::Meltable, &Physics::meltable },
	{ "Hardness", &Element::Hardness, &Physics::hardness },
	{ "Weight", &Element::Weight, &Physics::weight },
};

inline constexpr Field<Further, float> furtherFloats[] = {
	{ "VapourTemperature", &Element::VapourTemperature, &Further::vapourTemperature },
	{ "PlasmaTemperature", &Element::PlasmaTemperature, &Further::plasmaTemperature },
	{ "MeltingPoint", &Element::MeltingPoint, &Further::meltingPoint },
	{ "BoilingPoint", &Element::BoilingPoint, &Further::boilingPoint },
	{ "MeltingHeat", &Element::MeltingHeat, &Further::meltingHeat },
	{ "BoilingHeat", &Element::BoilingHeat, &Further::boilingHeat },
	{ "PlasmaHeat", &Element::PlasmaHeat, &Further::plasmaHeat },
	{ "HeatCapacity", &Element::HeatCapacity, &Further::heatCapacity },
	{ "AmbientHeatShare", &Element::AmbientHeatShare, &Further::ambientHeatShare },
	{ "StructuralStrength", &Element::StructuralStrength, &Further::structuralStrength },
	{ "GammaAbsorption", &Element::GammaAbsorption, &Further::gammaAbsorption },
	{ "NeutronSlowdown", &Element::NeutronSlowdown, &Further::neutronSlowdown },
};

inline constexpr Field<Further, bool> furtherBools[] = {
	{ "BlocksAir", &Element::BlocksAir, &Further::blocksAir },
	{ "Breakable", &Element::Breakable, &Further::breakable },
	{ "UpdateAsCtype", &Element::UpdateAsCtype, &Further::updateAsCtype },
};

// A state change: its threshold and target are two fields of the record.
struct ChangeField
{
	const char *name;
	float Element::*threshold;
	int Element::*target;
	Change Transitions::*expected;
};

inline constexpr ChangeField changes[] = {
	{ "LowPressure", &Element::LowPressure, &Element::LowPressureTransition, &Transitions::lowPressure },
	{ "HighPressure", &Element::HighPressure, &Element::HighPressureTransition, &Transitions::highPressure },
	{ "LowTemperature", &Element::LowTemperature, &Element::LowTemperatureTransition, &Transitions::lowTemperature },
	{ "HighTemperature", &Element::HighTemperature, &Element::HighTemperatureTransition, &Transitions::highTemperature },
};

inline void ExpectRecord(const Element &e, const ExpectedRecord &x)
{
	SCOPED_TRACE(x.identity.identifier);
	EXPECT_EQ(e.Identifier, x.identity.identifier);
	EXPECT_EQ(e.Name, x.identity.name);
	ExpectFields(e, x.identity, identityInts);
	EXPECT_TRUE(e.Description == Widen(x.identity.description)) << "Description: " << Narrow(e.Description);

	ExpectFields(e, x.physics, physicsFloats);
	ExpectFields(e, x.physics, physicsInts);
	EXPECT_EQ(int(e.HeatConduct), x.physics.heatConduct) << "HeatConduct";
	EXPECT_EQ(e.PhotonReflectWavelengths, x.physics.photonReflectWavelengths) << "PhotonReflectWavelengths";

	EXPECT_EQ(e.Properties, x.transitions.properties) << "Properties";
	for (const ChangeField &change : changes)
	{
		const Change &expected = x.transitions.*change.expected;
		ExpectSame(change.name, e.*change.threshold, expected.threshold);
		EXPECT_EQ(e.*change.target, expected.target) << change.name << " target";
	}

	ExpectFields(e, x.further, furtherFloats);
	ExpectFields(e, x.further, furtherBools);
	EXPECT_EQ(e.VapourTransition, x.further.vapourTransition) << "VapourTransition";

	// Only a function the row names is checked here.
	if (x.update)
	{
		EXPECT_EQ(e.Update, x.update) << "Update";
	}
	switch (x.look)
	{
	case Look::Base:
		EXPECT_EQ(e.Graphics, &Element::BaseGraphics) << "Graphics";
		break;
	case Look::Plain:
		EXPECT_EQ(e.Graphics, nullptr) << "Graphics";
		break;
	case Look::Own:
		if (x.graphics)
		{
			EXPECT_EQ(e.Graphics, x.graphics) << "Graphics";
		}
		break;
	}
	// NONE's red-cross icon belongs to the graphics work; no other element has an icon.
	if (x.identity.identifier != std::string("DEFAULT_PT_NONE"))
	{
		EXPECT_EQ(e.MenuIconMaker, nullptr);
	}
}
