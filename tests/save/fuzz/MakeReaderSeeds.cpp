// Writes the reader fuzzer's seed corpus: saves of the main format made by our own
// writer, and saves of both older layouts put together from their sections.
#include <string>
#include <vector>

#include "fuzz/SeedCorpus.h"
#include "save/GameSave.h"
#include "save/SaveFieldsRoundTrip.h"
#include "save/SaveFormatBytes.h"
#include "records/ElementNumbers.h"

namespace
{
// Builds saves in memory and writes each, once encoded, to the corpus opened from the command
// line. Main-format saves are filled in as GameSave objects and go through EncodeToVector, while
// legacy ones are laid out section by section in a LegacyBody and wrapped by LegacySave. main
// gathers 18 seeds before it writes the first: three variants, one 1 x 1 save and two for each of
// seven legacy versions.
SaveBytes MainSeed(int variant)
{
	GameSave save(3 + variant, 2 + variant);
	const int types[] = { PT_DUST, PT_WATR, PT_SOAP, PT_SOAP, PT_STOR, PT_PIPE, PT_LAVA, PT_FIRW, 300 };
	int n = 0;
	for (int type : types)
	{
		ParticleRecord p = MakeParticle(type, float(n * 2 % 12), float(n % 8));
		p.life = n * 300;
		p.tmp = n % 2 ? -1 : n;
		p.ctype = n % 3 ? PT_DUST : 70000;
		p.tmp2 = n;
		p.vx = 0.5f * float(n);
		p.temp = 200.0f + 150.0f * float(n);
		p.dcolour = n % 2 ? 0x80FF0000u : 0;
		save.particles[n++] = p;
	}
	// Links the two soap particles, indices 2 and 3, to each other: ctype 2 goes with the next
	// index in tmp, ctype 4 with the previous index in tmp2. This must follow the loop, which puts
	// other values in these fields.
	save.particles[2].ctype = 2;
	save.particles[2].tmp = 3;
	save.particles[3].ctype = 4;
	save.particles[3].tmp2 = 2;
	save.particleCount = n;
	save.wallMap[0][0] = 5;
	save.fanVelocityX[0][0] = 1;
	save.wallMap[1][2] = 8;
	save.pressMap[1][1] = -40;
	save.aheatEnable = variant % 2;
	save.paused = true;
	save.gravityMode = 2;
	save.stkm.rocketBoots1 = true;
	save.stkm.fanFigh = { 2, 5 };
	save.palette = { { "DEFAULT_PT_DUST", PT_DUST }, { "DEFAULT_PT_SOAP", PT_SOAP } };
	save.signs.emplace_back(String("a sign"), 2, 3, 1);
	save.signs.emplace_back(String("{c:12|link}"), 0, 0, 0);
	save.authors["id"] = 12;
	save.authors["username"] = "seed";
	Json::Value link;
	link["id"] = 3;
	save.authors["links"].append(link);
	return save.EncodeToVector();
}

SaveBytes LegacySeed(const char *magic, int version, int options)
{
	LegacyBody body;
	body.Bytes({ 4, 127, 1, 122, 0, 255 });
	const int fans = version >= 44 ? 2 : 1;
	body.Repeat(140, fans).Repeat(110, fans);
	const int types[] = { PT_PBCN, PT_CLNE, PT_TRON, 136, PT_LCRY, PT_FIRW, PT_PIPE, PT_DUST, 200 };
	int placed = 0;
	// k runs over the 12 x 8 pixels of a 3 x 2 cell save. The hits at k = 3, 14, 25 and so on up
	// to 91 place nine particles, one of each listed type, and placed then sizes the particle
	// sections below.
	for (int k = 0; k < 12 * 8; ++k)
		body.Bytes({ k % 11 == 3 ? types[placed++ % 9] : 0 });
	// Generous sections: the reader takes what its version needs and ignores the rest.
	body.Repeat(128, 2 * placed).Repeat(2, 2 * placed).Repeat(1, 2 * placed).Repeat(3, placed);
	body.Repeat(255, placed).Repeat(40, 3 * placed).Repeat(1, 2 * placed).Repeat(PT_DUST, placed);
	body.Bytes({ 2 }).Sign(1, 2, 1, "old sign").Sign(3, 1, 0, std::string(30, 'z'));
	return LegacySave(body.bytes, { .magic = magic, .options = options, .version = version, .width = 3, .height = 2 });
}
}

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	std::vector<SaveBytes> seeds;
	for (int variant = 0; variant < 3; ++variant)
		seeds.push_back(MainSeed(variant));
	seeds.push_back(GameSave(1, 1).EncodeToVector());
	for (int version : { 30, 40, 44, 50, 53, 77, 93 })
	{
		seeds.push_back(LegacySeed("LGv", version, version == 40 ? 1 : 0xFF));
		seeds.push_back(LegacySeed("fuC", version, 2));
	}
	for (const SaveBytes &seed : seeds)
		if (!corpus.Write(seed.data(), seed.size()))
			return 1;
	return 0;
}
