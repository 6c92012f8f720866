/*
 * Turns typed text into the four bytes a particle field stores. ReadPropertyValue picks a reader
 * by the field's kind. The readers refuse bad text by throwing, and the catch in ReadPropertyValue
 * turns that into InvalidValue. The value is built in a local and copied out last, so a failure
 * leaves the caller's bits untouched.
 */
#include "game/PropertyValue.h"
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include "simulation/Simulation.h"

namespace
{
class NotANumber : public std::runtime_error
{
public:
	NotANumber() : std::runtime_error("Not a number") {}
};

// A number must use up the whole text from start, or it is not one.
unsigned long long WholeUnsigned(const String &text, std::size_t start, bool hexadecimal)
{
	unsigned long long value = 0;
	const auto scan = hexadecimal ? text.ParseUInt64(start, value, std::ios_base::hex, std::ios_base::dec) :
									text.ParseUInt64(start, value);
	if (scan.end != text.size())
		throw NotANumber();
	return value;
}

long long WholeSigned(const String &text)
{
	long long value = 0;
	if (text.ParseInt64(0, value).end != text.size())
		throw NotANumber();
	return value;
}

// The range test is negated so that a NaN, which fails every ordered comparison, is refused along
// with values that are too large.
double WholeDouble(const String &text)
{
	double value = 0;
	if (text.ParseDouble(0, value).end != text.size())
		throw NotANumber();
	// Beyond the float range the field would hold an infinity (and the conversion
	// itself is undefined).
	if (!(std::fabs(value) <= double(FLT_MAX)))
		throw NotANumber();
	return value;
}

// Where the digits of a "0x" or "#" hexadecimal text begin; 0 when it is not one.
std::size_t HexadecimalStart(const String &text)
{
	// Only a lower-case x counts. A bare "0x" or "#" gives 0 and is then read as ordinary text.
	if (text.size() > 2 && text[0] == U'0' && text[1] == U'x')
		return 2;
	if (text.size() >= 2 && text[0] == U'#')
		return 1;
	return 0;
}

// Keeps the value modulo 2^32: 4294967295 and a signed -1 both give 0xFFFFFFFF.
std::uint32_t LowBits(unsigned long long value)
{
	return std::uint32_t(value);
}

// Copies the float's representation instead of converting its value, so 1.0f gives 0x3F800000 and
// not 1.
std::uint32_t FloatBits(float value)
{
	std::uint32_t bits;
	std::memcpy(&bits, &value, 4);
	return bits;
}

// Hexadecimal is tried first, then an element name, then a signed decimal, so text that could be
// both a name and a number is taken as the name.
std::uint32_t IntegerOrElement(const String &text, const Simulation &sim)
{
	if (const std::size_t start = HexadecimalStart(text))
		return LowBits(WholeUnsigned(text, start, true));
	const ByteString name = text.EncodeUtf8();
	// A name with a NUL in it would be cut short by the lookup.
	if (name.find('\0') == ByteString::npos)
		if (const int element = sim.ElementByName(name.c_str()); element >= 0)
			return std::uint32_t(element);
	return LowBits((unsigned long long)WholeSigned(text));
}

std::uint32_t Temperature(const String &text)
{
	// Empty text has no back(); the 0 matches neither suffix and leaves the text to the plain
	// number reader.
	const char32_t last = text.empty() ? 0 : text.back();
	if (last == U'C')
	{
		const double d = WholeDouble(text.substr(0, text.size() - 1));
		return FloatBits(float(double(float(d)) + 273.15));
	}
	if (last == U'F')
	{
		const double d = WholeDouble(text.substr(0, text.size() - 1));
		// "212F" gives 180 * 0.5555556 + 273.15, about 373.15 kelvin.
		return FloatBits((float(d) - 32.0f) * 0.5555556f + 273.15f);
	}
	return FloatBits(float(WholeDouble(text)));
}
}

PropertyReadResult ReadPropertyValue(const String &text, const FieldDescriptor &field, const Simulation &sim,
	std::uint32_t &bits)
{
	try
	{
		std::uint32_t value;
		switch (field.kind)
		{
		case FieldDescriptor::ElementNumber:
		case FieldDescriptor::Integer:
			value = IntegerOrElement(text, sim);
			if (field.name == "type")
			{
				// Checked as a signed int, so "0xFFFFFFFF" becomes -1 and is refused before it can
				// index the element table.
				const int type = int(value);
				if (type < 0 || type >= PT_NUM || !sim.elements[std::size_t(type)].Enabled)
					return PropertyReadResult::InvalidParticleType;
			}
			break;
		case FieldDescriptor::UInteger:
		{
			// A start of 0 also means "not hexadecimal", as a prefix always puts the digits at 1
			// or later.
			const std::size_t start = HexadecimalStart(text);
			value = LowBits(WholeUnsigned(text, start, start != 0));
			break;
		}
		case FieldDescriptor::Float:
			value = Temperature(text);
			break;
		default:
			return PropertyReadResult::InvalidProperty;
		}
		bits = value;
		return PropertyReadResult::Read;
	}
	catch (const std::exception &)
	{
		return PropertyReadResult::InvalidValue;
	}
}

String PropertyReadMessage(PropertyReadResult result)
{
	switch (result)
	{
	case PropertyReadResult::InvalidParticleType:
		return "Invalid particle type";
	case PropertyReadResult::InvalidProperty:
		return "Invalid property";
	default:
		return "Invalid value provided";
	}
}
