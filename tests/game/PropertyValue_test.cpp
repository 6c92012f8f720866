/*
 * Checks how typed text becomes the 32 bits stored in a particle field, and which error a refused
 * text gives. A table pairs field names and texts with the expected result and bits; each row
 * looks up the real field descriptor and passes it to ReadPropertyValue along with a simulation,
 * which supplies the element names. Float fields are compared by bit pattern, so a conversion must
 * land on exactly the same float.
 */
#include <cstring>
#include <gtest/gtest.h>
#include "game/PropertyValue.h"
#include "simulation/SimulationTestSupport.h"

namespace
{
using R = PropertyReadResult;

FieldDescriptor Field(const char *name)
{
	for (const FieldDescriptor &field : ParticleRecord::FieldList())
		if (field.name == name)
			return field;
	// An unknown name marks the test as failed but still returns an empty descriptor, so the
	// remaining rows run.
	ADD_FAILURE() << name;
	return {};
}

std::uint32_t Bits(float value)
{
	std::uint32_t bits;
	std::memcpy(&bits, &value, 4);
	return bits;
}

struct Case
{
	const char *field;
	const char *text;
	R result;
	std::uint32_t bits; // when read
};

TEST(PropertyValue, ReadsEachKindOfFieldAndRefusesWhatIsNotItsKind)
{
	static std::unique_ptr<Simulation> sim = MakeSimulation();
	// 100 C is 100 + 273.15, and 212 F is (212 - 32) / 1.8 + 273.15; both must round to this same
	// float.
	const std::uint32_t kelvin = Bits(373.15f);
	// Some rows worked out: 0x100000002 is 2^32 + 2, whose low 32 bits are 2, while twenty nines
	// do not fit even 64 bits and are refused. 4278190335 is 0xFF0000FF in decimal. 3e38 lies just
	// below the largest float, about 3.4e38, and 1e39 above it.
	const Case cases[] = {
		// Integers: hexadecimal, names, signed decimals, the low 32 bits.
		{ "tmp", "0x1A", R::Read, 26 },
		{ "tmp", "#1A", R::Read, 26 },
		{ "tmp", "0x1G", R::InvalidValue, 0 },
		{ "tmp", "0X1A", R::InvalidValue, 0 },
		{ "tmp", "#", R::InvalidValue, 0 },
		{ "tmp", "0x", R::InvalidValue, 0 },
		{ "tmp", "-5", R::Read, std::uint32_t(-5) },
		{ "tmp", "12abc", R::InvalidValue, 0 },
		{ "tmp", " 12", R::InvalidValue, 0 },
		{ "tmp", "0x100000002", R::Read, 2 },
		{ "tmp", "99999999999999999999", R::InvalidValue, 0 },
		{ "tmp2", "dust", R::Read, PT_DUST },
		{ "ctype", "dust", R::Read, PT_DUST },
		{ "ctype", "DuSt", R::Read, PT_DUST },
		{ "life", "dust", R::Read, PT_DUST },
		{ "ctype", "C4", R::Read, PT_PLEX },
		{ "ctype", "NONE", R::Read, 0 },
		{ "ctype", "nosuchthing", R::InvalidValue, 0 },
		// The type must name an enabled element.
		{ "type", "WATR", R::Read, PT_WATR },
		{ "type", "511", R::InvalidParticleType, 0 },
		{ "type", "600", R::InvalidParticleType, 0 },
		{ "type", "-1", R::InvalidParticleType, 0 },
		{ "type", "0x200", R::InvalidParticleType, 0 },
		{ "type", "0", R::Read, 0 },
		// Unsigned fields: no names; decimal or hexadecimal.
		{ "dcolour", "#ff0000ff", R::Read, 0xFF0000FFu },
		{ "dcolour", "4278190335", R::Read, 0xFF0000FFu },
		{ "flags", "dust", R::InvalidValue, 0 },
		{ "flags", "0x10", R::Read, 16 },
		// Floats: Celsius and Fahrenheit (upper case only), kelvin as it stands.
		{ "temp", "100C", R::Read, kelvin },
		{ "temp", "212F", R::Read, kelvin },
		{ "temp", "373.15", R::Read, kelvin },
		{ "temp", "100c", R::InvalidValue, 0 },
		{ "temp", "100f", R::InvalidValue, 0 },
		{ "temp", "300K", R::InvalidValue, 0 },
		{ "temp", "C", R::InvalidValue, 0 },
		{ "vx", "-2.5", R::Read, Bits(-2.5f) },
		{ "x", "1e3", R::Read, Bits(1000.0f) },
		{ "pavg1", "10C", R::Read, Bits(283.15f) },
		// Beyond the float range: refused rather than an infinity.
		{ "temp", "1e39", R::InvalidValue, 0 },
		{ "temp", "1e39C", R::InvalidValue, 0 },
		{ "vy", "-1e39F", R::InvalidValue, 0 },
		{ "temp", "3e38", R::Read, Bits(3e38f) },
	};
	for (const Case &c : cases)
	{
		// A marker that no row expects as a value; finding it unchanged after a refusal proves
		// that the output is written only on success.
		std::uint32_t bits = 0xDEADBEEF;
		const R result = ReadPropertyValue(String(ByteString(c.text).DecodeUtf8(false)), Field(c.field), *sim, bits);
		EXPECT_EQ(result, c.result) << c.field << " " << c.text;
		EXPECT_EQ(bits, c.result == R::Read ? c.bits : 0xDEADBEEF) << c.field << " " << c.text;
	}
}

TEST(PropertyValue, NamesTheErrorOfEachFailure)
{
	static std::unique_ptr<Simulation> sim = MakeSimulation();
	std::uint32_t bits = 0;
	// Built by hand with the Text kind: the refusal must come from the kind, since "1" would be a
	// good number for an integer field.
	const FieldDescriptor text{ "name", FieldDescriptor::Text, 0 };
	EXPECT_EQ(ReadPropertyValue("1", text, *sim, bits), R::InvalidProperty);
	EXPECT_EQ(PropertyReadMessage(R::InvalidProperty), String("Invalid property"));
	EXPECT_EQ(PropertyReadMessage(R::InvalidParticleType), String("Invalid particle type"));
	EXPECT_EQ(PropertyReadMessage(R::InvalidValue), String("Invalid value provided"));
}
}
