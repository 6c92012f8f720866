#pragma once
// Reads the text typed into the property window as a value of one particle field:
// hexadecimal ("0x" or "#"), element names and signed decimals for the integer fields,
// unsigned decimals for flags and colours, and Celsius ("C") or Fahrenheit ("F")
// temperatures, stored in kelvin, for the float fields.
#include <cstdint>
#include "core/String.h"
#include "records/FieldDescriptor.h"

class Simulation;

enum class PropertyReadResult
{
	Read,
	InvalidValue,        // not readable as the field's kind
	InvalidParticleType, // "type" outside 0 to 511 or a disabled element
	InvalidProperty,     // a field kind the tool cannot write
};

// On Read, bits holds the four bytes to store (an int, an unsigned or a float's);
// otherwise it is left as it was. sim is only read (element names and Enabled).
PropertyReadResult ReadPropertyValue(const String &text, const FieldDescriptor &field, const Simulation &sim,
	std::uint32_t &bits);

// The error dialog's text for a failed read.
String PropertyReadMessage(PropertyReadResult result);
