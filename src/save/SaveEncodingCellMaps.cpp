/*
 * Converts the cell maps of a save to and from the byte fields of a save document. Walls take one
 * byte per cell in row order, while the other maps are written and read column by column, two
 * bytes per cell with the low byte first. Fan speeds are stored only for fan cells, so encoder and
 * decoder must visit cells in the same order to pair them up. A field that was not taken leaves
 * its map untouched.
 */
#include <cstdio>

#include "save/GameSave.h"
#include "save/SaveEncoding.h"
#include "save/SaveExceptions.h"
#include "save/SaveNumbers.h"

namespace
{
constexpr int FanWall = 5;
constexpr int LargestWall = 18;
constexpr float FanScale = 64;

// Pressure and air velocity: 16 bits of (v + 256) * 128, v held to +-255.
void AppendAirValue(std::vector<unsigned char> &out, float value)
{
	// For example, 0 becomes 32768, and the limits -255 and 255 become 128 and 65408, so the
	// result fits in 16 bits.
	int u = int((ClampFloat(value, -255, 255) + 256) * 128);
	out.push_back((unsigned char)(u & 0xFF));
	out.push_back((unsigned char)((u >> 8) & 0xFF));
}

float ReadAirValue(const unsigned char *at)
{
	return float(at[0] | at[1] << 8) / 128 - 256;
}

// Decodes one 2-byte-per-cell map in column order, or refuses it as too short.
template<class Decode, std::size_t N>
void DecodeCellWords(GameSave &save, const BinaryField &field, const char (&shortMessage)[N], Decode decode)
{
	// Computed in long long so that the product cannot overflow before the length is compared. An
	// exact or longer field is accepted.
	const long long cells = (long long)save.widthCells * save.heightCells;
	if (field.length < 2 * cells)
		throw ParseException(ParseException::BadData, shortMessage);
	const unsigned char *at = field.data;
	for (int x = 0; x < save.widthCells; ++x)
		for (int y = 0; y < save.heightCells; ++y, at += 2)
			decode(x, y, at);
}
}

unsigned char ConvertOldWall(unsigned char wall)
{
	switch (wall)
	{
	case 122: return 1;
	case 123: return 2;
	case 124: return 3;
	case 125: return 4;
	case 127:
	case 255: return 5;
	case 128: return 6;
	case 129: return 7;
	case 130: return 0;
	case 131: return 8;
	case 132: return 9;
	case 133: return 10;
	case 134: return 11;
	case 135: return 12;
	case 140: return 13;
	case 142: return 14;
	case 145: return 15;
	}
	return wall;
}

EncodedCellMaps EncodeCellMaps(const GameSave &save)
{
	EncodedCellMaps out;
	const int width = save.widthCells;
	const int height = save.heightCells;
	const std::size_t cells = width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) : 0;
	// Walls are written by index and need their full size now; the other buffers are appended to
	// and only reserve space.
	out.wallMap.assign(cells, 0);
	for (auto *buffer : { &out.fanMap, &out.pressMap, &out.vxMap, &out.vyMap, &out.ambientMap })
		buffer->reserve(2 * cells);
	for (int x = 0; x < width; ++x)
	{
		for (int y = 0; y < height; ++y)
		{
			unsigned char wall = save.wallMap[y][x];
			out.wallMap[std::size_t(y) * width + x] = wall;
			if (wall)
				out.anyWall = true;
			AppendAirValue(out.pressMap, save.pressMap[y][x]);
			AppendAirValue(out.vxMap, save.vxMap[y][x]);
			AppendAirValue(out.vyMap, save.vyMap[y][x]);
			// Rounds to the nearest whole number: 295.7 is stored as 296.
			int ambient = TruncateToInt(double(save.ambientMap[y][x]) + 0.5);
			out.ambientMap.push_back((unsigned char)(ambient & 0xFF));
			out.ambientMap.push_back((unsigned char)((ambient >> 8) & 0xFF));
			if (wall == FanWall)
			{
				out.fanMap.push_back(VelocityToByte(save.fanVelocityX[y][x], FanScale));
				out.fanMap.push_back(VelocityToByte(save.fanVelocityY[y][x], FanScale));
			}
		}
	}
	return out;
}

void DecodeCellMaps(GameSave &save, const SaveBinaryFields &fields)
{
	const int width = save.widthCells;
	const int height = save.heightCells;
	if (fields.wallMap.Taken())
	{
		if (fields.wallMap.length < (long long)width * height)
			throw ParseException(ParseException::BadData, "Not enough wall data");
		int fanRead = 0;
		for (int x = 0; x < width; ++x)
		{
			for (int y = 0; y < height; ++y)
			{
				unsigned char wall = fields.wallMap.data[std::size_t(y) * width + x];
				if (!wall)
					continue;
				// Converting before the fan test matters: old walls 127 and 255 become 5 and take
				// their two fan bytes as well.
				wall = ConvertOldWall(wall);
				if (wall == FanWall && fields.fanMap.Taken())
				{
					// Missing fan bytes are only reported. The wall is still set and its fan speed
					// keeps the value it had.
					if (fanRead + 2 <= fields.fanMap.length)
					{
						save.fanVelocityX[y][x] = ByteToVelocity(fields.fanMap.data[fanRead], FanScale);
						save.fanVelocityY[y][x] = ByteToVelocity(fields.fanMap.data[fanRead + 1], FanScale);
						fanRead += 2;
					}
					else
					{
						std::fputs("Not enough fan data\n", stderr);
					}
				}
				// A number that is still unknown after the conversion becomes an empty cell.
				save.wallMap[y][x] = wall > LargestWall ? 0 : wall;
			}
		}
	}
	if (fields.pressMap.Taken())
	{
		DecodeCellWords(save, fields.pressMap, "Not enough pressure data", [&save](int x, int y, const unsigned char *at) {
			save.pressMap[y][x] = ReadAirValue(at);
		});
		save.airMapsPresent = true;
	}
	if (fields.vxMap.Taken())
	{
		DecodeCellWords(save, fields.vxMap, "Not enough vx data", [&save](int x, int y, const unsigned char *at) {
			save.vxMap[y][x] = ReadAirValue(at);
		});
	}
	if (fields.vyMap.Taken())
	{
		DecodeCellWords(save, fields.vyMap, "Not enough vy data", [&save](int x, int y, const unsigned char *at) {
			save.vyMap[y][x] = ReadAirValue(at);
		});
	}
	if (fields.ambientMap.Taken())
	{
		DecodeCellWords(save, fields.ambientMap, "Not enough ambient heat data", [&save](int x, int y, const unsigned char *at) {
			save.ambientMap[y][x] = float(at[0] | at[1] << 8);
		});
		save.heatMapPresent = true;
	}
}
