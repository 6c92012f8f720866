// Writing and reading a full-field save (153 x 96 cells, one particle on every one of the
// 235,008 pixels), next to bzip2 alone on the same BSON document, which is the floor both
// sides stand on.
#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "save/GameSave.h"
#include "records/ElementNumbers.h"

namespace
{
std::unique_ptr<GameSave> FullFieldSave()
{
	auto save = std::make_unique<GameSave>(XCELLS, YCELLS);
	const int bands[] = { PT_SAND, PT_WATR, PT_STNE, PT_METL, PT_DUST, PT_OIL, PT_GLAS, PT_ICEI, PT_WOOD, PT_LAVA };
	// A fixed pseudo-random spread of temperatures and velocities, as a running
	// simulation leaves them, so that bzip2 meets neither noise nor a trivial pattern.
	unsigned noise = 12345;
	// A linear congruential step: the state wraps at 32 bits and the top half supplies 15 bits, 0
	// to 32767, since the low bits of such a generator repeat quickly. The fixed seed gives the
	// same field on every run.
	auto next = [&noise] {
		noise = noise * 1103515245u + 12345u;
		return (noise >> 16) & 0x7FFF;
	};
	int k = 0;
	for (int y = 0; y < YRES; ++y)
	{
		for (int x = 0; x < XRES; ++x, ++k)
		{
			ParticleRecord &p = save->particles[k];
			p = ParticleRecord{};
			// Blocks of 32 by 48 pixels, shifted by one type per block: x = 40, y = 50 gives 1 + 1
			// = 2, so PT_STNE.
			p.type = bands[(x / 32 + y / 48) % 10];
			p.x = float(x);
			p.y = float(y);
			p.temp = p.type == PT_LAVA ? 1800.0f + float(next() % 200) : 294.15f + float(next() % 9);
			if (p.type == PT_WATR)
				p.tmp = 0x6666666;
			if (p.type == PT_LAVA)
				p.ctype = PT_STNE;
			// About one particle in four moves, with vx from -1 to 1 in steps of a sixteenth.
			if (next() % 4 == 0)
				p.vx = float(int(next() % 33) - 16) / 16;
			if (p.type == PT_WOOD && y % 3 == 0)
				p.life = 120;
		}
	}
	// The loop wrote the array directly, so the count has to be set by hand; ReadSave compares
	// against the same number.
	save->particleCount = NUM_PARTS;
	for (int x = 0; x < XCELLS; ++x)
		save->wallMap[YCELLS - 1][x] = 8;
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			save->pressMap[y][x] = float((x + y) % 5);
	save->palette = { { "DEFAULT_PT_SAND", PT_SAND }, { "DEFAULT_PT_WATR", PT_WATR } };
	return save;
}

// Members initialise in declaration order: bytes is encoded from save, and the constructor body
// then unpacks bytes.
struct Fixture
{
	std::unique_ptr<GameSave> save = FullFieldSave();
	std::vector<char> bytes = save->EncodeToVector();
	std::vector<char> document;
	std::vector<char> compressedDocument;

	Fixture()
	{
		const auto *h = reinterpret_cast<const unsigned char *>(bytes.data());
		// Bytes 8 to 11 hold the unpacked size, lowest byte first: 0, 16, 0, 0 means 4096. The
		// bzip2 stream starts at byte 12.
		unsigned length = h[8] | h[9] << 8 | h[10] << 16 | unsigned(h[11]) << 24;
		document.resize(length);
		if (BZ2_bzBuffToBuffDecompress(document.data(), &length, bytes.data() + 12, unsigned(bytes.size() - 12), 0, 0) != BZ_OK)
			throw std::runtime_error("the save does not decompress");
		compressedDocument.assign(bytes.begin() + 12, bytes.end());
	}
};

// Built on the first call, which each benchmark makes before its timed loop.
Fixture &Shared()
{
	static Fixture fixture;
	return fixture;
}

void WriteSave(benchmark::State &state)
{
	Fixture &f = Shared();
	for (auto _ : state)
	{
		unsigned length = 0;
		// The unique_ptr frees the buffer inside the loop, so its release is timed too.
		std::unique_ptr<char[]> bytes(f.save->BuildMain(length));
		benchmark::DoNotOptimize(bytes.get());
	}
	state.counters["bytes"] = double(f.bytes.size());
	state.counters["document"] = double(f.document.size());
}
BENCHMARK(WriteSave)->Unit(benchmark::kMillisecond);

void ReadSave(benchmark::State &state)
{
	Fixture &f = Shared();
	for (auto _ : state)
	{
		GameSave save(f.bytes);
		benchmark::DoNotOptimize(save.particles.get());
		if (save.particleCount != NUM_PARTS)
			state.SkipWithError("the save did not read back whole");
	}
}
BENCHMARK(ReadSave)->Unit(benchmark::kMillisecond);

void Bzip2CompressDocument(benchmark::State &state)
{
	Fixture &f = Shared();
	std::vector<char> out(f.document.size() * 2);
	for (auto _ : state)
	{
		// bzip2 reads length as the capacity and overwrites it with the size produced, so it is
		// set again on every pass.
		unsigned length = unsigned(out.size());
		BZ2_bzBuffToBuffCompress(out.data(), &length, f.document.data(), unsigned(f.document.size()), 9, 0, 0);
		benchmark::DoNotOptimize(out.data());
	}
}
BENCHMARK(Bzip2CompressDocument)->Unit(benchmark::kMillisecond);

void Bzip2DecompressDocument(benchmark::State &state)
{
	Fixture &f = Shared();
	// Exactly the unpacked size, so the output just fits.
	std::vector<char> out(f.document.size());
	for (auto _ : state)
	{
		unsigned length = unsigned(out.size());
		BZ2_bzBuffToBuffDecompress(out.data(), &length, f.compressedDocument.data(), unsigned(f.compressedDocument.size()), 0, 0);
		benchmark::DoNotOptimize(out.data());
	}
}
BENCHMARK(Bzip2DecompressDocument)->Unit(benchmark::kMillisecond);
}
