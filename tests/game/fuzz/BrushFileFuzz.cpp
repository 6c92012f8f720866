// libFuzzer target: any bytes as a custom brush file, then the brush it makes grown and
// shrunk to radii the input chooses. The mask always has the brush's size, and nothing
// reads or writes outside the source bitmap (the sanitizers watch).
// Input: two bytes of radii, then the file.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "game/BitmapBrush.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 2 || size > (1 << 16))
		return 0;
	const std::vector<char> bytes(reinterpret_cast<const char *>(data + 2), reinterpret_cast<const char *>(data + size));
	std::ostringstream skipped;
	std::unique_ptr<BitmapBrush> brush = BitmapBrushFromFile("Brushes/fuzz.vlb", bytes, skipped);
	if (!brush)
		return 0;
	for (ui::XY radius : { ui::XY(data[0] % 64, data[1] % 64), ui::XY(0, 0), ui::XY(data[1], data[0]), ui::XY(-3, data[0]) })
	{
		brush->ChangeRadius(radius);
		const ui::XY shown = brush->Size();
		if (shown.x != 2 * brush->Radius().x + 1 || shown.y != 2 * brush->Radius().y + 1 || !brush->mask)
			std::abort();
		unsigned set = 0;
		for (int i = 0; i < shown.x * shown.y; ++i)
			set += brush->mask[i] ? 1 : 0;
		(void)set;
	}
	return 0;
}
