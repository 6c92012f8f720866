#include <cstdint>
#include <cstring>
#include <thread>
#include <gtest/gtest.h>
#include "save/GameSave.h"
#include "graphics/Canvas.h"
#include "graphics/Renderer.h"
#include "simulation/ElementClasses.h"
#include "simulation/FrameTestSupport.h"

// Two simulations stepped and drawn on two threads at once give what each gives alone.
// This program runs under ThreadSanitizer: a state they shared would be reported.
namespace
{
std::uint64_t Fnv(std::uint64_t hash, const void *data, std::size_t size)
{
	static_assert(sizeof(ParticleRecord) % 4 == 0);
	for (std::size_t k = 0; k + 4 <= size; k += 4)
	{
		std::uint32_t word;
		std::memcpy(&word, static_cast<const unsigned char *>(data) + k, 4);
		hash = (hash ^ word) * 0x100000001B3ull;
	}
	return hash;
}

// A burning, flowing, falling scene; which elements depends on the variant, so the two
// simulations differ.
void BuildScene(Simulation &sim, int variant)
{
	const int lower[] = { PT_SAND, PT_WATR, PT_OIL, PT_DUST };
	for (int y = 280; y < 300; ++y)
		for (int x = 100 + variant * 50; x < 400; ++x)
			sim.CreateParticle(-1, x, y, lower[(x / 10 + variant) % 4], -1);
	for (int y = 200; y < 210; ++y)
		for (int x = 150; x < 250; ++x)
			sim.CreateParticle(-1, x, y, variant ? PT_FIRE : PT_WTRV, -1);
	WallBox(sim, 0, 360, 611, 383, WL_WALL);
}

// Sparks running along wires, pipes holding particles (drawn through what they hold)
// and a powered pipe body pasted from a save with pending bits, which sets the loading
// simulation's trigger.
void BuildElectricScene(Simulation &sim, int variant)
{
	for (int x = 100; x < 300; ++x)
		sim.CreateParticle(-1, x, 100 + variant * 20, PT_METL, -1);
	sim.CreateParticle(-1, 100, 100 + variant * 20, PT_SPRK, -1);
	for (int x = 100; x < 140; ++x)
	{
		const int pipe = sim.CreateParticle(-1, x, 200, PT_PIPE, -1);
		ParticleRecord held{};
		held.type = x % 2 ? PT_WATR : PT_SPRK;
		Element_PIPE::PackParticle(held, sim.parts[pipe]);
	}
	auto source = std::make_unique<Simulation>();
	for (int x = 20; x < 40 + variant * 10; ++x)
	{
		const int pipe = source->CreateParticle(-1, x, 40, PT_PPIP, -1);
		source->parts[pipe].tmp = 0x40000000;
	}
	auto save = source->SaveWhole(false);
	sim.LoadFromSaveAt(0, 240, save.get(), false);
}

// The frame a renderer of the simulation's own draws (Fancy Display: every effect the
// generator feeds), folded into the hash with the particle records.
std::uint64_t DrawnState(Simulation &sim, Renderer &renderer, Canvas &canvas)
{
	const RenderPreset &fancy = renderer.presets[7];
	renderer.ReplaceRenderModes(fancy.renderModeList);
	renderer.ReplaceDisplayModes(fancy.displayModeList);
	canvas.Blank();
	renderer.RenderSimulation();
	std::uint64_t hash = Fnv(0xCBF29CE484222325ull, sim.parts, sizeof(ParticleRecord) * std::size_t(sim.highestIndex + 1));
	return Fnv(hash, canvas.Buffer, sizeof(Pixel32) * WINDOWW * WINDOWH);
}

std::uint64_t RunScene(int variant, void (*build)(Simulation &, int) = BuildScene)
{
	SeedGenerators();
	auto sim = std::make_unique<Simulation>();
	Canvas canvas;
	Renderer renderer(&canvas, sim.get());
	renderer.random.s0 = 0x5851F42D4C957F2Dull;
	renderer.random.s1 = 0x14057B7EF767814Full;
	build(*sim, variant);
	std::uint64_t hash = 0;
	for (int frame = 0; frame < 12; ++frame)
	{
		StepFrame(*sim);
		hash ^= DrawnState(*sim, renderer, canvas) + std::uint64_t(frame);
	}
	return hash;
}

TEST(TwoSimulations, SteppedAndDrawnAtOnceGiveWhatEachGivesAlone)
{
	const std::uint64_t alone[2] = { RunScene(0), RunScene(1) };
	EXPECT_NE(alone[0], alone[1]);
	std::uint64_t together[2] = {};
	std::thread first([&] { together[0] = RunScene(0); });
	std::thread second([&] { together[1] = RunScene(1); });
	first.join();
	second.join();
	EXPECT_EQ(together[0], alone[0]);
	EXPECT_EQ(together[1], alone[1]);
}

TEST(TwoSimulations, SparksPipesAndLoadedPoweredPipesOnTwoThreadsAtOnce)
{
	const std::uint64_t alone[2] = { RunScene(0, BuildElectricScene), RunScene(1, BuildElectricScene) };
	EXPECT_NE(alone[0], alone[1]);
	std::uint64_t together[2] = {};
	std::thread first([&] { together[0] = RunScene(0, BuildElectricScene); });
	std::thread second([&] { together[1] = RunScene(1, BuildElectricScene); });
	first.join();
	second.join();
	EXPECT_EQ(together[0], alone[0]);
	EXPECT_EQ(together[1], alone[1]);
}
}
