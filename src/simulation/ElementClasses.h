#pragma once
// The element classes, one per entry of the element list. Each only fills the Element
// record in its constructor; the static members its entry lists are its own update
// and graphics functions and what it shares with other elements.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "simulation/Element.h"
#include "records/ElementNumbers.h"

struct StickmanState;

#define ELEMENT(tag, number, ...) \
	class Element_##tag : public Element \
	{ \
	public: \
		Element_##tag(); \
		__VA_ARGS__ \
	};
#include "records/ElementTable.h"
#undef ELEMENT
