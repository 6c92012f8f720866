/*
 * Checks the element records: the values a base record starts with, its default graphics function,
 * the list of named properties and the table of all elements. Property names lead to field
 * descriptors, and FieldAddress turns a descriptor and a record into a pointer through which the
 * field is read or written. The registry tests then follow the records from CreateElementList into
 * a simulation's own table, and check that changing one copy leaves the others alone.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/ElementList.h"

namespace
{
TEST(ElementRecord, BaseRecordIsADisabledMagentaSolid)
{
	Element base;
	EXPECT_EQ(base.Identifier, "DEFAULT_INVALID");
	EXPECT_TRUE(base.Name.empty());
	EXPECT_EQ(base.Colour, 0xFF00FF);
	EXPECT_EQ(base.Enabled, 0);
	EXPECT_EQ(base.MenuVisible, 0);
	EXPECT_EQ(base.Properties, TYPE_SOLID);
	EXPECT_EQ(base.Weight, 50);
	EXPECT_FLOAT_EQ(base.Temperature, 273.15f);
	EXPECT_EQ(base.HeatConduct, 128);
	EXPECT_EQ(base.Description, String("No description"));
	// Negative zero compares equal to 0.0f, so the sign bit has to be tested apart from the value.
	EXPECT_TRUE(std::signbit(base.AirDrag));
	EXPECT_EQ(base.AirDrag, 0.0f);
	for (int target : { base.LowPressureTransition, base.HighPressureTransition, base.LowTemperatureTransition,
			 base.HighTemperatureTransition, base.VapourTransition })
		EXPECT_EQ(target, NO_TRANSITION);
	EXPECT_EQ(base.Update, nullptr);
	EXPECT_EQ(base.Graphics, &Element::BaseGraphics);
	EXPECT_EQ(base.MenuIconMaker, nullptr);
	EXPECT_EQ(SPECIAL_TRANSITION, 512);
}


struct Look
{
	// The three colours have no initial value; DrawBase sets them before the graphics function
	// gets their addresses.
	int pixelMode = PMODE_FLAT, colA = 255, colR, colG, colB, fireA = 0, fireR = 0, fireG = 0, fireB = 0;
};

// Prepares the inputs from the element's record, its 0xRRGGBB colour split into channels, and
// returns what the graphics function left in them. The function is expected to return 1.
Look DrawBase(Simulation &sim, int type, int pixelMode = PMODE_FLAT)
{
	// The renderer hands graphics functions its hooks as an opaque pointer.
	RendererHooks drawn;
	drawn.sim = &sim;
	ParticleRecord part{};
	part.type = type;
	Look look;
	look.pixelMode = pixelMode;
	const int colour = sim.elements[type].Colour;
	look.colR = (colour >> 16) & 0xFF;
	look.colG = (colour >> 8) & 0xFF;
	look.colB = colour & 0xFF;
	EXPECT_EQ(Element::BaseGraphics(RendererHandle(drawn), &part, 0, 0, &look.pixelMode, &look.colA, &look.colR, &look.colG,
				  &look.colB, &look.fireA, &look.fireR, &look.fireG, &look.fireB),
		1);
	return look;
}

TEST(ElementRecord, BaseGraphicsGlowsGasesAndBlursLiquids)
{
	auto sim = MakeSimulation();
	Define(*sim, PT_GAS, "GAS", TYPE_GAS).Colour = 0x80FF40;
	Look gas = DrawBase(*sim, PT_GAS, PMODE_FLAT | PMODE_BLOB);
	// The glow takes half of each colour channel, rounded down: 0x80 is 128 and gives 64, 0xFF is
	// 255 and gives 127, 0x40 is 64 and gives 32.
	EXPECT_EQ(gas.fireR, 64);
	EXPECT_EQ(gas.fireG, 127);
	EXPECT_EQ(gas.fireB, 32);
	EXPECT_EQ(gas.fireA, 125);
	// For a gas the mode is replaced, so the flags passed in are gone; the liquid below keeps its
	// flags and gains two.
	EXPECT_EQ(gas.pixelMode, FIRE_BLEND | DECO_FIRE);

	Define(*sim, PT_URAN, "URAN", TYPE_LIQUID | PROP_RADIOACTIVE).Colour = 0x707020;
	Look liquid = DrawBase(*sim, PT_URAN, PMODE_FLAT | NO_DECO);
	EXPECT_EQ(liquid.pixelMode, PMODE_FLAT | NO_DECO | PMODE_GLOW | PMODE_BLUR);
	EXPECT_EQ(liquid.fireA, 0);
	EXPECT_EQ(liquid.colR, 0x70);

	// Number 300 has no element of its own, so its slot holds the magenta base record and the mode
	// comes back unchanged.
	Look solid = DrawBase(*sim, 300);
	EXPECT_EQ(solid.pixelMode, PMODE_FLAT);
	EXPECT_EQ(solid.colR, 0xFF);
	EXPECT_EQ(solid.colG, 0x00);
}

TEST(ElementRecord, PropertyListNamesKindsAndFields)
{
	std::vector<FieldDescriptor> list = Element::PropertyList();
	const char *names[] = { "Name", "Colour", "Color", "MenuVisible", "MenuSection", "Enabled", "Advection",
		"AirDrag", "AirLoss", "Loss", "Collision", "Gravity", "Diffusion", "HotAir", "Falldown", "Flammable",
		"Explosive", "Meltable", "Hardness", "PhotonReflectWavelengths", "Weight", "Temperature", "HeatConduct",
		"Description", "State", "Properties", "LowPressure", "LowPressureTransition", "HighPressure",
		"HighPressureTransition", "LowTemperature", "LowTemperatureTransition", "HighTemperature",
		"HighTemperatureTransition" };
	// Runs parallel to names, so a property added or moved in one array needs the same change in
	// the other.
	const int kinds[] = { 5, 1, 1, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 3, 2, 4, 8, 6, 9, 2, 4, 2, 4,
		2, 4, 2, 4, 2 };
	// Stops the test on a mismatch, since the loop below indexes both arrays by the list's length.
	ASSERT_EQ(list.size(), std::size(names));
	for (std::size_t k = 0; k < list.size(); ++k)
	{
		EXPECT_EQ(list[k].name, names[k]);
		EXPECT_EQ(list[k].kind, kinds[k]) << names[k];
	}

	// Returns a copy of the descriptor. An unknown name is recorded as a failure and yields the
	// first entry, so the lambda still has something to return.
	auto find = [&](const char *name) {
		for (const FieldDescriptor &field : list)
			if (field.name == name)
				return field;
		ADD_FAILURE() << name;
		return list[0];
	};
	Element record;
	*FieldAddress<int>(record, find("Color")) = 0x123456;
	EXPECT_EQ(*FieldAddress<int>(record, find("Colour")), 0x123456);
	EXPECT_EQ(record.Colour, 0x123456);
	// State is listed but has no field to point at, so code that walks the list must expect null.
	EXPECT_EQ(FieldAddress<int>(record, find("State")), nullptr);
	*FieldAddress<unsigned char>(record, find("HeatConduct")) = (unsigned char)(300 & 0xFF);
	// The field is one byte wide: 300 & 0xFF = 300 - 256 = 44.
	EXPECT_EQ(record.HeatConduct, 44);
	*FieldAddress<float>(record, find("HighTemperature")) = 1234.5f;
	EXPECT_EQ(record.HighTemperature, 1234.5f);
	*FieldAddress<ByteString>(record, find("Name")) = "ABCD";
	EXPECT_EQ(record.Name, "ABCD");
	*FieldAddress<String>(record, find("Description")) = String("Text");
	EXPECT_EQ(record.Description, String("Text"));
	EXPECT_EQ(*FieldAddress<int>(record, find("HighTemperatureTransition")), NO_TRANSITION);
}

TEST(ElementRegistry, ListsEveryNumberWithItsIdentifier)
{
	std::vector<Element> list = CreateElementList();
	ASSERT_EQ(list.size(), std::size_t(PT_DEFINED));
	EXPECT_EQ(list[0].Identifier, "DEFAULT_PT_NONE");
	EXPECT_EQ(list[68].Identifier, "DEFAULT_PT_HFLM");
	// A number without a named element still takes a place in the list, which keeps index and
	// element number equal.
	EXPECT_EQ(list[116].Identifier, "DEFAULT_PT_116");
	EXPECT_EQ(list[192].Identifier, "DEFAULT_PT_ASPR");
	EXPECT_EQ(list[0].Enabled, 1);

	// Both lists are alive at once here, so a change that reached shared records would show up in
	// the first.
	std::vector<Element> second = CreateElementList();
	second[44].Name = "changed";
	second[44].Identifier += "_X";
	EXPECT_NE(list[44].Name, "changed");
	EXPECT_EQ(list[44].Identifier, "DEFAULT_PT_SAND");
}

TEST(ElementRegistry, SimulationTableCopiesTheListAndFillsTheRestWithBaseRecords)
{
	auto sim = MakeSimulation();
	std::vector<Element> list = CreateElementList();
	for (int n : { 0, 2, 68, 192 })
	{
		EXPECT_EQ(sim->elements[n].Identifier, list[n].Identifier);
		EXPECT_EQ(sim->elements[n].Enabled, list[n].Enabled);
		EXPECT_EQ(sim->elements[n].Properties, list[n].Properties);
	}
	// The first number without an element class and beyond.
	for (int n : { PT_DEFINED, 300, 511 })
	{
		EXPECT_EQ(sim->elements[n].Identifier, "DEFAULT_INVALID");
		EXPECT_EQ(sim->elements[n].Enabled, 0);
		EXPECT_EQ(sim->elements[n].Colour, 0xFF00FF);
	}
	// Table slots are independent copies.
	sim->elements[0].Name = "changed";
	EXPECT_NE(CreateElementList()[0].Name, "changed");
}
}
