// libFuzzer target for the whole reader: any bytes go through the format dispatch into
// the main ("SVF1") or the legacy ("LGv", "fuC") reader. What reads is then copied,
// turned, nudged and written, and our own output must read back.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "save/ElementTemperatures.h"
#include "save/FireworkColours.h"
#include "save/GameSave.h"
#include "save/SaveExceptions.h"

namespace
{
unsigned char fireworkColours[FireworkColourBytes];

bool Decodes(GameSave &save, std::vector<char> bytes)
{
	save.sourceBytes = std::move(bytes);
	save.hasSourceBytes = true;
	try
	{
		save.Decode();
	}
	catch (const ParseException &)
	{
		return false;
	}
	return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	static const bool tablesInstalled = [] {
		for (int k = 0; k < FireworkColourBytes; ++k)
			fireworkColours[k] = (unsigned char)k;
		InstallFireworkColourTable(fireworkColours);
		std::vector<float> temperatures(193);
		for (int k = 0; k < 193; ++k)
			temperatures[k] = 200.0f + float(k);
		InstallElementTemperatures(temperatures.data(), int(temperatures.size()));
		return true;
	}();
	(void)tablesInstalled;

	GameSave save;
	if (!Decodes(save, std::vector<char>(data, data + size)))
		return 0;

	GameSave copy(save);
	copy.ApplyLinearMap({ 0, -1, 1, 0 }, { 0, 0 });
	copy.Offset({ -1, 2 });
	std::vector<char> written;
	try
	{
		written = copy.EncodeToVector();
	}
	catch (const BuildException &)
	{
		// Texts read from a file need not be UTF-8; the writer refuses those.
		return 0;
	}
	GameSave again;
	if (!Decodes(again, std::move(written)) || again.particleCount > copy.particleCount)
		std::abort();
	return 0;
}
