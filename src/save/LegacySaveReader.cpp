// The reader of the two older layouts, "LGv" and "fuC" (they differ only in how
// temperatures are stored). Old wall numbers, element numbers and property encodings are
// brought up to date by the version byte while the body is walked.
#include <bzlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "save/ElementTemperatures.h"
#include "save/GameSave.h"
#include "save/OldParticleFixes.h"
#include "save/SaveEncoding.h"
#include "save/SaveExceptions.h"
#include "save/SaveLimits.h"
#include "save/SaveSigns.h"
#include "core/Composer.h"
#include "records/ElementNumbers.h"

namespace
{
constexpr int HeaderBytes = 12;
constexpr int NewestLegacyVersion = 93;
constexpr int LongestSignText = 254;
constexpr float VelocityScale = 16;
constexpr float FanScale = 64;
constexpr unsigned char LargestWall = 18;

// Sections of the body, as the "Not enough data" message numbers them.
enum Section : int
{
	SectionFanX = 1556,
	SectionFanY = 1564,
	SectionTypes = 1576,
	SectionVelocities = 1610,
	SectionWideLife = 1627,
	SectionLife = 1638,
	SectionTmp = 1653,
	SectionTmp2 = 1683,
	SectionDecoAlpha = 1699,
	SectionDecoRed = 1717,
	SectionDecoGreen = 1735,
	SectionDecoBlue = 1753,
	SectionTemperature = 1773,
	SectionCtype = 1815,
	SectionSignHeader = 1985,
	SectionSignText = 1996,
};

// The element numbers that Game-of-Life types had before LIFE carried them in ctype; the
// position in the list is the type. Two-state rules are types 0 to 18; types 19 to 23
// decay through 4, 3, 6, 3 and 3 states.
constexpr std::array<int, 24> LegacyGolIds = {
	78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89,
	134, 135, 136, 137, 138, 139, 140,
	142, 143, 144, 145, 146,
};
// Indexed like LegacyGolIds. ParseLegacy uses it to tell the two-state types, whose zero tmp it
// replaces, from the decaying ones.
constexpr std::array<int, 24> LegacyGolStates = {
	2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
	2, 2, 2, 2, 2, 2, 2,
	4, 3, 6, 3, 3,
};

// The Game-of-Life type of an old element number, or -1.
int LegacyGolType(int number)
{
	// For example, 78 gives 0, 134 gives 12 and 142 gives 19, while 100 or 141 gives -1.
	for (std::size_t k = 0; k < LegacyGolIds.size(); ++k)
		if (LegacyGolIds[k] == number)
			return int(k);
	return -1;
}

[[noreturn]] void NotEnoughData(Section section)
{
	StringComposer text;
	text.AppendCString("Not enough data at line ").AppendInt(section).AppendCString(" in \"src/client/GameSave\"");
	throw ParseException(ParseException::BadData, text.ToString());
}

// A cursor over the unpacked body. The reading methods advance without a bounds test, so a caller
// must first call Need for the bytes it takes or have checked the length another way, as
// ParseLegacy does for the walls. The bytes stay owned by the caller.
class Body
{
public:
	Body(const unsigned char *bytes, std::size_t length) : bytes(bytes), length(length) {}

	std::size_t position = 0;

	void Need(std::size_t count, Section section) const
	{
		// Comparing with length - count keeps position + count from wrapping, and testing count >
		// length first keeps that subtraction from going below zero.
		if (count > length || position > length - count)
			NotEnoughData(section);
	}
	bool Exhausted() const { return position >= length; }
	unsigned Byte() { return bytes[position++]; }
	unsigned BigEndian16()
	{
		// The high byte is fetched in a statement of its own because the order of two Byte calls
		// within one expression would not be fixed.
		unsigned high = Byte();
		return high << 8 | Byte();
	}
	unsigned LittleEndian16()
	{
		unsigned low = Byte();
		return low | Byte() << 8;
	}
	const unsigned char *Here() const { return bytes + position; }
	void Skip(std::size_t count) { position += count; }

private:
	const unsigned char *bytes;
	std::size_t length;
};

// Walls 1 to 8 are mirrored: 1 becomes 8, 4 becomes 5 and 8 becomes 1. Numbers 9 to 18 stay. A
// higher one becomes 0 before version 44; later it goes through ConvertOldWall, so 122 becomes 1,
// and a result still above 18 becomes 0.
unsigned char ConvertLegacyWall(unsigned char stored, int version)
{
	if (stored >= 1 && stored <= 8)
		return (unsigned char)(9 - stored);
	if (stored <= LargestWall)
		return stored;
	// From version 44 the numbers of the old wall table, which the main format knows too.
	const unsigned char converted = version >= 44 ? ConvertOldWall(stored) : 0;
	return converted <= LargestWall ? converted : 0;
}

// Expects the number as stored, not the converted one: 4 and, from version 44, 127 both convert to
// wall 5. A wrong answer for one cell would shift every later read of the body.
bool HasFanBytes(unsigned stored, int version)
{
	return stored == 4 || (version >= 44 && stored == 127);
}

// Says whether the ctype section has a byte for this particle. It goes by the number in the file
// and by the version from which that element's ctype was saved; a particle without a byte keeps
// the ctype it already has.
bool CtypeStored(int typeByte, int version)
{
	switch (typeByte)
	{
	case PT_CLNE: return true;
	case PT_SPRK: return version >= 21;
	case PT_LAVA: return version >= 34;
	case PT_PCLN:
	case PT_PIPE: return version >= 43;
	case PT_BCLN: return version >= 44;
	case PT_LIFE: return version >= 51;
	case PT_PBCN: return version >= 52;
	case PT_WIRE: return version >= 55;
	case PT_STOR: return version >= 59;
	case PT_CONV: return version >= 60;
	}
	return false;
}

// Sets what the body may not supply. The tmp of 50 survives only below version 44, since later
// versions store tmp for every particle, and the ctype values survive because CtypeStored is false
// for these types.
ParticleRecord NewLegacyParticle(int type, int x, int y)
{
	ParticleRecord p{};
	p.type = type;
	p.x = float(x);
	p.y = float(y);
	switch (type)
	{
	case PT_COAL:
	case PT_FUSE:
		p.tmp = 50;
		break;
	case PT_PHOT:
		p.ctype = 0x3FFFFFFF;
		break;
	case PT_BIZR:
	case PT_BIZRG:
	case PT_BIZRS:
		p.ctype = 0x47FFFF;
		break;
	}
	return p;
}

// Brings one particle of an old save up to date; typeByte is the number the file gave it.
void FixUpLegacyParticle(ParticleRecord &p, int typeByte, int v)
{
	// On entry p.type still equals typeByte. Later steps may change p.type, so they test typeByte
	// where the number from the file matters and p.type where the result of an earlier step does.
	switch (p.type)
	{
	case PT_WATR:
	case PT_PLUT:
	case PT_SLTW:
	case PT_URAN:
		GiveStartingTmp(p);
		break;
	case PT_PHOT:
		if (v <= 89)
			p.flags |= FLAG_PHOTDECO;
		break;
	case PT_SPNG:
		if (v <= 78 && (p.vx != 0 || p.vy != 0))
			p.flags |= FLAG_MOVABLE;
		break;
	}

	// Number 147, or 127 with life 0, becomes DMND with full alpha and colour 0. No stored
	// decoration is lost, as the colour sections start at version 49.
	if (v <= 47 && (typeByte == 147 || (typeByte == 127 && p.life == 0)))
	{
		p.type = PT_DMND;
		p.dcolour = 0xFF000000;
	}

	const int golType = LegacyGolType(typeByte);
	// For example, number 80 in a version 50 save becomes LIFE with ctype 2, and 142 becomes LIFE
	// with ctype 19.
	if (v <= 50 && golType >= 0)
	{
		p.type = PT_LIFE;
		p.ctype = golType;
	}
	else
	{
		// A cloner set to an old Game-of-Life number now names LIFE, which leaves no room in ctype
		// for the kind of life, so tmp carries it: ctype 135 becomes PT_LIFE with tmp 13.
		if (v <= 51 && (typeByte == PT_CLNE || typeByte == PT_PCLN || typeByte == PT_BCLN))
		{
			const int carried = LegacyGolType(p.ctype);
			if (carried >= 0)
			{
				p.ctype = PT_LIFE;
				p.tmp = carried;
			}
		}
		// Below version 67 the state is derived from life: 5 keeps life 5 and sets tmp 1, while 12
		// is cut to life 10 with tmp 3 and tmp2 10. From 67 on only tmp2 is filled, from life.
		if (typeByte == PT_LCRY)
		{
			if (v >= 67)
			{
				p.tmp2 = p.life;
			}
			else if (p.life < 1)
			{
				p.life = 0;
				p.tmp = 0;
				p.tmp2 = 0;
			}
			else if (p.life < 10)
			{
				p.tmp = 1;
			}
			else
			{
				p.life = 10;
				p.tmp = 3;
				p.tmp2 = 10;
			}
		}
	}

	// These tests are chained because each conversion changes p.type and tmp; at most one may
	// apply to a particle.
	if (v <= 80)
	{
		if (p.type == PT_BOMB && p.tmp != 0)
			MakeEmberFromBomb(p);
		else if (p.type == PT_DUST && p.life > 0)
			MakeEmberFromDust(p);
		else if (p.type == PT_FIRW && p.tmp > 1)
			MakeEmberFromFirework(p);
	}

	if (v <= 88)
	{
		if (p.type == PT_FILT)
		{
			ConvertOldFilter(p);
			return;
		}
		if (p.type == PT_QRTZ || p.type == PT_PQRT)
			MoveOldQuartzFields(p);
	}

	if (v <= 90)
	{
		if (p.type == PT_VINE)
		{
			p.tmp = 1;
			return;
		}
		if (p.type == PT_CONV)
		{
			MoveOldConveyorTmp(p);
			return;
		}
	}

	// For pipes this must follow the reading of ctype, because the direction is taken from there
	// and ctype is then overwritten.
	if (v <= 92)
	{
		if (p.type == PT_PIPE || p.type == PT_PPIP)
			MoveOldPipeDirection(p);
		else if (p.type == PT_HSWC || p.type == PT_PUMP)
		{
			p.tmp = 0;
		}
	}
}
}

// Checks the header, unpacks the bzip2 body and walks it once from front to back. From the types
// on, the body is stored by field: one section holds that field for the particles in turn, then
// the next section starts. A section read at the wrong width shifts everything behind it, so the
// version tests must match the layout exactly. Failures throw ParseException without undoing what
// was already set in the save.
void GameSave::ParseLegacy(const char *data, int size)
{
	// Guarantees the 12 header bytes read below and at least 4 bytes of compressed data.
	if (size < 16)
		throw ParseException(ParseException::BadData, "No save data");
	const auto *header = reinterpret_cast<const unsigned char *>(data);
	const bool fuC = !std::memcmp(data, "fuC", 3);
	if (!fuC && std::memcmp(data, "LGv", 3))
		throw ParseException(ParseException::BadData, "Unknown format");

	const int version = header[4];
	if (version > NewestLegacyVersion)
		throw ParseException(ParseException::TooNew, "Save from newer version");
	saveVersion = version;
	const unsigned options = header[3];
	bool temperaturesStored = true;
	// The options byte changed meaning twice. Up to version 33 it is ignored; up to 43 it is a
	// plain 0 or 1, and a larger value means that no temperatures follow; from 44 it is a set of
	// bits. For example, 0x96 in version 49 gives legacyEnable 0, paused 1, gravityMode 1, airMode
	// 1 and gravityEnable 1.
	if (version <= 33)
	{
		legacyEnable = true;
		temperaturesStored = false;
	}
	else if (version <= 43)
	{
		if (options <= 1)
			legacyEnable = options & 1;
		else
			temperaturesStored = false;
	}
	else
	{
		legacyEnable = options & 1;
		paused = (options >> 1) & 1;
		if (version >= 46)
		{
			gravityMode = int((options >> 2) & 3);
			airMode = int((options >> 4) & 7);
		}
		if (version >= 49)
			gravityEnable = (options >> 7) & 1;
	}

	const int width = header[6];
	const int height = header[7];
	// The size limits keep the cell indexes below within XCELLS and YCELLS, and the cell size must
	// match because pixel positions are counted in units of CELL.
	if (width > XCELLS || height > YCELLS || header[5] != CELL)
		throw ParseException(ParseException::TooLarge, "Save too large");
	// The unpacked length, low byte first. Converting to unsigned before the shift keeps a top
	// byte of 128 or more out of the sign bit of an int.
	const unsigned declared = unsigned(header[8]) | unsigned(header[9]) << 8 | unsigned(header[10]) << 16 | unsigned(header[11]) << 24;
	if (declared == 0 || declared > LargestLegacySaveBody)
		throw ParseException(ParseException::TooLarge, "Save data too large");

	std::unique_ptr<unsigned char[]> buffer(new unsigned char[declared]);
	Allocate(width, height);
	// Goes in as the capacity of the buffer and comes back as the number of bytes unpacked. A body
	// larger than declared makes bzip2 return an error, which is reported below.
	unsigned produced = declared;
	const int result = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char *>(buffer.get()), &produced,
		const_cast<char *>(data + HeaderBytes), unsigned(size - HeaderBytes), 0, 0);
	if (result != BZ_OK)
	{
		StringComposer text;
		text.AppendCString("Cannot decompress: ").AppendInt(result);
		throw ParseException(ParseException::BadData, text.ToString());
	}
	// This one test covers the whole wall loop, which reads its bytes without calling Need.
	if (produced < unsigned(width * height))
		throw ParseException(ParseException::BadData, "Save data corrupt (missing data)");
	// The limit is produced, not declared: the rest of the buffer was not initialised.
	Body body(buffer.get(), produced);

	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			const auto stored = (unsigned char)body.Byte();
			if (stored)
				wallMap[y][x] = ConvertLegacyWall(stored, version);
		}
	}
	// The raw wall numbers at the front of the buffer are still needed, since wallMap now holds
	// converted ones and HasFanBytes goes by the stored ones.
	const unsigned char *storedWalls = buffer.get();
	// All horizontal fan speeds come before all vertical ones, hence two passes over the walls.
	// Byte 127 is rest and 191 gives (191 - 127) / 64 = 1.
	for (CellMap<float> *fan : { &fanVelocityX, &fanVelocityY })
	{
		const Section section = fan == &fanVelocityX ? SectionFanX : SectionFanY;
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				if (!HasFanBytes(storedWalls[y * width + x], version))
					continue;
				body.Need(1, section);
				(*fan)[y][x] = (int(body.Byte()) - 127) / FanScale;
			}
		}
	}

	// The particles in pixel order, with the number each had in the file.
	const int pixelWidth = width * CELL;
	const int pixelHeight = height * CELL;
	// Checks the bytes of all pixels at once, so the loop below reads without further tests.
	body.Need(std::size_t(pixelWidth) * pixelHeight, SectionTypes);
	std::vector<int> typeBytes;
	typeBytes.reserve(std::size_t(pixelWidth) * pixelHeight);
	for (int y = 0; y < pixelHeight; ++y)
	{
		for (int x = 0; x < pixelWidth; ++x)
		{
			const int type = int(body.Byte());
			if (!type)
				continue;
			particles[particleCount] = NewLegacyParticle(type, x, y);
			// Keeps typeBytes[k] paired with particles[k], which needs particleCount to start at
			// 0. The later sections rely on the same order.
			typeBytes.push_back(type);
			particleCount++;
		}
	}
	const int count = particleCount;
	auto each = [this, count](auto read) {
		for (int k = 0; k < count; ++k)
			read(particles[k]);
	};

	each([&](ParticleRecord &p) {
		body.Need(2, SectionVelocities);
		// Byte 127 is rest and 143 gives 1; the range is -7.9375 to 8.
		p.vx = (int(body.Byte()) - 127) / VelocityScale;
		p.vy = (int(body.Byte()) - 127) / VelocityScale;
	});

	each([&](ParticleRecord &p) {
		if (version >= 44)
		{
			body.Need(2, SectionWideLife);
			p.life = int(body.BigEndian16());
		}
		else
		{
			body.Need(1, SectionLife);
			// The single byte counts in steps of four, so 25 stands for a life of 100 and 1020 is
			// the largest.
			p.life = int(body.Byte()) * 4;
		}
	});

	if (version >= 44)
	{
		each([&](ParticleRecord &p) {
			body.Need(2, SectionTmp);
			p.tmp = int(body.BigEndian16());
			// Number 78 with tmp 0 gets tmp 1, while 142, which has four states, keeps its 0.
			if (version < 53)
			{
				const int golType = LegacyGolType(p.type);
				if (p.tmp == 0 && golType >= 0 && LegacyGolStates[std::size_t(golType)] == 2)
					p.tmp = 1;
			}
			// Versions 51 and 52 have no tmp2 section, so the value that belongs in tmp2 for PBCN
			// arrives in tmp and is moved.
			if ((version == 51 || version == 52) && p.type == PT_PBCN)
			{
				p.tmp2 = p.tmp;
				p.tmp = 0;
			}
		});
	}

	if (version >= 53)
	{
		each([&](ParticleRecord &p) {
			// Other particles have no byte in this section, so skipping them must not advance the
			// body.
			if (p.type != PT_PBCN && !(version >= 77 && p.type == PT_TRON))
				return;
			body.Need(1, SectionTmp2);
			p.tmp2 = int(body.Byte());
		});
	}

	if (version >= 49)
	{
		// The colour is stored as four separate planes, alpha first. Each pass adds one byte to
		// dcolour, which works because NewLegacyParticle left it 0.
		const struct
		{
			Section section;
			int shift;
		} passes[] = { { SectionDecoAlpha, 24 }, { SectionDecoRed, 16 }, { SectionDecoGreen, 8 }, { SectionDecoBlue, 0 } };
		for (const auto &pass : passes)
		{
			each([&](ParticleRecord &p) {
				body.Need(1, pass.section);
				p.dcolour |= body.Byte() << pass.shift;
			});
		}
	}

	if (temperaturesStored)
	{
		each([&](ParticleRecord &p) {
			// Three scales: up to version 41 one byte in steps of 14, so 21 gives 294; in later
			// "fuC" saves one byte in steps of 392; otherwise 16 bits in steps of 1.
			if (version <= 41 || fuC)
			{
				body.Need(1, SectionTemperature);
				p.temp = float(body.Byte()) * (version <= 41 ? 14 : 392);
			}
			else
			{
				body.Need(2, SectionTemperature);
				p.temp = float(body.BigEndian16());
				if (p.type == PT_PUMP)
					p.temp += 0.15f;
			}
		});
	}
	else
	{
		if (count > 0 && !ElementTemperaturesInstalled())
			std::fputs("Element temperatures not installed: old particles get 273.15 K\n", stderr);
		each([](ParticleRecord &p) { p.temp = DefaultElementTemperature(p.type); });
	}

	// The fix-ups run in this last pass because they combine life, tmp, tmp2, velocity and ctype,
	// and because changing p.type earlier would upset the sections that select particles by it.
	for (int k = 0; k < count; ++k)
	{
		ParticleRecord &p = particles[k];
		if (CtypeStored(typeBytes[std::size_t(k)], version))
		{
			body.Need(1, SectionCtype);
			p.ctype = int(body.Byte());
		}
		FixUpLegacyParticle(p, typeBytes[std::size_t(k)], version);
	}

	if (body.Exhausted())
		throw ParseException(ParseException::BadData, "Ran past data buffer");
	const int signCount = int(body.Byte());
	std::vector<Sign> signsRead;
	for (int k = 0; k < signCount; ++k)
	{
		// Two bytes each for x and y, low byte first, then one for the justification and one for
		// the text length.
		body.Need(6, SectionSignHeader);
		const int x = int(body.LittleEndian16());
		const int y = int(body.LittleEndian16());
		const int justification = int(body.Byte());
		const std::size_t textLength = body.Byte();
		body.Need(textLength, SectionSignText);
		const char *text = reinterpret_cast<const char *>(body.Here());
		const std::size_t kept = std::min<std::size_t>(textLength, LongestSignText);
		// The text ends at its first zero byte or after 254 bytes, whichever comes first.
		ByteString bytes(text, strnlen(text, kept));
		// The whole stored text is passed over, also the byte cut from a 255-byte one.
		body.Skip(textLength);
		signsRead.emplace_back(CleanSignText(bytes), x, y, justification);
	}
	// Signs are handed over together, so a damaged sign entry throws before any sign has been
	// added.
	AddSignsRead(*this, signsRead);
}
