#pragma once
// One script-visible field of a record (an element record or a particle): scripts and
// the property tool reach fields by name and number through lists of these.
#include <cstddef>
#include "core/String.h"

struct FieldDescriptor
{
	enum Kind
	{
		ElementNumber = 0,
		Colour = 1,
		Integer = 2,
		UInteger = 3,
		Float = 4,
		Bytes = 5,
		Text = 6,
		SignedByte = 7,
		UnsignedByte = 8,
		Removed = 9,
	};
	ByteString name;
	int kind;
	// Byte offset of the field inside the record; unused for Removed.
	std::size_t offset;
};

// The field a descriptor addresses inside a record; null for a removed property.
template<class Value, class Record>
Value *FieldAddress(Record &record, const FieldDescriptor &field)
{
	if (field.kind == FieldDescriptor::Removed)
		return nullptr;
	return reinterpret_cast<Value *>(reinterpret_cast<unsigned char *>(&record) + field.offset);
}
