// Writes the fuzzer's seed corpus with our own encoders and codec: documents shaped like
// the main save format's, each prefixed with the width, height and version the fuzz
// target decodes them for.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "save/Bson.h"
#include "save/GameSave.h"
#include "save/SaveEncoding.h"
#include "save/SaveFieldsRoundTrip.h"
#include "records/ElementNumbers.h"

namespace
{
// Fills saves in memory, encodes their maps and particles, and wraps the results in a BSON
// document behind a three-byte header, one file per save. main makes seven: a rich save at version
// 93, five small ones at older versions, and a single-cell one. Each goes through emit to
// WriteSeed, which leaves out binary fields that came back empty. A failure is remembered rather
// than acted on at once, and decides the exit code at the end.
void PutField(BsonDocument &document, const char *key, const std::vector<unsigned char> &bytes)
{
	if (!bytes.empty())
		document.PutBinary(key, Bson::BinarySubtypeUser, bytes.data(), int(bytes.size()));
}

// The version goes only into the header byte; the document itself names 93 as its origin whatever
// version is passed. Returns false without opening the file if the document cannot be finished.
bool WriteSeed(const std::string &path, const GameSave &save, int version)
{
	EncodedCellMaps maps = EncodeCellMaps(save);
	EncodedParticles particles = EncodeParticles(save);
	BsonDocument document;
	document.Start();
	document.OpenObject("origin");
	document.PutInt32("majorVersion", 93);
	document.PutString("releaseType", "R");
	document.CloseObject();
	document.OpenObject("minimumVersion");
	document.PutInt32("major", particles.minimumVersion.majorVersion);
	document.PutInt32("minor", particles.minimumVersion.minorVersion);
	document.CloseObject();
	document.PutBool("paused", 1);
	document.PutInt32("pmapbits", 9);
	// The particle records, their palette and their positions go in together or not at all.
	if (particles.recordCount)
	{
		PutField(document, "parts", particles.parts);
		document.OpenArray("palette");
		document.PutInt32("DEFAULT_PT_DUST", PT_DUST);
		document.CloseArray();
		PutField(document, "partsPos", particles.partsPos);
	}
	if (maps.anyWall)
		PutField(document, "wallMap", maps.wallMap);
	PutField(document, "fanMap", maps.fanMap);
	PutField(document, "pressMap", maps.pressMap);
	PutField(document, "vxMap", maps.vxMap);
	PutField(document, "vyMap", maps.vyMap);
	PutField(document, "ambientMap", maps.ambientMap);
	PutField(document, "soapLinks", particles.soapLinks);
	document.OpenArray("signs");
	document.OpenObject("sign");
	// The two escaped bytes are one UTF-8 character, so this text is six bytes long but five
	// characters.
	document.PutString("text", "h\xC3\xA9llo");
	document.PutInt32("x", 3);
	document.CloseObject();
	document.CloseArray();
	if (!save.authors.empty())
	{
		document.OpenObject("authors");
		GameSave::WriteAuthors(&document, save.authors, 0);
		document.CloseObject();
	}
	if (document.Finish() != 0)
		return false;
	std::ofstream out(path, std::ios::binary);
	// One byte each, in the order the fuzz target reads them: data[0], data[1] and data[2], with
	// the document from data + 3.
	const char header[3] = { char(save.widthCells), char(save.heightCells), char(version) };
	out.write(header, 3);
	out.write(document.Data(), document.Size());
	return bool(out);
}

// Needs storage for at least one cell. The values differ from cell to cell and take both signs: x
// = 2, y = 1 gets pressure 20 - 7 = 13, while x = 0, y = 1 gets -7.
void FillMaps(GameSave &save)
{
	for (int y = 0; y < save.heightCells; ++y)
	{
		for (int x = 0; x < save.widthCells; ++x)
		{
			save.pressMap[y][x] = float(x * 10 - y * 7);
			save.vxMap[y][x] = 0.5f * float(x);
			save.vyMap[y][x] = -0.25f * float(y);
			save.ambientMap[y][x] = 273.15f + float(x + y);
		}
	}
	save.wallMap[0][0] = 5;
	save.fanVelocityX[0][0] = 1.5f;
	save.fanVelocityY[0][0] = -0.5f;
	if (save.widthCells > 1)
		save.wallMap[0][1] = 8;
}
}

int main(int argc, char **argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s output-directory\n", argv[0]);
		return 2;
	}
	const std::string dir = argv[1];
	int written = 0;
	bool ok = true;
	// WriteSeed stands before "&& ok" so that the remaining seeds are still written after one has
	// failed. The number advances either way.
	auto emit = [&](const GameSave &save, int version) {
		ok = WriteSeed(dir + "/seed_" + std::to_string(written++) + ".bin", save, version) && ok;
	};

	{
		GameSave save;
		save.Allocate(3, 2);
		FillMaps(save);
		ParticleRecord *p = save.particles.get();
		int n = 0;
		// Values chosen wide: 300 does not fit in one byte, 70000 does not fit in two, and tmp is
		// negative. The water particle after it shares its position.
		ParticleRecord full = MakeParticle(300, 2, 1);
		full.temp = 5000;
		full.life = 300;
		full.tmp = -1;
		full.ctype = 70000;
		full.dcolour = 0xFF102030;
		full.vx = 1.5f;
		full.vy = -2;
		full.tmp2 = 300;
		full.pavg0 = 5;
		full.pavg1 = -5;
		p[n++] = full;
		p[n++] = MakeParticle(PT_WATR, 2, 1);
		p[n++] = MakeParticle(PT_SOAP, 5, 5);
		p[n++] = MakeParticle(PT_SOAP, 6, 5);
		p[n++] = MakeParticle(PT_SOAP, 7, 5);
		// A chain of three soap particles, 2 to 3 to 4. Bit 2 of ctype goes with the next index in
		// tmp and bit 4 with the previous one in tmp2, so the middle one has 6. The indices are
		// positions in p, so adding a particle before these means renumbering them.
		p[2].ctype = 2;
		p[2].tmp = 3;
		p[3].ctype = 6;
		p[3].tmp = 4;
		p[3].tmp2 = 2;
		p[4].ctype = 4;
		p[4].tmp2 = 3;
		p[n++] = MakeParticle(PT_GLAS, 11, 7);
		p[n - 1].pavg0 = 3;
		p[n++] = MakeParticle(PT_STOR, 0, 0);
		p[n - 1].tmp = 300;
		p[n++] = MakeParticle(PT_LAVA, 1, 7);
		p[n - 1].ctype = PT_TUNG;
		p[n - 1].temp = 3500;
		save.particleCount = n;
		save.authors["id"] = 12;
		save.authors["username"] = "seed";
		for (int k = 0; k < 3; ++k)
		{
			Json::Value link;
			link["id"] = 100 + k;
			link["links"].append(7);
			save.authors["links"].append(link);
		}
		emit(save, 93);
	}

	const struct
	{
		int version;
		std::vector<int> types;
	} old[] = {
		{ 80, { PT_DUST, PT_FIRW, PT_BOMB, PT_WATR } },
		{ 86, { PT_PSTN, PT_QRTZ, PT_FILT } },
		{ 89, { PT_PHOT, PT_PSTN, PT_PQRT } },
		{ 90, { PT_CONV, PT_CRAY, PT_DLAY, PT_VINE } },
		{ 92, { PT_PIPE, PT_PPIP, PT_HSWC, PT_PUMP, PT_TSNS, PT_PSNS } },
	};
	for (const auto &o : old)
	{
		GameSave save;
		save.Allocate(2, 2);
		FillMaps(save);
		int n = 0;
		for (int type : o.types)
		{
			// Eight particles to a row; the lists hold at most six types, so all of them land in
			// row 0.
			ParticleRecord q = MakeParticle(type, float(n % 8), float(n / 8));
			q.life = 3;
			q.tmp = 10 + n;
			q.tmp2 = 2;
			q.ctype = n % 3;
			save.particles[n++] = q;
		}
		save.particleCount = n;
		emit(save, o.version);
	}

	{
		GameSave empty;
		empty.Allocate(1, 1);
		emit(empty, 93);
	}

	if (!ok)
	{
		std::fprintf(stderr, "could not write the seed corpus into %s\n", dir.c_str());
		return 1;
	}
	return 0;
}
