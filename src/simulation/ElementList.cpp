#include "simulation/ElementList.h"
#include "simulation/ElementClasses.h"

namespace
{
template<class T>
Element MakeRecord()
{
	// The class only fills the record; the list keeps plain copies.
	return T();
}

using RecordMaker = Element (*)();

// Position n makes element number n.
constexpr RecordMaker elementMakers[PT_DEFINED] = {
#define ELEMENT(tag, number, ...) &MakeRecord<Element_##tag>,
#include "records/ElementTable.h"
#undef ELEMENT
};
}

std::vector<Element> CreateElementList()
{
	std::vector<Element> list;
	list.reserve(PT_DEFINED);
	for (RecordMaker make : elementMakers)
		list.push_back(make());
	return list;
}
