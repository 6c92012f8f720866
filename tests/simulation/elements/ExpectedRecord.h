#pragma once
// An element record as its tables give it, written out in a test independently of the
// element sources, and the field-by-field comparison with the record a class builds.
#include <bit>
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
// function of its own that is not written yet, so the record holds none for now.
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
inline void ExpectSameFloat(const char *field, float actual, float expected)
{
	EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
		<< field << ": " << actual << " instead of " << expected;
}

inline void ExpectChange(const char *field, float threshold, int target, Change expected)
{
	ExpectSameFloat(field, threshold, expected.threshold);
	EXPECT_EQ(target, expected.target) << field << " target";
}

inline void ExpectRecord(const Element &e, const ExpectedRecord &x)
{
	SCOPED_TRACE(x.identity.identifier);
	const Identity &id = x.identity;
	EXPECT_EQ(e.Identifier, id.identifier);
	EXPECT_EQ(e.Name, id.name);
	EXPECT_EQ(e.Colour, id.colour);
	EXPECT_EQ(e.MenuVisible, id.menuVisible);
	EXPECT_EQ(e.MenuSection, id.menuSection);
	EXPECT_EQ(e.Enabled, id.enabled);
	EXPECT_TRUE(e.Description == Widen(id.description)) << "Description: " << Narrow(e.Description);

	const Physics &ph = x.physics;
	ExpectSameFloat("Advection", e.Advection, ph.advection);
	ExpectSameFloat("AirDrag", e.AirDrag, ph.airDrag);
	ExpectSameFloat("AirLoss", e.AirLoss, ph.airLoss);
	ExpectSameFloat("Loss", e.Loss, ph.loss);
	ExpectSameFloat("Collision", e.Collision, ph.collision);
	ExpectSameFloat("Gravity", e.Gravity, ph.gravity);
	ExpectSameFloat("Diffusion", e.Diffusion, ph.diffusion);
	ExpectSameFloat("HotAir", e.HotAir, ph.hotAir);
	EXPECT_EQ(e.Falldown, ph.falldown);
	EXPECT_EQ(e.Flammable, ph.flammable);
	EXPECT_EQ(e.Explosive, ph.explosive);
	EXPECT_EQ(e.Meltable, ph.meltable);
	EXPECT_EQ(e.Hardness, ph.hardness);
	EXPECT_EQ(e.Weight, ph.weight);
	ExpectSameFloat("Temperature", e.Temperature, ph.temperature);
	EXPECT_EQ(int(e.HeatConduct), ph.heatConduct);
	EXPECT_EQ(e.PhotonReflectWavelengths, ph.photonReflectWavelengths);

	const Transitions &tr = x.transitions;
	EXPECT_EQ(e.Properties, tr.properties);
	ExpectChange("LowPressure", e.LowPressure, e.LowPressureTransition, tr.lowPressure);
	ExpectChange("HighPressure", e.HighPressure, e.HighPressureTransition, tr.highPressure);
	ExpectChange("LowTemperature", e.LowTemperature, e.LowTemperatureTransition, tr.lowTemperature);
	ExpectChange("HighTemperature", e.HighTemperature, e.HighTemperatureTransition, tr.highTemperature);

	const Further &f = x.further;
	ExpectSameFloat("VapourTemperature", e.VapourTemperature, f.vapourTemperature);
	EXPECT_EQ(e.VapourTransition, f.vapourTransition);
	ExpectSameFloat("PlasmaTemperature", e.PlasmaTemperature, f.plasmaTemperature);
	ExpectSameFloat("MeltingPoint", e.MeltingPoint, f.meltingPoint);
	ExpectSameFloat("BoilingPoint", e.BoilingPoint, f.boilingPoint);
	ExpectSameFloat("MeltingHeat", e.MeltingHeat, f.meltingHeat);
	ExpectSameFloat("BoilingHeat", e.BoilingHeat, f.boilingHeat);
	ExpectSameFloat("PlasmaHeat", e.PlasmaHeat, f.plasmaHeat);
	ExpectSameFloat("HeatCapacity", e.HeatCapacity, f.heatCapacity);
	ExpectSameFloat("AmbientHeatShare", e.AmbientHeatShare, f.ambientHeatShare);
	ExpectSameFloat("StructuralStrength", e.StructuralStrength, f.structuralStrength);
	EXPECT_EQ(e.BlocksAir, f.blocksAir);
	EXPECT_EQ(e.Breakable, f.breakable);
	ExpectSameFloat("GammaAbsorption", e.GammaAbsorption, f.gammaAbsorption);
	EXPECT_EQ(e.UpdateAsCtype, f.updateAsCtype);
	ExpectSameFloat("NeutronSlowdown", e.NeutronSlowdown, f.neutronSlowdown);

	// No element behaviour is written yet: every update is still missing.
	// Update and own graphics functions arrive with each element's behaviour; the list
	// of awaited functions is checked on its own.
	if (x.look == Look::Base)
		EXPECT_EQ(e.Graphics, &Element::BaseGraphics);
	// NONE's red-cross icon belongs to the graphics work; no other element has an icon.
	if (id.identifier != std::string("DEFAULT_PT_NONE"))
	{
		EXPECT_EQ(e.MenuIconMaker, nullptr);
	}
}
