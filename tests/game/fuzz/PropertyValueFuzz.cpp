// libFuzzer target: any text as the property window's value, for every field of the
// particle record and a field kind the tool cannot write. A read value must be one the
// field can hold: a finite float for the float fields, an enabled element for "type".
// Input: one byte choosing the field, then the text as UTF-8.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/PropertyValue.h"
#include "simulation/Simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	static const std::vector<FieldDescriptor> fields = [] {
		std::vector<FieldDescriptor> list = ParticleRecord::FieldList();
		list.push_back({ "text", FieldDescriptor::Text, 0 });
		return list;
	}();
	if (size < 1 || size > 256)
		return 0;
	const FieldDescriptor &field = fields[data[0] % fields.size()];
	const String text = ByteString(reinterpret_cast<const char *>(data + 1), size - 1).DecodeUtf8(true);
	std::uint32_t bits = 0;
	const PropertyReadResult result = ReadPropertyValue(text, field, *sim, bits);
	if (result != PropertyReadResult::Read)
	{
		if (PropertyReadMessage(result).empty())
			std::abort();
		return 0;
	}
	if (field.kind == FieldDescriptor::Text)
		std::abort();
	if (field.kind == FieldDescriptor::Float)
	{
		float value;
		std::memcpy(&value, &bits, 4);
		if (!std::isfinite(value))
			std::abort();
	}
	if (field.name == "type" && (bits >= std::uint32_t(PT_NUM) || !sim->elements[bits].Enabled))
		std::abort();
	return 0;
}
