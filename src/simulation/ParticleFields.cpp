/*
 * Describes the particle record as data, so that code can reach a field by name or number, using
 * its kind and byte offset.
 */
#include <cstddef>
#include "records/ParticleRecord.h"

// The kind must match the member's real type, since an offset alone carries none. offsetof follows
// the record if its members move, but the numbering follows this list: type is 0 and pavg1 is 13.
std::vector<FieldDescriptor> ParticleRecord::FieldList()
{
	// pavg0 and pavg1 come last: scripts number the fields in this order.
	return {
		{ "type", FieldDescriptor::ElementNumber, offsetof(ParticleRecord, type) },
		{ "life", FieldDescriptor::ElementNumber, offsetof(ParticleRecord, life) },
		{ "ctype", FieldDescriptor::ElementNumber, offsetof(ParticleRecord, ctype) },
		{ "x", FieldDescriptor::Float, offsetof(ParticleRecord, x) },
		{ "y", FieldDescriptor::Float, offsetof(ParticleRecord, y) },
		{ "vx", FieldDescriptor::Float, offsetof(ParticleRecord, vx) },
		{ "vy", FieldDescriptor::Float, offsetof(ParticleRecord, vy) },
		{ "temp", FieldDescriptor::Float, offsetof(ParticleRecord, temp) },
		{ "flags", FieldDescriptor::UInteger, offsetof(ParticleRecord, flags) },
		{ "tmp", FieldDescriptor::Integer, offsetof(ParticleRecord, tmp) },
		{ "tmp2", FieldDescriptor::Integer, offsetof(ParticleRecord, tmp2) },
		{ "dcolour", FieldDescriptor::UInteger, offsetof(ParticleRecord, dcolour) },
		{ "pavg0", FieldDescriptor::Float, offsetof(ParticleRecord, pavg0) },
		{ "pavg1", FieldDescriptor::Float, offsetof(ParticleRecord, pavg1) },
	};
}
