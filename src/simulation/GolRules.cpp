#include "simulation/GolRules.h"

namespace
{
struct GolRule
{
	const char *born;
	const char *survives;
	int states;
};

// In type order: the digits are neighbour counts.
constexpr GolRule rules[GOL_TYPES] = {
	{ "3", "23", 2 }, // GOL
	{ "36", "23", 2 }, // HLIF
	{ "345", "4567", 2 }, // ASIM
	{ "36", "125", 2 }, // 2x2
	{ "3678", "34678", 2 }, // DANI
	{ "357", "1358", 2 }, // AMOE
	{ "368", "245", 2 }, // MOVE
	{ "357", "238", 2 }, // PGOL
	{ "35678", "5678", 2 }, // DMOE
	{ "34", "34", 2 }, // 34
	{ "345", "5", 2 }, // LLIF
	{ "3678", "235678", 2 }, // STAN
	{ "2", "", 2 }, // SEED
	{ "3", "12345", 2 }, // MAZE
	{ "378", "235678", 2 }, // COAG
	{ "45678", "2345", 2 }, // WALL
	{ "1", "1", 2 }, // GNAR
	{ "1357", "1357", 2 }, // REPL
	{ "3458", "05678", 2 }, // MYST
	{ "37", "3458", 4 }, // LOTE
	{ "3", "124", 3 }, // FRG2
	{ "278", "3456", 6 }, // STAR
	{ "34", "12", 3 }, // FROG
	{ "246", "6", 3 }, // BRAN
};
}

GolRuleTable CreateGolRuleTable()
{
	GolRuleTable table{};
	table[0][9] = 2;
	for (int type = 0; type < GOL_TYPES; ++type)
	{
		auto &row = table[type + 1];
		for (const char *c = rules[type].born; *c; ++c)
			row[*c - '0'] |= 2;
		for (const char *c = rules[type].survives; *c; ++c)
			row[*c - '0'] |= 1;
		row[9] = rules[type].states;
	}
	return table;
}

std::array<int, GOL_TYPES> CreateLegacyGolIdList()
{
	// 141 was never one of them.
	return { 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 134, 135, 136, 137, 138, 139, 140, 142, 143, 144, 145,
		146 };
}
