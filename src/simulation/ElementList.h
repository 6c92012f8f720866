#pragma once
#include <vector>
#include "simulation/Element.h"

// The default record of every defined element, in element-number order (193 entries).
std::vector<Element> CreateElementList();
