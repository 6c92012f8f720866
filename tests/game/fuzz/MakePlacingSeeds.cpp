// Writes the placing fuzzer's seed corpus: pieces of a field cut out and written by our
// own writer, of a few sizes, with moving and fixed matter, air, walls and a sign.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/SeedCorpus.h"
#include "save/GameSave.h"
#include "simulation/Simulation.h"
#include "simulation/AirGrid.h"
#include "records/ElementNumbers.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	auto sim = std::make_unique<Simulation>();
	const int types[] = { PT_DUST, PT_WATR, PT_DMND, PT_SPRK, PT_LAVA, PT_STKM };
	for (int k = 0; k < 6; ++k)
		for (int x = 0; x < 12; ++x)
			sim->CreateParticle(-1, 4 + x + 14 * k, 10 + (x % 5), types[k], -1);
	sim->airGrid->pressure[3][3] = 30;
	sim->signs.emplace_back(String("seed"), 8, 8, 1);
	const int corners[][4] = { { 0, 0, 3, 3 }, { 0, 0, 40, 20 }, { 0, 0, 95, 30 }, { 30, 5, 10, 18 },
		{ 0, 0, XRES - 1, YRES - 1 } };
	for (const auto &c : corners)
		for (bool pressure : { true, false })
		{
			std::unique_ptr<GameSave> piece = sim->SaveArea(c[0], c[1], c[2], c[3], pressure);
			piece->paused = pressure;
			const std::vector<char> bytes = piece->EncodeToVector();
			if (!corpus.Write(bytes.data(), bytes.size()))
				return 1;
		}
	return 0;
}
