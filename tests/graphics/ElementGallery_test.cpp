#include <cstdio>
#include <fstream>
#include <string>
#include <gtest/gtest.h>
#include "core/ImageEncoders.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

// Look at it: every element in a small patch with its name, the 19 walls beside them,
// drawn by a renderer with the game screen's modes into element_gallery.png in the
// build folder (and with "Fancy Display" into element_gallery_fancy.png), for a person
// to open. The test checks the file with an independent
// PNG reader.
namespace
{
constexpr int COLUMNS = 16;
constexpr int PATCH_W = 38;
constexpr int PATCH_H = 28;

TEST(ElementGallery, EveryElementAndWallDrawnIntoAPicture)
{
	auto sim = std::make_unique<Simulation>();
	Canvas canvas;
	Renderer renderer(&canvas, sim.get());
	renderer.EnableRenderMode(unsigned(RENDER_EFFE));
	sim->CreateParticle(-1, 0, 0, PT_DMND, -1); // nothing else may take slot 0's place
	int shown = 0;
	for (int t = 1; t < PT_NUM; ++t)
	{
		if (!sim->elements[t].Enabled)
			continue;
		const int x0 = (shown % COLUMNS) * PATCH_W + 4, y0 = (shown / COLUMNS) * PATCH_H + 2;
		for (int y = y0; y < y0 + 8; ++y)
			for (int x = x0; x < x0 + 12; ++x)
				sim->CreateParticle(-3, x, y, t, -1);
		++shown;
	}
	const int wallRow = (shown + COLUMNS - 1) / COLUMNS * PATCH_H / CELL + 1;
	for (int w = 1; w < WL_COUNT; ++w)
		for (int cy = wallRow; cy < wallRow + 3; ++cy)
			for (int cx = (w - 1) * 8; cx < (w - 1) * 8 + 6; ++cx)
				sim->walls[cy][cx] = static_cast<unsigned char>(w);
	canvas.Blank();
	renderer.RenderSimulation();
	shown = 0;
	for (int t = 1; t < PT_NUM; ++t)
	{
		if (!sim->elements[t].Enabled)
			continue;
		const String name = sim->elements[t].Name.DecodeUtf8(true);
		canvas.DrawText((shown % COLUMNS) * PATCH_W + 2, (shown / COLUMNS) * PATCH_H + 13, name, 255, 255, 255, 255);
		++shown;
	}
	EXPECT_GE(shown, 190);

	const PixelImage picture = canvas.CaptureImage();
	const std::vector<char> png = EncodePng(picture);
	ASSERT_FALSE(png.empty());
	const std::string path = std::string(VELMORA_BINARY_DIR) + "/element_gallery.png";
	std::ofstream(path, std::ios::binary).write(png.data(), std::streamsize(png.size()));

	const std::string command = "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
								"im.load()\nprint(im.size[0], im.size[1], \"%02x%02x%02x\" % im.getpixel((5, 3)))' '" +
		path + "'";
	FILE *pipe = popen(command.c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	char line[128] = {};
	const bool read = std::fgets(line, sizeof(line), pipe) != nullptr;
	ASSERT_EQ(pclose(pipe), 0);
	ASSERT_TRUE(read);
	char expected[64];
	std::snprintf(expected, sizeof(expected), "629 424 %06x\n", unsigned(picture.Buffer[3 * WINDOWW + 5] & 0xFFFFFF));
	EXPECT_EQ(std::string(line), std::string(expected));

	// The same scene under "Fancy Display", beside it.
	const RenderPreset &fancy = renderer.presets[7];
	renderer.ReplaceRenderModes(fancy.renderModeList);
	renderer.ReplaceDisplayModes(fancy.displayModeList);
	canvas.Blank();
	renderer.RenderSimulation();
	const std::vector<char> fancyPng = EncodePng(canvas.CaptureImage());
	ASSERT_FALSE(fancyPng.empty());
	std::ofstream(std::string(VELMORA_BINARY_DIR) + "/element_gallery_fancy.png", std::ios::binary)
		.write(fancyPng.data(), std::streamsize(fancyPng.size()));
}
}
