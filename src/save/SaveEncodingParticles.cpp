/*
 * Writes the particles of a save as variable-length records and reads them back. EncodeParticles
 * groups particles by pixel, stores a count for each pixel in partsPos and appends one record per
 * particle to parts in the same order; DecodeParticles walks the counts to give the records their
 * positions again. A record's descriptor tells which fields follow, so AppendRecord and
 * RecordReader::Read must agree on field order and widths. Links between SOAP particles are stored
 * apart, as record positions, because slot numbers change on the way. Particles of older saves are
 * brought up to date right after being read.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "save/ElementNumberFields.h"
#include "save/GameSave.h"
#include "save/OldParticleFixes.h"
#include "save/SaveEncoding.h"
#include "save/SaveExceptions.h"
#include "save/SaveNumbers.h"
#include "records/ElementNumbers.h"

namespace
{
// Descriptor bits: which parts follow the type byte in a particle record.
enum RecordField : unsigned
{
	// When clear, the temperature takes one byte; it is the one field present in every record.
	FieldTempWide = 1u << 0,
	FieldLife = 1u << 1,
	// Read only together with FieldLife; the other flags for extra bytes likewise depend on their
	// base flag.
	FieldLifeHigh = 1u << 2,
	FieldTmp = 1u << 3,
	FieldTmpByte1 = 1u << 4,
	FieldCtype = 1u << 5,
	FieldDcolour = 1u << 6,
	FieldVx = 1u << 7,
	FieldVy = 1u << 8,
	FieldCtypeWide = 1u << 9,
	FieldTmp2 = 1u << 10,
	FieldTmp2High = 1u << 11,
	FieldTmpWide = 1u << 12,
	FieldPavg = 1u << 13,
	// Its byte comes first after the descriptor, although the bit is the last one.
	FieldTypeHigh = 1u << 14,
};

// Type 1, descriptor 2, high type byte 1, temperature 2, life 2, tmp 4, ctype 4, colour 4,
// velocities 2, tmp2 2 and pavg 4. It only sizes a reservation, but should follow the format.
constexpr int LargestRecordBytes = 28;
constexpr float VelocityScale = 16;
// The one-byte temperature form is an offset from room temperature.
constexpr double RoomTemperature = 294.15;
// Bits in the ctype of SOAP: with the forward bit tmp is the slot of the next particle, with the
// backward bit tmp2 is the slot of the previous one.
constexpr unsigned SoapForwardLink = 2;
constexpr unsigned SoapBackwardLink = 4;

void AppendCount(std::vector<unsigned char> &out, unsigned value)
{
	// Three bytes, high byte first, unlike the values inside the records; ReadCount expects the
	// same.
	out.push_back((unsigned char)((value >> 16) & 0xFF));
	out.push_back((unsigned char)((value >> 8) & 0xFF));
	out.push_back((unsigned char)(value & 0xFF));
}

unsigned ReadCount(const unsigned char *at)
{
	return unsigned(at[0]) << 16 | unsigned(at[1]) << 8 | unsigned(at[2]);
}

// The tests are independent and Raise keeps the highest version, so their order does not matter. A
// particle feature that older readers cannot load needs a test here.
void RaiseMinimumVersion(SaveVersion &version, const ParticleRecord &p)
{
	const int type = p.type;
	if (type == PT_RPEL && p.ctype != 0)
		version.Raise(91, 4);
	if (type == PT_NWHL && p.tmp != 0)
		version.Raise(91, 5);
	if (((type == PT_INVIS || type == PT_FRAY) && p.tmp != 0) || (type >= PT_HEAC && type <= PT_LSNS))
		version.Raise(92, 0);
	if (type > 255)
		version.Raise(93, 0);
	if (CtypeIsElementNumber(type, p.ctype) && p.ctype > 255)
		version.Raise(93, 0);
	if (type == PT_STOR && p.tmp > 255)
		version.Raise(93, 0);
	if ((type == PT_VIRS || type == PT_VRSS || type == PT_VRSG) && p.tmp2 >= 256 && p.tmp2 <= 511)
		version.Raise(93, 0);
}

void AppendRecord(std::vector<unsigned char> &out, const ParticleRecord &p, EncodedParticles &result)
{
	auto put = [&out](unsigned value) { out.push_back((unsigned char)(value & 0xFF)); };
	const unsigned type = unsigned(p.type);
	put(type);
	// The descriptor is known only once all fields are written, so two bytes are held free and
	// filled in at the end. An index stays valid when the vector grows, which a pointer would not.
	const std::size_t descriptorAt = out.size();
	put(0);
	put(0);
	unsigned descriptor = 0;

	if (p.type > 255)
	{
		put(type >> 8);
		descriptor |= FieldTypeHigh;
		result.typeAbove255 = true;
	}

	// Within 127 degrees of room temperature one signed byte holds the rounded offset: 300 gives
	// floor(300 - 293.65) = 6, which is read back as 300.15. The offset stays between -127 and
	// 127.
	if (std::fabs(p.temp - RoomTemperature) < 127)
	{
		put(unsigned(int(std::floor(p.temp - (RoomTemperature - 0.5)))));
	}
	else
	{
		unsigned whole = unsigned(TruncateToInt(double(p.temp) + 0.5));
		put(whole);
		put(whole >> 8);
		descriptor |= FieldTempWide;
	}

	// Life is held to the 16 bits that the record has for it: larger values become 65535 and
	// negative ones 0.
	if (p.life > 65535)
	{
		put(255);
		put(255);
		descriptor |= FieldLife | FieldLifeHigh;
	}
	else if (p.life < 0)
	{
		put(0);
		descriptor |= FieldLife;
	}
	else if (p.life != 0)
	{
		put(unsigned(p.life));
		descriptor |= FieldLife;
		if (unsigned(p.life) & 0xFF00)
		{
			put(unsigned(p.life) >> 8);
			descriptor |= FieldLifeHigh;
		}
	}

	if (p.tmp != 0)
	{
		const unsigned tmp = unsigned(p.tmp);
		put(tmp);
		descriptor |= FieldTmp;
		if (tmp > 255)
		{
			put(tmp >> 8);
			descriptor |= FieldTmpByte1;
			// The upper half goes out top byte first, so 0x12345678 is written as 78 56 12 34. A
			// negative tmp also takes this form.
			if (tmp > 65535)
			{
				put(tmp >> 24);
				put(tmp >> 16);
				descriptor |= FieldTmpWide;
			}
		}
	}

	if (p.ctype != 0)
	{
		const unsigned ctype = unsigned(p.ctype);
		put(ctype);
		descriptor |= FieldCtype;
		// There is no two-byte form, and the order differs from tmp: 0x12345678 is written as 78
		// 12 34 56.
		if (ctype > 255)
		{
			put(ctype >> 24);
			put(ctype >> 16);
			put(ctype >> 8);
			descriptor |= FieldCtypeWide;
		}
	}

	// A colour with alpha 0 is not written and comes back as 0.
	if (p.dcolour >> 24)
	{
		put(p.dcolour >> 24);
		put(p.dcolour >> 16);
		put(p.dcolour >> 8);
		put(p.dcolour);
		descriptor |= FieldDcolour;
	}

	// A slower particle gets no byte and is read back at rest.
	if (std::fabs(p.vx) > 0.001f)
	{
		put(VelocityToByte(p.vx, VelocityScale));
		descriptor |= FieldVx;
	}
	if (std::fabs(p.vy) > 0.001f)
	{
		put(VelocityToByte(p.vy, VelocityScale));
		descriptor |= FieldVy;
	}

	if (p.tmp2 != 0)
	{
		const unsigned tmp2 = unsigned(p.tmp2);
		put(tmp2);
		descriptor |= FieldTmp2;
		if (tmp2 & 0xFF00)
		{
			put(tmp2 >> 8);
			descriptor |= FieldTmp2High;
		}
	}

	// These three keep their own numbers in pavg that mean nothing outside a running simulation.
	if ((p.pavg0 != 0 || p.pavg1 != 0) && p.type != PT_QRTZ && p.type != PT_GLAS && p.type != PT_TUNG)
	{
		const unsigned pavg0 = unsigned(TruncateToInt(p.pavg0));
		const unsigned pavg1 = unsigned(TruncateToInt(p.pavg1));
		put(pavg0);
		put(pavg0 >> 8);
		put(pavg1);
		put(pavg1 >> 8);
		descriptor |= FieldPavg;
	}

	out[descriptorAt] = (unsigned char)(descriptor & 0xFF);
	out[descriptorAt + 1] = (unsigned char)(descriptor >> 8);
	RaiseMinimumVersion(result.minimumVersion, p);
}

// Reads one particle record of "parts", refusing any byte past the end of the field.
class RecordReader
{
public:
	// Byte and LowHigh do not test the length, so Need must come before them. The position is also
	// read by DecodeParticles to find leftover bytes.
	RecordReader(const BinaryField &parts) : data(parts.data), length(parts.length) {}

	long long position = 0;

	bool AtLeast(long long bytes) const { return position + bytes <= length; }

	template<std::size_t N>
	void Need(long long bytes, const char (&message)[N]) const
	{
		if (!AtLeast(bytes))
			throw ParseException(ParseException::BadData, message);
	}

	unsigned Byte() { return data[position++]; }

	unsigned LowHigh()
	{
		unsigned low = Byte();
		return low | Byte() << 8;
	}

	void Read(ParticleRecord &p);

private:
	const unsigned char *data;
	long long length;
};

// Takes the fields in the order AppendRecord wrote them. The caller must have checked for 4 bytes,
// which covers the type and descriptor, and must pass a fresh record, because fields absent from
// the descriptor are left as they are.
void RecordReader::Read(ParticleRecord &p)
{
	unsigned type = Byte();
	const unsigned descriptor = LowHigh();
	if (descriptor & FieldTypeHigh)
	{
		Need(1, "Ran past particle data buffer");
		type |= Byte() << 8;
	}
	p.type = int(type);

	if (descriptor & FieldTempWide)
	{
		Need(2, "Ran past particle data buffer");
		p.temp = float(LowHigh());
	}
	else
	{
		Need(1, "Ran past particle data buffer");
		// The cast restores the sign: byte 235 is -21 and gives 273.15.
		p.temp = float((signed char)Byte() + RoomTemperature);
	}

	if (descriptor & FieldLife)
	{
		Need(1, "Ran past particle data buffer while loading life");
		unsigned life = Byte();
		if (descriptor & FieldLifeHigh)
		{
			Need(1, "Ran past particle data buffer while loading life");
			life |= Byte() << 8;
		}
		p.life = int(life);
	}

	if (descriptor & FieldTmp)
	{
		Need(1, "Ran past particle data buffer while loading tmp");
		unsigned tmp = Byte();
		if (descriptor & FieldTmpByte1)
		{
			Need(1, "Ran past particle data buffer while loading tmp");
			tmp |= Byte() << 8;
			if (descriptor & FieldTmpWide)
			{
				Need(2, "Ran past particle data buffer while loading tmp");
				// Top byte before third byte, matching AppendRecord.
				tmp |= Byte() << 24;
				tmp |= Byte() << 16;
			}
		}
		p.tmp = int(tmp);
	}

	if (descriptor & FieldCtype)
	{
		Need(1, "Ran past particle data buffer while loading ctype");
		unsigned ctype = Byte();
		if (descriptor & FieldCtypeWide)
		{
			Need(3, "Ran past particle data buffer while loading ctype");
			ctype |= Byte() << 24;
			ctype |= Byte() << 16;
			ctype |= Byte() << 8;
		}
		p.ctype = int(ctype);
	}

	if (descriptor & FieldDcolour)
	{
		Need(4, "Ran past particle data buffer while loading deco");
		unsigned colour = Byte() << 24;
		colour |= Byte() << 16;
		colour |= Byte() << 8;
		colour |= Byte();
		p.dcolour = colour;
	}

	if (descriptor & FieldVx)
	{
		Need(1, "Ran past particle data buffer while loading vx");
		p.vx = ByteToVelocity((unsigned char)Byte(), VelocityScale);
	}
	if (descriptor & FieldVy)
	{
		Need(1, "Ran past particle data buffer while loading vy");
		p.vy = ByteToVelocity((unsigned char)Byte(), VelocityScale);
	}

	if (descriptor & FieldTmp2)
	{
		Need(1, "Ran past particle data buffer while loading tmp2");
		unsigned tmp2 = Byte();
		if (descriptor & FieldTmp2High)
		{
			Need(1, "Ran past particle data buffer while loading tmp2");
			tmp2 |= Byte() << 8;
		}
		p.tmp2 = int(tmp2);
	}

	if (descriptor & FieldPavg)
	{
		Need(4, "Ran past particle data buffer while loading pavg");
		p.pavg0 = float(LowHigh());
		p.pavg1 = float(LowHigh());
	}
}

int ShiftedLeft(int value, int bits)
{
	return int(unsigned(value) << bits);
}

// Brings a particle of an older save up to date (v: the save's version).
void FixUpParticle(ParticleRecord &p, int v)
{
	// The switch picks its case once, so a particle turned into an ember gets no further fix-up.
	switch (p.type)
	{
	case PT_DUST:
		if (p.life > 0 && v <= 80)
			MakeEmberFromDust(p);
		break;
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
	case PT_FIRW:
		if (v <= 80 && p.tmp >= 2)
			MakeEmberFromFirework(p);
		break;
	case PT_HSWC:
	case PT_PUMP:
	case PT_TSNS:
	case PT_PSNS:
		if (v <= 92)
			p.tmp = 0;
		break;
	case PT_DLAY:
		if (v <= 90)
			p.temp -= 1;
		break;
	case PT_CONV:
		if (v <= 90)
			MoveOldConveyorTmp(p);
		break;
	case PT_PIPE:
	case PT_PPIP:
		if (v <= 92)
			MoveOldPipeDirection(p);
		break;
	case PT_VINE:
		if (v <= 90)
			p.tmp = 1;
		break;
	case PT_FILT:
		if (v <= 88)
			ConvertOldFilter(p);
		break;
	case PT_BOMB:
		if (p.tmp != 0 && v <= 80)
			MakeEmberFromBomb(p);
		break;
	case PT_QRTZ:
	case PT_PQRT:
		if (v <= 88)
			MoveOldQuartzFields(p);
		break;
	case PT_SOAP:
		// The links come back from "soapLinks".
		p.ctype = int(unsigned(p.ctype) & ~(SoapForwardLink | SoapBackwardLink));
		break;
	case PT_CRAY:
		// For example, tmp2 5 with ctype 2 gives ctype 0x502.
		if (v <= 90 && p.tmp2 != 0)
		{
			p.ctype = int(unsigned(p.ctype) | unsigned(ShiftedLeft(p.tmp2, 8)));
			p.tmp2 = 0;
		}
		break;
	case PT_PSTN:
		if (v <= 86)
		{
			if (p.ctype != 0)
				p.life = 1;
			p.temp = 283.15f;
		}
		else if (v <= 90)
		{
			p.temp = 283.15f;
		}
		break;
	}
}
}

void SaveVersion::Raise(int newMajor, int newMinor)
{
	// Comparing the minor number only within the same major one keeps 92.0 above 91.5.
	if (newMajor > majorVersion || (newMajor == majorVersion && newMinor > minorVersion))
	{
		majorVersion = newMajor;
		minorVersion = newMinor;
	}
}

EncodedParticles EncodeParticles(const GameSave &save)
{
	EncodedParticles result;
	const long long pixelWidth = std::max(save.widthCells, 0) * (long long)CELL;
	const long long pixelHeight = std::max(save.heightCells, 0) * (long long)CELL;
	const std::size_t pixels = std::size_t(pixelWidth * pixelHeight);
	// Without particle storage there are no slots, and a count out of range is held to the storage
	// size.
	const int slots = save.particles ? std::clamp(save.particleCount, 0, NUM_PARTS) : 0;

	// Group the slots by pixel, keeping slot order within a pixel.
	std::vector<int> pixelOfSlot(static_cast<std::size_t>(slots), -1);
	std::vector<int> countAtPixel(pixels, 0);
	for (int s = 0; s < slots; ++s)
	{
		const ParticleRecord &p = save.particles[s];
		if (!p.type)
			continue;
		// int(v + 0.5) truncates toward zero, so anything above -1 lands on the first pixel.
		const double px = double(p.x) + 0.5;
		const double py = double(p.y) + 0.5;
		// Written as a negated condition so that a NaN position, for which every comparison is
		// false, is left out too.
		if (!(px > -1 && px < double(pixelWidth) && py > -1 && py < double(pixelHeight)))
			continue;
		const int pixel = int(py) * int(pixelWidth) + int(px);
		pixelOfSlot[s] = pixel;
		countAtPixel[pixel]++;
	}
	// Running sums turn counts into start indexes: counts 2, 0, 1 give 0, 2, 2, 3, the last being
	// the total.
	std::vector<int> firstInPixel(pixels + 1, 0);
	for (std::size_t k = 0; k < pixels; ++k)
		firstInPixel[k + 1] = firstInPixel[k] + countAtPixel[k];
	const int written = pixels ? firstInPixel[pixels] : 0;
	std::vector<int> slotsInOrder(static_cast<std::size_t>(written));
	{
		// Holds the next free place of each pixel. Going through the slots in ascending order is
		// what keeps slot order within a pixel.
		std::vector<int> next(firstInPixel.begin(), firstInPixel.end() - 1);
		for (int s = 0; s < slots; ++s)
			if (pixelOfSlot[s] >= 0)
				slotsInOrder[std::size_t(next[std::size_t(pixelOfSlot[s])]++)] = s;
	}

	result.partsPos.reserve(3 * pixels);
	// Empty pixels are written too, as the reader finds positions by counting through all pixels.
	for (std::size_t k = 0; k < pixels; ++k)
		AppendCount(result.partsPos, unsigned(countAtPixel[k]));

	// Position in "parts" (from 1) of every slot written, 0 for the others.
	std::vector<int> positionOfSlot(NUM_PARTS, 0);
	std::vector<int> soapSlots;
	result.parts.reserve(std::size_t(written) * LargestRecordBytes);
	for (int s : slotsInOrder)
	{
		const ParticleRecord &p = save.particles[s];
		AppendRecord(result.parts, p, result);
		positionOfSlot[s] = ++result.recordCount;
		if (p.type == PT_SOAP)
			soapSlots.push_back(s);
	}

	result.soapCount = int(soapSlots.size());
	result.soapLinks.reserve(3 * soapSlots.size());
	// A separate pass, since a soap particle may link to one whose record is written later and
	// whose position was not yet known above.
	for (int s : soapSlots)
	{
		const ParticleRecord &p = save.particles[s];
		unsigned link = 0;
		// A link to a slot that was not written finds position 0, which means no link.
		if ((unsigned(p.ctype) & SoapForwardLink) && p.tmp >= 0 && p.tmp < NUM_PARTS)
			link = unsigned(positionOfSlot[p.tmp]);
		AppendCount(result.soapLinks, link);
	}
	return result;
}

void DecodeParticles(GameSave &save, const BinaryField &parts, const BinaryField &partsPos)
{
	const int pixelWidth = std::max(save.widthCells, 0) * CELL;
	const int pixelHeight = std::max(save.heightCells, 0) * CELL;
	if (partsPos.length < 3 * (long long)pixelWidth * pixelHeight)
		throw ParseException(ParseException::BadData, "Not enough particle position data");

	RecordReader reader(parts);
	const unsigned char *counts = partsPos.data;
	int slot = 0;
	for (int y = 0; y < pixelHeight; ++y)
	{
		for (int x = 0; x < pixelWidth; ++x, counts += 3)
		{
			const unsigned count = ReadCount(counts);
			for (unsigned k = 0; k < count; ++k)
			{
				// Type, descriptor and at least one temperature byte.
				reader.Need(4, "Ran past particle data buffer");
				if (slot >= NUM_PARTS)
					throw ParseException(ParseException::BadData, "Too many particles");
				ParticleRecord &p = save.particles[slot];
				// Clears whatever the slot held, since Read sets only the fields present in the
				// record.
				p = ParticleRecord{};
				p.x = float(x);
				p.y = float(y);
				reader.Read(p);
				FixUpParticle(p, save.saveVersion);
				// Updated after every particle, so that after a failure the count covers just the
				// particles read completely.
				save.particleCount = ++slot;
			}
		}
	}
	// Leftover bytes mean that counts and records do not belong together.
	if (reader.position != parts.length)
		throw ParseException(ParseException::BadData, "Didn't reach end of particle data buffer");
}

// Relies on DecodeParticles having filled slots from 0 in record order, so that position n is slot
// n - 1 and the soap particles come up in the order in which their links were written.
void DecodeSoapLinks(GameSave &save, const BinaryField &soapLinks)
{
	const int count = save.particleCount;
	int read = 0;
	for (int s = 0; s < count; ++s)
	{
		ParticleRecord &p = save.particles[s];
		if (p.type != PT_SOAP)
			continue;
		// When the field is too short, the remaining soap particles simply stay unlinked.
		if (read + 3 > soapLinks.length)
			break;
		const unsigned link = ReadCount(soapLinks.data + read);
		read += 3;
		// For example, link 5 means slot 4. Zero and positions beyond the last particle are passed
		// over, but their three bytes are still used up.
		if (link != 0 && link - 1 < unsigned(count))
		{
			const int other = int(link - 1);
			p.tmp = other;
			p.ctype = int(unsigned(p.ctype) | SoapForwardLink);
			ParticleRecord &q = save.particles[other];
			// Only forward links are stored; the way back is rebuilt here on the particle linked
			// to.
			q.tmp2 = s;
			q.ctype = int(unsigned(q.ctype) | SoapBackwardLink);
		}
	}
}

void DecodeBinaryFields(GameSave &save, const SaveBinaryFields &fields)
{
	DecodeCellMaps(save, fields);
	if (fields.parts.Taken() && fields.partsPos.Taken())
		DecodeParticles(save, fields.parts, fields.partsPos);
	// Must follow DecodeParticles, which creates the particles to link and clears their old link
	// bits.
	if (fields.soapLinks.Taken() && save.particleCount > 0)
		DecodeSoapLinks(save, fields.soapLinks);
}
