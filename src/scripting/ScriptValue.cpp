/*
 * Makes the tagged values of the command language and converts them between kinds. A maker sets
 * the kind and that kind's own fields, and the rest keep the defaults of a Null value. A
 * conversion gives back a copy when the kind already fits, builds a new value where it can, and
 * otherwise throws an error that names both kinds. Text becomes a point through ReadPoint, which
 * reads each side of the comma with ReadLow32.
 */
#include "scripting/ScriptValue.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
// A whole decimal integer from start up to stop (an optional sign first), as its low
// 32 bits; false when the characters are anything else or too many to read.
bool ReadLow32(const String &text, std::size_t start, std::size_t stop, int &out)
{
	if (start >= stop)
		return false;
	long long value = 0;
	const auto scan = String(text.substr(start, stop - start)).ParseInt64(0, value);
	if (scan.end != stop - start)
		return false;
	// The unsigned conversion drops the high bits: 4294967297 gives 1, and 3000000000 gives
	// -1294967296.
	out = int(std::uint32_t(std::uint64_t(value)));
	return true;
}
}

InvalidConversionException::InvalidConversionException(int from, int to) :
	GeneralException(String("Invalid conversion from ") + ByteString(ScriptValue::KindName(from)).DecodeLatin1() +
		String(" to ") + ByteString(ScriptValue::KindName(to)).DecodeLatin1())
{
}

const char *ScriptValue::KindName(int kind)
{
	switch (kind)
	{
	case Number:
		return "Number";
	case Float:
		return "Float";
	case Point:
		return "Point";
	case Text:
		return "String";
	case Null:
		return "Null";
	case Function:
		return "Function";
	default:
		return "Unknown";
	}
}

ScriptValue ScriptValue::MakeNumber(int value)
{
	ScriptValue made;
	made.kind = Number;
	made.number = value;
	return made;
}

ScriptValue ScriptValue::MakeFloat(float value)
{
	ScriptValue made;
	made.kind = Float;
	made.real = value;
	return made;
}

ScriptValue ScriptValue::MakePoint(int px, int py)
{
	ScriptValue made;
	made.kind = Point;
	made.x = px;
	made.y = py;
	return made;
}

ScriptValue ScriptValue::MakeString(String value)
{
	ScriptValue made;
	made.kind = Text;
	made.text = std::move(value);
	return made;
}

ScriptValue ScriptValue::ToNumber() const
{
	if (kind == Number)
		return *this;
	if (kind == Float)
	{
		// Saturated: a float word of many digits is infinite, which no int holds.
		const double value = std::trunc(double(real));
		// NaN fails both range tests below and would reach the int cast, which is undefined for
		// it.
		if (std::isnan(value))
			return MakeNumber(0);
		if (value >= 2147483647.0)
			return MakeNumber(2147483647);
		// Written as a difference because 2147483648 does not fit an int.
		if (value <= -2147483648.0)
			return MakeNumber(-2147483647 - 1);
		return MakeNumber(int(value));
	}
	throw InvalidConversionException(kind, Number);
}

ScriptValue ScriptValue::ToFloat() const
{
	if (kind == Float)
		return *this;
	if (kind == Number)
		return MakeFloat(float(number));
	throw InvalidConversionException(kind, Float);
}

ScriptValue ScriptValue::ToPoint() const
{
	if (kind == Point)
		return *this;
	int px = 0, py = 0;
	// Text that is no point falls through to the same error as a wrong kind.
	if (kind == Text && ReadPoint(text, px, py))
		return MakePoint(px, py);
	throw InvalidConversionException(kind, Point);
}

ScriptValue ScriptValue::ToString() const
{
	if (kind == Text)
		return *this;
	if (kind == Number)
		return MakeString(ByteString(std::to_string(number)).DecodeLatin1());
	if (kind == Point)
		return MakeString(ByteString(std::to_string(x) + "," + std::to_string(y)).DecodeLatin1());
	throw InvalidConversionException(kind, Text);
}

// 1e39 becomes infinity; NaN passes both tests and stays NaN.
float ScriptValue::NarrowToFloat(double value)
{
	if (value > double(std::numeric_limits<float>::max()))
		return std::numeric_limits<float>::infinity();
	if (value < -double(std::numeric_limits<float>::max()))
		return -std::numeric_limits<float>::infinity();
	return float(value);
}

bool ScriptValue::ReadPoint(const String &text, int &px, int &py)
{
	const std::size_t comma = text.find(U',');
	if (comma == String::npos)
		return false;
	// For "10,20" the comma is at 2, so the parts run from 0 to 2 and from 3 to 5. The first
	// coordinate may be written even when the second fails, so both count only when the result is
	// true.
	return ReadLow32(text, 0, comma, px) && ReadLow32(text, comma + 1, text.size(), py);
}
