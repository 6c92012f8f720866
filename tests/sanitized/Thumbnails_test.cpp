#include <memory>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "save/GameSave.h"
#include "core/PixelImage.h"
#include "graphics/SaveRenderer.h"
#include "simulation/Simulation.h"

// Thumbnails asked for on two threads at once (the broker's worker and the main
// thread) come out as each does alone. This program runs under ThreadSanitizer.
namespace
{
std::unique_ptr<GameSave> Scene(int variant)
{
	auto sim = std::make_unique<Simulation>();
	const int types[] = { PT_DMND, PT_FIRE, PT_WATR, PT_PLSM };
	for (int y = 100; y < 140; ++y)
		for (int x = 100 + variant * 40; x < 300; ++x)
			sim->CreateParticle(-1, x, y, types[(x / 8 + y / 8 + variant) % 4], -1);
	sim->walls[10][10 + variant] = WL_WALL;
	return sim->SaveWhole(true);
}

std::vector<Pixel32> Picture(GameSave *save)
{
	std::unique_ptr<PixelImage> picture(SaveRenderer::Ref().RenderThumbnail(save, true, true));
	if (!picture)
		return {};
	return std::vector<Pixel32>(picture->Buffer, picture->Buffer + picture->Width * picture->Height);
}

TEST(Thumbnails, TwoThreadsAtOnceGetCorrectPictures)
{
	auto first = Scene(0), second = Scene(1);
	// Flames and sparks draw from the renderer's generator, so the same save can give
	// another picture each time: what each thread must get is a picture of its own save,
	// which the diamonds and walls, drawn without chance, show.
	auto solid = [](const std::vector<Pixel32> &picture, int x, int y) { return picture[std::size_t(y * 612 + x)]; };
	const std::vector<Pixel32> alone[2] = { Picture(first.get()), Picture(second.get()) };
	ASSERT_EQ(alone[0].size(), 612u * 384u);
	std::vector<Pixel32> together[2];
	std::thread worker([&] {
		for (int k = 0; k < 3; ++k)
			together[0] = Picture(first.get());
	});
	for (int k = 0; k < 3; ++k)
		together[1] = Picture(second.get());
	worker.join();
	for (int v = 0; v < 2; ++v)
	{
		ASSERT_EQ(together[v].size(), alone[v].size());
		EXPECT_EQ(solid(together[v], 41 + 4 * v, 41), solid(alone[v], 41 + 4 * v, 41)) << "the wall";
		int same = 0;
		for (std::size_t k = 0; k < alone[v].size(); ++k)
			same += together[v][k] == alone[v][k];
		EXPECT_GT(same, int(alone[v].size() * 9 / 10)) << v;
	}
	EXPECT_NE(alone[0], alone[1]);
}
}
