#pragma once
// Encodes a save's binary fields and decodes them into a fresh save of the same size,
// as the document reader would hand them over.
#include <memory>
#include <vector>

#include "save/GameSave.h"
#include "save/SaveEncoding.h"

inline BinaryField FieldOf(const std::vector<unsigned char> &bytes)
{
	if (bytes.empty())
		return {};
	return { bytes.data(), int(bytes.size()) };
}

struct EncodedSave
{
	EncodedCellMaps maps;
	EncodedParticles particles;

	explicit EncodedSave(const GameSave &save) : maps(EncodeCellMaps(save)), particles(EncodeParticles(save)) {}

	SaveBinaryFields Fields() const
	{
		SaveBinaryFields fields;
		if (maps.anyWall)
			fields.wallMap = FieldOf(maps.wallMap);
		fields.fanMap = FieldOf(maps.fanMap);
		fields.pressMap = FieldOf(maps.pressMap);
		fields.vxMap = FieldOf(maps.vxMap);
		fields.vyMap = FieldOf(maps.vyMap);
		fields.ambientMap = FieldOf(maps.ambientMap);
		if (particles.recordCount)
		{
			fields.parts = FieldOf(particles.parts);
			fields.partsPos = FieldOf(particles.partsPos);
		}
		fields.soapLinks = FieldOf(particles.soapLinks);
		return fields;
	}

	std::unique_ptr<GameSave> Decode(int widthCells, int heightCells, int version) const
	{
		auto out = std::make_unique<GameSave>();
		out->Allocate(widthCells, heightCells);
		out->saveVersion = version;
		DecodeBinaryFields(*out, Fields());
		return out;
	}
};

inline std::unique_ptr<GameSave> RoundTrip(const GameSave &save, int version = 93)
{
	return EncodedSave(save).Decode(save.widthCells, save.heightCells, version);
}

// A particle of the given type at a pixel, everything else empty, at room temperature.
inline ParticleRecord MakeParticle(int type, float x, float y)
{
	ParticleRecord p{};
	p.type = type;
	p.x = x;
	p.y = y;
	p.temp = 294.15f;
	return p;
}
