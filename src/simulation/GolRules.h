#pragma once
// The Game-of-Life rules and the per-pixel neighbour record of a generation step.
#include <array>
#include <cstdint>

constexpr int GOL_TYPES = 24;

// Row n (1 to 24) holds the rule of type n - 1; row 0 holds none. Column k (0 to 8):
// the outcome for k full neighbours (0 dies or stays empty, 1 survives only, 2 is
// born only, 3 both); column 9: the number of states.
using GolRuleTable = std::array<std::array<int, 10>, GOL_TYPES + 1>;

GolRuleTable CreateGolRuleTable();

// The element numbers that older saves used for the 24 types, in type order.
std::array<int, GOL_TYPES> CreateLegacyGolIdList();

// The neighbour count of one pixel during a generation: the total of full cells
// around, and up to 8 slots of (type number x 16 + count), 0 = free.
struct GolNeighbourRecord
{
	std::uint16_t total;
	std::uint16_t slots[8];
};
