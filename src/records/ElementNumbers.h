#pragma once
// Element numbers, PT_<tag>: stable, used by saves and scripts. Made from the element
// list, which gives each number beside its tag.

#define ELEMENT(tag, number, ...) constexpr int PT_##tag = number;
#include "records/ElementTable.h"
#undef ELEMENT

// Numbers 0 .. PT_DEFINED - 1 have an element class.
constexpr int PT_DEFINED = 0
#define ELEMENT(tag, number, ...) +1
#include "records/ElementTable.h"
#undef ELEMENT
	;

namespace ElementNumbering
{
constexpr int inListOrder[] = {
#define ELEMENT(tag, number, ...) number,
#include "records/ElementTable.h"
#undef ELEMENT
};

// Position n of the list must be element n: the registry and the tables made from the
// list count on it, and a gap or a swap would renumber elements in saves.
constexpr bool NumbersRunInOrder()
{
	for (int position = 0; position < PT_DEFINED; ++position)
		if (inListOrder[position] != position)
			return false;
	return true;
}
}
static_assert(ElementNumbering::NumbersRunInOrder(), "the element list must number its entries 0, 1, 2, ... in order");
