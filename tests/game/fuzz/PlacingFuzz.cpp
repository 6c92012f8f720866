// libFuzzer target for placing a stamp: any bytes are read as a save; one that reads is
// turned, flipped and moved as the placing keys do, pasted at the field's corners and
// edges, and one frame runs over what landed.
#include <cstdint>
#include <memory>
#include <vector>

#include "save/GameSave.h"
#include "save/SaveExceptions.h"
#include "simulation/Simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	static const std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	std::unique_ptr<GameSave> save;
	try
	{
		save = std::make_unique<GameSave>(reinterpret_cast<const char *>(data), int(size));
	}
	catch (const ParseException &)
	{
		return 0;
	}
	// The last byte picks the turns and moves, so one input explores one way of placing.
	const unsigned choice = size ? data[size - 1] : 0;
	const Mat2 turns[] = { { 0, 1, -1, 0 }, { -1, 0, 0, 1 }, { 1, 0, 0, -1 } };
	for (unsigned k = 0; k < (choice & 3); ++k)
		save->ApplyLinearMap(turns[(choice >> 2) % 3], { 0, 0 });
	const float steps[] = { -1, 0, 1, 5 };
	save->Offset({ steps[(choice >> 4) & 3], steps[(choice >> 6) & 3] });

	sim->Clear();
	const int width = save->widthCells * CELL, height = save->heightCells * CELL;
	const int points[][2] = { { 0, 0 }, { XRES - width, YRES - height }, { XRES - 1, 0 }, { 0, YRES - 1 },
		{ -width, -height }, { XRES / 2, YRES / 2 } };
	for (const auto &p : points)
		sim->LoadFromSaveAt(p[0], p[1], save.get(), (choice & 1) != 0);
	sim->BeforeFrame();
	sim->UpdateParticleRange(0, NUM_PARTS);
	sim->AfterFrame();
	return 0;
}
