/*
 * Builds the fixed table of Life types, with a short name, a 0xRRGGBB colour and a description
 * text for each.
 */
#include "simulation/GolTypes.h"

// Position is the type number: GOL is 0 and BRAN is 23, so an insertion or reorder would change
// what stored ctypes mean. The rule inside a description is only text for the reader; in
// "B3/S124/3", 3 neighbours give birth, 1, 2 or 4 let a cell survive, and it has three states.
std::vector<GolTypeInfo> CreateGolTypeList()
{
	return {
		{ "GOL", 0x0CAC00, "Game Of Life: Begin 3/Stay 23" },
		{ "HLIF", 0xFF0000, "High Life: B36/S23" },
		{ "ASIM", 0x0000FF, "Assimilation: B345/S4567" },
		{ "2x2", 0xFFFF00, "2x2: B36/S125" },
		{ "DANI", 0x00FFFF, "Day and Night: B3678/S34678" },
		{ "AMOE", 0xFF00FF, "Amoeba: B357/S1358" },
		{ "MOVE", 0xFFFFFF, "'Move' particles. Does not move things.. it is a life type: B368/S245" },
		{ "PGOL", 0xE05010, "Pseudo Life: B357/S238" },
		{ "DMOE", 0x500000, "Diamoeba: B35678/S5678" },
		{ "34", 0x500050, "34: B34/S34" },
		{ "LLIF", 0x505050, "Long Life: B345/S5" },
		{ "STAN", 0x5000FF, "Stains: B3678/S235678" },
		{ "SEED", 0xFBEC7D, "Seeds: B2/S" },
		{ "MAZE", 0xA8E4A0, "Maze: B3/S12345" },
		{ "COAG", 0x9ACD32, "Coagulations: B378/S235678" },
		{ "WALL", 0x0047AB, "Walled cities: B45678/S2345" },
		{ "GNAR", 0xE5B73B, "Gnarl: B1/S1" },
		{ "REPL", 0x259588, "Replicator: B1357/S1357" },
		{ "MYST", 0x0C3C00, "Mystery: B3458/S05678" },
		{ "LOTE", 0xFF0000, "Living on the Edge: B37/S3458/4" },
		{ "FRG2", 0x00FF00, "Like Frogs rule: B3/S124/3" },
		{ "STAR", 0x0000FF, "Like Star Wars rule: B278/S3456/6" },
		{ "FROG", 0x00AA00, "Frogs: B34/S12/3" },
		{ "BRAN", 0xCCCC00, "Brian 6: B246/S6/3" },
	};
}
